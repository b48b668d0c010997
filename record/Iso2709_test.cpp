#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "record/Utf8MarcRecordClass.h"
#include "testsupport/RecordBuilder.h"
#include "record/TextTestSupport.h"
#include "testsupport/TestSupport.h"

namespace vendral {
namespace {

using testing::BuildRecord;
using testing::SampleBookRecord;

const std::string kShortLeader = "00000nam a2200000 a 4500";

std::string WithOctet(std::string s, size_t index, char c) {
    s[index] = c;
    return s;
}

std::string WithDigits(std::string s, size_t index, const std::string& digits) {
    return s.replace(index, digits.size(), digits);
}

// The first record of a real file: a Library of Congress MARC-8 test record.
std::string RealRecord() {
    const std::string file = testing::ReadWholeFile(testing::TestDataDir() / "marc4j-brkrtest.mrc");
    return file.substr(0, static_cast<size_t>(std::stoi(file.substr(0, 5))));
}

TEST(IsMarc, RefusesWithTheFirstFailedTestInOrder) {
    const std::string good = RealRecord();
    ASSERT_GT(good.size(), 100u);
    const std::string n = std::to_string(good.size());
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"49 octets", good.substr(0, 49), "Too short to be a MARC record"},
        {"empty", std::string(), "Too short to be a MARC record"},
        {"blank in the length", WithOctet(good, 2, ' '), "First 5 characters not all numeric"},
        {"letter in the length", WithOctet(good, 4, 'x'), "First 5 characters not all numeric"},
        {"cut short", good.substr(0, good.size() - 3) + "\x1E\x1D",
         "Record length in leader does not match actual record length"},
        {"base past the length", WithDigits(good, 12, "99999"),
         "Base address of data longer than record length"},
        {"base not at the terminator", WithDigits(good, 12, "00030"),
         "Directory does not end with end-of-field character"},
        {"base of zero", WithDigits(good, 12, "00000"),
         "Directory does not end with end-of-field character"},
        {"base without digits", WithDigits(good, 12, "abcde"),
         "Directory does not end with end-of-field character"},
        {"no record terminator", WithOctet(good, good.size() - 1, 'x'),
         "Record does not end with end-of-record character"},
        {"no last field terminator", WithOctet(good, good.size() - 2, 'x'),
         "Last field does not end with end-of-field character"},
        // Tests 5 and 6 both fail: the earlier one names the reason.
        {"directory and record end both wrong",
         WithOctet(WithDigits(good, 12, "00030"), good.size() - 1, 'x'),
         "Directory does not end with end-of-field character"},
    };
    Utf8MarcRecordClass r;
    for (const Case& c : cases) {
        EXPECT_FALSE(r.IsMarc(c.text)) << c.what;
        EXPECT_EQ(r.IsMarcErrorText(), c.reason) << c.what;
    }
    EXPECT_TRUE(r.IsMarc(good));
    EXPECT_EQ(r.IsMarcErrorText(), "");
}

TEST(IsMarc, LooksAtTheActualEndNotTheStatedLength) {
    Utf8MarcRecordClass r;
    const std::string good = SampleBookRecord();
    // One more octet in the last field: longer than its length says, still well ended.
    const std::string longer = good.substr(0, good.size() - 2) + "x\x1E\x1D";
    EXPECT_TRUE(r.IsMarc(longer));
    r.MarcRecordIn(longer);
    EXPECT_EQ(r.MarcRecordIn(), longer);
    // Blanks inside the base address are passed over.
    EXPECT_TRUE(r.IsMarc(WithDigits(good, 12, " " + good.substr(13, 4))));
}

TEST(MarcRecordIn, RefusedOrEmptyTextLeavesNoRecord) {
    Utf8MarcRecordClass r;
    r.MarcRecordIn(SampleBookRecord());
    ASSERT_TRUE(r.FldMoveFirst());
    r.MarcRecordIn(SampleBookRecord().substr(0, 60));
    EXPECT_EQ(r.IsMarcErrorText(), "Record length in leader does not match actual record length");
    EXPECT_EQ(r.MarcRecordIn(), "");
    EXPECT_EQ(r.Leader(), "");
    EXPECT_EQ(r.Directory(), "");
    EXPECT_FALSE(r.FldMoveFirst());
    EXPECT_EQ(r.MarcRecordOut(), "");
    EXPECT_EQ(r.CharacterEncodingScheme(), " ");
    // An empty text forgets the record but leaves the last reason.
    r.MarcRecordIn("");
    EXPECT_EQ(r.IsMarcErrorText(), "Record length in leader does not match actual record length");
}

