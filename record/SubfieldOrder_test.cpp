#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

const std::string kAll = "abcdefghijklmnopqrstuvwxyz0123456789";

// The position of a tag's rule in a family's table, 0 when it has none.
int PositionOf(RecordClassTestAccess& access, const std::string& format, const std::string& tag) {
    for (int i = 1; i <= access.SubfieldRuleCount(format); ++i)
        if (access.SubfieldRule(format, i).compare(0, 4, tag + " ") == 0) return i;
    return 0;
}

TEST(SubfieldOrderInstructions, TheOddBuiltInOnesParseAsWritten) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess access(r);
    struct Case {
        const char* format;
        const char* tag;
        const char* rule;
    } cases[] = {
        {"A", "150", "150 0:6a|1:vxyz) /"},  // ")" is a code; the group runs to the end
        {"A", "750", "750 0:68wa|1:vxyz)205 /"},
        {"A", "100", "100 0:6a|1:qbcdek|0:{u4|2:tkfghlmnoprs|1:vxyz /k"},
        {"A", "180", "180 0:6|3:xvyz /"},
        {"A", "788", "788 0:6|1:ai|0:25 /"},
        {"B", "891", "891 0:9|0:{638|0:{abcdefghijklmnouvwxyz] /{"},
        {"B", "100", "100 0:6a|1:bcdgq|0:{eu4|2:tfgklnp /g"},
        {"B", "110", "110 0:6a|1:bcdgkn|0:{eu4|2:tdfghlkmnoprs /dgkn"},
        {"B", "246", "246 0:6|0:{i|2:abfghnp|0:5 /"},
        {"B", "526", "526 0:6|0:{i|1:abcdxz|0:5 /"},
        {"B", "654", "654 1:abcvyz|0:23 /"},
        {"B", "066", "066 0:{abc /"},
        {"B", "720", "720 0:6a|0:{e4 /"},
        {"B", "010", "010 0:abz /"},
        {"H", "999", "999 1:abcdefghijklmnopqrstuvwxyz0123456789 /"},
        {"Q", "999", "999 1:abcdefghijklmnopqrstuvwxyz0123456789 /"},
    };
    for (const Case& c : cases) {
        const int position = PositionOf(access, c.format, c.tag);
        ASSERT_GT(position, 0) << c.format << " " << c.tag;
        EXPECT_EQ(access.SubfieldRule(c.format, position), c.rule) << c.format << " " << c.tag;
    }
    EXPECT_EQ(access.SubfieldRuleCount("A"), 67);
    EXPECT_EQ(access.SubfieldRuleCount("B"), 167);
    EXPECT_EQ(r.SfdMax(), 167);
    EXPECT_EQ(access.SubfieldRuleCount("H"), 1);
    EXPECT_EQ(access.SubfieldRuleCount("W"), 1);
    // The tables keep the order given: first and last of each.
    EXPECT_EQ(access.SubfieldRule("A", 1), "010 0:az /");
    EXPECT_EQ(access.SubfieldRule("A", 67), "788 0:6|1:ai|0:25 /");
    EXPECT_EQ(access.SubfieldRule("B", 1), "010 0:abz /");
    EXPECT_EQ(access.SubfieldRule("B", 167).substr(0, 4), "891 ");
}

TEST(SubfieldOrderInstructions, ParserRules) {
    struct Case {
        const char* instruction;
        const char* rule;
    } cases[] = {
        {"", "TST /"},
        {"ab", "TST 0:ab /"},
        {"{#ab}c", "TST 1:ab|0:c /"},
        {"{!ab", "TST 2:ab /"},              // an unclosed group keeps its type
        {"{^ab}{@cd}", "TST 3:ab|5:cd /"},
        {"a{@bc}{@bd}{@ce}", "TST 0:a|4:bc|5:bd|5:ce /bc"},  // the last "@" group holding a lead
        {"{@ab}{@ba}", "TST 4:ab|5:ba /ba"},  // group 0 never takes type 5
        {"{}}{#}", "TST 0:{ /"},
        {"{#}ab", "TST 1:ab /"},             // the type waits for a group
        {"aab{a}", "TST 0:aab|0:{a /aa"},
        {"ab{", "TST 0:ab|0:{ /"},
        {"{{a", "TST 0:{|0:{a /{"},
        {"a}b", "TST 0:a|0:b /"},
        {"#!^@", "TST 0:#!^@ /"},           // markers only count after "{"
        {"\x1F\xFF{#\x80}", "TST 0:\x1F\xFF|1:\x80 /"},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        RecordClassTestAccess access(r);
        r.ClearSfdOrder("Q");
        r.SetSfdOrder("Q", "TST", c.instruction);
        EXPECT_EQ(access.SubfieldRule("Q", 1), c.rule) << c.instruction;
    }
}

