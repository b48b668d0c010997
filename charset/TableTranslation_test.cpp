#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Octets.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vendral {
namespace {

const std::string ESC = "\x1B";
const std::string DEL = "\x1F";

enum Table { M2O, M2V, O2M, O2V, V2M, V2O };

// The flagged entries of a table, octet to replacement.
std::map<int, std::string> FlaggedEntries(RecordClassTestAccess& a) {
    std::map<int, std::string> flagged;
    for (int octet = 0; octet < 256; ++octet) {
        if (a.TranslationFlag(octet))
            flagged[octet] = a.TranslationText(octet);
        else
            EXPECT_EQ(a.TranslationText(octet), "") << octet;
    }
    return flagged;
}

std::string EscRun(char designation, char c) { return ESC + designation + c + ESC + "s"; }

TEST(SetUpTranslation, BuildsEachTable) {
    // Into V: the seven symbols (script small l from its M or O octet).
    std::map<int, std::string> intoV = {{0xC0, "\x90"}, {0xC2, "\x92"}, {0xC3, "\x93"},
                                        {0xC4, "\x94"}, {0xC5, "\x95"}, {0xC6, "\x96"}};
    std::map<int, std::string> m2v = intoV, o2v = intoV;
    m2v[0xC1] = "\xA0";
    o2v[0xBE] = "\xA0";
    // Out of V: the symbols back, Greek, superscripts and subscripts as escape runs.
    std::map<int, std::string> outOfV = {{0x90, "\xC0"}, {0x92, "\xC2"}, {0x93, "\xC3"}, {0x94, "\xC4"},
                                         {0x95, "\xC5"}, {0x96, "\xC6"}, {0xAF, EscRun('g', 'a')},
                                         {0xBE, EscRun('g', 'b')}, {0xBF, EscRun('g', 'c')}};
    const std::string digits = "0123456789+-()";
    for (size_t i = 0; i < digits.size(); ++i) {
        outOfV[0xC0 + static_cast<int>(i)] = EscRun('p', digits[i]);
        outOfV[0xD0 + static_cast<int>(i)] = EscRun('b', digits[i]);
    }
    std::map<int, std::string> v2m = outOfV, v2o = outOfV;
    v2m[0xA0] = "\xC1";
    v2o[0xA0] = "\xBE";

    struct Case {
        int translation;
        const char* name;
        std::map<int, std::string> flagged;
    };
    const Case cases[] = {
        {M2O, "M2O", {{0xC1, "\xBE"}}}, {M2V, "M2V", m2v}, {O2M, "O2M", {{0xBE, "\xC1"}}},
        {O2V, "O2V", o2v},              {V2M, "V2M", v2m}, {V2O, "V2O", v2o},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        RecordClassTestAccess a(r);
        r.CharacterSetOut("M");
        EXPECT_EQ(a.TranslationName(), "");
        r.SetUpTranslation(c.translation);
        EXPECT_EQ(a.TranslationName(), c.name);
        EXPECT_EQ(a.TranslationCount(), 255);
        EXPECT_EQ(FlaggedEntries(a), c.flagged) << c.name;
    }
    EXPECT_EQ(v2m.size(), 38u);
}

TEST(SetUpTranslation, RebuildsOnlyForAnotherTable) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    r.CharacterSetOut("M");
    r.SetUpTranslation(O2M);
    EXPECT_EQ(a.TranslationText(0xBE), "\xC1");
    // The script small l was taken when the table was built; asking for the
    // same table again keeps it, another table in between renews it.
    r.CharacterSetOut("V");
    r.SetUpTranslation(O2M);
    EXPECT_EQ(a.TranslationText(0xBE), "\xC1");
    r.SetUpTranslation(M2O);
    r.SetUpTranslation(O2M);
    EXPECT_EQ(a.TranslationText(0xBE), "\xA0");
    r.CharacterSetOut("U");
    r.SetUpTranslation(V2O);
    r.SetUpTranslation(O2M);
    EXPECT_EQ(a.TranslationText(0xBE), "\xE2\x84\x93");
    // Values outside 0 to 5 leave the table alone.
    for (int bad : {6, -1, 255, 1 << 20}) {
        r.SetUpTranslation(bad);
        EXPECT_EQ(a.TranslationName(), "O2M") << bad;
        EXPECT_EQ(a.TranslationText(0xBE), "\xE2\x84\x93") << bad;
    }
}

struct TextCase {
    int translation;
    std::string in;
    std::string expected;
    bool changed;
};

