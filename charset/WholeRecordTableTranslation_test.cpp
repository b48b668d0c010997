/*
 * Runs the whole-record translations and checks each record through Show, comparing its display
 * lines before and after. Records are read with equal input and output sets so that only the call
 * under test changes the text. Translation goes by table index or from Windows-1252 into the
 * MARC-8 family or UTF-8. The tests also check the number of entries, the deleted marks, the
 * current field and MarcRecordTranslated.
 */
#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/RecordBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendral {
namespace {

using testing::BuildRecord;

const std::string ESC = "\x1B";
const std::string DEL = "\x1F";

enum Table { M2O, M2V, O2M, O2V, V2M, V2O };

// The record in display order: tag, indicators, text, the entry's index and
// its deleted mark, one line per field.
std::vector<std::string> Show(Utf8MarcRecordClass& r) {
    std::vector<std::string> lines;
    // The caller's current field is saved and put back, so listing a record never moves it;
    // WindowsTextIntoUtf8 depends on this.
    const int16_t saved = r.FldPointer();
    r.FldMoveTop();
    while (r.FldMoveNext())
        lines.push_back(r.FldTag() + "|" + r.FldInd() + "|" + r.FldText() + "|#" + std::to_string(r.FldPointer()) +
                        (r.FldDeleted() ? " deleted" : ""));
    r.FldPointer(saved);
    return lines;
}

// Reads a record with the input and output sets alike, so that nothing is
// translated on the way in.
void Read(Utf8MarcRecordClass& r, const std::string& set, const std::string& record) {
    r.CharacterSetIn(set);
    r.CharacterSetOut(set);
    r.MarcRecordIn(record);
    // A pointer of -1 is taken as a failed read, and the record's error text is printed with the
    // failure.
    ASSERT_GT(r.FldPointer(), -1) << r.IsMarcErrorText();
}

const std::string k008 = "920219s1993    caua   j      000 0 eng d";

TEST(WholeRecordTableTranslation, Marc8IntoRlinVoyagerAndBack) {
    const std::string record = BuildRecord(
        "00000nam  2200000 a 4500",
        {{"001", "ocm\xC3"},
         {"008", k008},
         {"245", "10" + DEL + "aH" + ESC + "b2" + ESC + "sO and CO" + ESC + "p2" + ESC + "s \xC0 \xC1 \xC3 " + ESC +
                     "ga" + ESC + "s" + DEL + "cx"},
         {"500", "  " + DEL + "aCyrillic: " + ESC + "(N\xC1\xC2" + ESC + "s \xC3"},
         {"650", " 0" + DEL + "aCats \xC4"},
         {"880", "10" + DEL + "6245-01" + DEL + "a" + ESC + "(N\xC1\xC3" + ESC + "s \xC3" + ESC + "p2" + ESC + "s"}});
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    Read(r, "M", record);
    // The 650 is deleted before translating, so the expected lines show that a deleted field is
    // still translated (C4 to 94) and keeps its index #4.
    ASSERT_TRUE(r.FldFindFirst("650"));
    r.FldDelete();
    const std::vector<std::string> marc8 = Show(r);
    // The entry count is taken now so that both translations can be shown to add and drop no
    // entries.
    const int entries = a.FieldCount();

    a.TranslateRecordByTable(M2V);
    EXPECT_TRUE(r.MarcRecordTranslated());
    // The 001 keeps its C3 while the 245's C3 becomes 93. Each subscript, superscript or Greek
    // escape run in the 245 becomes one V octet. The Cyrillic run in the 500 keeps its escapes,
    // and only the 880's text outside escape runs is translated.
    const std::vector<std::string> expected = {
        "001||ocm\xC3|#0",
        "008||" + k008 + "|#1",
        "245|10|" + DEL + "aH\xD2O and CO\xC2 \x90 \xA0 \x93 \xAF" + DEL + "cx|#2",
        "500|  |" + DEL + "aCyrillic: " + ESC + "(N\xC1\xC2" + ESC + "s \x93|#3",
        "650| 0|" + DEL + "aCats \x94|#4 deleted",
        "880|10|" + DEL + "6245-01" + DEL + "a" + ESC + "(N\xC1\xC3" + ESC + "s \x93" + ESC + "p2" + ESC + "s|#5",
    };
    EXPECT_EQ(Show(r), expected);
    EXPECT_EQ(a.FieldCount(), entries);

    a.TranslateRecordByTable(V2M);
    // Going back to M gives exactly the MARC-8 lines, the deleted 650 included.
    EXPECT_EQ(Show(r), marc8);
    EXPECT_EQ(a.FieldCount(), entries);
    // The record still writes out, without the deleted field.
    EXPECT_EQ(r.MarcRecordOut().find("Cats"), std::string::npos);
}

TEST(WholeRecordTableTranslation, RlinVoyagerIntoMarc8AndOclcAndBack) {
    std::string everyV;
    for (int octet = 0x80; octet < 0x100; ++octet) everyV += static_cast<char>(octet);
    const std::string record =
        BuildRecord("00000nam  2200000 a 4500", {{"001", "id\xA0"},
                                                 {"008", k008},
                                                 {"245", "10" + DEL + "a" + everyV + DEL + "b\xA0\xC2\xD2\xAF."},
                                                 {"880", "10" + DEL + "a" + ESC + "(N\xA0\xC2" + ESC + "s\xA0\xC2"}});
    // lScript is the script small l in the target set: C1 for M, BE for O.
    for (auto [out, back, lScript] : {std::tuple{V2M, M2V, "\xC1"}, std::tuple{V2O, O2V, "\xBE"}}) {
        Utf8MarcRecordClass r;
        RecordClassTestAccess a(r);
        Read(r, "V", record);
        const std::vector<std::string> v = Show(r);
        a.TranslateRecordByTable(out);
        EXPECT_TRUE(r.MarcRecordTranslated());
        ASSERT_TRUE(r.FldFindFirst("245"));
        // The text after the subfield b delimiter traces each special out of V. A0 becomes
        // lScript, C2 becomes the superscript run for 2, D2 becomes the subscript run for 2, and
        // AF becomes the Greek run for a. The period stays.
        EXPECT_NE(r.FldText().find(DEL + "b" + lScript + ESC + "p2" + ESC + "s" + ESC + "b2" + ESC + "s" + ESC + "ga" +
                                   ESC + "s."),
                  std::string::npos);
        ASSERT_TRUE(r.FldFindFirst("880"));
        // The Cyrillic run stays as it was, the following A0 becomes lScript, and C2 gains an
        // escape run.
        EXPECT_EQ(r.FldText(), DEL + "a" + ESC + "(N\xA0\xC2" + ESC + "s" + lScript + ESC + "p2" + ESC + "s");
        ASSERT_TRUE(r.FldFindFirst("001"));
        EXPECT_EQ(r.FldText(), "id\xA0");
        a.TranslateRecordByTable(back);
        // An 880 field keeps the escapes it was given on the way out of V.
        std::vector<std::string> expected = v;
        // On the way back the 880 keeps the superscript escape run instead of returning to C2, so
        // only its line, the fourth, differs from the V record.
        expected[3] = "880|10|" + DEL + "a" + ESC + "(N\xA0\xC2" + ESC + "s\xA0" + ESC + "p2" + ESC + "s|#3";
        EXPECT_EQ(Show(r), expected);
    }
}

// A record built with NewRecord and FldAdd rather than read is left unchanged and unflagged by
// V2M. V2O still translates it.
TEST(WholeRecordTableTranslation, RlinToMarc8LeavesANewRecordAlone) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    r.CharacterSetIn("V");
    r.NewRecord("a");
    r.FldAdd("245", "10", DEL + "a\xA0\xC2");
    a.TranslateRecordByTable(V2M);
    EXPECT_FALSE(r.MarcRecordTranslated());
    ASSERT_TRUE(r.FldFindFirst("245"));
    EXPECT_EQ(r.FldText(), DEL + "a\xA0\xC2");
    a.TranslateRecordByTable(V2O);
    EXPECT_TRUE(r.MarcRecordTranslated());
    ASSERT_TRUE(r.FldFindFirst("245"));
    EXPECT_EQ(r.FldText(), DEL + "a\xBE" + ESC + "p2" + ESC + "s");
}

