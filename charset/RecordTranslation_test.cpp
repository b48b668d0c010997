/*
 * These tests drive record translation by changing the output set of records that HeldRecord
 * builds directly in their held state. After each change they compare every field's tag,
 * indicators, hex-escaped text and deleted mark. One test counts pending-event pumps through an
 * installed hook. The last test calls the precomposed-letter split directly, with no translation
 * around it.
 */
#include "text/PendingEvents.h"
#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Octets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendral {
namespace {

using Snapshot = RecordClassTestAccess::FieldSnapshot;

// Comparing escaped forms makes a failure show the differing octets.
std::string Hex(const std::string& s) { return testing::Escaped(s); }

void ExpectFields(const std::vector<Snapshot>& got, const std::vector<Snapshot>& want) {
    // Sizes are asserted first, so a count mismatch stops before any field is indexed.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].tag, want[i].tag) << i;
        EXPECT_EQ(got[i].indicators, want[i].indicators) << got[i].tag;
        EXPECT_EQ(Hex(got[i].text), Hex(want[i].text)) << got[i].tag;
        EXPECT_EQ(got[i].deleted, want[i].deleted) << got[i].tag;
    }
}

// A record held in `set`, as reading leaves one, its output set the same.
struct HeldRecord {
    // r is declared before a, so a is built over an r that is already constructed.
    Utf8MarcRecordClass r;
    RecordClassTestAccess a{r};

    // The input and output sets are made equal, so adding the fields translates nothing. A field
    // marked deleted is flagged through the field pointer, which is left on the field just added.
    HeldRecord(const char* set, const std::vector<Snapshot>& fields) {
        r.CharacterSetIn(set);
        r.CharacterSetOut(set);
        const bool utf8 = std::string(set) == "U";
        a.HeldRecord("held", utf8 ? "a" : " ");
        a.RecordCharacterSet(set);
        a.Leader(std::string("00000nam a2200000 a 4500").replace(9, 1, utf8 ? "a" : " "));
        for (const Snapshot& f : fields) {
            r.FldAddGeneric(f.tag, f.indicators, f.text);
            if (f.deleted) a.MarkFieldDeleted(a.FldPointer());
        }
    }
};

// Fields 008 as FldAdd stores them, 40 octets.
const std::string k008M = "850101s1985    \xE2" + std::string(24, ' ');
// Each 008 is 40 octets, for example 15 + 2 + 23 for the one with a two-octet alpha.
const std::string k008U = "850101s1985    \xCE\xB1" + std::string(23, ' ');
const std::string k008Precomposed = "850101s1985    \xC3\xA9" + std::string(23, ' ');

// The record holds MARC-8 escapes in 001, a MARC-8 octet in 005 and 008, a spacing mark before its
// base in 245, a deleted 500 and a Cyrillic 880.
const std::vector<Snapshot> kMarc8Record = {
    {"001", "  ", "ab\x1B" "b2\x1Bs", false},
    {"005", "  ", "2020\xE2", false},
    {"008", "  ", k008M, false},
    {"066", "  ", "\x1F" "c(N", false},
    {"245", "14", "\x1F" "aThe \xE2" "Ecole", false},
    {"500", "  ", "\x1F" "a\xE2x", true},
    {"880", "  ", "\x1F" "6245-01\x1F" "a\x1B(NAB\x1Bs", false},
};