TEST(MarcRecordIn, TakesLeaderDirectoryAndFormat) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");  // held in the set it came in
    const std::string record = SampleBookRecord();
    r.MarcRecordIn(record);
    EXPECT_EQ(r.IsMarcErrorText(), "");
    EXPECT_EQ(r.MarcRecordIn(), record);
    EXPECT_EQ(r.Leader(), record.substr(0, 24));
    EXPECT_EQ(r.Directory(), record.substr(24, 6 * 12));
    EXPECT_EQ(r.MarcRecordFormat(), "B");
    EXPECT_FALSE(r.IsAuthority());
    EXPECT_EQ(r.Fld008Length(), 40);
    EXPECT_EQ(r.CharacterEncodingScheme(), "a");
    EXPECT_EQ(r.FldPointer(), 0);

    r.MarcRecordIn(BuildRecord("00000nz   2200000n  4500", {{"001", "n123"}, {"008", "short"}}));
    EXPECT_TRUE(r.IsAuthority());
    EXPECT_EQ(r.MarcRecordFormat(), "A");
    EXPECT_EQ(r.Fld008Length(), 5);  // as read, before it is padded
    EXPECT_EQ(r.Get008Value(0, 6), "short ");
    EXPECT_EQ(r.CharacterEncodingScheme(), " ");
}

TEST(MarcRecordIn, DecidesTheRecordsCharacterSet) {
    Utf8MarcRecordClass r;
    r.CharacterSetIn("M");
    r.MarcRecordIn(SampleBookRecord());  // Leader/09 "a"
    EXPECT_EQ(r.CharacterSetIn(), "U");

    const std::string unflagged = BuildRecord("00000nam  2200000 a 4500", {{"245", "10\x1F" "aA plain title of some length"}});
    r.MarcRecordIn(unflagged);
    EXPECT_EQ(r.CharacterSetIn(), "M");
    // A default of "U" gives way to the survey's verdict.
    r.CharacterSetIn("U");
    r.MarcRecordIn(unflagged);
    EXPECT_EQ(r.CharacterSetIn(), r.Quillarate(unflagged).substr(0, 1));
    EXPECT_EQ(r.CharacterSetIn(), "M");
}

TEST(MarcRecordIn, BringsARecordToTheOutputSet) {
    Utf8MarcRecordClass r;  // output set "V"
    r.MarcRecordIn(SampleBookRecord());
    EXPECT_EQ(r.CharacterSetIn(), "U");
    // Plain ASCII: no field changes, but the leader now says MARC-8.
    EXPECT_FALSE(r.MarcRecordTranslated());
    EXPECT_EQ(r.MarcRecordOut(), std::string(SampleBookRecord()).replace(9, 1, " "));
}

TEST(MarcRecordIn, PassesOverDirectoryEntriesItCannotUse) {
    // Entries: a one-octet field, a tag with a letter, a start past the data
    // area, a last entry cut short, around two good fields.
    std::string record = BuildRecord(kShortLeader, {{"001", "id"}, {"245", "10\x1F" "aTitle"}});
    const std::string directory = record.substr(24, 24);
    const std::string data = record.substr(24 + 24 + 1);
    const std::string extra = std::string("500") + "0001" + "00000" + "24A" + "0005" + "00000" +
                              "650" + "0010" + "99000" + "7";
    record = kShortLeader + directory + extra + "\x1E" + data;
    record.replace(0, 5, std::to_string(100000 + record.size()).substr(1));
    record.replace(12, 5, std::to_string(100000 + 24 + directory.size() + extra.size() + 1).substr(1));
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");  // held in the set it came in
    r.MarcRecordIn(record);
    ASSERT_EQ(r.IsMarcErrorText(), "");
    EXPECT_EQ(r.Directory(), directory + extra);
    // 001, 245 and the empty 650; the empty one is not written.
    std::vector<std::string> tags;
    for (bool on = r.FldMoveFirst(); on; on = r.FldMoveNext()) tags.push_back(r.FldTag());
    EXPECT_EQ(tags, (std::vector<std::string>{"001", "245", "650"}));
    EXPECT_EQ(r.MarcRecordOut(),
              BuildRecord(kShortLeader, {{"001", "id"}, {"245", "10\x1F" "aTitle"}}));
}

