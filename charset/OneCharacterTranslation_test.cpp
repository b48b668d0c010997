/*
 * Tests the one-character translators and Marc8Char on Utf8CharClass through small helpers that
 * capture the output and both flags. O builds a string from raw octets and U encodes a code point
 * as UTF-8, so expectations can be written as numbers. The cases cover designation aliases, the
 * exact octets each set maps, the three-octet EACC set, input and output being one string, and the
 * direct ASCII path. They also cover layout-specific rows, agreement with the named special
 * characters, and round trips over whole tables.
 */
#include "charset/Marc8MappingTables.h"
#include "unicode/Utf8CharClass.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vendral {
namespace {

struct M2U {
    std::string out;
    bool changed;
    bool error;
};

M2U ToUtf8(const std::string& setIn, const std::string& designation, const std::string& marc) {
    Utf8CharClass c;
    // Garbage output and true flags show that the call clears the output and resets both flags,
    // even when it fails.
    M2U r{"garbage", true, true};
    c.TranslateMarc2Utf8OneCharacter(setIn, designation, marc, r.out, r.changed, r.error);
    return r;
}

struct U2M {
    std::string out;
    std::string set;
    bool changed;
    bool error;
};

U2M ToMarc(const std::string& setOut, const std::string& utf8) {
    Utf8CharClass c;
    // This starts empty with false flags, because the UTF-8 to MARC-8 translator leaves the error
    // flag set and bChanged unwritten on failure.
    U2M r{"", "", false, false};
    c.TranslateUtf82MarcOneCharacter(setOut, r.set, utf8, r.out, r.changed, r.error);
    return r;
}

// Each int is narrowed to one char, so values should lie in 0 to 255.
std::string O(std::initializer_list<int> octets) {
    std::string s;
    for (int o : octets) s.push_back(static_cast<char>(o));
    return s;
}

// Encodes by range: e.g. U+0300 is below 0x800, so it gives 0xC0|0x0C = 0xCC, then 0x80|0x00 =
// 0x80.
std::string U(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return s;
}

// "20-7E C0" -> the octets listed.
std::set<int> Octets(const std::string& ranges) {
    std::set<int> out;
    size_t pos = 0;
    while (pos < ranges.size()) {
        // Items are split on single blanks; each is "XX" or "XX-YY" in hex, inclusive.
        const size_t end = ranges.find(' ', pos);
        const std::string item = ranges.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        const int lo = std::stoi(item.substr(0, 2), nullptr, 16);
        // For "1D-7E", lo is read from offset 0 and hi from offset 3, giving 0x1D and 0x7E.
        const int hi = item.size() > 2 ? std::stoi(item.substr(3, 2), nullptr, 16) : lo;
        for (int o = lo; o <= hi; ++o) out.insert(o);
        pos = end == std::string::npos ? ranges.size() : end + 1;
    }
    return out;
}

TEST(Marc2Utf8OneCharacter, DesignationsAndTheirDigitAliasesAgree) {
    const std::vector<std::vector<std::string>> aliases = {
        {"1", "s", "(B"}, {"2", "g"}, {"3", "b"}, {"4", "p"}, {"5", "(2"},
        {"6", "(N"},      {"7", "(3"}, {"8", "(S"}, {"9", "$1"}};
    for (const auto& names : aliases) {
        // Every octet must give the same output and error under each alias of a set as under its
        // first name.
        for (int o = 0; o < 256; ++o) {
            const M2U first = ToUtf8("M", names[0], O({o}));
            for (const std::string& other : names) {
                const M2U r = ToUtf8("M", other, O({o}));
                EXPECT_EQ(r.out, first.out) << other << " " << o;
                EXPECT_EQ(r.error, first.error) << other << " " << o;
            }
        }
    }
    // Wrong case, empty, unknown digits, stray blanks and bare prefixes must all count as unknown
    // designations.
    for (const char* bad : {"S", "(b", "", "0", "10", "$2", " s", "s ", "(B ", "$", "G", "(s"}) {
        const M2U r = ToUtf8("M", bad, "A");
        EXPECT_TRUE(r.error) << '"' << bad << '"';
        EXPECT_EQ(r.out, "") << bad;
        EXPECT_FALSE(r.changed) << bad;
    }
}

TEST(Marc2Utf8OneCharacter, EachSetTranslatesExactlyItsListedOctets) {
    struct Case {
        std::string setIn, designation, translatable;
    };
    const std::vector<Case> cases = {
        {"M", "1", "1B 1D-7E 88 89 8D 8E A1-BA BC-CD D0-DD E0-FB FE"},
        {"V", "1", "1B 1D-7E 88 89 8D 8E 90 92-96 A0-BA BC-CD D0-DD E0-FB FE"},
        {"v", "1", "1B 1D-7E 88 89 8D 8E A1-BA BC-CD D0-DD E0-FB FE"},
        {"M", "2", "61-63"},
        {"M", "3", "28 29 2B 2D 30-39"},
        {"V", "4", "28 29 2B 2D 30-39"},
        {"M", "5", "20-4E 5B 5D 60-7D"},
        {"M", "6", "20-7E C0-CE D0-D3 DB DD DF E0-F3"},
        {"M", "7", "20-3F 41-5B 5D 60-74 78-7A A1-F8 FD"},
        {"V", "8", "20-27 30-35 3B 3F 41 42 44-56 58-5E 61-7E FE"},
    };
    for (const Case& c : cases) {
        const std::set<int> ok = Octets(c.translatable);
        for (int o = 0; o < 256; ++o) {
            const M2U r = ToUtf8(c.setIn, c.designation, O({o}));
            // Exactly the listed octets translate; every other octet must fail with empty output
            // and bChanged false.
            EXPECT_EQ(r.error, ok.count(o) == 0) << c.setIn << " set " << c.designation << " octet " << std::hex << o;
            if (r.error) {
                EXPECT_EQ(r.out, "");
                EXPECT_FALSE(r.changed);
            } else {
                // On success, changed is true exactly when the output differs from the one input
                // octet.
                EXPECT_EQ(r.changed, r.out != O({o}));
            }
        }
    }
}

// Spot checks of octets whose meaning depends on the layout or on the set.
TEST(Marc2Utf8OneCharacter, TranslatesTheTellingOctets) {
    struct Case {
        std::string setIn, designation;
        int octet;
        char32_t expected;
    };
    const std::vector<Case> cases = {
        {"M", "1", 0x41, U'A'},       {"M", "1", 0x1B, 0x1B},      {"M", "1", 0xE1, 0x0300},
        {"M", "1", 0x88, 0x0098},     {"M", "1", 0x89, 0x009C},    {"M", "1", 0x8E, 0x200C},
        {"M", "1", 0xAE, 0x02BE},     {"M", "1", 0xAF, 0x03B1},    {"M", "1", 0xBE, 0x2113},
        {"M", "1", 0xC1, 0x2113},     {"M", "1", 0xC0, 0x00B0},    {"O", "1", 0xC0, 0x00B0},
        {"v", "1", 0xC0, 0x00B0},     {"V", "1", 0xC0, 0x2070},    {"V", "1", 0x90, 0x00B0},
        {"V", "1", 0xC1, 0x00B9},     {"V", "1", 0xBE, 0x03B2},    {"V", "1", 0xA0, 0x2113},
        {"V", "1", 0xC7, 0x2077},     {"V", "1", 0xAF, 0x03B1},    {"M", "1", 0xC9, 0x2079},
        {"M", "1", 0xDD, 0x208E},     {"M", "1", 0xEB, 0xFE20},    {"M", "1", 0xFE, 0x0313},
        {"M", "4", 0x39, 0x2079},     {"M", "4", 0x31, 0x00B9},    {"M", "3", 0x39, 0x2089},
        {"M", "5", 0x39, U'9'},       {"M", "5", 0x7D, 0x05F2},    {"M", "5", 0x4E, 0xFB1E},
        {"M", "6", 0x7D, 0x0429},     {"M", "6", 0xF3, 0x046A},    {"M", "6", 0xDB, U'['},
        {"M", "7", 0xF3, 0x06CB},     {"M", "7", 0xFD, 0x0306},    {"M", "7", 0x79, 0x201D},
        {"M", "8", 0x20, U' '},       {"M", "8", 0x7E, 0x03E1},    {"M", "8", 0xFE, 0x030C},
        {"M", "2", 0x62, 0x03B2},
    };
    for (const Case& c : cases) {
        const M2U r = ToUtf8(c.setIn, c.designation, O({c.octet}));
        ASSERT_FALSE(r.error) << c.setIn << " " << c.designation << " " << std::hex << c.octet;
        EXPECT_EQ(r.out, U(c.expected)) << c.setIn << " " << c.designation << " " << std::hex << c.octet;
        // For these cases, changed is expected exactly when the code point differs from the
        // octet's value.
        EXPECT_EQ(r.changed, c.expected != static_cast<char32_t>(c.octet)) << std::hex << c.octet;
    }
    // One octet only, in sets 1 to 8.
    for (const std::string& wrong : {std::string(), std::string("AB"), O({0xE1, 0x41})}) {
        EXPECT_TRUE(ToUtf8("M", "1", wrong).error);
        EXPECT_TRUE(ToUtf8("M", "6", wrong).error);
    }
}

// Set 9 reads three-octet EACC codes, and a lone blank passes through as itself.
TEST(Marc2Utf8OneCharacter, EastAsianSetReadsThreeOctets) {
    const M2U blank = ToUtf8("M", "$1", " ");
    EXPECT_FALSE(blank.error);
    EXPECT_EQ(blank.out, " ");
    EXPECT_FALSE(blank.changed);

    const std::vector<std::pair<std::string, char32_t>> found = {
        {O({0x21, 0x30, 0x21}), 0x4E00}, {O({0x21, 0x23, 0x20}), 0x3000}, {O({0x21, 0x23, 0x21}), 0x3000},
        {O({0x21, 0x2A, 0x21}), 0xE8D0}, {O({0x69, 0x25, 0x5A}), 0x30DA}, {O({0x21, 0x75, 0x59}), 0x212C4}};
    for (const auto& [marc, cp] : found) {
        const M2U r = ToUtf8("V", "9", marc);
        ASSERT_FALSE(r.error);
        EXPECT_EQ(r.out, U(cp));
        EXPECT_TRUE(r.changed);
    }
    // A single octet, two or four octets, the empty string and three blanks all miss; only the
    // lone blank is special-cased.
    for (const std::string& missing : {O({0x7E}), O({0x21, 0x21, 0x21}), O({0x21, 0x30}), O({0x21, 0x30, 0x21, 0x21}),
                                       std::string(), O({0x20, 0x20, 0x20})}) {
        const M2U r = ToUtf8("M", "$1", missing);
        EXPECT_TRUE(r.error);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.changed);
    }
}