void CheckTextCases(const std::vector<TextCase>& cases, bool asPieces) {
    for (const TextCase& c : cases) {
        Utf8MarcRecordClass r;
        RecordClassTestAccess a(r);
        r.CharacterSetOut("M");
        r.SetUpTranslation(c.translation);
        std::string text = c.in;
        bool changed = false;
        if (asPieces)
            a.TranslateEscapedPieces(text, changed);
        else
            a.TranslateTextByTable(text, changed);
        EXPECT_EQ(text, c.expected) << "table " << c.translation << ": '" << c.in << "'";
        EXPECT_EQ(changed, c.changed) << "table " << c.translation << ": '" << c.in << "'";
    }
}

TEST(TranslateTextByTable, OutOfRlinVoyager) {
    CheckTextCases({
        {V2M, "", "", false},
        {V2M, "plain", "plain", false},
        {V2M, "x\xC2", "x" + EscRun('p', '2'), true},
        {V2M, "\xBF", EscRun('g', 'c'), true},
        {V2M, "\xA0", "\xC1", true},
        {V2O, "\xA0", "\xBE", true},
        {V2M, "H\xD2O \x90 \xAF\xBE", "H" + EscRun('b', '2') + "O \xC0 " + EscRun('g', 'a') + EscRun('g', 'b'), true},
        // Octets outside the table, ANSEL letters and marks among them, stay.
        {V2M, "\xE2" "e\xA1\xC1", "\xE2" "e\xA1" + EscRun('p', '1'), true},
        // A run kept in another script by the way into V stays as it is.
        {V2M, ESC + "(N\xC0\xC2" + ESC + "s\xC2", ESC + "(N\xC0\xC2" + ESC + "s" + EscRun('p', '2'), true},
        {V2M, ESC + "(N\xC0\xC2", ESC + "(N\xC0\xC2", false},
    }, false);
}

TEST(TranslateTextByTable, IntoRlinVoyager) {
    CheckTextCases({
        {M2V, "", "", false},
        {M2V, "plain", "plain", false},
        {M2V, "H" + ESC + "b2" + ESC + "sO", "H\xD2O", true},
        {M2V, "\xC3" + ESC + "p2" + ESC + "s\xC3", "\x93\xC2\x93", true},
        {M2V, ESC + "gabd" + ESC + "s", "\xAF\xBE", true},
        {M2V, ESC + "p2" + DEL + "ax", "\xC2" + DEL + "ax", true},
        {M2V, ESC + "p" + ESC + "sa", "a", true},
        {M2V, "abc" + ESC + "sdef", "abcdef", true},
        {M2V, "abc" + ESC + "(Bdef\xC1", "abcdef\xA0", true},
        {M2V, ESC + "p(12)+-" + ESC + "s", "\xCC\xC1\xC2\xCD\xCA\xCB", true},
        // The script small l: C1 in M, BE in O.
        {M2V, "\xC1\xBE", "\xA0\xBE", true},
        {O2V, "\xC1\xBE", "\xC1\xA0", true},
        // A run in another script keeps its letters and its escapes, the
        // closing one included; what follows is translated as usual.
        {M2V, ESC + "(N1a", ESC + "(N1a", false},
        {M2V, ESC + "(N\xC1\xC3" + ESC + "sA\xC3", ESC + "(N\xC1\xC3" + ESC + "sA\x93", true},
        {M2V, ESC + "(3\xC3" + ESC + "(B\xC3", ESC + "(3\xC3" + ESC + "(B\x93", true},
        {M2V, ESC + "$1!0!" + ESC + "s", ESC + "$1!0!" + ESC + "s", false},
        // It ends at a subfield delimiter, after which the basic set is read.
        {M2V, ESC + "(N\xC3" + DEL + "b\xC3", ESC + "(N\xC3" + DEL + "b\x93", true},
        // A superscript right after it is written after a return to the basic set.
        {M2V, ESC + "(Nab" + ESC + "p2" + ESC + "s", ESC + "(Nab" + ESC + "s\xC2", true},
        {M2V, "a" + ESC, "a" + ESC, false},
    }, false);
}

TEST(TranslateTextByTable, BetweenMarc8AndOclcNothingChanges) {
    CheckTextCases({
        {M2O, "\xC1\xBE" + ESC + "p2" + ESC + "s", "\xC1\xBE" + ESC + "p2" + ESC + "s", false},
        {O2M, "\xC1\xBE", "\xC1\xBE", false},
    }, false);
    // Without a table nothing changes either.
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    std::string text = "\xC1\xA0\x1B" "p2";
    bool changed = false;
    a.TranslateTextByTable(text, changed);
    EXPECT_EQ(text, "\xC1\xA0\x1B" "p2");
    EXPECT_FALSE(changed);
}

