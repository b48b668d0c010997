/*
 * Checks the field sort keys and field-order tables of Utf8MarcRecordClass, reaching its internals
 * through RecordClassTestAccess. The key tests set a record format, build the key for a tag,
 * indicators and text, and compare it with the expected position digits and method part. Other
 * tests check the built-in summaries, that the field-order setters are refused once the record has
 * a field, the 653 sorting digit, and the reading of order files: each OrderFilesTest writes files
 * into a temporary folder and points FldOrderFolder at it, which reloads the bibliographic,
 * holdings and authority tables.
 */
#include <gtest/gtest.h>

#include <string>

#include "record/RecordClassTestAccess.h"
#include "record/TextTestSupport.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/TempFolder.h"

namespace vendral {
namespace {

using vendral::testing::D;
using vendral::testing::TempFolder;

// The octet a blank second indicator adds to a method-3 key for tags other than 653.
const std::string kFF(1, '\xFF');

TEST(FieldOrderKey, EachSortMethodBuildsItsPart) {
    struct Case {
        const char* format;
        // Each case holds a format, tag, indicators, text and expected key. Bibliographic 245
        // falls under rule 1, by tag, giving 001 and 245; 490 under rule 2, generic, giving 002
        // and 4; 651 with second indicator 0 under rule 3 gives 0030. Holdings 863 lies in rule 2,
        // ordered by $8 link; authority 700 in rule 11, by second indicator; the other family's
        // 000 lies outside both its ranges and takes position 3.
        std::string tag, indicators, text, key;
    } cases[] = {
        // Bibliographic: by tag, generic, by second indicator, LCRI.
        {"B", "245", "10", D("$aTitle"), "001245"},
        {"B", "490", "0 ", D("$aSeries"), "0024"},
        {"B", "651", " 0", D("$aPlace"), "0030"},
        {"B", "653", "  ", D("$aTerm"), "0039"},
        {"B", "650", " 7", D("$aTerm$2mesh"), "00372"},
        {"B", "650", " 7", D("$aTerm$2local $xmore"), "0037local "},  // unknown source as it stands
        {"B", "650", " 7", D("$aTerm$2lcsh$2mesh"), "00370"},  // the first $2
        {"B", "650", " 7", D("$aTerm"), "0037"},
        {"B", "650", " 0", D("$aTerm$2mesh"), "0030"},          // $2 only for 654 or indicator 7
        {"B", "650", "  ", D("$aTerm"), "003" + kFF},
        {"B", "654", "  ", D("$aTerm$2lcsh"), "003" + kFF + "0"},
        {"B", "654", " 0", D("$aTerm$2nal"), "00303"},
        {"B", "654", " 1", D("$aTerm$2LCSH"), "0031LCSH"},      // source codes compare exactly
        {"B", "650", "", D("$aTerm"), "003"},                   // no second indicator
        {"B", "655", " 7", D("$aTerm$2rvm"), "00376"},
        {"B", "656", " 7", D("$aTerm$2lcsh"), "004656"},        // rule 4 covers 656 to 699
        {"B", "690", "  ", D("$aLocal"), "004690"},
        {"B", "700", "1 ", D("$aName$tTitle"), "0057T"},
        {"B", "700", "1 ", D("$aName"), "0057 "},
        {"B", "711", "2 ", D("$at"), "0067 "},                  // a "t" in the text is no $t
        {"B", "720", "  ", D("$aName"), "0107"},                // under no rule: last rule's method
        {"S", "245", "00", D("$aTitle"), "001245"},
        // Holdings: by $8 link number.
        {"H", "852", "  ", D("$aX"), "001852"},
        {"H", "863", "  ", D("$aX"), "002000"},
        {"H", "863", "  ", D("$81$aX"), "002001"},
        {"H", "863", "  ", D("$812$aX"), "002012"},
        {"H", "863", "  ", D("$8123"), "002123"},
        {"H", "863", "  ", D("$81234"), "0021234"},
        {"H", "863", "  ", D("$8 1 $aX"), "002001"},
        {"H", "863", "  ", D("$8$aX"), "002000"},
        {"H", "863", "  ", D("$81.1"), "002001.1863"},
        {"H", "863", "  ", D("$810.2"), "002010.2863"},
        {"H", "863", "  ", D("$8.5"), "002000.5863"},
        {"H", "863", "  ", D("$8100.2"), "002100.2863"},
        // Authority: by tag, by second indicator, local $5 (no Nuc here).
        {"A", "150", "  ", D("$aTopic"), "001150"},
        {"A", "642", "  ", D("$a1$5DLC"), "005642"},
        {"A", "700", " 0", D("$aName"), "0110"},
        // The other family: under no rule the position after the last.
        {"Q", "000", "", "x", "0030"},
        {"Q", "001", "", "x", "001001"},
        {"W", "245", "10", D("$aT"), "0022"},
        {"?", "245", "10", D("$aT"), "0022"},
        {"", "245", "10", D("$aT"), "0022"},
        {"b", "245", "10", D("$aT"), "0022"},  // families compare case-sensitively
    };
    // Every case uses a fresh record, so no cached key or earlier format carries over.
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        RecordClassTestAccess access(r);
        access.UseMarcRecordFormat(c.format);
        EXPECT_EQ(access.GetFldOrderKey(c.tag, c.indicators, c.text), c.key) << c.format << " " << c.tag << " " << c.text;
    }
}

TEST(FieldOrderKey, ReferenceOrderUsesTheFirstWAndTheNormalisedText) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess access(r);
    access.UseMarcRecordFormat("A");
    // Authority 400 falls under rule 2, reference order: the 4 of the tag, the n after $w, then
    // the normalised text without delimiters.
    EXPECT_EQ(access.GetFldOrderKey("400", "1 ", D("$wnnaa$aSmith, John")), "0024n" + r.NormString("nnaa Smith John"));
    EXPECT_EQ(access.GetFldOrderKey("500", "1 ", D("$aSmith$wb")), "0035b" + r.NormString("Smith b"));
    EXPECT_EQ(access.GetFldOrderKey("400", "1 ", D("$aSmith")), "0024nSMITH");
    // A $w that ends the text adds no octet, not even n.
    EXPECT_EQ(access.GetFldOrderKey("400", "1 ", D("$aSmith$w")), "0024SMITH");
}