// Passing one string as both input and output must still translate, because the input is copied
// before the output is cleared.
TEST(Marc2Utf8OneCharacter, OutputMayBeTheInputString) {
    Utf8CharClass c;
    std::string s = O({0xE8});
    bool changed = false, error = true;
    c.TranslateMarc2Utf8OneCharacter("M", "1", s, s, changed, error);
    EXPECT_FALSE(error);
    EXPECT_TRUE(changed);
    EXPECT_EQ(s, U(0x0308));
}

TEST(Marc8Char, MakesTheTranslatedCharacterCurrent) {
    struct Case {
        std::string value;
        char32_t current;
    };
    const std::vector<Case> cases = {
        {O({0xAF}), 0x03B1},             // one octet: set 1, RLIN/Voyager layout
        {O({0xC0}), 0x2070},             // ... where C0 is superscript zero
        {O({0x90}), 0x00B0},
        {"M8A", 0x0391},                 // character set, designation, octet
        {"M9 ", U' '},                   // the blank of the EACC set
        {O({'M', '1', 0xE8}), 0x0308},
        {O({'V', '1', 0xC0, 0x41}), 0x2070},  // octets after the third are ignored
        {O({'M', '1', 0xC0}), 0x00B0},
    };
    for (const Case& c : cases) {
        Utf8CharClass ch;
        // A different current character is set first, so the test sees it replaced.
        ch.Utf8Char("x");
        ch.Marc8Char(c.value);
        EXPECT_EQ(ch.Utf8Char(), U(c.current)) << c.value;
        // The ASCII form and the UCS form must follow the new character as well as its UTF-8 form.
        EXPECT_EQ(ch.Utf8CharAsc(), Utf8CharClass::Utf8Asc(U(c.current))) << c.value;
        EXPECT_EQ(ch.UcsChar(), Utf8CharClass::Utf82Ucs(U(c.current))) << c.value;
        EXPECT_EQ(ch.Marc8Char(), "");
    }
    Utf8CharClass alpha;
    alpha.Marc8Char(O({0xAF}));
    // The UCS form is two octets, high first: U+03B1 gives 0x03 then 0xB1.
    EXPECT_EQ(alpha.UcsChar(), O({0x03, 0xB1}));
    EXPECT_EQ(alpha.Utf8CharCategory(), "Ll");
}