TEST(MarcRecordIn, PlacesFieldsByTheOrderRulesAndSaysSo) {
    Utf8MarcRecordClass r;
    const std::string read = BuildRecord(kShortLeader, {{"001", "control number"},
                                                        {"245", "10\x1F" "aTitle"},
                                                        {"100", "1 \x1F" "aSmith, John."}});
    r.MarcRecordIn(read);
    EXPECT_TRUE(r.MarcRecordModified());
    EXPECT_EQ(r.Directory(), read.substr(24, 36));
    std::vector<std::string> tags;
    for (bool on = r.FldMoveFirst(); on; on = r.FldMoveNext()) tags.push_back(r.FldTag());
    EXPECT_EQ(tags, (std::vector<std::string>{"001", "100", "245"}));
    const std::string out = r.MarcRecordOut();
    EXPECT_EQ(out.substr(24, 36), "001001500000" "100001700015" "245001000032");

    // A record in order leaves the flag down again.
    r.MarcRecordIn(out);
    EXPECT_FALSE(r.MarcRecordModified());
    EXPECT_EQ(r.MarcRecordOut(), out);
}

// The flag says whether the display order of the fields, or of the subfields
// of any field, differs from the order they came in.
TEST(MarcRecordIn, SaysWhetherReadingMovedAFieldOrSubfield) {
    const std::string leader = "00000nam  2200000 a 4500";  // MARC-8
    struct Case {
        const char* what;
        std::vector<testing::BuiltField> fields;
        const char* outputSet;
        bool moved;
    };
    const std::vector<Case> cases = {
        {"leading $8 moved to the end", {{"245", "10\x1F" "81.5\\a\x1F" "aTitle"}}, "M", true},
        {"$i moved after $z", {{"035", "  \x1F" "i(OCoLC)123\x1F" "z(OCoLC)456"}}, "M", true},
        {"$l moved after $y", {{"022", "  \x1F" "l1234-5678\x1F" "y8765-4321"}}, "M", true},
        {"a moved subfield in the second field",
         {{"100", "1 \x1F" "aSmith"}, {"245", "10\x1F" "81.5\\a\x1F" "aTitle"}}, "M", true},
        {"a field placed before an earlier one",
         {{"245", "10\x1F" "aTitle"}, {"100", "1 \x1F" "aSmith"}}, "M", true},
        // Translation rewrites the field it changes, subfields in display order.
        {"a translated field whose $8 moved", {{"245", "10\x1F" "81.5\\a\x1F" "aCaf\xE2" "e"}}, "U", true},
        {"everything in order",
         {{"001", "id"}, {"008", std::string(40, ' ')}, {"100", "1 \x1F" "aSmith"},
          {"245", "10\x1F" "aTitle\x1F" "bsub"}},
         "M", false},
        {"an empty subfield dropped", {{"245", "10\x1F" "aTitle\x1F" "b\x1F" "csub"}}, "M", false},
        {"a leading $6 that stays", {{"245", "10\x1F" "6880-01\x1F" "aTitle"}}, "M", false},
        {"a field without subfields", {{"245", "10\x1F" "aTitle"}, {"500", "  "}}, "M", false},
        {"a second 008 written over the first",
         {{"001", "id"}, {"008", std::string(40, 'a')}, {"008", "bb"}, {"245", "10\x1F" "aTitle"}}, "M", false},
        {"a translated field in order", {{"245", "10\x1F" "aCaf\xE2" "e\x1F" "81.5\\a"}}, "U", false},
    };
    Utf8MarcRecordClass r;
    for (const Case& c : cases) {
        r.CharacterSetOut(c.outputSet);
        r.MarcRecordIn(BuildRecord(leader, c.fields));
        ASSERT_EQ(r.IsMarcErrorText(), "") << c.what;
        EXPECT_EQ(r.MarcRecordModified(), c.moved) << c.what;
    }

    // Rules that are switched off move nothing.
    r.CharacterSetOut("M");
    r.TestSubfieldOrder(false);
    r.MarcRecordIn(BuildRecord(leader, {{"245", "10\x1F" "81.5\\a\x1F" "aTitle"}}));
    EXPECT_FALSE(r.MarcRecordModified());
    ASSERT_TRUE(r.SfdMoveFirst());
    EXPECT_EQ(r.SfdCode(), "8");
}

TEST(MarcRecordIn, KeepsEachFieldsDirectoryEntry) {
    Utf8MarcRecordClass r;
    const std::string read = SampleBookRecord();
    r.MarcRecordIn(read);
    size_t at = 24;
    for (bool on = r.FldMoveFirst(); on; on = r.FldMoveNext(), at += 12)
        EXPECT_EQ(r.FldDirectory(), read.substr(at, 12));
    r.FldAdd("500", "  ", "\x1F" "aAdded later.");
    EXPECT_EQ(r.FldDirectory(), "");
}