TEST(FieldOrderKey, LocalFieldsOfTheLibraryComeFirst) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess access(r);
    access.UseMarcRecordFormat("A");
    access.Nuc("DLC");
    // Authority 642 is rule 5: position 005, the tag, then 5 because the text holds $5 followed by
    // DLC.
    EXPECT_EQ(access.GetFldOrderKey("642", "  ", D("$a1$5DLC")), "0056425");
    EXPECT_EQ(access.GetFldOrderKey("642", "  ", D("$a1$5DLCX")), "0056425");
    EXPECT_EQ(access.GetFldOrderKey("642", "  ", D("$a1$5NLM")), "0056429");
    // Without a delimiter before it, 5DLC is no $5, so the key ends in 9.
    EXPECT_EQ(access.GetFldOrderKey("642", "  ", "5DLC"), "0056429");
}

TEST(FieldOrderKey, TablesChangeTheKeys) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess access(r);
    access.UseMarcRecordFormat("B");
    // Completing the bibliographic table adds 001-999 at position 11.
    access.CompleteFieldOrderRulesOfFamily("B");
    // The catch-all 001-999 appended at position 11 now covers 720, giving 011 and the tag's first
    // digit 7.
    EXPECT_EQ(access.GetFldOrderKey("720", "  ", D("$aName")), "0117");
    access.CompleteFieldOrderRulesOfFamily("B");  // only once
    EXPECT_EQ(access.FieldOrderRules("B"),
              "001-399 6,400-599 2,600-655 3,652-699 6,700-700 1,710-711 1,730-740 6,741-799 2,"
              "800-840 2,850-999 2,001-999 2");
    EXPECT_EQ(access.GetFldOrderKey("720", "  ", D("$aName")), "0117");

    // An emptied table gives the position alone, so fields keep their order.
    r.ClearFldOrder("A");
    r.ClearFldOrder("Q");
    access.UseMarcRecordFormat("A");
    // An emptied table gives method 0 and position 0, or position 1 in the other family, so only
    // 000 or 001 remains.
    EXPECT_EQ(access.GetFldOrderKey("100", "  ", D("$aX")), "000");
    access.UseMarcRecordFormat("Q");
    EXPECT_EQ(access.GetFldOrderKey("100", "  ", D("$aX")), "001");
    access.CompleteFieldOrderRulesOfFamily("Q");  // an empty family gets its built-in rules back
    EXPECT_EQ(access.FieldOrderRules("Q"), "001-009 6,010-999 2");

    // Untested rules: a method outside 1 to 7, a range the wrong way round,
    // tags padded or cut to three characters.
    r.ClearFldOrder("H");
    r.SetFldOrder("H", "900", "100", 6);
    r.SetFldOrder("H", "1", "2999", 9);
    access.UseMarcRecordFormat("H");
    EXPECT_EQ(access.FieldOrderRules("H"), "900-100 6,1  -299 9");
    // 900-100 never covers a tag; 245 lies between "1  " and "299", so it takes position 2 and
    // method 9, which adds nothing.
    EXPECT_EQ(access.GetFldOrderKey("245", "  ", D("$aX")), "002");
    EXPECT_EQ(access.GetFldOrderKey("500", "  ", D("$aX")), "002");  // no rule: last rule's method
    EXPECT_EQ(r.SummarizeFieldOrderInstructions("H"), "900-100 by tag\r\n1  -299 in generic order");
    // With 1000 more rules, 1002 in all, the unmatched 500 takes position 1002, written 002, with
    // the last rule's by-tag method, while 000 matches rule 3.
    for (int i = 0; i < 1000; ++i) r.SetFldOrder("H", "000", "000", 6);
    EXPECT_EQ(access.GetFldOrderKey("500", "  ", D("$aX")), "002500");  // position 1002 keeps "002"
    EXPECT_EQ(access.GetFldOrderKey("000", "  ", ""), "003000");
    r.ClearFldOrder("H");
    for (int i = 0; i < 1002; ++i) r.SetFldOrder("H", "100", "100", 2);
    // Here every rule is generic, so the unmatched 500 keeps only its first digit after 002.
    EXPECT_EQ(access.GetFldOrderKey("500", "  ", D("$aX")), "0025");
}