TEST(SubfieldOrderInstructions, SetSfdOrderReplacesAWholeTagsRule) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess access(r);
    const int at = PositionOf(access, "B", "245");
    r.SetSfdOrder("M", "245", "ba");
    EXPECT_EQ(access.SubfieldRuleCount("B"), 167);
    EXPECT_EQ(access.SubfieldRule("B", at), "245 0:ba /");
    // Tags of another length are stored cut or padded but never found again.
    r.SetSfdOrder("B", "24", "a");
    r.SetSfdOrder("B", "24", "a");
    r.SetSfdOrder("B", "2450", "a");
    EXPECT_EQ(access.SubfieldRuleCount("B"), 170);
    EXPECT_EQ(access.SubfieldRule("B", 168), "24  0:a /");
    EXPECT_EQ(access.SubfieldRule("B", 170), "245 0:a /");
    EXPECT_EQ(access.SubfieldRule("B", at), "245 0:ba /");
    // Ignored while the record holds a field.
    access.AddField("245", "10", {{"a", "T"}});
    r.SetSfdOrder("B", "245", "ab");
    EXPECT_EQ(access.SubfieldRule("B", at), "245 0:ba /");
}

TEST(SubfieldOrderRules, CompletionClosesEveryRuleOnce) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess access(r);
    access.CompleteSubfieldOrderRulesOfFamily("S");
    EXPECT_EQ(r.SfdMax(), 168);
    EXPECT_EQ(access.SubfieldRule("B", PositionOf(access, "B", "100")),
              "100 0:6a|1:bcdgq|0:{eu4|2:tfgklnp|1:" + kAll + " /g");
    EXPECT_EQ(access.SubfieldRule("B", 168), "XXX 0:|1:" + kAll + " /");
    const std::string before = access.SubfieldRule("B", 1);
    access.CompleteSubfieldOrderRulesOfFamily("B");
    EXPECT_EQ(r.SfdMax(), 168);
    EXPECT_EQ(access.SubfieldRule("B", 1), before);

    // A rule already closed by the 36 codes is left alone; so is one without
    // groups given the closing group.
    access.CompleteSubfieldOrderRulesOfFamily("H");
    EXPECT_EQ(access.SubfieldRuleCount("H"), 2);
    EXPECT_EQ(access.SubfieldRule("H", 1), "999 1:" + kAll + " /");
    r.ClearSfdOrder("A");
    r.SetSfdOrder("A", "100", "");
    r.SetSfdOrder("A", "110", "{}");
    access.CompleteSubfieldOrderRulesOfFamily("A");
    EXPECT_EQ(access.SubfieldRule("A", 1), "100 1:" + kAll + " /");
    EXPECT_EQ(access.SubfieldRule("A", 3), "XXX 0:|1:" + kAll + " /");
    // An emptied family gets its built-in instructions back.
    r.ClearSfdOrder("A");
    access.CompleteSubfieldOrderRulesOfFamily("A");
    EXPECT_EQ(access.SubfieldRuleCount("A"), 67);
}