// The storage of one record is reused by the next; nothing of an earlier,
// larger record may show through in a later, smaller one.
TEST(MarcRecordIn, ARecordReadAfterALargerOneShowsNothingOfIt) {
    std::vector<testing::BuiltField> many = {{"001", "first"}, {"008", std::string(40, 'x')}};
    for (int i = 0; i < 30; ++i)
        many.push_back({"500", "  \x1F" "aNote " + std::to_string(i) + "\x1F" "5DLC\x1F" "3part\x1F" "aMore"});
    const std::string large = BuildRecord(kShortLeader, many);
    const std::string small = BuildRecord(kShortLeader, {{"001", "second"}, {"245", "10\x1F" "aTitle"}});

    Utf8MarcRecordClass fresh;
    fresh.MarcRecordIn(small);
    const std::string expected = fresh.MarcRecordOut();

    Utf8MarcRecordClass r;
    r.MarcRecordIn(large);
    ASSERT_TRUE(r.FldFindFirst("500"));
    ASSERT_TRUE(r.SfdFindFirst("3"));
    r.MarcRecordIn(small);
    EXPECT_EQ(r.MarcRecordOut(), expected);
    EXPECT_EQ(r.Directory(), fresh.Directory());
    std::string seen;
    for (bool on = r.FldMoveFirst(); on; on = r.FldMoveNext()) {
        seen += r.FldTag() + ":" + r.FldDirectory() + ":";
        for (bool s = r.SfdMoveFirst(); s; s = r.SfdMoveNext()) seen += r.SfdCode() + r.SfdText() + r.SfdNorm() + ";";
    }
    EXPECT_EQ(seen, "001:001000700000:" " secondSECOND;" "245:245001000007:" "aTitleTITLE;");
    // Indexes that the larger record used are out of reach.
    r.FldPointer(5);
    EXPECT_EQ(r.FldPointer(), -1);
    ASSERT_TRUE(r.FldFindFirst("245"));
    r.SfdPointer(3);
    EXPECT_EQ(r.SfdPointer(), -1);
    EXPECT_FALSE(r.SfdFindFirst("5"));
}

// Reading places a field's subfields as adding them one at a time does:
// each after the last, moved by the rules where they ask for it. The cases
// cover every tag of the bibliographic and authority families with random
// runs of codes, the repeated ones and "t" among them; one object reads them
// all, so each field also lands in storage that an earlier one used.
TEST(MarcRecordIn, PlacesSubfieldsAsAddingThemOneByOneDoes) {
    const std::string codes = "aabbcdegkklnpqtttuvxyz02345689{\xE1";
    uint32_t seed = 12345;
    const auto next = [&seed](size_t n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<size_t>((seed >> 16) % n);
    };
    for (const char* leader : {"00000nam a2200000 a 4500", "00000nz  a2200000n  4500"}) {
        for (bool noChange : {false, true}) {
            Utf8MarcRecordClass reader, adder;
            for (Utf8MarcRecordClass* r : {&reader, &adder}) {
                // Kept in MARC-8, so that no translation rewrites the field.
                r->CharacterSetIn("M");
                r->CharacterSetOut("M");
                r->MakeNoChange(noChange);
            }
            // The adder's rules are completed as the reader's are.
            adder.MarcRecordIn(BuildRecord(leader, {{"001", "control number 1"}}));
            ASSERT_FALSE(adder.MarcRecordIn().empty());
            for (int tag = 10; tag < 1000; tag += noChange ? 7 : 1) {
                char tagText[4];
                std::snprintf(tagText, sizeof tagText, "%03d", tag);
                for (int run = 0; run < 12; ++run) {
                    std::vector<std::pair<char, std::string>> subfields;
                    const size_t count = 2 + next(8);
                    for (size_t i = 0; i < count; ++i)
                        subfields.push_back({codes[next(codes.size())], "t" + std::to_string(i)});
                    std::string text = "1 ";
                    for (const auto& [code, value] : subfields) text += std::string("\x1F") + code + value;
                    reader.MarcRecordIn(BuildRecord(leader, {{"001", "control number 1"}, {tagText, text}}));
                    // The field follows the 001 (marked deleted, for a 066).
                    ASSERT_TRUE(reader.FldMoveFirst() && reader.FldMoveNext());
                    ASSERT_EQ(reader.FldTag(), tagText);

                    adder.MarcRecordIn(BuildRecord(leader, {{"001", "control number 1"}}));
                    adder.FldAdd(tagText, "1 ", std::string("\x1F") + subfields[0].first + subfields[0].second);
                    for (size_t i = 1; i < subfields.size(); ++i)
                        adder.SfdAdd(std::string(1, subfields[i].first), subfields[i].second);

                    const std::string what = std::string(tagText) + " " + text;
                    EXPECT_EQ(reader.FldText(), adder.FldText()) << what;
                    EXPECT_EQ(reader.SfdOrderChanged(), adder.SfdOrderChanged()) << what;
                    EXPECT_EQ(reader.SubfieldsOutOfOrder(), adder.SubfieldsOutOfOrder()) << what;
                    EXPECT_EQ(reader.FldsWithSfdsOutOfOrder(), adder.FldsWithSfdsOutOfOrder()) << what;
                    std::string norms, expected;
                    for (bool on = reader.SfdMoveFirst(); on; on = reader.SfdMoveNext())
                        norms += reader.SfdNorm() + "|" + reader.SfdNormNaco() + ";";
                    for (bool on = adder.SfdMoveFirst(); on; on = adder.SfdMoveNext())
                        expected += adder.SfdNorm() + "|" + adder.SfdNormNaco() + ";";
                    EXPECT_EQ(norms, expected) << what;
                }
            }
        }
    }
}