TEST(FieldOrderRules, SummariesOfTheBuiltInTables) {
    Utf8MarcRecordClass r;
    // A fresh record starts with the built-in tables, one summary line for each rule.
    EXPECT_EQ(r.SummarizeFieldOrderInstructions("B"),
              "001-399 by tag\r\n400-599 in generic order\r\n600-655 by second indicator\r\n"
              "652-699 by tag\r\n700-700 by LCRI 21.30J\r\n710-711 by LCRI 21.30J\r\n730-740 by tag\r\n"
              "741-799 in generic order\r\n800-840 in generic order\r\n850-999 in generic order");
    EXPECT_EQ(r.SummarizeFieldOrderInstructions("A"),
              "001-399 by tag\r\n400-499 in reference order\r\n500-599 in reference order\r\n"
              "600-641 by tag\r\n642-642 local $5 comes first\r\n643-643 by tag\r\n"
              "644-644 local $5 comes first\r\n645-645 local $5 comes first\r\n"
              "646-646 local $5 comes first\r\n647-699 by tag\r\n700-799 by second indicator\r\n800-999 by tag");
    EXPECT_EQ(r.SummarizeFieldOrderInstructions("H"),
              "001-852 by tag\r\n853-869 in generic order\r\n870-999 by tag");
    // Only A, B and H are summarised, compared case-sensitively.
    for (const char* other : {"S", "Q", "", "a", "b", "BB"}) EXPECT_EQ(r.SummarizeFieldOrderInstructions(other), "") << other;
    // Clearing family M empties the bibliographic table, as the empty B summary shows.
    r.ClearFldOrder("M");
    EXPECT_EQ(r.SummarizeFieldOrderInstructions("B"), "");
}

TEST(FieldOrderRules, SettersDoNothingWhileTheRecordHoldsAField) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess access(r);
    // The flag is lowered first so the refused setters can be seen not to raise it.
    access.OrderRulesStale(false);
    access.AddField("245", "10", {{"a", "T"}});
    const std::string before = access.FieldOrderRules("B");
    r.ClearFldOrder("B");
    r.SetFldOrder("B", "100", "199", 6);
    r.FldOrderFolder("/nowhere");
    EXPECT_EQ(access.FieldOrderRules("B"), before);
    EXPECT_EQ(r.FldOrderFolder(), "");
    EXPECT_FALSE(access.OrderRulesStale());
    r.ClearSfdOrder("B");  // the subfield rules' clearing acts all the same
    EXPECT_EQ(access.SubfieldRuleCount("B"), 0);
    EXPECT_TRUE(access.OrderRulesStale());
}