TEST(TranslateEscapedPieces, EightEightyFieldsKeepTheirEscapes) {
    CheckTextCases({
        // Without an escape the text goes whole through the table.
        {M2V, DEL + "a\xC3", DEL + "a\x93", true},
        {M2V, DEL + "a" + ESC + "(N\xC3" + ESC + "s\xC3", DEL + "a" + ESC + "(N\xC3" + ESC + "s\x93", true},
        {M2V, DEL + "a" + ESC + "p2" + ESC + "s", DEL + "a" + ESC + "p2" + ESC + "s", false},
        {M2V, "\xC3" + ESC + "(B\xC3" + ESC, "\x93" + ESC + "(B\x93" + ESC, true},
        {M2V, ESC + "(2\xC3" + ESC + "$1\xC3", ESC + "(2\xC3" + ESC + "$1\xC3", false},
        // Words are text like any other.
        {M2V, ESC + "sTrue or False", ESC + "sTrue or False", false},
        {V2M, ESC + "(N\xC2" + ESC + "s\xC2", ESC + "(N\xC2" + ESC + "s" + EscRun('p', '2'), true},
        {V2O, "\xA0" + ESC + "b\xA0", "\xBE" + ESC + "b\xBE", true},
    }, true);
}

TEST(TranslateTextByTable, RoundTripsThroughRlinVoyager) {
    // Every octet of V: out to M or O and back gives the text again.
    std::string v;
    for (int octet = 0x20; octet < 0x100; ++octet)
        if (octet != 0x7F) v += static_cast<char>(octet);
    v += DEL + "b" + v;
    for (auto [out, back] : {std::pair{V2M, M2V}, std::pair{V2O, O2V}}) {
        Utf8MarcRecordClass r;
        RecordClassTestAccess a(r);
        r.CharacterSetOut("M");
        std::string text = v;
        bool changed = false;
        r.SetUpTranslation(out);
        a.TranslateTextByTable(text, changed);
        EXPECT_TRUE(changed);
        EXPECT_EQ(text.find("\xA0"), std::string::npos);
        r.SetUpTranslation(back);
        a.TranslateTextByTable(text, changed);
        EXPECT_EQ(text, v);
    }

    // MARC-8 with the legacy symbols, Greek, sub- and superscripts, a run in
    // another script and an 880-style piece: into V and back means the same
    // text, each character of a run in its own run.
    struct Case {
        int into, back;
        std::string m;
        std::string expected;
    };
    const Case cases[] = {
        {M2V, V2M, "\xC0\xC1\xC2\xC3\xC4\xC5\xC6 ok", "\xC0\xC1\xC2\xC3\xC4\xC5\xC6 ok"},
        {O2V, V2O, "\xC0\xBE\xC2\xC3\xC4\xC5\xC6 ok", "\xC0\xBE\xC2\xC3\xC4\xC5\xC6 ok"},
        {M2V, V2M, "H" + EscRun('b', '2') + "O" + DEL + "bx" + EscRun('p', '3'), "H" + EscRun('b', '2') + "O" + DEL + "bx" + EscRun('p', '3')},
        {M2V, V2M, ESC + "gabc" + ESC + "s", EscRun('g', 'a') + EscRun('g', 'b') + EscRun('g', 'c')},
        {M2V, V2M, ESC + "p(1+2)" + ESC + "s", EscRun('p', '(') + EscRun('p', '1') + EscRun('p', '+') + EscRun('p', '2') + EscRun('p', ')')},
        {M2V, V2M, "\xE2" "e " + ESC + "(N\xC0\xC1\xC6" + ESC + "s \xC0", "\xE2" "e " + ESC + "(N\xC0\xC1\xC6" + ESC + "s \xC0"},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        RecordClassTestAccess a(r);
        r.CharacterSetOut("M");
        std::string text = c.m;
        bool changed = false;
        r.SetUpTranslation(c.into);
        a.TranslateTextByTable(text, changed);
        r.SetUpTranslation(c.back);
        a.TranslateTextByTable(text, changed);
        EXPECT_EQ(text, c.expected) << c.m;
    }
}

}  // namespace
}  // namespace vendral
