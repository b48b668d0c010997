/*
 * Pins down the record class's string helpers and the free functions in text: 1-based positions,
 * clamping of out-of-range starts and lengths, and how UTF-8 mode changes counting. Each helper
 * runs on one record left in octet mode and one switched to "U", and each case lists both answers
 * side by side. SafeStuff and rat are also called statically.
 */
#include "record/StringHelpers.h"

#include <gtest/gtest.h>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

// "é" as UTF-8, and a few texts built from it.
const std::string kE = "\xC3\xA9";

// One record in each mode; the helpers read the mode at every call.
struct Modes {
    // A function-local static builds both records once, switching the UTF-8 one before any test
    // reads it.
    Utf8MarcRecordClass octet, utf8;
    Modes() { utf8.CharacterSetOut("U"); }
};
Modes& Both() {
    static Modes m;
    return m;
}
const Utf8MarcRecordClass& OctetRecord() { return Both().octet; }
const Utf8MarcRecordClass& Utf8Record() { return Both().utf8; }

struct MidCase {
    std::string text;
    int32_t start;
    int32_t length;
    bool startInCharacters;
    std::string octetMode;
    std::string utf8Mode;
};

// Positions are 1-based. A start below 1 acts as 1, a start past the end gives "", a length of -1
// runs to the end, and any other length of 0 or less gives "". In UTF-8 mode the length counts
// characters, so from octet 1 for 2 takes é and 'a', while octet mode stops after é.
TEST(SafeMid, BothModes) {
    const MidCase cases[] = {
        {"abc", 2, -1, false, "bc", "bc"},
        {"abc", 0, 2, false, "ab", "ab"},
        {"abc", -7, 2, false, "ab", "ab"},
        {"abc", 5, 1, false, "", ""},
        {"abc", 4, -1, false, "", ""},
        {"abc", 1, 0, false, "", ""},
        {"abc", 1, -2, false, "", ""},
        {"", 1, -1, false, "", ""},
        {"", 1, 5, false, "", ""},
        // octet 1 for 2 characters: "éa" in UTF-8 mode, two octets otherwise
        {kE + "ab", 1, 2, false, kE, kE + "a"},
        // start counted in characters only in UTF-8 mode
        {kE + "ab", 2, 1, true, "\xA9", "a"},
        {kE + "ab", 1, 1, true, "\xC3", kE},
        // a start inside a character is used as it stands
        {kE + "ab", 2, 1, false, "\xA9", "\xA9"},
        // longer than what is left gives everything from the start
        {kE + "ab", 1, 99, false, kE + "ab", kE + "ab"},
        {kE + "ab", 3, 99, true, "ab", "b"},
        // the character start walks past the end
        {kE + "ab", 9, 1, true, "", ""},
        // a sequence cut short by the end counts as one character
        {"a\xE2\x82", 2, 5, false, "\xE2\x82", "\xE2\x82"},
        {"a\xE2\x82", 2, 1, true, "\xE2", "\xE2\x82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" from " << c.start << " for "
                                        << c.length << (c.startInCharacters ? " chars" : ""));
        EXPECT_EQ(OctetRecord().SafeMid(c.text, c.start, c.length, c.startInCharacters),
                  c.octetMode);
        EXPECT_EQ(Utf8Record().SafeMid(c.text, c.start, c.length, c.startInCharacters),
                  c.utf8Mode);
    }
}

// SafeRight takes the last n octets, or n characters in UTF-8 mode, and gives the whole text when
// n exceeds it. An n of 0 or less gives "". For "a" plus é, last 1 is the lone \xA9 in octet mode
// but the whole é in UTF-8 mode.
TEST(SafeRightAndLength, BothModes) {
    struct Case {
        std::string text;
        int32_t n;
        std::string octetMode, utf8Mode;
    } const cases[] = {
        {"a" + kE, 1, "\xA9", kE},
        {"a" + kE, 2, kE, "a" + kE},
        {"a" + kE, 9, "a" + kE, "a" + kE},
        {"", 3, "", ""},
        {"abc", 0, "", ""},
        {"abc", -4, "", ""},
        // stray continuation octets are not counted as character starts
        {"\xA9\xA9", 1, "\xA9", "\xA9\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" last " << c.n);
        EXPECT_EQ(OctetRecord().SafeRight(c.text, c.n), c.octetMode);
        EXPECT_EQ(Utf8Record().SafeRight(c.text, c.n), c.utf8Mode);
    }

    struct LenCase {
        std::string text;
        int32_t octets, characters;
    } const lengths[] = {
        {"", 0, 0},
        {"a" + kE, 3, 2},
        {"\xF0\x9F\x98\x80x", 5, 2},
        {"\xA9\xA9", 2, 2},   // continuation octets alone: one character each
        {"ab\xF0", 3, 3},     // cut short by the end
    };
    // SafeLen follows the mode, while LengthInCharacters also gives octets in octet mode. In UTF-8
    // mode a four-octet sequence plus 'x' counts 2, and a lone continuation octet or a sequence
    // cut short counts as one character.
    for (const auto& c : lengths) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(OctetRecord().SafeLen(c.text), c.octets);
        EXPECT_EQ(OctetRecord().LengthInCharacters(c.text), c.octets);
        EXPECT_EQ(Utf8Record().SafeLen(c.text), c.characters);
        EXPECT_EQ(Utf8Record().LengthInCharacters(c.text), c.characters);
    }
}