// Whole-record translation between M and O changes nothing and reports no translation, although
// both tables map the script small l.
TEST(WholeRecordTableTranslation, Marc8AndOclcShareTheirOctets) {
    const std::string record = BuildRecord("00000nam  2200000 a 4500",
                                           {{"008", k008}, {"245", "10" + DEL + "a\xC1\xBE" + ESC + "p2" + ESC + "s"}});
    for (int table : {M2O, O2M}) {
        Utf8MarcRecordClass r;
        RecordClassTestAccess a(r);
        Read(r, "M", record);
        const std::vector<std::string> before = Show(r);
        a.TranslateRecordByTable(table);
        EXPECT_EQ(Show(r), before);
        EXPECT_FALSE(r.MarcRecordTranslated());
    }
}

// The Windows-1252 octets are E9, B9 and DF. They appear in control fields, a data field and an
// 880, alongside two 066 fields at entries 3 and 7.
const std::string kWindowsRecord = BuildRecord(
    "00000nam  2200000 a 4500",
    {{"001", "id\xE9"},
     {"005", "20240101120000.\xE9"},
     {"008", "920219s1993    caua   j      000 0 eng \xE9"},
     {"066", "  " + DEL + "c(N"},
     {"245", "10" + DEL + "aCaf\xE9 \xB9" + DEL + "cStra\xDF" "e"},
     {"500", "  " + DEL + "aplain"},
     {"880", "10" + DEL + "a" + ESC + "(N\xE9" + ESC + "s\xE9"},
     {"066", "  " + DEL + "c$1"}});

