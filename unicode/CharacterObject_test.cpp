/*
 * Tests for the character object of Utf8CharClass. They cover how the Utf8Char setter picks the
 * current character by its lead octet and keeps its key, octet count and UTF-16 form in step, and
 * how Utf8CharAsc turns a key back into a character. They also cover how the normalization scheme
 * is read and how Utf8CharFindFirstOctet backs up to the start of a character. The table-driven
 * tests build a fresh object for each case, so nothing carries over between cases. The walk test
 * reuses one object and relies on the octet count staying set once the text runs out.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/Octets.h"
#include "unicode/Utf8CharClass.h"

namespace vendral {
namespace {

// Oct spells an octet string by its numeric values, so NUL and non-ASCII octets can be written as
// numbers.
constexpr auto Oct = &::vendral::testing::Octets;

// A new object has no character, a count of 0 and scheme V. The UTF-8 structural characters equal
// their MARC counterparts except the non-sort pair, whose octets are what UcsHex2Utf8 gives for
// "0098" and "009C".
TEST(CharacterObject, NewObjectHasNoCharacterAndFixedStructuralCharacters) {
    Utf8CharClass c;
    EXPECT_EQ(c.Utf8Char(), "");
    EXPECT_EQ(c.UcsChar(), "");
    EXPECT_EQ(c.UcsHex(), "");
    EXPECT_EQ(c.Utf8CharAsc(), 0);
    EXPECT_EQ(c.Utf8CharOctets(), 0);
    EXPECT_EQ(c.NormalizationScheme(), "V");

    EXPECT_EQ(c.MarcDelimiter(), Oct({0x1F}));
    EXPECT_EQ(c.MarcEndOfField(), Oct({0x1E}));
    EXPECT_EQ(c.MarcEndOfRecord(), Oct({0x1D}));
    EXPECT_EQ(c.MarcFill(), "|");
    EXPECT_EQ(c.MarcEscape(), Oct({0x1B}));
    EXPECT_EQ(c.MarcNonSortEnd(), Oct({0x89}));
    EXPECT_EQ(c.Utf8NonSortBegin(), Oct({0xC2, 0x98}));
    EXPECT_EQ(c.Utf8NonSortEnd(), Oct({0xC2, 0x9C}));
    EXPECT_EQ(c.Utf8Delimiter(), c.MarcDelimiter());
    EXPECT_EQ(c.Utf8EndOfField(), c.MarcEndOfField());
    EXPECT_EQ(c.Utf8EndOfRecord(), c.MarcEndOfRecord());
    EXPECT_EQ(c.Utf8Escape(), c.MarcEscape());
    EXPECT_EQ(c.Utf8Fill(), c.MarcFill());
}

TEST(CharacterObject, SetterKeepsFirstCharacterByItsLeadOctet) {
    struct Case {
        std::string value, expectChar;
        Utf8CharClass::CharacterKey key;
        int octets;
        std::string ucs;
    };
    // Each case lists the value set, the character kept, its key, the octet count and the UTF-16
    // form; in the last row a lone NUL is a one-octet character whose key is still 0.
    const std::vector<Case> cases = {
        {"Abc", "A", 0x41, 1, Oct({0x00, 0x41})},
        {Oct({0xC3, 0xA9, 0x41}), Oct({0xC3, 0xA9}), 0xC3A9, 2, Oct({0x00, 0xE9})},
        {Oct({0xE2, 0x84, 0x93}), Oct({0xE2, 0x84, 0x93}), 0xE28493, 3, Oct({0x21, 0x13})},
        {Oct({0xF0, 0x9F, 0x98, 0x80, 0x41}), Oct({0xF0, 0x9F, 0x98, 0x80}), 0xF09F9880, 4,
         Oct({0xD8, 0x3D, 0xDE, 0x00})},
        // Truncated: kept whole, but the count is what the lead octet announces.
        {Oct({0xE2, 0x84}), Oct({0xE2, 0x84}), 0xE284, 3, Oct({0x00, 0x84})},
        // A stray continuation octet is a character of one octet.
        {Oct({0x80}), Oct({0x80}), 0x80, 1, Oct({0x00, 0x80})},
        {Oct({0x80, 0x80}), Oct({0x80}), 0x80, 1, Oct({0x00, 0x80})},
        // F8 to FF announce four octets like F0.
        {Oct({0xFF, 0x41, 0x42, 0x43, 0x44}), Oct({0xFF, 0x41, 0x42, 0x43}), 0xFF414243, 4,
         Utf8CharClass::Utf82Ucs(Oct({0xFF, 0x41, 0x42, 0x43}))},
        {std::string(1, '\0') + "A", std::string(1, '\0'), 0, 1, Oct({0x00, 0x00})},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE("value of " + std::to_string(t.value.size()) + " octets, key " +
                     std::to_string(t.key));
        Utf8CharClass c;
        c.Utf8Char(t.value);
        EXPECT_EQ(c.Utf8Char(), t.expectChar);
        EXPECT_EQ(c.Utf8CharAsc(), t.key);
        // For the truncated row the count is 3 while only two octets are kept, so a caller that
        // advances by the count moves past the end of the text.
        EXPECT_EQ(c.Utf8CharOctets(), t.octets);
        EXPECT_EQ(c.UcsChar(), t.ucs);
    }
}

// Utf8CharOctets with an empty text returns CurrentOctetCount, and the setter stores that result,
// so clearing after a three-octet character still reports 3 while character, key and UTF-16 form
// are empty.
TEST(CharacterObject, EmptyValueClearsCharacterButKeepsTheCount) {
    Utf8CharClass c;
    c.Utf8Char(Oct({0xE2, 0x84, 0x93}));
    c.Utf8Char("");
    EXPECT_EQ(c.Utf8Char(), "");
    EXPECT_EQ(c.UcsChar(), "");
    EXPECT_EQ(c.Utf8CharAsc(), 0);
    EXPECT_EQ(c.Utf8CharOctets(), 3);
}

// Only the first octet decides the count: a stray continuation octet (80 to BF) counts as 1 and F8
// to FF count as 4. Each octet is tried alone and then followed by other octets, to show that
// those are ignored.
TEST(CharacterObject, OctetCountComesFromTheFirstOctetOnly) {
    const std::vector<std::pair<int, int>> cases = {
        {0x00, 1}, {0x41, 1}, {0x7F, 1}, {0x80, 1}, {0xBF, 1}, {0xC0, 2}, {0xC3, 2},
        {0xDF, 2}, {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF4, 4}, {0xF8, 4}, {0xFF, 4},
    };
    Utf8CharClass c;
    // A current character is set first, so the end of the test can show that measuring an argument
    // does not replace it.
    c.Utf8Char(Oct({0xC3, 0xA9}));
    for (const auto& [octet, count] : cases) {
        SCOPED_TRACE(octet);
        EXPECT_EQ(c.Utf8CharOctets(Oct({octet})), count);
        EXPECT_EQ(c.Utf8CharOctets(Oct({octet, 0x41, 0xE2})), count);
    }
    // Measuring leaves the current character alone.
    EXPECT_EQ(c.Utf8Char(), Oct({0xC3, 0xA9}));
    EXPECT_EQ(c.Utf8CharOctets(), 2);
}

TEST(CharacterObject, KeyReadsTheLastFourOctetsBigEndian) {
    // Utf8Asc keeps at most the last four octets, shifting each in from the right; "abcdefgh"
    // keeps "efgh", 0x65666768. 32,767 octets is the longest text still given a key (32765 'x'
    // plus "AB" gives 0x78784142), and 32,768 octets give 0.
    const std::vector<std::pair<std::string, Utf8CharClass::CharacterKey>> cases = {
        {"", 0},
        {"A", 0x41},
        {Oct({0xC3, 0x80}), 0xC380},
        {Oct({0xE2, 0x84, 0x93}), 0xE28493},
        {Oct({0xF4, 0x8F, 0xBF, 0xBF}), 0xF48FBFBF},
        {Oct({0x41, 0xF0, 0x9F, 0x98, 0x80}), 0xF09F9880},
        {"abcdefgh", 0x65666768},
        {std::string(32765, 'x') + "AB", 0x78784142},
        // Texts longer than 32,767 octets have no key.
        {std::string(32768, 'x'), 0},
    };
    for (const auto& [text, key] : cases) {
        SCOPED_TRACE(text.size());
        EXPECT_EQ(Utf8CharClass::Utf8Asc(text), key);
    }
}

// Utf8CharAsc splits the key into one to four octets and passes them to the Utf8Char setter, which
// keeps only the character the first octet announces. 0x4142 becomes 41 42 and keeps "A"; 0x10000
// becomes 01 00 00 and keeps 01; key 0 still yields one NUL octet. A negative key sets an empty
// value.
TEST(CharacterObject, SettingTheKeyMakesItsCharacterCurrent) {
    struct Case {
        Utf8CharClass::CharacterKey key;
        std::string expectChar;
        Utf8CharClass::CharacterKey readBack;
    };
    const std::vector<Case> cases = {
        {0xC3A9, Oct({0xC3, 0xA9}), 0xC3A9},
        {0xE28493, Oct({0xE2, 0x84, 0x93}), 0xE28493},
        {0x41, "A", 0x41},
        {0, std::string(1, '\0'), 0},
        {0xF09F9880, Oct({0xF0, 0x9F, 0x98, 0x80}), 0xF09F9880},
        // Octets that begin a shorter character keep only that character.
        {0x4142, "A", 0x41},
        {0x10000, Oct({0x01}), 0x01},
        {-5, "", 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.key);
        Utf8CharClass c;
        c.Utf8CharAsc(t.key);
        EXPECT_EQ(c.Utf8Char(), t.expectChar);
        EXPECT_EQ(c.Utf8CharAsc(), t.readBack);
        // Whatever was set, the stored key and UTF-16 form agree with those computed from the
        // character that was kept.
        EXPECT_EQ(c.Utf8CharAsc(), Utf8CharClass::Utf8Asc(c.Utf8Char()));
        EXPECT_EQ(c.UcsChar(), Utf8CharClass::Utf82Ucs(c.Utf8Char()));
    }
}

// The scheme is P only when the first character after TrimBlanks is p or P; anything else, empty
// included, gives V, and a leading tab is expected to stay and so yields V. Each case starts from
// P, so a V result shows that the setter replaced it.
TEST(CharacterObject, NormalizationSchemeTakesFirstLetterOfTrimmedValue) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" p ", "P"}, {"pv", "P"}, {"P", "P"}, {"v", "V"}, {"Vx", "V"},
        {"", "V"},    {"  ", "V"}, {"X", "V"}, {"\tP", "V"},
    };
    for (const auto& [value, scheme] : cases) {
        SCOPED_TRACE(value);
        Utf8CharClass c;
        c.NormalizationScheme("P");
        c.NormalizationScheme(value);
        EXPECT_EQ(c.NormalizationScheme(), scheme);
    }
}

// Positions count from 1. An empty text gives 0, and a position of 1 or less gives 1. A position
// past the end is clamped to the length, and the search then steps back over continuation octets.
// For A C3 A9 at position 3, A9 is a continuation octet, so the search moves to 2 (C3) and stops.
TEST(CharacterObject, FindFirstOctetStepsBackOverContinuationOctets) {
    struct Case {
        std::string text;
        std::int32_t ptr, expect;
    };
    const std::string aEacute = Oct({0x41, 0xC3, 0xA9});
    const std::vector<Case> cases = {
        {"", 5, 0},
        {"", 0, 0},
        {aEacute, 0, 1},
        {aEacute, 1, 1},
        {aEacute, 2, 2},
        {aEacute, 3, 2},
        {aEacute, 4, 2},
        {aEacute, 99, 2},
        {aEacute, -1, 1},  // never before the first octet
        {aEacute, -5, 1},
        {aEacute, INT32_MIN, 1},
        {aEacute, INT32_MAX, 2},
        {Oct({0x41, 0x80, 0x80}), 3, 1},
        {Oct({0x80, 0x80, 0x80}), 3, 1},
        {Oct({0xF0, 0x9F, 0x98, 0x80, 0x41}), 4, 1},
        {Oct({0xF0, 0x9F, 0x98, 0x80, 0x41}), 5, 5},
        {"abc", 2, 2},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::to_string(t.text.size()) + " octets, lPtr " + std::to_string(t.ptr));
        EXPECT_EQ(Utf8CharClass::Utf8CharFindFirstOctet(t.text, t.ptr), t.expect);
    }
}

// Advancing by the count after each set walks the text one character at a time. The truncated E2
// 84 at offset 10 is kept whole, and its announced count of 3 moves p to 13, past the 12 octets,
// which ends the loop.
TEST(CharacterObject, WalkingTextVisitsEveryCharacterOnce) {
    const std::string text = "a" + Oct({0xC3, 0xA9}) + Oct({0xE2, 0x84, 0x93}) +
                             Oct({0xF0, 0x9F, 0x98, 0x80}) + Oct({0xE2, 0x84});
    Utf8CharClass c;
    std::vector<std::string> seen;
    for (size_t p = 0; p < text.size(); p += static_cast<size_t>(c.Utf8CharOctets())) {
        c.Utf8Char(std::string_view(text).substr(p));
        seen.push_back(c.Utf8Char());
    }
    const std::vector<std::string> expect = {"a", Oct({0xC3, 0xA9}), Oct({0xE2, 0x84, 0x93}),
                                             Oct({0xF0, 0x9F, 0x98, 0x80}), Oct({0xE2, 0x84})};
    EXPECT_EQ(seen, expect);
}

}  // namespace
}  // namespace vendral