// The cases where a field's subfields arrive in order but for some: each
// out-of-place subfield is moved where the rules put it, from wherever in the
// field it comes, and the ones after it are placed after it as usual.
TEST(MarcRecordIn, MovesOnlyTheSubfieldsThatAreOutOfPlace) {
    struct Case {
        const char* tag;
        const char* text;
        const char* placed;
    };
    const std::vector<Case> cases = {
        // In order throughout: nothing moves.
        {"245", "10$aTitle :$bsubtitle /$cby someone.", "$aTitle :$bsubtitle /$cby someone."},
        // In order but the last: $6 goes back before the group of $b and
        // $c, and stays after $a, since the first group orders nothing.
        {"245", "10$aTitle :$bsubtitle /$cby someone.$6880-01", "$aTitle :$6880-01$bsubtitle /$cby someone."},
        // Out of place in the middle: $3 goes back past $v, to stand in the
        // first group after $a, and the subfield after it is placed as usual.
        {"650", " 0$aCats$vJuvenile fiction.$3part$xHistory.", "$aCats$3part$vJuvenile fiction.$xHistory."},
        // $g is repeated in the rule of 100: before any $t it is placed with
        // the name, after a $t with the title.
        {"100", "1 $aSmith, John,$d1950-$gnote$tWorks.$gmore", "$aSmith, John,$d1950-$gnote$tWorks.$gmore"},
        {"100", "1 $aSmith, John,$tWorks.$d1950-", "$aSmith, John,$d1950-$tWorks."},
        // $l right after $k goes before it, whatever else the rule says.
        {"100", "1 $aSmith, John.$tWorks.$kSelections.$lEnglish.", "$aSmith, John.$tWorks.$lEnglish.$kSelections."},
    };
    Utf8MarcRecordClass r;
    for (const Case& c : cases) {
        r.MarcRecordIn(BuildRecord(kShortLeader, {{"001", "control number 1"}, {c.tag, testing::D(c.text)}}));
        ASSERT_TRUE(r.FldFindFirst(c.tag)) << c.text;
        EXPECT_EQ(r.FldText(), testing::D(c.placed)) << c.text;
        EXPECT_EQ(r.SfdOrderChanged(), std::string(c.text).substr(2) != c.placed) << c.text;
    }
}

TEST(MarcRecordOut, WritesAFreshDirectoryAndLengths) {
    Utf8MarcRecordClass r;
    std::string read = BuildRecord("00000nam a2200000 a 4512",
                                   {{"001", "x"}, {"245", "00\x1F" "aAb"}, {"500", "  \x1F" "aNote"}});
    // Lengths in the leader and positions in the directory that lie.
    read.replace(12, 5, std::to_string(100000 + 24 + 36 + 1).substr(1));
    r.MarcRecordIn(read);
    const std::string out = r.MarcRecordOut();
    EXPECT_EQ(out.substr(24, 36),
              "001000200000"
              "245000700002"
              "500000900009");
    EXPECT_EQ(out.substr(12, 5), "00061");  // 24 + 12 * 3 + 1
    EXPECT_EQ(out.substr(0, 5), std::to_string(100000 + out.size()).substr(1));
    // Leader/22-23 are written as "00", and the leader held says so from then on.
    EXPECT_EQ(out.substr(22, 2), "00");
    EXPECT_EQ(r.Leader().substr(22, 2), "00");
    EXPECT_EQ(r.Leader().substr(0, 5), read.substr(0, 5));  // not given the new length
    EXPECT_EQ(r.MarcRecordIn(), read);
}