TEST(WholeRecordTableTranslation, WindowsTextIntoTheMarc8Family) {
    struct Case {
        std::string set;
        std::string f245;
    };
    // M and O write E9 as the mark E2 before its base e and B9 as a superscript run for 1; V
    // writes B9 as its own octet C1. In all three sets DF becomes ss.
    const Case cases[] = {
        {"M", DEL + "aCaf\xE2" "e " + ESC + "p1" + ESC + "s" + DEL + "cStrasse"},
        {"O", DEL + "aCaf\xE2" "e " + ESC + "p1" + ESC + "s" + DEL + "cStrasse"},
        {"V", DEL + "aCaf\xE2" "e \xC1" + DEL + "cStrasse"},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        RecordClassTestAccess a(r);
        Read(r, c.set, kWindowsRecord);
        a.TranslateMsoftAsciiToMarc8();
        EXPECT_TRUE(r.MarcRecordTranslated());
        // Lines come in tag order, so the 066 at entry #7 follows the one at #3. In the 880, only
        // the text after the return to the basic set is translated.
        const std::vector<std::string> expected = {
            "001||id\xE9|#0",
            "005||20240101120000.\xE9|#1",
            "008||920219s1993    caua   j      000 0 eng \xE9|#2",
            "066|  |" + DEL + "c(N|#3",
            "066|  |" + DEL + "c$1|#7",
            "245|10|" + c.f245 + "|#4",
            "500|  |" + DEL + "aplain|#5",
            "880|10|" + DEL + "a" + ESC + "(N\xE9" + ESC + "s\xE2" "e|#6",
        };
        EXPECT_EQ(Show(r), expected) << c.set;
    }
}

TEST(WholeRecordTableTranslation, WindowsTextIntoUtf8) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    Read(r, "M", kWindowsRecord);
    ASSERT_TRUE(r.FldFindFirst("500"));
    const int16_t current = r.FldPointer();
    a.TranslateMsoftAsciiToUtf8();
    EXPECT_TRUE(r.MarcRecordTranslated());
    // The current field is the same after the translation as before it.
    EXPECT_EQ(r.FldPointer(), current);
    EXPECT_FALSE(r.Utf8Mode());
    EXPECT_EQ(a.Leader().substr(9, 1), "a");
    // In UTF-8, E9 becomes e followed by the combining acute CC 81, B9 becomes C2 B9 and DF
    // becomes C3 9F. The 001 is translated but the 005 and 008 are not. Both 066 entries are
    // marked deleted, which is why FldFindFirst finds none afterwards.
    const std::vector<std::string> expected = {
        "001||ide\xCC\x81|#0",
        "005||20240101120000.\xE9|#1",
        "008||920219s1993    caua   j      000 0 eng \xE9|#2",
        "066|  |" + DEL + "c(N|#3 deleted",
        "066|  |" + DEL + "c$1|#7 deleted",
        "245|10|" + DEL + "aCafe\xCC\x81 \xC2\xB9" + DEL + "cStra\xC3\x9F" "e|#4",
        "500|  |" + DEL + "aplain|#5",
        "880|10|" + DEL + "a" + ESC + "(Ne\xCC\x81" + ESC + "se\xCC\x81|#6",
    };
    EXPECT_EQ(Show(r), expected);
    EXPECT_FALSE(r.FldFindFirst("066"));
}

}  // namespace
}  // namespace vendral