// A copy of a record (an export makes one) shares the order rules until one
// side changes its own; the change never reaches the other.
TEST(SubfieldOrderRules, ACopyKeepsItsOwnRules) {
    Utf8MarcRecordClass original;
    const int16_t rules = original.SfdMax();
    const std::string fieldRules = original.SummarizeFieldOrderInstructions("B");
    ASSERT_GT(rules, 0);

    Utf8MarcRecordClass copy(original);
    copy.ClearSfdOrder("B");
    copy.ClearFldOrder("B");
    EXPECT_EQ(copy.SfdMax(), 0);
    EXPECT_EQ(copy.SummarizeFieldOrderInstructions("B"), "");
    EXPECT_EQ(original.SfdMax(), rules);
    EXPECT_EQ(original.SummarizeFieldOrderInstructions("B"), fieldRules);

    Utf8MarcRecordClass second(original);
    original.ClearSfdOrder("B");
    EXPECT_EQ(second.SfdMax(), rules);
    original = second;
    EXPECT_EQ(original.SfdMax(), rules);
    second.ClearSfdOrder("B");
    EXPECT_EQ(original.SfdMax(), rules);
}

TEST(SubfieldOrderRules, SelectionFallsBackToTheLastRule) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess access(r);
    struct Case {
        const char* format;
        const char* tag;
        const char* head;  // the first octets of the rule selected
    } cases[] = {
        {"B", "245", "245 0:6a|1:bcfghknps"},
        {"B", "590", "891 "},   // before completion: the last rule given
        {"B", "24", "891 "},    // tags compare whole
        {"B", "891", "891 "},
        {"A", "590", "788 "},
        {"H", "852", "999 "},
        {"?", "100", "999 "},
    };
    for (const Case& c : cases) {
        access.UseMarcRecordFormat(c.format);
        access.SelectSubfieldOrderForTag(c.tag);
        EXPECT_EQ(access.CurrentSubfieldRule().substr(0, std::string(c.head).size()), c.head) << c.format << c.tag;
    }
    access.UseMarcRecordFormat("B");
    access.CompleteSubfieldOrderRulesOfFamily("B");
    access.SelectSubfieldOrderForTag("590");
    EXPECT_EQ(access.CurrentSubfieldRule().substr(0, 4), "XXX ");
    // The copy is the rule as selected; later changes reach it at the next selection.
    r.ClearSfdOrder("B");
    EXPECT_EQ(access.CurrentSubfieldRule().substr(0, 4), "XXX ");
    access.SelectSubfieldOrderForTag("590");
    EXPECT_EQ(access.CurrentSubfieldRule(), "    /");
}

TEST(SubfieldOrderRules, LookupGivesTheGroupOfACode) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess access(r);
    access.CompleteSubfieldOrderRulesOfFamily("B");
    access.SelectSubfieldOrderForTag("100");
    struct Case {
        const char* code;
        bool afterT;
        int number, type;
        std::string codes;
        int matching;
    } cases[] = {
        {"g", false, 1, 1, "bcdgq", 3},
        {"g", true, 3, 2, "tfgklnp", 2},  // after a $t only groups with "t" count for a repeated code
        {"b", true, 1, 1, "bcdgq", 2},
        {"6", false, 4, 1, kAll, 1},      // group 0 is not examined
        {"{", false, 2, 0, "{eu4", 1},
        {"Z", false, 1, 2, "", 0},
        {"", false, 1, 2, "", 0},
        {"tx", false, 3, 2, "tfgklnp", 2},
    };
    for (const Case& c : cases) {
        int16_t number = 99, type = 99;
        std::string codes = "old";
        EXPECT_EQ(access.SfdOrderRuleLookup(c.code, c.afterT, number, type, codes), c.matching) << c.code;
        EXPECT_EQ(number, c.number) << c.code;
        EXPECT_EQ(type, c.type) << c.code;
        EXPECT_EQ(codes, c.codes) << c.code;
    }
    // Only groups without "t": the last of them is the fallback.
    r.ClearSfdOrder("B");
    r.SetSfdOrder("B", "100", "a{#bc}{^cb}");
    access.SelectSubfieldOrderForTag("100");
    int16_t number = 0, type = 0;
    std::string codes;
    EXPECT_EQ(access.SfdOrderRuleLookup("b", true, number, type, codes), 0);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(codes, "cb");
}

