/*
 * Tests the octet survey through Quillarate. It covers each of the 256 values alone and inside a
 * run of common octets, all 16 combinations of the four classes that pick the letter, the listing
 * of illegal values, the Leader/09 short cut and the fallback to the held record. Record puts a
 * 24-octet leader with a blank Leader/09 in front of each body.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

const std::string kLeader = "00000nam  2200000   4500";  // 24 octets, Leader/09 blank

std::string Record(const std::string& afterLeader) { return kLeader + afterLeader; }

// Builds a string from raw octet values, so NUL and values above 127 can be placed without escape
// sequences.
std::string Octets(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// Every octet value on its own after the leader, against the classes as
// listed by value ranges here.
TEST(RecordSurvey, EachOctetValueFallsInItsClass) {
    auto in = [](int v, std::vector<std::pair<int, int>> ranges) {
        for (auto [from, to] : ranges)
            if (v >= from && v <= to) return true;
        return false;
    };
    // The counts at the end prove the ranges here cover all 256 values: 64 + 152 + 7 + 31, plus
    // the single values 27 and 190.
    int illegal = 0, common = 0, group192 = 0, other = 0;
    for (int v = 0; v < 256; ++v) {
        std::string expected;
        if (in(v, {{0, 26}, {28, 28}, {127, 143}, {145, 145}, {151, 159}, {206, 207}, {222, 223},
                   {238, 239}, {252, 253}, {255, 255}})) {
            expected = "M Illegal character(s): " + std::to_string(v);
            ++illegal;
        } else if (v == 27) {
            expected = "M";
        } else if (v == 190) {
            expected = "X";
        } else if (in(v, {{192, 198}})) {
            expected = "Y";
            ++group192;
        } else if (in(v, {{144, 144}, {146, 150}, {160, 160}, {175, 175}, {187, 187}, {191, 191},
                          {199, 205}, {208, 221}})) {
            expected = "V";
            ++other;
        } else {
            expected = "M";
            ++common;
        }
        EXPECT_EQ(Utf8MarcRecordClass().Quillarate(Record(Octets({v}))), expected) << "octet " << v;
        // Also inside a run of common octets, at every place of an eight-octet word.
        for (size_t at = 0; at < 17; ++at) {
            std::string body(33, 'a');
            body[at + 8] = static_cast<char>(v);
            EXPECT_EQ(Utf8MarcRecordClass().Quillarate(Record(body)), expected) << "octet " << v << " at " << at;
        }
    }
    EXPECT_EQ(illegal, 64);
    EXPECT_EQ(common, 152);
    EXPECT_EQ(group192, 7);
    EXPECT_EQ(other, 31);
}

TEST(RecordSurvey, LetterFollowsTheDecisionTable) {
    const int kGroup192 = 195, k190 = 190, kOther = 208, kEscape = 27;
    struct Row {
        bool group192, octet190, other, escape;
        char letter;
    } rows[] = {
        {0, 0, 0, 0, 'M'}, {0, 0, 0, 1, 'M'}, {0, 0, 1, 0, 'V'}, {0, 0, 1, 1, 'X'},
        {0, 1, 0, 0, 'X'}, {0, 1, 0, 1, 'O'}, {0, 1, 1, 0, 'V'}, {0, 1, 1, 1, 'V'},
        {1, 0, 0, 0, 'Y'}, {1, 0, 0, 1, 'O'}, {1, 0, 1, 0, 'V'}, {1, 0, 1, 1, 'O'},
        {1, 1, 0, 0, 'Y'}, {1, 1, 0, 1, 'O'}, {1, 1, 1, 0, 'V'}, {1, 1, 1, 1, 'O'},
    };
    Utf8MarcRecordClass record;
    for (const Row& r : rows) {
        // The literal is split so 'a' is not read as a further hex digit of \x1F. Octets 31, 30
        // and 29 are common and leave the letter alone.
        std::string body = "245 10\x1F" "aTitle";
        if (r.group192) body += static_cast<char>(kGroup192);
        if (r.octet190) body += static_cast<char>(k190);
        if (r.other) body += static_cast<char>(kOther);
        if (r.escape) body += static_cast<char>(kEscape);
        body += "\x1E\x1D";
        EXPECT_EQ(record.Quillarate(Record(body)), std::string(1, r.letter))
            << r.group192 << r.octet190 << r.other << r.escape;
    }
}

TEST(RecordSurvey, ListsIllegalOctetsOnceInAscendingOrder) {
    struct Case {
        std::string record, verdict;
    } cases[] = {
        {Record("abc\r\n"), "M Illegal character(s): 10 13"},
        {Record(Octets({255, 13, 0, 13})), "M Illegal character(s): 0 13 255"},
        {Record(Octets({237, 238, 239, 240})), "M Illegal character(s): 238 239"},
        {Record(Octets({208, 127})), "V Illegal character(s): 127"},
        {Record("\x1E\x1D") + "after\x01", "M Illegal character(s): 1"},  // past the terminator too
        // The leader is never surveyed.
        {std::string("\x1B\0\xC3", 3) + kLeader.substr(3) + "abc", "M"},
        {std::string(24, '\0'), "M"},
        {"", "M"},
        {std::string(9, '\xD0'), "M"},
    };
    // The first five cases show repeats listed once, values sorted, and the scan running past the
    // terminator. The rest depend on the leader being skipped: escape, NUL and 195 there change
    // nothing, and the nine 208s are shorter than a leader, so all give "M".
    Utf8MarcRecordClass record;
    for (const Case& c : cases) EXPECT_EQ(record.Quillarate(c.record), c.verdict);
}

// 'a' at index 9 gives "U" with no scan, even with illegal octets or a 10-octet record. The test
// is case-sensitive, so 'A' is surveyed normally.
TEST(RecordSurvey, LeaderNineAMeansUnicodeAtOnce) {
    Utf8MarcRecordClass record;
    std::string leader = kLeader;
    leader[9] = 'a';
    EXPECT_EQ(record.Quillarate(leader + Octets({0, 190, 13})), "U");
    EXPECT_EQ(record.Quillarate(leader.substr(0, 10)), "U");
    leader[9] = 'A';
    EXPECT_EQ(record.Quillarate(leader + Octets({190})), "X");
    // Nine octets have no Leader/09 and no body, so the result is a plain "M".
    EXPECT_EQ(record.Quillarate(std::string("123456789")), "M");
}

TEST(RecordSurvey, EmptyArgumentSurveysTheRecordHeld) {
    const Utf8MarcRecordClass fresh;
    EXPECT_EQ(fresh.Quillarate(), "M");
    EXPECT_EQ(fresh.Quillarate(""), "M");
    EXPECT_EQ(fresh.MarcRecordIn(), "");

    // The octets come from the held text and the Unicode flag from the held
    // Leader/09 alone, each without the other.
    std::string unicodeLeader = kLeader;
    unicodeLeader[9] = 'a';
    struct Case {
        std::string held, scheme, verdict;
    } cases[] = {
        {"", "a", "U"},
        {Record(Octets({190, 13})), " ", "X Illegal character(s): 13"},
        {Record(Octets({190})), "a", "U"},
        {unicodeLeader + Octets({190}), " ", "X"},
        {unicodeLeader + Octets({190}), "", "X"},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        // Each case gives a new record a held text and scheme. Only a scheme of exactly "a" yields
        // "U"; index 9 of the held text is never consulted.
        RecordClassTestAccess(record).HeldRecord(c.held, c.scheme);
        EXPECT_EQ(record.Quillarate(), c.verdict) << c.held << "/" << c.scheme;
        EXPECT_EQ(record.Quillarate(""), c.verdict);
        EXPECT_EQ(record.MarcRecordIn(), c.held);  // nothing changes
    }
}

}  // namespace
}  // namespace vendral