TEST(Marc8Char, KeepsTheCurrentCharacterWhenNothingTranslates) {
    // An EACC character cannot be given: only its first octet is looked up.
    for (const std::string& value : {std::string(), O({0xFF}), std::string("M "), std::string("MS"), std::string("MSA"),
                                     std::string("M2A"), O({'M', '$', '1', 0x30, 0x21}), O({'M', '9', 0x21, 0x30, 0x21})}) {
        Utf8CharClass ch;
        // A non-ASCII current character is set, so an unwanted replacement would be visible.
        ch.Utf8Char(U(0x00E9));
        const std::string ucsBefore = ch.UcsChar();
        ch.Marc8Char(value);
        EXPECT_EQ(ch.Utf8Char(), U(0x00E9)) << value;
        EXPECT_EQ(ch.UcsChar(), ucsBefore) << value;
    }
}

// Single octets up to '~' are answered directly. Printable ASCII and the four allowed control
// octets pass unchanged; the empty string, other controls and longer input fail.
TEST(Utf82MarcOneCharacter, AnswersAsciiItselfWithTheFlagRules) {
    struct Case {
        std::string in;
        bool error;
    };
    const std::vector<Case> cases = {
        {"A", false}, {"~", false}, {" ", false}, {O({0x1B}), false}, {O({0x1D}), false}, {O({0x1F}), false},
        {O({0x00}), true}, {O({0x1C}), true}, {O({0x0A}), true}, {"", true}, {"AB", true}, {O({0x41, 0xCC, 0x81}), true},
    };
    for (const Case& c : cases) {
        Utf8CharClass ch;
        // Set "5" and out "before" show that the set is reset to "1" every time, while out is left
        // alone on failure.
        std::string set = "5", out = "before";
        bool changed = true, error = false;
        ch.TranslateUtf82MarcOneCharacter("M", set, c.in, out, changed, error);
        EXPECT_EQ(error, c.error) << c.in;
        EXPECT_EQ(set, "1") << c.in;
        if (c.error) {
            EXPECT_EQ(out, "before") << "a refused character leaves the output alone";
            EXPECT_TRUE(changed) << "and the changed flag";
        } else {
            EXPECT_EQ(out, c.in);
            EXPECT_FALSE(changed);
        }
    }
    // The error flag is never cleared by a direct answer, and then the
    // changed flag is not written either.
    Utf8CharClass ch;
    std::string set, out;
    bool changed = true, error = true;
    ch.TranslateUtf82MarcOneCharacter("M", set, "A", out, changed, error);
    EXPECT_EQ(out, "A");
    EXPECT_TRUE(error);
    EXPECT_TRUE(changed);
}

