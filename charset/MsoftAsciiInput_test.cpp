#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Octets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace vendral {
namespace {

using testing::Octets;
using testing::Utf8Of;

// Windows-1252 text converted with the record's output set: "M", "O", "V",
// or "U" for UTF-8 mode.
std::string Convert(const std::string& text, const std::string& out) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut(out);
    return r.MsoftAscii2Marc(text);
}

TEST(MsoftAscii2Marc, Examples) {
    struct Case {
        std::string in;
        std::string out;  // output set, "U" for UTF-8 mode
        std::string expected;
    };
    const Case cases[] = {
        {"", "M", ""},
        {"", "U", ""},
        {"Plain ASCII \x1F" "a 1-2", "M", "Plain ASCII \x1F" "a 1-2"},
        {"Plain ASCII", "U", "Plain ASCII"},
        {"Caf\xE9", "M", "Caf\xE2" "e"},
        {"Caf\xE9", "U", "Caf" "e\xCC\x81"},
        {"\x80" "5", "M", "euro5"},
        {"\x80" "5", "U", "euro5"},
        {"two\xA0words", "M", "twowords"},
        {"two\xA0words", "U", "twowords"},
        {"\x8A", "M", "\xE9S"},
        {"\x8A", "U", "S\xCC\x8C"},
        {"\x81" "a\x8D", "M", "a"},
        {"\x81" "a\x8D", "V", "a"},
        // The small sharp s: spelled in MARC-8, itself in UTF-8.
        {"Stra\xDF" "e", "M", "Strasse"},
        {"Stra\xDF" "e", "U", "Stra\xC3\x9F" "e"},
        // Superscript one: an escape run in M and O, one octet in V.
        {"\xB9", "M", Octets({0x1B, 0x70, 0x31, 0x1B, 0x73})},
        {"\xB9", "O", Octets({0x1B, 0x70, 0x31, 0x1B, 0x73})},
        {"\xB9", "V", "\xC1"},
        {"\xB9", "U", "\xC2\xB9"},
        // Several replacements in one text, each converted once.
        {"\xC0\xE9\x85\xB0", "M", "\xE1" "A\xE2" "e...\xC0"},
        {"\xC0\xE9\x85\xB0", "V", "\xE1" "A\xE2" "e...\x90"},
        {"\xC0\xE9\x85\xB0", "U", "A\xCC\x80" "e\xCC\x81" "...\xC2\xB0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Convert(c.in, c.out), c.expected) << "'" << c.in << "' for " << c.out;
}

TEST(MsoftAscii2Marc, SymbolsFollowTheOutputLayout) {
    struct Case {
        int octet;
        std::string m;  // M and O
        std::string v;
        std::string u;
    };
    const std::string esc = "\x1B";
    const Case cases[] = {
        {0xA1, "\xC6", "\x96", "\xC2\xA1"},
        {0xA9, "\xC3", "\x93", "\xC2\xA9"},
        {0xB0, "\xC0", "\x90", "\xC2\xB0"},
        {0xBF, "\xC5", "\x95", "\xC2\xBF"},
        {0xB2, esc + "p2" + esc + "s", "\xC2", "\xC2\xB2"},
        {0xB3, esc + "p3" + esc + "s", "\xC3", "\xC2\xB3"},
        {0xBA, esc + "p0" + esc + "s", "\xC0", Utf8Of(0x2070)},
        // Rows that do not depend on the layout.
        {0xB8, "\xF7", "\xF7", Utf8Of(0x0326)},
        {0xD0, "\xA3", "\xA3", Utf8Of(0x0110)},
        {0x92, "\xA7", "\xA7", Utf8Of(0x02B9)},
        {0x8C, "\xA6", "\xA6", Utf8Of(0x0152)},
    };
    for (const Case& c : cases) {
        const std::string in(1, static_cast<char>(c.octet));
        EXPECT_EQ(Convert(in, "M"), c.m) << std::hex << c.octet;
        EXPECT_EQ(Convert(in, "O"), c.m) << std::hex << c.octet;
        EXPECT_EQ(Convert(in, "V"), c.v) << std::hex << c.octet;
        EXPECT_EQ(Convert(in, "U"), c.u) << std::hex << c.octet;
    }
}

// iconv's reading of each Windows-1252 octet, canonically decomposed.
struct Cp1252Row {
    int octet;
    std::string_view utf8;
};
constexpr Cp1252Row kCp1252[] = {
#include "charset/tables/Cp1252Decomposed.inc"
};

TEST(MsoftAscii2Marc, Utf8AgreesWithIconvWhereTheCharacterIsKept) {
    // Where the input keeps the character, UTF-8 mode writes what iconv
    // reads, with a letter's diacritic as a combining mark after it.
    // Spelled and removed octets are checked below; these stand for a
    // character the MARC-8 repertoire holds in another form.
    const std::set<int> otherForm = {
        0x88,  // modifier circumflex: the combining circumflex
        0x91,  // left single quotation mark: the combining grave
        0x92,  // right single quotation mark: the soft sign
        0x94,  // right double quotation mark: the hard sign
        0x98,  // small tilde: the combining tilde
        0xA8,  // diaeresis: the combining diaeresis
        0xB4,  // acute accent: the combining acute
        0xB8,  // cedilla: the combining comma below
        0xBA,  // masculine ordinal: superscript zero
        0xD0,  // capital eth: capital D with stroke
    };
    const std::set<int> spelledOrRemoved = {
        0x80, 0x85, 0x89, 0x8B, 0x93, 0xAB, 0xBB, 0x96, 0x97, 0x99, 0x9B, 0xA2, 0xA5, 0xAA, 0xAD, 0xB5,
        0xBC, 0xBD, 0xBE, 0xD7, 0x81, 0x82, 0x83, 0x84, 0x86, 0x87, 0x8D, 0x8F, 0x90, 0x95, 0x9D, 0xA0,
        0xA4, 0xA6, 0xA7, 0xAC, 0xAF, 0xB6, 0xB7, 0xF7,
    };
    std::set<int> compared;
    for (const Cp1252Row& row : kCp1252) {
        if (otherForm.count(row.octet) || spelledOrRemoved.count(row.octet)) continue;
        const std::string in(1, static_cast<char>(row.octet));
        EXPECT_EQ(Convert(in, "U"), std::string(row.utf8)) << std::hex << row.octet;
        compared.insert(row.octet);
    }
    // Every octet from 80 up is one of the three kinds.
    for (int octet = 0x80; octet <= 0xFF; ++octet)
        EXPECT_TRUE(compared.count(octet) + otherForm.count(octet) + spelledOrRemoved.count(octet) == 1)
            << std::hex << octet;
}

TEST(MsoftAscii2Marc, SpelledAndRemovedOctetsAreTheSameInEveryMode) {
    struct Case {
        int octet;
        std::string text;
    };
    const Case cases[] = {
        {0x80, "euro"}, {0x85, "..."}, {0x89, "0/00"}, {0x8B, "<"}, {0x93, "\""}, {0xAB, "\""},
        {0xBB, "\""}, {0x96, "-"}, {0x97, "--"}, {0x99, "(TM)"}, {0x9B, ">"}, {0xA2, "cent"},
        {0xA5, "yen"}, {0xAA, "a"}, {0xAD, "-"}, {0xB5, "mu"}, {0xBC, "1/4"}, {0xBD, "1/2"},
        {0xBE, "3/4"}, {0xD7, "x"},
        {0x81, ""}, {0x82, ""}, {0x83, ""}, {0x84, ""}, {0x86, ""}, {0x87, ""}, {0x8D, ""},
        {0x8F, ""}, {0x90, ""}, {0x95, ""}, {0x9D, ""}, {0xA0, ""}, {0xA4, ""}, {0xA6, ""},
        {0xA7, ""}, {0xAC, ""}, {0xAF, ""}, {0xB6, ""}, {0xB7, ""}, {0xF7, ""},
    };
    for (const Case& c : cases)
        for (const char* out : {"M", "O", "V", "U"})
            EXPECT_EQ(Convert("<" + std::string(1, static_cast<char>(c.octet)) + ">", out), "<" + c.text + ">")
                << std::hex << c.octet << " " << out;
}

TEST(MsoftAscii2Marc, LettersWithDiacriticsPutTheMarkBeforeTheLetterInMarc8) {
    // Every letter with a diacritic: MARC-8 writes the mark octet and then
    // the letter, UTF-8 the letter and then the combining character.
    struct Mark {
        char marc8;
        char32_t utf8;
        std::string_view letters;  // Windows octet, base letter
    };
    const Mark marks[] = {
        {'\xE1', 0x0300, "\xC0" "A\xC8" "E\xCC" "I\xD2" "O\xD9" "U\xE0" "a\xE8" "e\xEC" "i\xF2" "o\xF9" "u"},
        {'\xE2', 0x0301, "\xC1" "A\xC9" "E\xCD" "I\xD3" "O\xDA" "U\xDD" "Y\xE1" "a\xE9" "e\xED" "i\xF3" "o\xFA" "u\xFD" "y"},
        {'\xE3', 0x0302, "\xC2" "A\xCA" "E\xCE" "I\xD4" "O\xDB" "U\xE2" "a\xEA" "e\xEE" "i\xF4" "o\xFB" "u"},
        {'\xE4', 0x0303, "\xC3" "A\xD1" "N\xD5" "O\xE3" "a\xF1" "n\xF5" "o"},
        {'\xE8', 0x0308, "\x9F" "Y\xC4" "A\xCB" "E\xCF" "I\xD6" "O\xDC" "U\xE4" "a\xEB" "e\xEF" "i\xF6" "o\xFC" "u\xFF" "y"},
        {'\xE9', 0x030C, "\x8A" "S\x8E" "Z\x9A" "s\x9E" "z"},
        {'\xEA', 0x030A, "\xC5" "A\xE5" "a"},
        {'\xF0', 0x0327, "\xC7" "C\xE7" "c"},
    };
    for (const Mark& m : marks) {
        for (size_t i = 0; i + 1 < m.letters.size(); i += 2) {
            const std::string in(1, m.letters[i]);
            const std::string base(1, m.letters[i + 1]);
            EXPECT_EQ(Convert(in, "M"), std::string(1, m.marc8) + base) << base;
            EXPECT_EQ(Convert(in, "V"), std::string(1, m.marc8) + base) << base;
            EXPECT_EQ(Convert(in, "U"), base + Utf8Of(m.utf8)) << base;
        }
    }
}

TEST(MsoftAscii2Marc, TableTranslationUnderL2mConvertsWindowsText) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    r.CharacterSetOut("M");
    a.TranslateMsoftAsciiToMarc8();  // names the table; no field is held
    EXPECT_EQ(a.TranslationName(), "L2M");
    EXPECT_EQ(a.TranslationCount(), 255);
    for (int octet = 0; octet < 256; ++octet) EXPECT_FALSE(a.TranslationFlag(octet)) << octet;

    struct Case {
        std::string in;
        std::string expected;
        bool changed;
    };
    const Case cases[] = {
        {"", "", false},
        {"abc", "abc", false},
        {"Caf\xE9", "Caf\xE2" "e", true},
        {"\x81", "", true},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        bool changed = false;
        a.TranslateTextByTable(text, changed);
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(changed, c.changed) << c.in;
    }
    // An 880 piece goes the same way; its escapes stay.
    std::string text = "\x1B(N\xE9\x1Bs\xE9";
    bool changed = false;
    a.TranslateEscapedPieces(text, changed);
    EXPECT_EQ(text, "\x1B(N\xE9\x1Bs\xE2" "e");
    EXPECT_TRUE(changed);

    // Asking for a named table afterwards rebuilds it.
    r.SetUpTranslation(4);
    EXPECT_EQ(a.TranslationName(), "V2M");
    EXPECT_TRUE(a.TranslationFlag(0xA0));
}

}  // namespace
}  // namespace vendral