TEST(MarcRecordOut, RefusesWhatTheFormatCannotHold) {
    Utf8MarcRecordClass r;
    r.MarcRecordIn(BuildRecord("00000nam a2200000 a 4512", {{"001", "a control number long enough"}}));
    const std::string leader = r.Leader();

    // 9999 octets with indicators and terminator fit; one more does not.
    r.FldAdd("500", "  ", std::string(9994, 'n'));
    EXPECT_EQ(r.MarcRecordOut().size(), 24u + 24 + 1 + 29 + 9999 + 1);
    EXPECT_EQ(r.MarcRecordOutErrorText(), "");
    r.MarcRecordIn(BuildRecord("00000nam a2200000 a 4512", {{"001", "a control number long enough"}}));
    r.FldAdd("500", "  ", std::string(9995, 'n'));
    const int16_t current = r.FldPointer();
    EXPECT_TRUE(r.MarcRecordOut().empty());
    EXPECT_EQ(r.MarcRecordOutErrorText(), "Field 500 is longer than 9999 octets");
    EXPECT_EQ(r.Leader(), leader);  // nothing held changed
    EXPECT_EQ(r.FldPointer(), current);
    // Octets of a tag that a terminal would act on are shown, not sent.
    r.FldTag("5\x01" "\xE9");
    EXPECT_TRUE(r.MarcRecordOut().empty());
    EXPECT_EQ(r.MarcRecordOutErrorText(), "Field 5<01><E9> is longer than 9999 octets");

    // Twelve fields of 9000 octets: every field fits, the record does not.
    r.MarcRecordIn(BuildRecord("00000nam a2200000 a 4512", {{"001", "a control number long enough"}}));
    for (int i = 0; i < 12; ++i) r.FldAdd("500", "  ", std::string(9000, 'n'));
    EXPECT_TRUE(r.MarcRecordOut().empty());
    EXPECT_EQ(r.MarcRecordOutErrorText(), "Record is longer than 99999 octets");
    EXPECT_EQ(r.Leader(), leader);
}

