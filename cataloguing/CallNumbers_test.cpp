#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "record/TextTestSupport.h"
#include "record/Utf8MarcRecordClass.h"
#include "text/PendingEvents.h"

namespace vendral {
namespace {

using testing::D;
using testing::Modes;

// Keys written with "$" for the delimiter octet.
struct KeyCase {
    std::string callNumber, key;
};

void ExpectKeys(const Utf8MarcRecordClass& r, const std::string& scheme,
                const std::vector<KeyCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(scheme + ": " + c.callNumber);
        EXPECT_EQ(r.NormalizeCallNumber(D(c.callNumber), scheme), D(c.key));
    }
}

TEST(CallNumberKey, SchemeCodesAreExact) {
    const Utf8MarcRecordClass r;
    // Generic: upper case, one blank per run, trimmed; delimiters and codes become blanks.
    for (const char* code : {"", "d", "l", "n", "s", "4", "DD", " D"})
        ExpectKeys(r, code, {{"  641.5  b123 ", "641.5 B123"}, {"$aqa76$b.c15", "QA76 .C15"}, {"", ""}});
    const std::string dewey = r.NormalizeCallNumber("5 b", "1");
    EXPECT_EQ(dewey, "005 B");
    EXPECT_EQ(r.NormalizeCallNumber("5 b", "D"), dewey);
    const std::string lc = r.NormalizeCallNumber("QA76 .A5", "L");
    for (const char* code : {"0", "2", "N"}) EXPECT_EQ(r.NormalizeCallNumber("QA76 .A5", code), lc);
    EXPECT_EQ(r.NormalizeCallNumber("Y 3", "3"), r.NormalizeCallNumber("Y 3", "S"));
}

TEST(CallNumberKey, Dewey) {
    Modes m;
    const std::vector<KeyCase> cases = {
        {"641.5 B123", "641.5 B 123"},
        {"5 B", "005 B"},
        {"5.2", "005.2"},
        {"5.2 B", "005.2 B"},
        {"5", "005"},
        {"55", "055"},
        {"55 X", "055 X"},
        {"REF 641.5", "REF 641.5"},
        {"A:B", "A : B"},
        {"641.5'&B", "641.5 B"},   // dropped characters leave no trace
        {"641.5 b123.", "641.5 B 123"},
        {"641.5.", "641.5"},
        {"641.B", "641 B"},        // a point before a letter is a blank
        {"A.5", "A .5"},
        {"641 .5", "641 .5"},
        {"[Fic]", "[ FIC ]"},
        {"823/.914", "823 / .914"},
        {"  ", ""},
        {"", ""},
        {"'5", "005"},             // dropped first: the key is still empty
        {"A.5", "A .5"},          // decimals are not padded
        {"A .5 B", "A .5 B"},
        {"9 (2)", "009 ( 2 )"},
        {"$a641.5$bB123", "641.5 B 123"},
    };
    ExpectKeys(m.octet, "1", cases);
    ExpectKeys(m.utf8, "1", cases);
}

TEST(CallNumberKey, DeweyShelfOrder) {
    const Utf8MarcRecordClass r;
    const std::vector<std::string> shelf = {"5", "005.133 K", "5.2", "5.2 B", "15", "020", "641.5",
                                            "641.5 B123", "641.52", "800"};
    for (size_t i = 1; i < shelf.size(); ++i) {
        SCOPED_TRACE(shelf[i - 1] + " < " + shelf[i]);
        EXPECT_LT(r.NormalizeCallNumber(shelf[i - 1], "D"), r.NormalizeCallNumber(shelf[i], "D"));
    }
}

int eventRuns = 0;

TEST(CallNumberKey, DeweyLetsEventsRunPerCharacter) {
    text::InstallPendingEventsHook([] { ++eventRuns; });
    Modes m;
    eventRuns = 0;
    m.octet.NormalizeCallNumber("641.5 B123", "D");
    EXPECT_EQ(eventRuns, 10);
    eventRuns = 0;
    m.utf8.NormalizeCallNumber("\xC3\xA9 1", "D");  // characters, not octets
    EXPECT_EQ(eventRuns, 3);
    eventRuns = 0;
    m.octet.NormalizeCallNumber("641.5 B123", "L");
    m.octet.NormalizeCallNumber("641.5 B123", "S");
    m.octet.NormalizeCallNumber("641.5 B123", "X");
    EXPECT_EQ(eventRuns, 0);
    text::InstallPendingEventsHook(nullptr);
}

TEST(CallNumberKey, DeweyUtf8Letters) {
    Modes m;
    // Letters go in their normalised form; a small letter with no capital is dropped.
    EXPECT_EQ(m.utf8.NormalizeCallNumber("641.5 e\xCC\x81t\xC3\x9F", "D"), "641.5 ET");
}

TEST(CallNumberKey, SuDoc) {
    Modes m;
    const std::vector<KeyCase> cases = {
        {"Y 3", "Y    3  $ "},
        {"", "  $ "},
        {"y 3", "Y    3  $ "},
        {"A 1.1:", "A    1     1  $ "},
        {"A 1.1:984", "A    1     1  $ 984"},
        {"Y 3.2:123456", "Y    3     2  $ 123456"},
        {"Y 12345.2:", "Y 2345     2  $ "},  // a stem number keeps its last four digits
        {"HE20.3152:M46", "HE   20  3152  $ M 46"},
        {"HE 20.3152:M 46", "HE   20  3152  $ M 46"},
        {"I 19.79:2/3", "I   19    79  $ 2 3"},
        {"I 19.79:A/2", "I   19    79  $ A 2"},
        {"I 19.79:2/A", "I   19    79  $ 2A"},
        {"C 3.186:P-60/2", "C    3   186  $ P   60 2"},
        {"C 3.186:60-2", "C    3   186  $   60    2"},
        {"C 3.186:1 2", "C    3   186  $ 12"},       // a blank between digits goes
        {"C 3.186:990.5", "C    3   186  $ 990 .5"},
        {"C 3.186:v. 1", "C    3   186  $ V .1"},
        {"L 2.3/A", "L    2     3  A  $ "},
        {"L 2-3", "L    2     3  $ "},
        {"L 2&3", "L    2   3  $ "},
        {"D 1:a:b", "D    1  $ AB"},                // only the first colon splits
    };
    ExpectKeys(m.octet, "S", cases);
    ExpectKeys(m.utf8, "S", cases);
    // Characters outside ASCII are skipped whole.
    EXPECT_EQ(m.utf8.NormalizeCallNumber("Y \xC3\xA9 3:\xE2\x82\xAC" "5", "S"), D("Y    3  $ 5"));
}

TEST(CallNumberKey, LcExamples) {
    Modes m;
    const std::vector<KeyCase> cases = {
        {"QA76.73 .C15 1998", "QA   7673          C 15   1998"},
        {"QA76 .A5", "QA   76            A 5"},
        {"QA76. ", "QA   76"},
        {"QA76...", "QA   76"},
        {"$aQA76.73$b.C15 1998", "QA   7673          C 15   1998"},
        {"qa76.73 .c15 1998", "QA   7673          C 15   1998"},
        {"", ""},
        // No class letters: a head of 20, trimmed at the end.
        {"123.4 .A5", "1234               A 5"},
        // Six capitals: the sixth ends the class number at once and goes to the tail.
        {"ABCDEF12", "ABCDE                 F 12"},
        // Eleven digits: the eleventh is the second number, put at the head's end.
        {"Q12345678901", "Q 1234567890    1"},
        // A second number after the class number closes the head.
        {"KF26 1998 .A5", "KF   26       1998 A 5"},
        {"KF26 1998-2000", "KF   26            1998   2000"},
    };
    for (const auto* r : {&m.octet, &m.utf8}) ExpectKeys(*r, "L", cases);
}

TEST(CallNumberKey, LcTail) {
    const Utf8MarcRecordClass r;
    const std::string head = "QA   7673          ";  // QA76.73
    const std::vector<KeyCase> cases = {
        {"QA76.73 .C15 1998-2000", head + "C 15   1998 2000"},
        {"QA76.73 .C15 1998-9", head + "C 15   1998    9"},   // a range's end right-aligned
        {"QA76.73 .C15 A1, 1990", head + "C 15   A 1 ,   1990"},
        {"QA76.73 .C15 (1990)", head + "C 15   ( 1990 )"},
        {"QA76.73 .C15/B", head + "C 15 B"},
        {"QA76.73 .C15 v.2", head + "C 15   V .2"},
        {"QA76.73 .C15 1998.5", head + "C 15   1998.5"},   // a point inside a number
        {"QA76.73 .C15 [1998]", head + "C 15   [ 1998 ]"},
        {"E185.97.K5 A3 1990", "E  18597          K 5   A 3   1990"},
        {"PZ3.A93 Pr76", "PZ    3            A 93   PR 76"},
    };
    ExpectKeys(r, "L", cases);
    ExpectKeys(r, "N", cases);
}

TEST(CallNumberKey, LcFailuresGiveEmptyKeys) {
    const Utf8MarcRecordClass r;
    // A second number longer than the head has room for.
    EXPECT_EQ(r.NormalizeCallNumber("1234567890 123456789012345678901", "L"), "");
    EXPECT_EQ(r.NormalizeCallNumber("Q1 1234567890123456789", "L"), "");
    // A first dash followed by more than four digits.
    EXPECT_EQ(r.NormalizeCallNumber("QA76 .A5 A1-12345", "L"), "");
    EXPECT_NE(r.NormalizeCallNumber("QA76 .A5 A1-1234", "L"), "");
}

TEST(CallNumberKey, LcShelfOrder) {
    const Utf8MarcRecordClass r;
    const std::vector<std::string> shelf = {
        "Q1 .A1", "QA76 .A5", "QA76.73 .C15 1998", "QA76.8 .A1", "QA767 .A1", "QA1000 .B2",
    };
    for (size_t i = 1; i < shelf.size(); ++i) {
        SCOPED_TRACE(shelf[i - 1] + " < " + shelf[i]);
        EXPECT_LT(r.NormalizeCallNumber(shelf[i - 1], "L"), r.NormalizeCallNumber(shelf[i], "L"));
    }
}

TEST(TestForCallNumber, Cases) {
    struct Case {
        std::string indicators, field, tnp;
        bool expected;
    } const cases[] = {
        {"8 ", "$bmain$hQA76 .A5", "", false},   // default prefix
        {"  ", "$bmain$hQA76 .A5", "", false},
        {"", "$bmain$hQA76 .A5", "", false},
        {"0 ", "$bmain$hQA76 .A5", "", true},
        {"1 ", "$bmain", "", false},              // no $h at all
        {"8 ", "$bmain$hx$iA5", "", true},       // an item part
        {"8 ", "$hQA76 .A5", "QZVDB.", true},
        {"8 ", "$hQA76 .A5", "QZVDB", false},
        {"8 ", "$hon order", "QZVDB.", false},
        {"8 ", "$hIn Process", "QZVDB.", false},
        {"8 ", "$hApproval plan", "QZVDB.", false},
        {"8 ", "$hYankee", "QZVDB.", false},
        {"8 ", "$h  ", "QZVDB.", false},
        {"8 ", "$h--", "QZVDB.", false},         // nothing left after normalising
        {"8 ", "$bnstx$h12-3", "QZVDB.", false}, // an issue number, not a call number
        {"8 ", "$bnstx$h12 3", "QZVDB.", true},
        {"8 ", "$bnstx$h1-23", "QZVDB.", true},
        {"8 ", "$bNSTX$h12-3", "QZVDB.", true},
        {"8 ", "$bmain$h12-3", "QZVDB.", true},
    };
    const Utf8MarcRecordClass r;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.indicators + "|" + c.field + "|" + c.tnp);
        if (c.tnp.empty())
            EXPECT_EQ(r.TestForCallNumber(c.indicators, D(c.field)), c.expected);
        else
            EXPECT_EQ(r.TestForCallNumber(c.indicators, D(c.field), c.tnp), c.expected);
    }
}

}  // namespace
}  // namespace vendral