// In the U step the mark moves after its base and the deleted 500 is translated too. The old 066
// stays in the table, marked deleted. The M step adds a new 066 after it.
TEST(RecordTranslation, Marc8RecordToUtf8AndBackThroughTheOutputSet) {
    // Each step sets the output set, then the record must stand as given.
    struct Step {
        const char* set;
        bool utf8;
        char leader09;
        std::vector<Snapshot> fields;
    };
    // Both steps act on the same record, one after the other.
    const Step steps[] = {
        {"U", true, 'a', {
            {"001", "  ", "ab\xE2\x82\x82", false},
            {"005", "  ", "2020\xE2", false},
            {"008", "  ", k008M, false},
            {"066", "  ", "\x1F" "c(N", true},
            {"245", "14", "\x1F" "aThe E\xCC\x81" "cole", false},
            {"500", "  ", "\x1F" "ax\xCC\x81", true},
            {"880", "  ", "\x1F" "6245-01\x1F" "a\xD0\xB0\xD0\xB1", false},
        }},
        // Fields 000 to 009 stay in UTF-8; field 066 names the sets of the 880s.
        {"M", false, ' ', {
            {"001", "  ", "ab\xE2\x82\x82", false},
            {"005", "  ", "2020\xE2", false},
            {"008", "  ", k008M, false},
            {"066", "  ", "\x1F" "c(N", true},
            {"066", "  ", "\x1F" "c(N", false},
            {"245", "14", "\x1F" "aThe \xE2" "Ecole", false},
            {"500", "  ", "\x1F" "a\xE2x", true},
            {"880", "  ", "\x1F" "6245-01\x1F" "a\x1B(NAB\x1Bs", false},
        }},
    };
    HeldRecord h("M", kMarc8Record);
    // The field pointer is set so that the test can check that both passes restore it.
    h.a.FldPointer(4);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.set);
        h.r.CharacterSetOut(step.set);
        EXPECT_TRUE(h.r.MarcRecordTranslated());
        EXPECT_EQ(h.r.Utf8Mode(), step.utf8);
        EXPECT_EQ(h.r.CharacterSetIn(), "M");
        EXPECT_EQ(h.a.Leader()[9], step.leader09);
        EXPECT_EQ(h.a.FldPointer(), 4);
        ExpectFields(h.a.Fields(), step.fields);
    }
}

// Without a record the flag stays false, but the UTF-8 mode still follows the output set.
TEST(RecordTranslation, NothingHappensWithoutARecordOrAChange) {
    {
        Utf8MarcRecordClass r;
        r.CharacterSetOut("U");
        EXPECT_FALSE(r.MarcRecordTranslated());
        EXPECT_TRUE(r.Utf8Mode());
    }
    {
        HeldRecord h("M", kMarc8Record);
        h.r.CharacterSetOut("U");
        ASSERT_TRUE(h.r.MarcRecordTranslated());
        const auto before = h.a.Fields();
        h.r.CharacterSetOut(" u ");  // the same set: nothing translated, the flag kept
        EXPECT_TRUE(h.r.MarcRecordTranslated());
        EXPECT_EQ(h.a.Fields(), before);
    }
    {
        // A set the dispatch does not know leaves the record as it was.
        HeldRecord h("M", kMarc8Record);
        h.r.CharacterSetOut("U");
        h.a.RecordCharacterSet("X");
        const auto before = h.a.Fields();
        // The dispatch is called directly, so the unknown held set "X" reaches it.
        h.a.TranslateRecordCharacterSet();
        EXPECT_FALSE(h.r.MarcRecordTranslated());
        EXPECT_EQ(h.a.Fields(), before);
    }
    {
        // A record whose fields need nothing is not counted as translated.
        HeldRecord h("M", {{"245", "10", "\x1F" "aPlain", false}});
        h.r.CharacterSetOut("U");
        EXPECT_FALSE(h.r.MarcRecordTranslated());
        EXPECT_EQ(h.a.Leader()[9], 'a');
    }
}

TEST(RecordTranslation, Utf8RecordToMarc8Writes066InTheOrderMet) {
    // The counter is static so that the captureless lambda can reach it.
    static int pumps;
    pumps = 0;
    text::InstallPendingEventsHook([] { ++pumps; });
    HeldRecord h("U", {
        {"008", "  ", k008U, false},
        {"066", "  ", "\x1F" "c(3", false},
        {"245", "10", "\x1F" "aCafe\xCC\x81 \xD0\xB0", false},
        {"880", "  ", "\x1F" "6245-01\x1F" "a\xD7\x90\x1F" "b\xD0\xB0\xE4\xB8\x80", false},
        {"880", "  ", "\x1F" "6500-01\x1F" "aLatin only", false},
    });
    h.r.CharacterSetOut("M");
    text::InstallPendingEventsHook(nullptr);
    EXPECT_TRUE(h.r.MarcRecordTranslated());
    EXPECT_EQ(h.r.CharacterSetIn(), "U");
    EXPECT_EQ(h.a.Leader()[9], ' ');
    EXPECT_EQ(pumps, 4);  // one for each set collected: 9, 6, 1, 5
    // Cyrillic outside an 880 is written as a marker, while inside an 880 it becomes set (N. The
    // Latin-only 880 adds no set.
    ExpectFields(h.a.Fields(), {
        {"008", "  ", k008U, false},
        {"066", "  ", "\x1F" "c(3", true},
        {"066", "  ", "\x1F" "c$1\x1F" "c(N\x1F" "c(2", false},
        {"245", "10", "\x1F" "aCaf\xE2" "e [UTF8+D0B0]", false},
        {"880", "  ", "\x1F" "6245-01\x1F" "a\x1B(2\x60\x1Bs\x1F" "b\x1B(NA\x1B$1\x21\x30\x21\x1Bs", false},
        {"880", "  ", "\x1F" "6500-01\x1F" "aLatin only", false},
    });
}