// A terminator inside a field would make readers end the field or the
// record there; such a record is refused, changing nothing held.
TEST(MarcRecordOut, RefusesAFieldHoldingATerminator) {
    const std::string read = BuildRecord("00000nam a2200000 a 4512",
                                         {{"001", "a control number long enough"},
                                          {"500", "  \x1F" "aOld note"},
                                          {"650", " 0\x1F" "aCats\x1F" "xFiction."}});
    struct Case {
        const char* what;
        std::function<void(Utf8MarcRecordClass&)> edit;
        const char* reason;  // empty when the record is written
    };
    const auto change500 = [](const std::string& tag, const std::string& ind, const std::string& text) {
        return [=](Utf8MarcRecordClass& r) {
            ASSERT_TRUE(r.FldFindFirst("500"));
            r.FldChange(tag, ind, text);
        };
    };
    const auto add = [](const std::string& tag, const std::string& text) {
        return [=](Utf8MarcRecordClass& r) { r.FldAdd(tag, "  ", text); };
    };
    const std::vector<Case> cases = {
        {"both inside", add("500", "\x1F" "aOne\x1DTwo\x1EThree"), "Field 500 holds a record or field terminator"},
        {"field terminator inside", add("520", "\x1F" "aOne\x1ETwo"), "Field 520 holds a record or field terminator"},
        {"record terminator last", add("500", "\x1F" "aOne\x1D"), "Field 500 holds a record or field terminator"},
        {"two field terminators last", add("500", "\x1F" "aOne\x1E\x1E"),
         "Field 500 holds a record or field terminator"},
        {"as a subfield code", add("500", "\x1F" "aOne\x1F\x1Dtwo"), "Field 500 holds a record or field terminator"},
        {"in a control field", add("003", "Dl\x1E" "C"), "Field 003 holds a record or field terminator"},
        {"in an indicator", change500("500", "\x1D ", "\x1F" "aNew"), "Field 500 holds a record or field terminator"},
        // A tag is named with its control octets visible, never raw.
        {"in the tag", change500("5\x1E" "0", "  ", "\x1F" "aNew"), "Field 5<1E>0 holds a record or field terminator"},
        // A delimiter where readers take it for the start of a subfield.
        {"a delimiter in the tag", change500("50\x1F", "  ", "\x1F" "aNew"),
         "Field 50<1F> holds a subfield delimiter in its tag"},
        {"a delimiter as the first indicator", [](Utf8MarcRecordClass& r) {
             ASSERT_TRUE(r.FldFindFirst("650"));
             r.FldInd("\x1F" "a");
         }, "Field 650 holds a subfield delimiter as an indicator"},
        {"a delimiter as the second indicator", [](Utf8MarcRecordClass& r) {
             ASSERT_TRUE(r.FldFindFirst("650"));
             r.FldInd2("\x1F");
         }, "Field 650 holds a subfield delimiter as an indicator"},
        {"a delimiter as a subfield code", [](Utf8MarcRecordClass& r) {
             ASSERT_TRUE(r.FldFindFirst("500"));
             ASSERT_TRUE(r.SfdFindFirst("a"));
             r.SfdCode("\x1F");
         }, "Field 500 holds a subfield delimiter as a subfield code"},
        // Written as ever: none of these makes readers split anything.
        {"an alphanumeric tag", change500("59a", "  ", "\x1F" "aNew"), ""},
        {"digit and blank indicators", change500("500", "1 ", "\x1F" "aNew"), ""},
        {"any other subfield code", [](Utf8MarcRecordClass& r) {
             ASSERT_TRUE(r.FldFindFirst("500"));
             ASSERT_TRUE(r.SfdFindFirst("a"));
             r.SfdCode("8");
         }, ""},
        {"a delimiter in a control field's text", add("003", "Dl\x1F" "C"), ""},
        {"a deleted subfield with a delimiter as its code", [](Utf8MarcRecordClass& r) {
             r.FldAdd("500", "  ", "\x1F" "aKept\x1F" "bGone");
             ASSERT_TRUE(r.SfdFindFirst("b"));
             r.SfdCode("\x1F");
             ASSERT_TRUE(r.SfdMoveLast());
             ASSERT_EQ(r.SfdCode(), "\x1F");
             r.SfdDelete();
         }, ""},
        {"field terminator last", add("500", "\x1F" "aOne\x1E"), ""},
        {"a deleted field", [](Utf8MarcRecordClass& r) {
             r.FldAdd("500", "  ", "\x1F" "aOne\x1DTwo");
             r.FldDelete();
         }, ""},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        r.CharacterSetOut("U");
        r.MarcRecordIn(read);
        c.edit(r);
        // Writing makes the first subfield current: here it would show.
        ASSERT_TRUE(r.FldFindFirst("650"));
        ASSERT_TRUE(r.SfdFindFirst("x"));
        const int16_t field = r.FldPointer(), subfield = r.SfdPointer();
        const std::string out = r.MarcRecordOut();
        EXPECT_EQ(r.MarcRecordOutErrorText(), c.reason) << c.what;
        if (*c.reason) {
            EXPECT_EQ(out, "") << c.what;
            // Nothing held changed.
            EXPECT_EQ(r.Leader(), read.substr(0, 24)) << c.what;
            EXPECT_EQ(r.FldPointer(), field) << c.what;
            EXPECT_EQ(r.SfdPointer(), subfield) << c.what;
        } else {
            ASSERT_FALSE(out.empty()) << c.what;
            // The only terminators are those of the directory and the fields.
            const long fields = (std::stol(out.substr(12, 5)) - 24) / 12;
            EXPECT_EQ(std::count(out.begin(), out.end(), '\x1E'), fields + 1) << c.what;
            EXPECT_EQ(out.find('\x1D'), out.size() - 1) << c.what;
        }
    }
}

// Other readers find the directory 24 octets in and end or split the record
// at a terminator or delimiter in the leader. The record length, base
// address and Leader/22-23 are written over, so only the rest counts.
TEST(MarcRecordOut, RefusesALeaderOtherReadersWouldMisread) {
    const std::string read = BuildRecord("00000nam a2200000 a 4512", {{"001", "a control number long enough"},
                                                                      {"245", "10\x1F" "aTitle"}});
    const std::string leader = read.substr(0, 24);
    struct Case {
        const char* what;
        std::function<void(Utf8MarcRecordClass&)> edit;
        const char* reason;  // empty when the record is written
    };
    const auto change = [](int16_t at, const std::string& value) {
        return [=](Utf8MarcRecordClass& r) { r.ChangeLeaderValue(at, value); };
    };
    const auto replace = [](const std::string& value) {
        return [=](Utf8MarcRecordClass& r) { r.Leader(value); };
    };
    const std::vector<Case> cases = {
        {"a record terminator", change(5, "\x1D"), "The leader holds a record terminator at position 05"},
        {"a field terminator", change(17, "\x1E"), "The leader holds a field terminator at position 17"},
        {"a delimiter", change(20, "\x1F"), "The leader holds a subfield delimiter at position 20"},
        {"the first of two", replace(WithOctet(WithOctet(leader, 5, '\x1D'), 18, '\x1E')),
         "The leader holds a record terminator at position 05"},
        {"longer than 24 octets", replace(leader + "extra!"), "The leader is 30 octets long, not 24"},
        {"a valid change", change(5, "c"), ""},
        {"a 24-octet leader", replace("01234cas a2201234 a 4500"), ""},
        {"in the record length", change(0, "\x1D"), ""},
        {"in the base address", change(13, "\x1E\x1F"), ""},
        {"in 22-23", change(22, "\x1F\x1D"), ""},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        r.MarcRecordIn(read);
        c.edit(r);
        const std::string held = r.Leader();
        const std::string out = r.MarcRecordOut();
        EXPECT_EQ(r.MarcRecordOutErrorText(), c.reason) << c.what;
        if (*c.reason) {
            EXPECT_EQ(out, "") << c.what;
            EXPECT_EQ(r.Leader(), held) << c.what;  // nothing held changed
        } else {
            ASSERT_GT(out.size(), 24u) << c.what;
            EXPECT_EQ(out.substr(0, 24).find_first_of("\x1D\x1E\x1F"), std::string::npos) << c.what;
            EXPECT_EQ(out.substr(5, 7), held.substr(5, 7)) << c.what;
            EXPECT_EQ(out.substr(17, 5), held.substr(17, 5)) << c.what;
        }
    }

    // A record read with a terminator in its leader is refused in the same way.
    Utf8MarcRecordClass r;
    r.MarcRecordIn(WithOctet(read, 5, '\x1D'));
    ASSERT_EQ(r.IsMarcErrorText(), "");
    EXPECT_EQ(r.MarcRecordOut(), "");
    EXPECT_EQ(r.MarcRecordOutErrorText(), "The leader holds a record terminator at position 05");
}