// Everything past '~' goes to the reverse table, whose answer depends on the output layout and
// names the set holding the octets.
TEST(Utf82MarcOneCharacter, LooksUpEverythingAboveTilde) {
    struct Case {
        std::string setOut;
        char32_t cp;
        std::string marc;
        std::string set;
    };
    const std::vector<Case> cases = {
        {"M", 0x0300, O({0xE1}), "1"},           {"M", 0x0098, O({0x88}), "1"},
        {"M", 0x03B1, O({0x61}), "2"},           {"O", 0x03B1, O({0x61}), "2"},
        {"V", 0x03B1, O({0xAF}), "1"},           {"v", 0x03B1, O({0x61}), "2"},
        {"M", 0x2113, O({0xC1}), "1"},           {"V", 0x2113, O({0xA0}), "1"},
        {"O", 0x2113, O({0xBE}), "1"},           {"M", 0x00B0, O({0xC0}), "1"},
        {"V", 0x00B0, O({0x90}), "1"},           {"M", 0x2079, O({0x39}), "4"},
        {"V", 0x2079, O({0xC9}), "1"},           {"M", 0x2089, O({0x39}), "3"},
        {"V", 0x2089, O({0xD9}), "1"},           {"M", 0x00B9, O({0x31}), "4"},
        {"M", 0x4E00, O({0x21, 0x30, 0x21}), "9"}, {"M", 0x3000, O({0x21, 0x23, 0x20}), "9"},
        {"M", 0x0429, O({0x7D}), "6"},           {"M", 0x05F2, O({0x7D}), "5"},
        {"M", 0x046A, O({0xF3}), "6"},           {"M", 0x03E1, O({0x7E}), "8"},
        {"M", 0x2020, O({0xBB}), "6"},           {"M", 0x201C, O({0x7A}), "7"},
        {"M", 0x212C4, O({0x21, 0x75, 0x59}), "9"}, {"V", 0x00A9, O({0x93}), "1"},
        {"O", 0x00A9, O({0xC3}), "1"},
    };
    for (const Case& c : cases) {
        Utf8CharClass ch;
        std::string set = "5", out = "x";
        bool changed = false, error = false;
        ch.TranslateUtf82MarcOneCharacter(c.setOut, set, U(c.cp), out, changed, error);
        ASSERT_FALSE(error) << c.setOut << " U+" << std::hex << static_cast<uint32_t>(c.cp);
        EXPECT_EQ(out, c.marc) << c.setOut << " U+" << std::hex << static_cast<uint32_t>(c.cp);
        EXPECT_EQ(set, c.set) << c.setOut << " U+" << std::hex << static_cast<uint32_t>(c.cp);
        EXPECT_TRUE(changed);
    }
    // Without a row: precomposed letters, characters beyond the tables, the
    // octet 7F, stray octets and texts longer than one character.
    for (const std::string& none : {U(0x00E9), U(0x1F600), O({0x7F}), O({0x80}), O({0xC3}), O({0x7E, 0x41}),
                                    U(0x4E00) + "A", std::string(8, '\xE3')}) {
        Utf8CharClass ch;
        std::string set = "5", out = "x";
        bool changed = true, error = false;
        ch.TranslateUtf82MarcOneCharacter("V", set, none, out, changed, error);
        EXPECT_TRUE(error);
        EXPECT_EQ(set, "1");
        EXPECT_EQ(out, "");
        // changed keeps its prior true, since it is written only on success.
        EXPECT_TRUE(changed) << "left as it was";
    }
}