// SafeStuff removes the given count of octets at a 1-based start and puts the replacement there. A
// start of 1 or less inserts at the front, and starts 7 and 9 on six octets append. Removal past
// the end stops at the end, and a negative count removes nothing.
TEST(SafeStuff, EveryCaseAlwaysInOctets) {
    struct Case {
        std::string text;
        int32_t start;
        int16_t remove;
        std::string replacement, expected;
    } const cases[] = {
        {"abcdef", 3, 2, "XY", "abXYef"},
        {"abcdef", 1, 2, "XY", "XYcdef"},
        {"abcdef", 3, 0, "XY", "abXYcdef"},
        {"abcdef", 0, 2, "XY", "XYabcdef"},
        {"abcdef", 9, 2, "XY", "abcdefXY"},
        {"abcdef", 1, 0, "XY", "XYabcdef"},
        {"abcdef", -5, -1, "XY", "XYabcdef"},
        {"abcdef", 7, 0, "XY", "abcdefXY"},
        {"abcdef", 6, 0, "XY", "abcdeXYf"},
        {"abcdef", 5, 9, "XY", "abcdXY"},       // removal past the end
        {"abcdef", 1, 32767, "", ""},
        {"", 1, 3, "XY", "XY"},
        {"", 5, 0, "XY", "XY"},
        {"", 0, 0, "", ""},
        {"a" + kE + "b", 2, 1, "-", "a-\xA9" "b"},  // octets, not characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" at " << c.start << " remove "
                                        << c.remove);
        EXPECT_EQ(Utf8MarcRecordClass::SafeStuff(c.text, c.start, c.remove, c.replacement),
                  c.expected);
        EXPECT_EQ(Utf8Record().SafeStuff(c.text, c.start, c.remove, c.replacement), c.expected);
    }
}

// rat gives the 1-based start of the last match, or 0 when there is none or the sought text is
// empty. Matches may overlap, so "aa" in "aaaa" is at 3, and the search is case-sensitive and
// octet-wise.
TEST(Rat, LastOccurrenceExactly) {
    struct Case {
        std::string text, sought;
        int32_t expected;
    } const cases[] = {
        {"a,b,c", ",", 4},
        {"a,b,c", "", 0},
        {"", ",", 0},
        {"", "", 0},
        {"ab", "abc", 0},
        {"abcabc", "abc", 4},
        {"abcabc", "ABC", 0},
        {"aaaa", "aa", 3},
        {"x.y", "x.y", 1},
        {kE + kE, "\xA9", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" / \"" << c.sought << '"');
        EXPECT_EQ(Utf8MarcRecordClass::rat(c.text, c.sought), c.expected);
    }
}

// IsTrue trims and ignores case, but only a whole word of assent passes, so "yes no" and "truth"
// are false.
TEST(IsTrue, NormalisedWordsOfAssent) {
    struct Case {
        std::string input;
        bool expected;
    } const cases[] = {
        {"yes", true},   {" True ", true}, {"1", true},    {"T", true},   {"t", true},
        {"Y", true},     {"y", true},      {"TRUE", true}, {"  y  ", true}, {"t.", true},
        {"no", false},   {"", false},      {"F", false},   {"N", false},  {"0", false},
        {"yes no", false}, {"truth", false}, {"   ", false},
        {"-1", true},  // the hyphen normalises to a blank and is trimmed away
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.input << '"');
        EXPECT_EQ(OctetRecord().IsTrue(c.input), c.expected);
    }
}

// Trimming removes spaces only, so a tab stays. InStr is 1-based with an optional start: a
// negative start acts as 1, and a start past the end gives 0. AsciiUpper changes only ASCII
// letters.
TEST(FreeTextRules, TrimAndSearchAreSafe) {
    EXPECT_EQ(text::TrimBlanks("  a b \t "), "a b \t");
    EXPECT_EQ(text::TrimBlanks("    "), "");
    EXPECT_EQ(text::TrimLeadingBlanks(" x "), "x ");
    EXPECT_EQ(text::TrimTrailingBlanks(" x "), " x");
    EXPECT_EQ(text::InStr("abcabc", "c"), 3);
    EXPECT_EQ(text::InStr("abcabc", "c", 4), 6);
    EXPECT_EQ(text::InStr("abcabc", "c", 7), 0);
    EXPECT_EQ(text::InStr("abcabc", "c", -3), 3);
    EXPECT_EQ(text::InStr("abc", ""), 0);  // an empty search never matches
    EXPECT_EQ(text::Left("abc", 5), "abc");
    EXPECT_EQ(text::Left("abc", -1), "");
    EXPECT_EQ(text::Mid("abc", 3, 9), "c");
    EXPECT_EQ(text::AsciiUpper("a\xB1z"), "A\xB1Z");
}

// Each run of back-to-back copies of the unit shrinks to one copy, counted in whole units, so
// "aaaa" with "aa" becomes "aa". An empty unit leaves the text unchanged.
TEST(FreeTextRules, CollapseRepeats) {
    struct Case {
        std::string text, unit, expected;
    } const cases[] = {
        {"a   b", " ", "a b"},
        {"a--b", "-", "a-b"},
        {"ababab", "ab", "ab"},
        {"xababyabab", "ab", "xabyab"},
        {"aaaa", "aa", "aa"},
        {"abc", "", "abc"},
        {"", " ", ""},
        {"  ", " ", " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" / \"" << c.unit << '"');
        EXPECT_EQ(text::CollapseRepeats(c.text, c.unit), c.expected);
    }
}

}  // namespace
}  // namespace vendral
