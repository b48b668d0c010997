/*
 * Exercises the record class's leader, 008 and other fixed-field members through its public
 * interface. Most tests build a record text with BuildRecord and read it with MarcRecordIn, then
 * read or change positions and check the stored octets and the one-letter format code taken from
 * leader 06 and 07. The rules pinned down are the position and length bounds, the type families a
 * leader change at 06 may not leave, the character set switch at leader 09, the defaults an empty
 * 006, 007 or 008 receives, and what NewRecord builds. Fixtures derived from FixedClockTest
 * install a constant clock before each test and remove it after, so every date written into a 005
 * or 008 is known in advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Clock.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/RecordBuilder.h"

namespace vendral {
namespace {

using testing::BuildRecord;

// Returns the same time on every call; its year, month and day give the six octets that open every
// 008 these tests expect, and the whole value, to the second, gives the 005 text checked in
// WritesTheClockInto005AndTheAuthority008.
text::ClockTime FixedClock() { return text::ClockTime{2026, 3, 4, 5, 6, 7}; }

// Every test here sees the same clock, and leaves the system clock behind.
class FixedClockTest : public ::testing::Test {
protected:
    // SetUp runs before each test body, so NewRecord and ChangeFixedField already see this clock
    // when they date a field.
    void SetUp() override { text::InstallClock(&FixedClock); }
    // TearDown runs even after a failed assertion, so the installed clock never reaches tests
    // outside these fixtures.
    void TearDown() override { text::InstallClock(nullptr); }
};

// Builds a 24-octet leader with the type at 06 and the level at 07; LeaderOfType('z', ' ') yields
// status n, type z and a blank level, and leaves the rest of the base leader, including the a at
// 09, as it is.
std::string LeaderOfType(char type, char level = 'm') {
    std::string leader = "00000nam a2200000 a 4500";
    leader[6] = type;
    leader[7] = level;
    return leader;
}

// A record read in with the given leader and a few fields.
void ReadWithLeader(Utf8MarcRecordClass& r, const std::string& leader) {
    r.MarcRecordIn(BuildRecord(leader, {{"001", "control number"}, {"245", "10\x1F" "aA title"}}));
    // An ASSERT failing inside a void helper returns from the helper only, so the calling test
    // still runs its later checks after a failed read.
    ASSERT_EQ(r.IsMarcErrorText(), "");
}

// With a text argument the text is mapped in place of the held leader, and with none the held
// leader is read; the level matters only for type a, where b, i and s give S and m gives B, so
// type t with level s is still B.
TEST(SetFormatCode, MapsTypeAndLevel) {
    Utf8MarcRecordClass r;
    EXPECT_EQ(r.SetFormatCode(), "?");  // no leader held
    struct Case {
        std::string leader;
        const char* format;
    };
    // Upper-case A and a blank are not type codes and give ?, the same answer as no leader at all.
    const std::vector<Case> cases = {
        {LeaderOfType('a', 's'), "S"}, {LeaderOfType('a', 'b'), "S"}, {LeaderOfType('a', 'i'), "S"},
        {LeaderOfType('a', 'm'), "B"}, {LeaderOfType('t', 's'), "B"}, {LeaderOfType('c'), "M"},
        {LeaderOfType('j'), "M"},      {LeaderOfType('e'), "P"},      {LeaderOfType('f'), "P"},
        {LeaderOfType('g'), "F"},      {LeaderOfType('r'), "F"},      {LeaderOfType('m'), "D"},
        {LeaderOfType('b'), "U"},      {LeaderOfType('p'), "U"},      {LeaderOfType('u'), "H"},
        {LeaderOfType('y'), "H"},      {LeaderOfType('z'), "A"},      {LeaderOfType('q'), "Q"},
        {LeaderOfType('w'), "W"},      {LeaderOfType('A'), "?"},      {LeaderOfType(' '), "?"},
        // Shorter texts give the type first and the level second.
        {"as", "S"}, {"a", "B"}, {"ai", "S"}, {"z", "A"}, {"x", "H"},
    };
    // Streaming the leader into the expectation names the failing case in the test output.
    for (const Case& c : cases) EXPECT_EQ(r.SetFormatCode(c.leader), c.format) << c.leader;

    ReadWithLeader(r, LeaderOfType('a', 's'));
    EXPECT_EQ(r.SetFormatCode(), "S");
    // Reading a record sets the format MarcRecordFormat returns, and it matches what SetFormatCode
    // gives for the held leader.
    EXPECT_EQ(r.MarcRecordFormat(), "S");
}

// A text of one or two octets is read as type then level, five octets is refused, and a longer
// text must reach 07: 012345as has a at 06 and s at 07 and counts as serial.
TEST(SerialBibliographicRecord, ReadsTheTypeAndLevelPair) {
    Utf8MarcRecordClass r;
    EXPECT_FALSE(r.SerialBibliographicRecord());  // no leader
    EXPECT_FALSE(r.SerialBibliographicRecord("ts"));
    EXPECT_TRUE(r.SerialBibliographicRecord("ai"));
    EXPECT_FALSE(r.SerialBibliographicRecord("abcde"));  // 5 octets
    EXPECT_FALSE(r.SerialBibliographicRecord("012345a"));  // a type but no level
    EXPECT_TRUE(r.SerialBibliographicRecord("012345as"));
    ReadWithLeader(r, LeaderOfType('a', 'b'));
    EXPECT_TRUE(r.SerialBibliographicRecord());
}

// Positions are zero-based and a read must end by the 24th octet: 20 plus 4 is 24 and passes, 21
// plus 4 is 25 and returns empty, as do a zero length and negative values.
TEST(GetLeaderValue, RefusesRangesOutsideTheLeader) {
    Utf8MarcRecordClass r;
    EXPECT_EQ(r.GetLeaderValue(0, 5), "");  // no leader
    ReadWithLeader(r, "00000cam a2200000 a 4500");
    EXPECT_EQ(r.GetLeaderValue(5, 3), "cam");
    EXPECT_EQ(r.GetLeaderValue(20, 4), "4500");
    EXPECT_EQ(r.GetLeaderValue(21, 4), "");
    EXPECT_EQ(r.GetLeaderValue(24, 0), "");
    EXPECT_EQ(r.GetLeaderValue(-1, 3), "");
    EXPECT_EQ(r.GetLeaderValue(3, -2), "");
}

// The bibliographic types a, t and m replace one another, with the format following each change; u
// is refused for a bibliographic record, a for a holdings record, and an authority record of type
// z accepts no other type.
TEST(ChangeLeaderValue, KeepsTheTypeWithinItsFamily) {
    Utf8MarcRecordClass r;
    ReadWithLeader(r, LeaderOfType('a'));
    r.ChangeLeaderValue(6, "t");
    EXPECT_EQ(r.GetLeaderValue(6, 1), "t");
    EXPECT_EQ(r.MarcRecordFormat(), "B");
    r.ChangeLeaderValue(6, "m");
    EXPECT_EQ(r.MarcRecordFormat(), "D");
    r.ChangeLeaderValue(6, "u");  // holdings are another family
    EXPECT_EQ(r.GetLeaderValue(6, 1), "m");

    ReadWithLeader(r, LeaderOfType('v', ' '));
    r.ChangeLeaderValue(6, "x");
    EXPECT_EQ(r.MarcRecordFormat(), "H");
    r.ChangeLeaderValue(6, "a");
    EXPECT_EQ(r.GetLeaderValue(6, 1), "x");

    ReadWithLeader(r, LeaderOfType('z', ' '));
    for (const char* type : {"z", "a", "u"}) {
        r.ChangeLeaderValue(6, type);
        EXPECT_EQ(r.GetLeaderValue(6, 1), "z") << type;
    }
    // A value that starts before 06 is not checked, and the format stays.
    r.ChangeLeaderValue(5, "na");
    // The n lands at 05 and the a at 06, so the record now holds a bibliographic type.
    EXPECT_EQ(r.GetLeaderValue(6, 1), "a");
    EXPECT_EQ(r.MarcRecordFormat(), "A");
    // Level at 07 recomputes the format.
    r.ChangeLeaderValue(7, "s");
    // Type a from the earlier write and level s give S.
    EXPECT_EQ(r.MarcRecordFormat(), "S");
}

// Without a leader no write creates one; with a leader a value must be nonempty and end by octet
// 24, so 22 with two octets ends at 24 and is stored, while 23 with two would reach 25 and is
// refused.
TEST(ChangeLeaderValue, RefusesWhatDoesNotFit) {
    Utf8MarcRecordClass r;
    r.ChangeLeaderValue(5, "c");  // no leader
    EXPECT_EQ(r.Leader(), "");
    ReadWithLeader(r, "00000cam a2200000 a 4512");
    const std::string before = r.Leader();
    // A large negative position is refused like -1.
    for (int16_t position : {23, 24, -1, -30000}) r.ChangeLeaderValue(position, "00");
    r.ChangeLeaderValue(5, "");
    EXPECT_EQ(r.Leader(), before);
    r.ChangeLeaderValue(22, "00");
    EXPECT_EQ(r.GetLeaderValue(22, 2), "00");
}

// A write starting at 09 changes the output character set only when the value differs from what is
// held: a gives U, any other octet is stored as a blank and gives V, and repeating the held value
// leaves the set as it was.
TEST(ChangeLeaderValue, AtNineSwitchesTheOutputSet) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");  // a UTF-8 record held as it came
    ReadWithLeader(r, "00000cam a2200000 a 4500");
    r.ChangeLeaderValue(9, "a");  // unchanged: nothing else happens
    EXPECT_EQ(r.CharacterSetOut(), "U");
    r.ChangeLeaderValue(9, "b");
    EXPECT_EQ(r.GetLeaderValue(9, 1), " ");
    EXPECT_EQ(r.CharacterSetOut(), "V");
    r.CharacterSetOut("M");
    r.ChangeLeaderValue(9, " ");  // already blank
    EXPECT_EQ(r.CharacterSetOut(), "M");
    r.ChangeLeaderValue(9, "a");
    EXPECT_EQ(r.CharacterSetOut(), "U");
    // Switching 09 to a also turns UTF-8 mode on.
    EXPECT_TRUE(r.Utf8Mode());
    // Covering 09 from 08 writes the octets without the set change.
    r.ChangeLeaderValue(8, " b");
    EXPECT_EQ(r.GetLeaderValue(9, 1), "b");
    EXPECT_EQ(r.CharacterSetOut(), "U");
}

// A text shorter than 24 octets is refused; a longer one is stored whole, even past the leader's
// 24 octets.
TEST(LeaderWrite, StoresTheValueWhateverThePositionsAccepted) {
    Utf8MarcRecordClass r;
    r.Leader("short");
    EXPECT_EQ(r.Leader(), "");
    r.Leader("00000nas a2200000 a 4500");  // no leader held: every position refused
    EXPECT_EQ(r.Leader(), "00000nas a2200000 a 4500");
    // Every position was refused, and the test expects B rather than the S that SetFormatCode
    // gives for type a with level s.
    EXPECT_EQ(r.MarcRecordFormat(), "B");

    ReadWithLeader(r, LeaderOfType('a', 'm'));
    // Type "u" is refused at 06, level "s" accepted at 07: the format comes
    // from the old type and the new level, and the whole value is stored.
    const std::string value = "00000cus a2200000 a 4500 and more";
    r.Leader(value);
    EXPECT_EQ(r.Leader(), value);
    EXPECT_EQ(r.MarcRecordFormat(), "S");
}

// Positions are zero-based and checked against 40 octets: 38 with length 2 ends at 40 and reads a
// blank then d, while 39 with length 2 would end at 41 and returns empty.
TEST(Fixed008, ReadsAndChangesWithinFortyPositions) {
    Utf8MarcRecordClass r;
    EXPECT_EQ(r.Get008Value(0, 6), "");  // no 008
    // With no 008 held the change has nothing to write into and returns.
    r.Change008Value(0, "x");
    const std::string fixed = "920219s1993    caua   j      000 0 eng d";
    r.MarcRecordIn(BuildRecord(LeaderOfType('a'), {{"008", fixed}, {"245", "10\x1F" "aTitle"}}));
    EXPECT_EQ(r.Get008Value(38, 2), " d");
    EXPECT_EQ(r.Get008Value(39, 2), "");
    EXPECT_EQ(r.Get008Value(-1, 2), "");
    EXPECT_EQ(r.Get008Value(3, 0), "");
    r.Change008Value(35, "fre");
    EXPECT_EQ(r.Get008Value(35, 3), "fre");
    // 40 and -1 fall outside the positions and abc at 38 would end at 41, and the empty value that
    // follows is refused too, so only fre at 35 lands.
    for (int16_t position : {40, -1, 38}) r.Change008Value(position, "abc");
    r.Change008Value(0, "");
    EXPECT_EQ(r.Get008Value(0, 40), "920219s1993    caua   j      000 0 fre d");
    // A second 008 read writes over the first.
    r.MarcRecordIn(BuildRecord(LeaderOfType('a'), {{"008", fixed}, {"008", "9999"}}));
    // 9999 covers octets 0 to 3 of the earlier value, so 19s1 from the first 008 remains after it,
    // while Fld008Length reports the four octets read last.
    EXPECT_EQ(r.Get008Value(0, 8), "999919s1");
    EXPECT_EQ(r.Fld008Length(), 4);
}

TEST(Fixed008, HoldingsHaveThirtyTwoOctets) {
    Utf8MarcRecordClass r;
    // Read as 30 octets, padded to 32.
    const std::string fixed = "0001012u    8   4001uu   00000";
    r.MarcRecordIn(BuildRecord(LeaderOfType('x', ' '), {{"008", fixed}, {"852", "  \x1F" "aLibrary"}}));
    ASSERT_EQ(r.IsMarcErrorText(), "");
    // Fld008Length reports the 30 octets the record carried while the held 008 is padded to 32.
    EXPECT_EQ(r.Fld008Length(), 30);
    EXPECT_EQ(r.Get008Value(0, 40), fixed + "  ");
    // 29 plus 8 passes the 40-position check, and the read stops at the 32nd octet, giving three
    // octets.
    EXPECT_EQ(r.Get008Value(29, 8), "0  ");  // only the octets present
}

// Shares the fixed clock so any default that carries a date is predictable.
class FixedFieldTest : public FixedClockTest {};

// A fixed field added empty gets a default sized by the tag and, for 007, by its first octet: m
// gives 23 octets ending in six bars, an unknown code 14 blanks, an 006 18; abcde at 20 would end
// at 25, past 18, so only the default remains.
TEST_F(FixedFieldTest, EmptyFieldsGetTheirDefault) {
    struct Case {
        const char* tag;
        const char* format;  // leader type of the record
        const char* value;
        int16_t position;
        int16_t length;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"007", "a", "a", 0, 1, "a" + std::string(7, ' ')},
        {"007", "a", "m", 0, 1, "m" + std::string(16, ' ') + "||||||"},
        {"007", "a", "r", 0, 1, "r" + std::string(8, ' ') + "||"},
        {"007", "a", "c", 0, 1, "c" + std::string(13, ' ')},
        {"007", "a", "ab", 0, 2, "ab" + std::string(12, ' ')},  // not a category: 14 blanks
        {"006", "a", "abcde", 20, 5, std::string(18, ' ')},     // does not fit: default only
        {"006", "a", "m", 0, 1, "m" + std::string(17, ' ')},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        ReadWithLeader(r, LeaderOfType(c.format[0], ' '));
        // FldAdd with no text leaves the new field empty and current, which is the field
        // ChangeFixedField acts on.
        r.FldAdd(c.tag);
        r.ChangeFixedField(c.position, c.length, c.value);
        EXPECT_EQ(r.GetFixedField(0, 60), c.expected) << c.tag << " " << c.value;
    }
}

// An empty 008 gets the clock's six date octets and a length set by the record type: 40 for a, 32
// for u, 15 for q and 14 for w, and for u the octet at 06 is 0 rather than s.
TEST_F(FixedFieldTest, AnEmpty008IsDatedAndSizedByFormat) {
    struct Case {
        char type;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {'a', "260304s" + std::string(33, ' ')},
        {'u', "2603040" + std::string(25, ' ')},
        {'q', "260304s" + std::string(8, ' ')},
        {'w', "260304s" + std::string(7, ' ')},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        r.MarcRecordIn(BuildRecord(LeaderOfType(c.type, ' '), {{"001", "control number"},
                                                               {"035", "  \x1F" "a(OCoLC)1"}}));
        r.FldMoveFirst();
        // An insert does not pad an 008, so this one is empty.
        r.FldInsertAfter("008", "", "");
        ASSERT_EQ(r.FldTag(), "008");
        // Writing the template's own octet at 06 leaves the default as built, so the whole string
        // can be compared.
        r.ChangeFixedField(6, 1, c.expected.substr(6, 1));
        EXPECT_EQ(r.GetFixedField(0, 60), c.expected) << c.type;
        // Get008Value finds the inserted field, so the insert made it the record's 008.
        EXPECT_EQ(r.Get008Value(0, 6), "260304");
    }
}

// Reads clip to the octets present, so 1 with length 5 on ta gives a, and a change replaces the
// given length with the new value's, so one octet becoming xyz lengthens the field to four.
TEST_F(FixedFieldTest, ChangesTheCurrentFixedFieldOnly) {
    Utf8MarcRecordClass r;
    r.MarcRecordIn(BuildRecord(LeaderOfType('a'), {{"007", "ta"}, {"245", "10\x1F" "aTitle"}}));
    r.FldMoveFirst();
    EXPECT_EQ(r.GetFixedField(0, 2), "ta");
    EXPECT_EQ(r.GetFixedField(1, 5), "a");
    EXPECT_EQ(r.GetFixedField(-1, 1), "");
    r.ChangeFixedField(1, 1, "xyz");  // another length makes the field longer
    EXPECT_EQ(r.GetFixedField(0, 10), "txyz");
    // 3 plus 2 is 5, past the four octets held.
    r.ChangeFixedField(3, 2, "q");  // does not fit: nothing
    r.ChangeFixedField(-1, 1, "q");
    r.ChangeFixedField(0, 0, "q");
    EXPECT_EQ(r.GetFixedField(0, 10), "txyz");
    r.FldMoveNext();  // the 245
    // A data field such as the 245 is not fixed, so reads give empty and the change that follows
    // is ignored.
    EXPECT_EQ(r.GetFixedField(0, 2), "");
    r.ChangeFixedField(0, 1, "x");
    r.FldMoveFirst();
    EXPECT_EQ(r.GetFixedField(0, 10), "txyz");
}

class NewRecordTest : public FixedClockTest {};

// NewRecord writes type and level at 06 and 07, blanks the level for z, x and w, and adds a 005
// then an 008 dated by the clock; q and g keep level m.
TEST_F(NewRecordTest, StartsEachFormatWithA005AndADated008) {
    struct Case {
        const char* type;
        const char* level;
        const char* leader0609;  // Leader/06-09
        const char* format;
        size_t length008;
    };
    const std::vector<Case> cases = {
        {"a", "m", "am  ", "B", 40}, {"a", "s", "as  ", "S", 40}, {"z", "m", "z   ", "A", 40},
        {"x", "m", "x   ", "H", 32}, {"q", "m", "qm  ", "Q", 40}, {"w", "m", "w   ", "W", 40},
        {"g", "m", "gm  ", "F", 40}, {"", "m", "    ", "?", 6},  // no template: the date alone
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        r.NewRecord(c.type, c.level);
        // Without UTF-8 output requested, 09 stays blank in every case.
        EXPECT_EQ(r.GetLeaderValue(6, 4), c.leader0609) << c.type;
        EXPECT_EQ(r.MarcRecordFormat(), c.format) << c.type;
        r.FldMoveFirst();
        EXPECT_EQ(r.FldTag(), "005");
        EXPECT_EQ(r.GetFixedField(0, 1), "");  // a 005 is no fixed field
        r.FldMoveNext();
        EXPECT_EQ(r.FldTag(), "008");
        const std::string fixed = r.GetFixedField(0, 40);
        EXPECT_EQ(fixed.size(), c.length008) << c.type;
        EXPECT_EQ(fixed.substr(0, 6), "260304") << c.type;
        // The holdings template repeats the date at 26 to 31, inside its 32 octets.
        if (std::string(c.format) == "H") {
            EXPECT_EQ(fixed.substr(26, 6), "260304");
        }
    }
}

TEST_F(NewRecordTest, WritesTheClockInto005AndTheAuthority008) {
    Utf8MarcRecordClass r;
    r.NewRecord("z");
    const std::string out = r.MarcRecordOut();
    // Leader, two directory entries, the 005 and the 008.
    const size_t data = 24 + 24 + 1;
    // The 005 holds 16 octets of clock time and the 0x1E terminator, 17 in all, so the 008 starts
    // 17 octets later.
    EXPECT_EQ(out.substr(data, 17), "20260304050607.0\x1E");
    EXPECT_EQ(out.substr(data + 17, 9), "260304n|\x20");
    EXPECT_EQ(r.GetLeaderValue(6, 2), "z ");
    // Nothing was read, so NewRecord leaves no input text behind.
    EXPECT_TRUE(r.MarcRecordIn().empty());
}

TEST_F(NewRecordTest, MarksTheLeaderForUtf8InUtf8Mode) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");
    r.NewRecord("a");
    EXPECT_EQ(r.GetLeaderValue(9, 1), "a");
    EXPECT_EQ(r.CharacterSetOut(), "U");
}

// NewRecord rebuilds the leader and format but keeps what the last read set: the authority flag,
// encoding scheme, 008 length and directory.
TEST_F(NewRecordTest, KeepsWhatTheLastRecordReadLeft) {
    Utf8MarcRecordClass r;
    // This 008 is five octets, which Fld008Length still reports after NewRecord.
    r.MarcRecordIn(BuildRecord(LeaderOfType('z', ' '), {{"008", "short"}, {"100", "1 \x1F" "aName"}}));
    const std::string directory = r.Directory();
    r.NewRecord("a");
    EXPECT_TRUE(r.IsAuthority());
    EXPECT_EQ(r.CharacterEncodingScheme(), "a");
    EXPECT_EQ(r.Fld008Length(), 5);
    EXPECT_EQ(r.Directory(), directory);
    EXPECT_EQ(r.MarcRecordFormat(), "B");
}

// Before any set the value is empty; the setter stores the text and the getter returns it
// unchanged.
TEST(Nuc, KeepsTheValueAndItsSubfield) {
    Utf8MarcRecordClass r;
    EXPECT_EQ(r.Nuc(), "");
    r.Nuc("DLC");
    EXPECT_EQ(r.Nuc(), "DLC");
}

}  // namespace
}  // namespace vendral