// The Latin characters below U+0200 that a UTF-8 record keeps whole when its
// precomposed letters are split: each is one octet, both ways.
TEST(Utf82MarcOneCharacter, LatinCharactersKeptWholeAreOneOctet) {
    struct Case {
        char32_t cp;
        int octet;
        std::string set;
    };
    const std::vector<Case> cases = {
        {0x0098, 0x88, "1"}, {0x009C, 0x89, "1"}, {0x00A1, 0xC6, "1"}, {0x00A3, 0xB9, "1"}, {0x00A9, 0xC3, "1"},
        {0x00AE, 0xAA, "1"}, {0x00B0, 0xC0, "1"}, {0x00B1, 0xAB, "1"}, {0x00B7, 0xA8, "1"}, {0x00BF, 0xC5, "1"},
        {0x00C6, 0xA5, "1"}, {0x00D8, 0xA2, "1"}, {0x00DE, 0xA4, "1"}, {0x00E6, 0xB5, "1"}, {0x00F0, 0xBA, "1"},
        {0x00F8, 0xB2, "1"}, {0x00FE, 0xB4, "1"}, {0x0110, 0xA3, "1"}, {0x0111, 0xB3, "1"}, {0x0131, 0xB8, "1"},
        {0x0141, 0xA1, "1"}, {0x0142, 0xB1, "1"}, {0x0152, 0xA6, "1"}, {0x0153, 0xB6, "1"}, {0x01A0, 0xAC, "1"},
        {0x01A1, 0xBC, "1"}, {0x01AF, 0xAD, "1"}, {0x01B0, 0xBD, "1"},
        {0x00B2, 0x32, "4"}, {0x00B3, 0x33, "4"}, {0x00B9, 0x31, "4"},
    };
    // Each character must be written as one octet of its set and read back from that octet.
    for (const Case& c : cases) {
        const U2M back = ToMarc("M", U(c.cp));
        ASSERT_FALSE(back.error) << "U+" << std::hex << static_cast<uint32_t>(c.cp);
        EXPECT_EQ(back.out, O({c.octet})) << "U+" << std::hex << static_cast<uint32_t>(c.cp);
        EXPECT_EQ(back.set, c.set) << "U+" << std::hex << static_cast<uint32_t>(c.cp);
        const M2U forward = ToUtf8("M", c.set, O({c.octet}));
        ASSERT_FALSE(forward.error) << std::hex << c.octet;
        EXPECT_EQ(forward.out, U(c.cp)) << std::hex << c.octet;
    }
}