// A directory length that runs past the end of a field takes in its
// terminator and what follows.
TEST(MarcRecordOut, RefusesAFieldADamagedDirectoryRanPastItsEnd) {
    const auto withLongerEntry = [](std::string record, size_t entry, size_t more) {
        const size_t at = 24 + 12 * entry + 3;
        return record.replace(at, 4, std::to_string(10000 + std::stoi(record.substr(at, 4)) + more).substr(1));
    };
    const std::string read = BuildRecord(kShortLeader, {{"001", "a control number long enough"},
                                                        {"245", "10\x1F" "aTitle"},
                                                        {"500", "  \x1F" "aNote"},
                                                        {"700", "1 \x1F" "aSmith"}});
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");
    // Into the next field's first octet, a blank: loading trims it, and the
    // terminator left last stands for the one the writer would add.
    r.MarcRecordIn(withLongerEntry(read, 1, 2));
    ASSERT_EQ(r.IsMarcErrorText(), "");
    EXPECT_EQ(r.MarcRecordOut(), read);
    // Into the 700's first indicator.
    r.MarcRecordIn(withLongerEntry(read, 2, 2));
    ASSERT_EQ(r.IsMarcErrorText(), "");
    EXPECT_EQ(r.MarcRecordOut(), "");
    EXPECT_EQ(r.MarcRecordOutErrorText(), "Field 500 holds a record or field terminator");
    // Over the whole of the next field.
    r.MarcRecordIn(withLongerEntry(read, 1, 9));
    ASSERT_EQ(r.IsMarcErrorText(), "");
    EXPECT_EQ(r.MarcRecordOut(), "");
    EXPECT_EQ(r.MarcRecordOutErrorText(), "Field 245 holds a record or field terminator");
}

TEST(MarcRecordOut, LeavesOutDeletedAndEmptyFields) {
    Utf8MarcRecordClass r;
    r.MarcRecordIn(SampleBookRecord());
    r.FldMoveFirst();
    r.FldDelete();  // the 001
    const std::string out = r.MarcRecordOut();
    EXPECT_EQ(out.substr(24, 3), "005");
    EXPECT_EQ(out.size(), SampleBookRecord().size() - 12 - std::string("ocm12345678\x1E").size());
    for (bool on = r.FldMoveFirst(); on; on = r.FldMoveNext()) r.FldDelete();
    // Leader, directory terminator and record terminator.
    const std::string empty = r.MarcRecordOut();
    EXPECT_EQ(empty.size(), 26u);
    EXPECT_EQ(empty.substr(0, 5), "00026");
    EXPECT_EQ(empty.substr(12, 5), "00025");
    EXPECT_EQ(empty.substr(24), "\x1E\x1D");
}

TEST(MarcRecordOut, NeedsFieldsAndALeader) {
    Utf8MarcRecordClass r;
    EXPECT_EQ(r.MarcRecordOut(), "");
    EXPECT_EQ(r.MarcRecordOutErrorText(), "");
    r.FldAdd("245", "00", "Title");  // fields but never a leader
    EXPECT_EQ(r.MarcRecordOut(), "");
    EXPECT_EQ(r.MarcRecordOutErrorText(), "The record has no leader");
}

}  // namespace
}  // namespace vendral