TEST(FieldOrderRules, SortingIndicatorFor653FieldIsOneDigit) {
    struct Case {
        const char* value;
        const char* stored;
    } cases[] = {{" 7 ", "7"}, {"x", "9"}, {"", "9"}, {"   ", "9"}, {"45", "4"}, {"0", "0"}, {"\t1", "9"}};
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        // Each case also builds a 653 key with a blank second indicator, which must end in the
        // stored digit; a leading tab is not trimmed, so it gives 9.
        r.SortingIndicatorFor653Field(c.value);
        EXPECT_EQ(r.SortingIndicatorFor653Field(), c.stored) << "[" << c.value << "]";
        RecordClassTestAccess access(r);
        EXPECT_EQ(access.GetFldOrderKey("653", "  ", D("$aTerm")), std::string("003") + c.stored);
    }
}

class OrderFilesTest : public ::testing::Test {
protected:
    // Writes a file under the fixture's temporary folder, by the name FldOrderFolder opens.
    void Write(const std::string& name, const std::string& content) { folder.Write(name, content); }
    TempFolder folder;
    Utf8MarcRecordClass r;
    RecordClassTestAccess access{r};
};

TEST_F(OrderFilesTest, AFolderWithoutFilesLeavesTheGenericRule) {
    // With no files, A, B and H each keep only the appended 001-999 generic rule and no subfield
    // rules, while the other family keeps its built-in rules.
    r.FldOrderFolder(folder.Path().string());
    EXPECT_EQ(r.FldOrderFolder(), folder.Path().string() + "\\");
    for (const char* f : {"A", "B", "H"}) {
        EXPECT_EQ(access.FieldOrderRules(f), "001-999 2") << f;
        EXPECT_EQ(access.SubfieldRuleCount(f), 0) << f;
    }
    EXPECT_EQ(r.SummarizeFieldOrderInstructions("B"), "001-999 in generic order");
    EXPECT_EQ(access.FieldOrderRules("Q"), "001-009 6,010-999 2");
    EXPECT_EQ(access.SubfieldRuleCount("Q"), 1);
    EXPECT_TRUE(access.OrderRulesStale());
    // The family left empty gets its built-in subfield rules when completed.
    access.CompleteSubfieldOrderRulesOfFamily("M");
    EXPECT_EQ(r.SfdMax(), 167);

    // An empty folder is stored as a lone backslash; one already ending in a backslash is kept as
    // given.
    r.FldOrderFolder("");
    EXPECT_EQ(r.FldOrderFolder(), "\\");
    r.FldOrderFolder("C:\\rules\\");
    EXPECT_EQ(r.FldOrderFolder(), "C:\\rules\\");
    // A folder ending in / is stored with a backslash added, and the file path then holds two
    // separators, which still opens.
    r.FldOrderFolder(folder.Path().string() + "/");  // a folder given with its own separator still opens
    Write("bibsup.cfg", "[FieldOrder]\n1=TAG\n");
    r.FldOrderFolder(folder.Path().string() + "/");
    // The legacy key 1 with TAG gives 100-199 by tag, then the catch-all.
    EXPECT_EQ(access.FieldOrderRules("B"), "100-199 6,001-999 2");
}

TEST_F(OrderFilesTest, ExtendedSectionGivesOneRuleALine) {
    Write("bibsup.cfg",
          "; order of the fields\r\n"
          "[Other]\r\n"
          "1=900 TAG\r\n"
          "[extendedFIELDorder]\r\n"
          "a=600-655 IND2\r\n"
          "  b =  100 tag  \r\n"
          "c=700-799\r\n"
          "d=500-599 local\r\n"
          "; e=200 TAG\r\n"
          "\r\n"
          "no equals sign\r\n"
          " =800 TAG\r\n"
          "f=800-899 SFD8\r\n"
          "a=245-246 T\r\n"
          "g=300-3999 reference extra\r\n"
          "[FieldOrder]\r\n"
          "6=2\r\n");
    // The section name matches whatever its case; [Other] and the legacy section are ignored
    // because the extended one has lines.
    r.FldOrderFolder(folder.Path().string());
    // Keys are not merged, so both a lines give rules; b's value is trimmed to "100 tag"; c names
    // no method and is generic; 3999 is cut to 399 and "reference extra" is generic; the comment,
    // the blank line, the line without = and the one with a blank key add nothing.
    EXPECT_EQ(access.FieldOrderRules("B"),
              "600-655 3,100-100 6,700-799 2,500-599 4,800-899 7,245-246 6,300-399 2,001-999 2");
    // No holdings or authority file exists, so each gets only the catch-all.
    EXPECT_EQ(access.FieldOrderRules("H"), "001-999 2");
    EXPECT_EQ(access.FieldOrderRules("A"), "001-999 2");
}

