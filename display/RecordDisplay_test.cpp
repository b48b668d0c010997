/*
 * Checks the record display against golden files for real and built records, in two block styles
 * and raw. Small built records then pin the layout rules: which lines each output and style gives,
 * how deleted fields and a deleted 008 vanish, how fill characters and blanks show, that the field
 * cursor comes back, and what each field form gives in both text modes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "record/Utf8MarcRecordClass.h"
#include "testsupport/RecordBuilder.h"
#include "testsupport/TestSupport.h"

namespace vendral {
namespace {

using testing::BuildRecord;
using testing::BuiltField;

// Loads a record in its own set, so that nothing is translated.
void Load(Utf8MarcRecordClass& r, const std::string& raw) {
    // raw[9] is Leader/09, where "a" marks Unicode; the output set follows it, "U" for "a" and "M"
    // otherwise.
    r.CharacterSetOut(raw.size() > 9 && raw[9] == 'a' ? "U" : "M");
    r.MarcRecordIn(raw);
}

// TextFormatted takes its arguments by reference, so this wrapper lets cases pass plain values.
std::string Display(Utf8MarcRecordClass& r, int32_t output, int32_t style) {
    return r.TextFormatted(output, style);
}

const std::string kBookLeader = "00000nam a2200000 a 4500";
// 40 octets, the full length of a book 008.
const std::string kBook008 = "850101s1985    nyua   j      000 0 eng d";

// Extra fields follow the 245 in the order given.
std::string SmallBook(std::vector<BuiltField> extra = {}) {
    std::vector<BuiltField> fields = {{"001", "12345"}, {"008", kBook008},
                                      {"245", "10\x1F" "aTitle /\x1F" "cAuthor."}};
    fields.insert(fields.end(), extra.begin(), extra.end());
    return BuildRecord(kBookLeader, fields);
}

// ---- Golden displays: real records for every format and Leader/06 group
// that the corpus has, small fixtures for the others. Set
// VENDRAL_REGENERATE_GOLDEN=1 to rewrite them, then review every changed one.

struct Golden {
    std::string Name;
    std::string Record;
};

// The data file holds records back to back. Each is cut at its 0x1D terminator, kept with it, and
// named in file order. A shorter file ends the loop early, which the count of twelve below
// catches; the last three records are built here.
std::vector<Golden> GoldenRecords() {
    std::vector<Golden> out;
    const std::string file = testing::ReadWholeFile(testing::TestDataDir() / "display-records.mrc");
    const char* names[] = {"books",    "books-type-t", "serial",       "computer-file", "visual",
                           "music",    "maps",         "mixed", "holdings"};
    size_t start = 0;
    for (const char* name : names) {
        const size_t end = file.find('\x1D', start);
        if (end == std::string::npos) break;
        out.push_back({name, file.substr(start, end + 1 - start)});
        start = end + 1;
    }
    out.push_back({"authority", BuildRecord("00000nz  a2200000n  4500",
                                            {{"001", "n  79021164"},
                                             {"008", "790427n| acannaabn          |a aaa      "},
                                             {"100", "1 \x1F" "aTwain, Mark,\x1F" "d1835-1910"}})});
    // Leader/06 is q, with an 11-octet 008.
    out.push_back({"other-type-q", BuildRecord("00000nq  a2200000   4500",
                                               {{"001", "q1"}, {"008", "0123456789|"}, {"245", "00\x1F" "aQ"}})});
    // A 34-octet 008, short of the 40 a book's has.
    out.push_back({"books-short-008", BuildRecord(kBookLeader, {{"008", "850101s1985    nyua   j      000 0"},
                                                                {"245", "00\x1F" "aShort"}})});
    return out;
}

TEST(RecordDisplay, GoldenDisplaysInBothBlockStylesAndRaw) {
    // Any value of the variable, even an empty one, turns on rewriting.
    const bool regenerate = std::getenv("VENDRAL_REGENERATE_GOLDEN") != nullptr;
    const auto goldens = GoldenRecords();
    ASSERT_EQ(goldens.size(), 12u);
    for (const Golden& g : goldens) {
        Utf8MarcRecordClass r;
        Load(r, g.Record);
        // An empty leader would mean the record did not load, and every comparison after it would
        // mean nothing.
        ASSERT_GT(r.Leader().size(), 0u) << g.Name;
        const std::vector<std::pair<std::string, std::string>> forms = {
            {"style0", Display(r, 0, 0)}, {"style1", Display(r, 0, 1)}, {"raw", r.TextRaw()}};
        for (const auto& [suffix, text] : forms) {
            const auto path = testing::TestDataDir() / "displays" / (g.Name + "." + suffix + ".txt");
            if (regenerate) {
                // Binary mode keeps the "\r\n" line ends exactly as the display makes them.
                std::ofstream(path, std::ios::binary) << text;
                continue;
            }
            EXPECT_EQ(text, testing::ReadWholeFile(path)) << path;
        }
    }
}

// ---- Layout rules on small records

TEST(RecordDisplay, LinesByOutputAndBlockStyle) {
    // The first block line style 0 makes from kBook008 and kBookLeader; the last case adds the
    // second.
    const std::string block0Line1 =
        "FMT B  RT a BL m STAT n E/LVL   DCF a CHAR a SRC d PLACE nyu LANG eng MOD   T/AUD j REPRO   D/CODE s DT/1 1985 "
        "DT/2     ";
    struct Case {
        const char* Name;
        std::string Record;
        int32_t Output;
        int32_t Style;
        std::string Expected;
    };
    const std::string noFields = BuildRecord(kBookLeader, {});
    // Styles 2 and -1 give no block even with an 008. Output 5 is unknown to FldTextFormatted, so
    // the 245 line keeps its label but has empty text.
    const std::vector<Case> cases = {
        {"no fields", noFields, 0, 0, ""},
        {"no fields raw", noFields, 3, 0, " 000     "},
        {"no 008: no block", BuildRecord(kBookLeader, {{"001", "no fixed field"}, {"245", "00\x1F" "aT"}}), 0, 0,
         "\r\n 001     no fixed field\r\n 245:00: |a T"},
        {"style 2: no block, no 008", SmallBook(), 0, 2, "\r\n 001     12345\r\n 245:10: |a Title / |c Author."},
        {"style -1 likewise", SmallBook(), 1, -1, "\r\n 001     12345\r\n 245:10: |a Title / |c Author."},
        {"raw: 008 line, no block", SmallBook(), 3, 1,
         " 000     \r\n 001     12345\r\n 008     " + kBook008 +
             "\r\n 245:10: |a Title / |c Author."},
        {"form 5: empty data text", SmallBook(), 5, 2, "\r\n 001     12345\r\n 245:10: "},
        {"block then field lines", SmallBook(), 0, 0,
         block0Line1 + "\r\nCONT      ILLUS a    GOVT   BIOG   FEST 0 CONF 0 LITF 0 INDX 0\r\n 001     12345\r\n 245:10: |a Title / |c Author."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Utf8MarcRecordClass r;
        Load(r, c.Record);
        // The leader line shows the leader as held, lengths included.
        std::string expected = c.Expected;
        // The raw lead line is " 000     ", nine octets, followed by the leader, so the leader
        // goes in at index 9.
        if (c.Output == 3) expected.insert(9, r.Leader());
        EXPECT_EQ(Display(r, c.Output, c.Style), expected);
    }
}

TEST(RecordDisplay, DeletedFieldsHaveNoLineAndADeleted008NoBlock) {
    Utf8MarcRecordClass r;
    Load(r, SmallBook({{"500", "  \x1F" "aGone"}}));
    ASSERT_TRUE(r.FldFindFirst("500"));
    r.FldDelete();
    int32_t out = 0, labelled = 1;
    std::string text = r.TextFormatted(out, labelled);
    // Style 1 still opens with its labelled block lines, and the deleted 500 leaves no trace.
    EXPECT_EQ(text.rfind("Rec stat: n Entered: 850101\r\n", 0), 0u) << text;
    EXPECT_EQ(text.find("Gone"), std::string::npos);
    ASSERT_TRUE(r.FldFindFirst("008"));
    r.FldDelete();
    // With the 008 deleted there is no block, only the field lines.
    EXPECT_EQ(r.TextFormatted(out, labelled), "\r\n 001     12345\r\n 245:10: |a Title / |c Author.");
    int32_t raw = 3;
    EXPECT_EQ(r.TextFormatted(raw, labelled).find(" 008 "), std::string::npos);
}

TEST(RecordDisplay, FillCharactersAndBlankValues) {
    Utf8MarcRecordClass r;
    // The 008 has 23 octets, the last a "|" at 008/22, which style 0 labels T/AUD and style 1
    // Audn; both show it as "?".
    Load(r, BuildRecord("00000nam a2200000 a 4500", {{"008", "850101s1985    xx     |"}}));
    int32_t out = 0, style = 0;
    const std::string text = r.TextFormatted(out, style);
    EXPECT_NE(text.find(" E/LVL   DCF a CHAR a SRC   PLACE xx  LANG     MOD   T/AUD ? REPRO   D/CODE s"), std::string::npos)
        << text;
    int32_t labelled = 1;
    const std::string lines = r.TextFormatted(out, labelled);
    // The loader pads a short 008 with blanks, which show as blanks.
    EXPECT_NE(lines.find(" Srce:   Audn: ? Ctrl:   Lang:    \r\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find(" DtSt: s Dates: 1985,    \r\n"), std::string::npos) << lines;
}

TEST(RecordDisplay, CursorComesBackAndFieldFormsNeedAField) {
    Utf8MarcRecordClass r;
    Load(r, SmallBook({{"650", " 0\x1F" "aCats\x1F" "vFiction."}}));
    ASSERT_TRUE(r.FldFindFirst("245"));
    const int16_t at = r.FldPointer();
    // Every output, including the unknown 5, and both block styles must leave the cursor on the
    // 245.
    for (int32_t out : {0, 1, 2, 3, 4, 5}) {
        int32_t style = out % 2;
        (void)r.TextFormatted(out, style);
        EXPECT_EQ(r.FldPointer(), at);
        EXPECT_EQ(r.FldTag(), "245");
    }
    // With no current field, the display still walks every field and restores -1 afterwards.
    r.FldPointer(-1);
    (void)r.TextRaw();
    EXPECT_EQ(r.FldPointer(), -1);
    // Without a current field every field form is empty.
    for (int32_t out : {-1, 0, 1, 2, 3, 4, 7}) EXPECT_EQ(r.FldTextFormatted(out), "") << out;
    ASSERT_TRUE(r.FldFindFirst("245"));
    int32_t seven = 7;
    // With a current field, an unknown output still gives empty text.
    EXPECT_EQ(r.FldTextFormatted(seven), "");
}

TEST(RecordDisplay, FieldTextFormsInBothTextModes) {
    struct Form {
        int32_t Output;
        std::string Marc8;
        std::string Utf8;
    };
    // Forms 1 and 2 give the same merged text for both records. Form 0 shows octets from 0x80 in
    // hexadecimal, and form 3 keeps them raw.
    const std::vector<Form> forms = {
        {0, "|a Caf\\&HE2e |v Fiction.", "|a Cafe\\&HCC\\&H81 |v Fiction."},
        {1, "|a Caf\xE9 |v Fiction.", "|a Caf\xE9 |v Fiction."},
        {2, "|a Caf\xE9 |v Fiction.", "|a Caf\xE9 |v Fiction."},
        {3, "|a Caf\xE2" "e |v Fiction.", "|a Cafe\xCC\x81 |v Fiction."},
        {7, "", ""},
        {-1, "", ""},
    };
    Utf8MarcRecordClass marc8, utf8;
    // A blank Leader/09 loads this record as MARC-8, where the combining mark octet precedes the
    // e; the UTF-8 record has its mark after the e.
    Load(marc8, BuildRecord("00000nam  2200000 a 4500", {{"001", "1"}, {"650", " 0\x1F" "aCaf\xE2" "e\x1F" "vFiction."}}));
    Load(utf8, BuildRecord("00000nam a2200000 a 4500", {{"001", "1"}, {"650", " 0\x1F" "aCafe\xCC\x81\x1F" "vFiction."}}));
    ASSERT_TRUE(marc8.FldFindFirst("650"));
    ASSERT_TRUE(utf8.FldFindFirst("650"));
    for (Form f : forms) {
        EXPECT_EQ(marc8.FldTextFormatted(f.Output), f.Marc8) << f.Output;
        EXPECT_EQ(utf8.FldTextFormatted(f.Output), f.Utf8) << f.Output;
    }
    // The proposal form takes the field text as it is, delimiters included.
    int32_t proposal = 4;
    EXPECT_EQ(marc8.FldTextFormatted(proposal), marc8.Marc2SacoProposal(marc8.FldText()));
    EXPECT_EQ(utf8.FldTextFormatted(proposal), utf8.Marc2SacoProposal(utf8.FldText()));
}

}  // namespace
}  // namespace vendral