// Subfields of one field in display order; the comparison is asked for the
// subfield at `at` (0-based), made current as the editing does.
class CompareTest : public ::testing::Test {
protected:
    int Compare(const std::string& tag, const std::string& codes, int at) {
        std::vector<std::pair<std::string, std::string>> subfields;
        for (char c : codes) subfields.push_back({std::string(1, c), "x"});
        const int field = access.AddField(tag, "  ", subfields);
        access.SetCurrentField(field);
        access.SelectSubfieldOrderForTag(tag);
        r.SfdPointer(static_cast<int16_t>(at));
        const int result = access.CompareSubfieldOrder(field, at);
        EXPECT_EQ(r.SfdPointer(), at) << codes;
        EXPECT_FALSE(access.SfdAtTop() || access.SfdAtBottom()) << codes;
        return result;
    }
    Utf8MarcRecordClass r;
    RecordClassTestAccess access{r};
};

TEST_F(CompareTest, BibliographicNameRuleOnceCompleted) {
    access.CompleteSubfieldOrderRulesOfFamily("B");
    struct Case {
        const char* tag;
        const char* codes;
        int at, result;
    } cases[] = {
        {"100", "a", 0, 0},
        {"100", "ad", 1, 0},
        {"100", "ad6", 2, -1},
        {"100", "a6d", 1, 0},    // group 0 does not order its own codes
        {"100", "6a", 1, 0},
        {"100", "a4e", 2, -1},   // fixed order within "{eu4"
        {"100", "a4e", 1, 1},
        {"100", "ake", 1, 1},    // "{eu4" comes before the group of "k"
        {"100", "akt", 2, -1},   // the lead code goes first
        {"100", "akt", 1, 1},
        {"100", "atk", 2, 0},
        {"100", "akl", 2, -1},   // "l" directly after "k", whatever the rule
        {"100", "lk", 1, 0},
        {"100", "ag", 1, 0},     // $g without $t before it: group 1
        {"100", "atg", 2, 0},    // after $t: group 3
        {"100", "agtg", 3, 0},
        {"100", "ajt", 1, 1},    // $j is in the last group only
        {"100", "da", 1, -1},
        {"100", "da", 0, 1},
        {"100", "ea", 1, -1},
        {"100", "bq", 1, 0},     // any order within a "#" group
        {"100", "qb", 1, 0},
        {"590", "ba", 1, 0},     // the catch-all rule orders nothing
        {"590", "a9", 1, 0},
        {"590", "kl", 1, -1},
        {"590", "zkl", 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Compare(c.tag, c.codes, c.at), c.result) << c.tag << " " << c.codes << " @" << c.at;
}

TEST_F(CompareTest, UncompletedAndEmptyRules) {
    // Before completion a tag without a rule follows 891: "9" goes first.
    EXPECT_EQ(Compare("590", "a9", 1), -1);
    EXPECT_EQ(Compare("590", "9a", 0), 0);
    // "q" falls to 891's last group without being written in it: no place
    // there, so no order against "a".
    EXPECT_EQ(Compare("590", "qa", 0), 0);
    EXPECT_EQ(Compare("590", "aq", 1), 0);
    EXPECT_EQ(Compare("590", "ba", 1), -1);
    // Codes past the last group belong to it: 245's "{#bcfghknps" group.
    EXPECT_EQ(Compare("245", "ba", 1), -1);
    EXPECT_EQ(Compare("245", "bz", 1), 0);
    r.ClearSfdOrder("B");
    EXPECT_EQ(Compare("245", "ba", 1), 0);
    EXPECT_EQ(Compare("245", "kl", 1), -1);
    EXPECT_EQ(Compare("245", "b", 0), 0);
}

TEST_F(CompareTest, AnIndexOutsideTheSlotsIsInPlace) {
    access.CompleteSubfieldOrderRulesOfFamily("B");
    const int field = access.AddField("100", "  ", {{"d", "x"}, {"a", "y"}});
    access.SetCurrentField(field);
    access.SelectSubfieldOrderForTag("100");
    EXPECT_EQ(access.CompareSubfieldOrder(field, 5), 0);
    EXPECT_EQ(access.CompareSubfieldOrder(field, -1), 0);
    EXPECT_EQ(access.CompareSubfieldOrder(field, 1), -1);
}

}  // namespace
}  // namespace vendral