TEST_F(OrderFilesTest, LegacySectionGivesHundreds) {
    Write("authsup.cfg", "[FieldOrder]\n0=TAG\n6 = 2\nx=REF\n");
    Write("holdsup.cfg", "[ExtendedFieldOrder]\n; nothing but a comment\n[FieldOrder]\n0=7\n");
    // In authsup.cfg 0 splits into 001-009 and 010-099 by tag, 6 gives 600-699 by second indicator
    // and the key x gives x00-x99 in reference order; holdsup.cfg's extended section holds only a
    // comment, so its legacy 0=7 gives 010-099 by LCRI.
    r.FldOrderFolder(folder.Path().string());
    EXPECT_EQ(access.FieldOrderRules("A"), "001-009 6,010-099 6,600-699 3,x00-x99 5,001-999 2");
    EXPECT_EQ(access.FieldOrderRules("H"), "001-009 6,010-099 1,001-999 2");
}

TEST_F(OrderFilesTest, SectionsLongerThanTheOldBufferAreReadWhole) {
    std::string text = "[ExtendedFieldOrder]\n";
    // 2000 extended lines, each a 900-999 by-tag rule summarised in ten characters, then one
    // reference rule.
    for (int i = 0; i < 2000; ++i) text += "key" + std::to_string(10000 + i) + "=900-999 TAG\n";
    text += "last=100-199 REF\n[SubfieldOrder]\n";
    // The subfield lines cycle through the 90 tags 910 to 999, so later lines replace earlier ones
    // for the same tag.
    for (int i = 0; i < 2000; ++i) text += "9" + std::to_string(10 + i % 90) + "=abcdefghijklmnopqrstuvwxyz\n";
    text += "245=6ba\n";
    // The file must be more than twice 32000 octets, and every line of it still has to be read.
    ASSERT_GT(text.size(), 2u * 32000u);
    Write("bibsup.cfg", text);
    r.FldOrderFolder(folder.Path().string());
    const std::string rules = access.FieldOrderRules("B");
    EXPECT_EQ(rules.size(), 2000u * 10 + std::string("100-199 5,001-999 2").size());
    EXPECT_EQ(rules.substr(rules.size() - 19), "100-199 5,001-999 2");
    EXPECT_EQ(access.SubfieldRuleCount("B"), 91);  // 90 tags given again and again, then 245
    EXPECT_EQ(access.SubfieldRule("B", 91), "245 0:6ba /");
}

TEST_F(OrderFilesTest, SubfieldSectionTakesThreeCharacterTagsOnly) {
    Write("bibsup.cfg",
          "[SubfieldOrder]\r\n"
          "650=63a{#vxyz}2\r\n"
          "65=6a\r\n"
          "6500=6a\r\n"
          "100 = 6a{#bc} \r\n"
          "245=ab\r\n"
          "245=ba\r\n"
          "246=\r\n"
          "xyz={{{@\r\n");
    r.FldOrderFolder(folder.Path().string());
    // Of the eight lines, 65 and 6500 are refused as not three characters and the second 245
    // replaces the first, leaving five rules.
    EXPECT_EQ(access.SubfieldRuleCount("B"), 5);
    // The braced group {#vxyz} becomes a part marked 1 between the two parts marked 0.
    EXPECT_EQ(access.SubfieldRule("B", 1), "650 0:63a|1:vxyz|0:2 /");
    // Blanks around the key and the value are dropped.
    EXPECT_EQ(access.SubfieldRule("B", 2), "100 0:6a|1:bc /");
    EXPECT_EQ(access.SubfieldRule("B", 3), "245 0:ba /");
    // An empty value still makes a rule, with no parts.
    EXPECT_EQ(access.SubfieldRule("B", 4), "246 /");
    EXPECT_EQ(access.SubfieldRule("B", 5), "xyz 0:{|0:{ /{");
    // No authority file was written, so that family has no subfield rules.
    EXPECT_EQ(access.SubfieldRuleCount("A"), 0);
}

}  // namespace
}  // namespace vendral