namespace vendral {
namespace {

// Class letters and number, blanks and the point left out: "PR4030".
std::string ClassOf(const std::string& callNumber) {
    std::string c;
    size_t i = 0;
    for (; i < callNumber.size() && (std::isupper(static_cast<unsigned char>(callNumber[i])) ||
                                     callNumber[i] == ' ');
         ++i)
        if (callNumber[i] != ' ') c += callNumber[i];
    for (; i < callNumber.size() && (std::isdigit(static_cast<unsigned char>(callNumber[i])) ||
                                     callNumber[i] == '.');
         ++i)
        c += callNumber[i];
    return c;
}

// A number straight after the class number (PR4030 2006) closes the head of
// the key, so it files after the cutters of its class (PR4030 .P4), where the
// reference files it before them: such pairs are not compared.
bool DateAfterClass(const std::string& callNumber) {
    const std::string cls = ClassOf(callNumber);
    if (cls.empty() || !std::isdigit(static_cast<unsigned char>(cls.back()))) return false;
    // Where the class ends in the text as written: past its last character.
    size_t at = 0;
    for (size_t matched = 0; at < callNumber.size() && matched < cls.size(); ++at)
        if (callNumber[at] == cls[matched]) ++matched;
    const size_t next = callNumber.find_first_not_of(' ', at);
    return next > at && next != std::string::npos &&
           std::isdigit(static_cast<unsigned char>(callNumber[next]));
}

// Real call numbers from the corpus in the shelf order of Debian's
// Library::CallNumber::LC (tools/gen_lc_shelf_order.py): the keys must sort
// them the same way, whatever the key texts.
TEST(CallNumberKey, LcShelfOrderMatchesReference) {
    struct Row {
        int rank;
        const char* callNumber;
    };
    static const Row rows[] = {
#include "cataloguing/testcases/LcShelfOrder.inc"
    };
    ASSERT_GE(std::size(rows), 40u);
    Modes m;
    for (const auto* r : {&m.octet, &m.utf8}) {
        std::vector<std::string> keys;
        for (const Row& row : rows) keys.push_back(r->NormalizeCallNumber(row.callNumber, "L"));
        for (size_t i = 0; i + 1 < std::size(rows); ++i) {
            for (size_t j = i + 1; j < std::size(rows); ++j) {
                if (rows[i].rank == rows[j].rank) continue;
                const std::string a = rows[i].callNumber, b = rows[j].callNumber;
                if ((DateAfterClass(a) || DateAfterClass(b)) && ClassOf(a) == ClassOf(b)) continue;
                EXPECT_LT(keys[i], keys[j]) << rows[i].callNumber << " before " << rows[j].callNumber;
            }
        }
    }
}

}  // namespace
}  // namespace vendral