TEST(Utf82MarcOneCharacter, LegacyTablesWinOnlyForTheirLayout) {
    // For every row of the V legacy table, layout V writes the legacy octet in set 1, while the
    // main layout writes the main table's row, which must differ from it.
    for (const marc8::ReverseRow& legacy : marc8::LegacyVRows()) {
        std::string utf8;
        // The row's UTF-8 key is expanded to its octets before it is translated.
        marc8::AppendKeyOctets(utf8, legacy.utf8);
        const U2M v = ToMarc("V", utf8);
        ASSERT_FALSE(v.error);
        EXPECT_EQ(v.out, O({static_cast<int>(legacy.marc)}));
        EXPECT_EQ(v.set, "1");
        const U2M m = ToMarc("M", utf8);
        const marc8::ReverseRow* main = marc8::ReverseLookup(utf8, '\0');
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(m.set, std::string(1, static_cast<char>('0' + main->set)));
        EXPECT_NE(m.out, v.out) << "the legacy octet differs from the main table's";
    }
}

TEST(Utf82MarcOneCharacter, OutputMayBeTheInputString) {
    Utf8CharClass c;
    // A three-octet UTF-8 input is replaced in place by the three-octet EACC code, with set "9".
    std::string s = U(0x4E00), set;
    bool changed = false, error = true;
    c.TranslateUtf82MarcOneCharacter("M", set, s, s, changed, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(s, O({0x21, 0x30, 0x21}));
    EXPECT_EQ(set, "9");
}

// The translators and the named special characters must tell the same
// story in every layout: the octets a getter gives read as its character, and
// that character is written back as those octets.
TEST(OneCharacterTranslation, AgreesWithTheNamedCharacters) {
    // Pairs each named character's MARC-8 getter, which may take a layout, with its UTF-8 getter.
    struct Named {
        const char* name;
        std::string (*marc8)(const Utf8CharClass&, const std::string&);
        std::string (*utf8)(const Utf8CharClass&);
    };
// Fixed getters ignore the layout; Layout getters are given it.
#define VENDRAL_NAMED_MARC8_Fixed(name) [](const Utf8CharClass& c, const std::string&) { return c.Marc8##name(); }
#define VENDRAL_NAMED_MARC8_Layout(name) \
    [](const Utf8CharClass& c, const std::string& layout) { return c.Marc8##name(layout); }
// Each row of the included list becomes one Named entry, and only the name and the layout kind are
// used here.
#define VENDRAL_NAMED_CHARACTER(row, name, recordName, layout, generic, oclc, v, codePoint) \
    {#name, VENDRAL_NAMED_MARC8_##layout(name), [](const Utf8CharClass& c) { return c.Utf8##name(); }},
    const std::vector<Named> named = {
#include "unicode/SpecialCharacters.inc"
    };
#undef VENDRAL_NAMED_MARC8_Fixed
#undef VENDRAL_NAMED_MARC8_Layout
    // The test fails if the included list does not hold exactly 96 rows.
    ASSERT_EQ(named.size(), 96u);
    Utf8CharClass c;
    for (const Named& n : named) {
        const std::string utf8 = n.utf8(c);
        for (const std::string layout : {"M", "O", "V"}) {
            const std::string marc = n.marc8(c, layout);
            // One octet of set 1, or an escape run: ESC, designation, octet, ESC "s".
            const bool run = marc.size() == 5;
            ASSERT_TRUE(marc.size() == 1 || (run && marc[0] == '\x1B' && marc.substr(3) == "\x1Bs")) << n.name;
            // A single octet is read in set 1; in a run, the second octet is the designation and
            // the third the character.
            const std::string designation = run ? marc.substr(1, 1) : "1";
            const std::string octet = run ? marc.substr(2, 1) : marc;
            const M2U forward = ToUtf8(layout, designation, octet);
            EXPECT_FALSE(forward.error) << n.name << " " << layout;
            EXPECT_EQ(forward.out, utf8) << n.name << " " << layout;
            const U2M back = ToMarc(layout, utf8);
            EXPECT_FALSE(back.error) << n.name << " " << layout;
            EXPECT_EQ(back.out, octet) << n.name << " " << layout;
            // Designation "g" must come back as set 2 and "b" as set 3; any other run is expected
            // in set 4.
            const std::string expectedSet = !run ? "1" : designation == "g" ? "2" : designation == "b" ? "3" : "4";
            EXPECT_EQ(back.set, expectedSet) << n.name << " " << layout;
        }
    }
}

// MARC-8 -> UTF-8 -> MARC-8 over every mapping of sets 1 to 8. The
// exceptions are the characters that another set (or an earlier octet)
// writes back, as the reverse table takes the first of a shared character.
TEST(OneCharacterRoundTrip, SetsOneToEightComeBackExceptWhereTheCharacterIsShared) {
    struct Back {
        int octet;
        std::string set;
    };
    // {set, octet} -> where it comes back, for every octet not coming back to itself.
    const std::map<std::pair<int, int>, Back> exceptions = {
        // set 1 extras written through sets 2, 3, 4 and C1
        {{1, 0xAF}, {0x61, "2"}}, {{1, 0xBE}, {0xC1, "1"}}, {{1, 0xBF}, {0x63, "2"}},
        {{1, 0xC7}, {0x37, "4"}}, {{1, 0xC8}, {0x38, "4"}}, {{1, 0xC9}, {0x39, "4"}},
        {{1, 0xCA}, {0x2B, "4"}}, {{1, 0xCB}, {0x2D, "4"}}, {{1, 0xCC}, {0x28, "4"}},
        {{1, 0xCD}, {0x29, "4"}}, {{1, 0xD0}, {0x30, "3"}}, {{1, 0xD1}, {0x31, "3"}},
        {{1, 0xD2}, {0x32, "3"}}, {{1, 0xD3}, {0x33, "3"}}, {{1, 0xD4}, {0x34, "3"}},
        {{1, 0xD5}, {0x35, "3"}}, {{1, 0xD6}, {0x36, "3"}}, {{1, 0xD7}, {0x37, "3"}},
        {{1, 0xD8}, {0x38, "3"}}, {{1, 0xD9}, {0x39, "3"}}, {{1, 0xDA}, {0x2B, "3"}},
        {{1, 0xDB}, {0x2D, "3"}}, {{1, 0xDC}, {0x28, "3"}}, {{1, 0xDD}, {0x29, "3"}},
        // Cyrillic octets that read as ASCII
        {{6, 0xDB}, {0x5B, "1"}}, {{6, 0xDD}, {0x5D, "1"}}, {{6, 0xDF}, {0x5F, "1"}},
        // marks and letters that set 1, 2 or 7 holds first
        {{7, 0xFD}, {0xE6, "1"}}, {{8, 0x21}, {0xE1, "1"}}, {{8, 0x22}, {0xE2, "1"}},
        {{8, 0x23}, {0xE8, "1"}}, {{8, 0x25}, {0xFE, "1"}}, {{8, 0xFE}, {0xE9, "1"}},
        {{8, 0x61}, {0x61, "2"}}, {{8, 0x62}, {0x62, "2"}}, {{8, 0x64}, {0x63, "2"}},
        {{8, 0x32}, {0x7A, "7"}}, {{8, 0x33}, {0x79, "7"}},
    };
    // Hits are counted, so an exception that no longer occurs also fails the test.
    size_t exceptionsSeen = 0;
    for (int set = 1; set <= 8; ++set) {
        const std::string designation(1, static_cast<char>('0' + set));
        for (int o = 0; o < 256; ++o) {
            const M2U forward = ToUtf8("M", designation, O({o}));
            // Only octets the set translates are round-tripped.
            if (forward.error) continue;
            const U2M back = ToMarc("M", forward.out);
            ASSERT_FALSE(back.error) << set << " " << std::hex << o;
            const auto ex = exceptions.find({set, o});
            if (ex != exceptions.end()) {
                ++exceptionsSeen;
                EXPECT_EQ(back.out, O({ex->second.octet})) << set << " " << std::hex << o;
                EXPECT_EQ(back.set, ex->second.set) << set << " " << std::hex << o;
            } else if (static_cast<unsigned char>(forward.out[0]) < 0x80) {
                // ASCII comes back in set 1 whatever set it was read in.
                EXPECT_EQ(back.out, O({o})) << set << " " << std::hex << o;
                EXPECT_EQ(back.set, "1");
            } else {
                EXPECT_EQ(back.out, O({o})) << set << " " << std::hex << o;
                EXPECT_EQ(back.set, designation) << set << " " << std::hex << o;
            }
        }
    }
    EXPECT_EQ(exceptionsSeen, exceptions.size());
}

// Every EACC character comes back to itself unless it shares its Unicode
// character with a lower EACC code, which is then the one written.
TEST(OneCharacterRoundTrip, EastAsianSetComesBackExceptSharedCharacters) {
    std::map<uint32_t, uint32_t> firstCodeOf;  // UTF-8 key -> lowest EACC code
    // emplace keeps the first row seen for each UTF-8 key, so a later code with the same character
    // is not stored.
    for (const marc8::EaccRow& r : marc8::EaccRows()) firstCodeOf.emplace(r.utf8, r.marc);
    size_t shared = 0;
    for (const marc8::EaccRow& r : marc8::EaccRows()) {
        std::string marc;
        marc8::AppendKeyOctets(marc, r.marc);
        const M2U forward = ToUtf8("M", "$1", marc);
        ASSERT_FALSE(forward.error);
        const U2M back = ToMarc("M", forward.out);
        ASSERT_FALSE(back.error);
        EXPECT_EQ(back.set, "9");
        std::string expected;
        marc8::AppendKeyOctets(expected, firstCodeOf.at(r.utf8));
        EXPECT_EQ(back.out, expected) << std::hex << r.marc;
        // A code counts as shared when it comes back as a different code.
        if (back.out != marc) ++shared;
    }
    // 216 characters are shared by 2 to 5 codes: 226 codes come back as another.
    EXPECT_EQ(shared, 226u);
    // The distinct UTF-8 keys are the table's rows less the codes written back as another code.
    EXPECT_EQ(firstCodeOf.size(), 15739u - 226u);
    // Among them, the widest sharing and the one the original table already had.
    const std::map<uint32_t, uint32_t> writtenAs = {
        {0x212321, 0x212320}, {0x27542B, 0x213538}, {0x27605D, 0x213538}, {0x283B7D, 0x213538},
        {0x275062, 0x21533B}, {0x275551, 0x21533B}, {0x275679, 0x21533B}, {0x276164, 0x21533B}};
    // Each listed code must come back as the code it is mapped to, in set 9.
    for (const auto& [code, written] : writtenAs) {
        std::string marc, expected;
        marc8::AppendKeyOctets(marc, code);
        marc8::AppendKeyOctets(expected, written);
        const U2M back = ToMarc("M", ToUtf8("M", "$1", marc).out);
        EXPECT_EQ(back.out, expected) << std::hex << code;
        EXPECT_EQ(back.set, "9");
    }
}

}  // namespace
}  // namespace vendral