// Output set V takes the same UTF-8 to MARC-8 pass, and a Latin 880 needs no 066.
TEST(RecordTranslation, Latin880FieldsWriteNo066) {
    HeldRecord h("U", {{"880", "  ", "\x1F" "6245-01\x1F" "aLatin e\xCC\x81", false}});
    h.r.CharacterSetOut("V");
    ExpectFields(h.a.Fields(), {{"880", "  ", "\x1F" "6245-01\x1F" "aLatin \xE2" "e", false}});
}

TEST(PrecomposedLetters, SplitIntoBaseAndMarks) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"Caf\xC3\xA9", "Cafe\xCC\x81"},
        {"\xC3\x85sa", "A\xCC\x8Asa"},
        {"\xC4\x9C", "G\xCC\x82"},
        {"\xC4\xAD", "i\xCC\x86"},
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC5\x81o\xCC\x81" "dz\xCC\x81"},
        {"Stra\xC3\x9F" "e", "Strasse"},
        {"\xC5\x92uvre \xC3\x86sop", "\xC5\x92uvre \xC3\x86sop"},
        {"\xC5\x89", "'n"},
        {"\xC4\xA6\xC4\xBF\xC5\xA7", "H\xCC\xB3L\xC2\xB7t\xCC\xB3"},
        // Pinyin and other letters beyond U+017F that MARC-8 can write.
        {"\xC7\x8D\xC7\x8F\xC7\x95", "A\xCC\x8CI\xCC\x8CU\xCC\x88\xCC\x84"},
        {"\xC7\xBA\xC7\xBC\xC7\xBE", "A\xCC\x8A\xCC\x81\xC3\x86\xCC\x81\xC3\x98\xCC\x81"},
        // Everything else stays, for UTF-8 output to keep and MARC-8 to mark.
        {"\xC2\xA0\xC3\x97\xC3\xB7\xC7\xAE\xC6\x80", "\xC2\xA0\xC3\x97\xC3\xB7\xC7\xAE\xC6\x80"},
        {"\xC6\xA0\xC3\x90", "\xC6\xA0\xC3\x90"},
        {"\xC2\x98The \xC2\x9Ctitle", "\xC2\x98The \xC2\x9Ctitle"},
        {"\xCE\xB1\xD0\xB0\xE4\xB8\x80", "\xCE\xB1\xD0\xB0\xE4\xB8\x80"},
        // Damaged UTF-8 changes no other character.
        {"\xA9\xC3\xA9\xC3", "\xA9" "e\xCC\x81\xC3"},
        {"\xC3\xA9\xA9", "e\xCC\x81\xA9"},
        {"\xE0\x83\xA9", "\xE0\x83\xA9"},
    };
    // A new record is built for each case, so no case sees the result of another.
    for (const Case& c : cases) {
        HeldRecord h("U", {
            {"008", "  ", k008Precomposed, false},
            {"245", "10", "\x1F" "a" + c.in, false},
            {"880", "  ", "\x1F" "a" + c.in, false},
        });
        h.a.DecomposeUtf8Characters();
        // Only the 245 is split: the 880 and the 008 keep their precomposed letters.
        ExpectFields(h.a.Fields(), {
            {"008", "  ", k008Precomposed, false},
            {"245", "10", "\x1F" "a" + c.out, false},
            {"880", "  ", "\x1F" "a" + c.in, false},
        });
    }
}

}  // namespace
}  // namespace vendral
