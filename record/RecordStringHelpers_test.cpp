/*
 * Checks each string helper against a pair of records, one in octet mode and one in UTF-8 mode,
 * using tables of inputs with the result expected in each mode. kE is the two-octet UTF-8 é, and
 * Oct builds a string from octet values. The shared pair is made once and reused by every test
 * through Both(). The cases cover empty input, out-of-range starts and lengths, sequences cut
 * short by the end, and stray continuation octets.
 */
#include <gtest/gtest.h>

#include "record/TextTestSupport.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

using testing::kE;
using testing::Modes;
using testing::Oct;

// A function-local static makes the pair on first use and gives every test the same two objects.
Modes& Both() {
    static Modes m;
    return m;
}
const Utf8MarcRecordClass& OctetRecord() { return Both().octet; }
const Utf8MarcRecordClass& Utf8Record() { return Both().utf8; }

// One call's arguments, passed unchanged to both records, and the result each mode must return.
struct MidCase {
    std::string text;
    int32_t start;
    int32_t length;
    bool startInCharacters;
    std::string octetMode;
    std::string utf8Mode;
};

TEST(SafeMid, BothModes) {
    // The character flag has no effect in octet mode, so kE+"ab" from 2 gives é's second octet,
    // while UTF-8 mode counts 2 as the second character, "a". A start below 1 reads from the first
    // position, so "abc" from -7 for 2 gives "ab".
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
        // The trace labels any failure with the case's text, start, length and flag.
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" from " << c.start << " for "
                                        << c.length << (c.startInCharacters ? " chars" : ""));
        EXPECT_EQ(OctetRecord().SafeMid(c.text, c.start, c.length, c.startInCharacters),
                  c.octetMode);
        EXPECT_EQ(Utf8Record().SafeMid(c.text, c.start, c.length, c.startInCharacters),
                  c.utf8Mode);
    }
}

// The count runs in octets or characters by mode. Zero, negative counts and empty text give
// nothing, and a count past the start gives the whole text.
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
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" last " << c.n);
        EXPECT_EQ(OctetRecord().SafeRight(c.text, c.n), c.octetMode);
        EXPECT_EQ(Utf8Record().SafeRight(c.text, c.n), c.utf8Mode);
    }

    // SafeLen and LengthInCharacters must agree in each mode. UTF-8 mode counts a lone
    // continuation octet, or a sequence cut short by the end, as one character each, so "ab" with
    // a lone lead octet is 3.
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
    for (const auto& c : lengths) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(OctetRecord().SafeLen(c.text), c.octets);
        EXPECT_EQ(OctetRecord().LengthInCharacters(c.text), c.octets);
        EXPECT_EQ(Utf8Record().SafeLen(c.text), c.characters);
        EXPECT_EQ(Utf8Record().LengthInCharacters(c.text), c.characters);
    }
}

// SafeStuff is called as a static and through the UTF-8 record, and both must give the same octet
// result. A start of 6 inserts before the sixth octet, a start past the end appends, and a
// negative removal removes nothing. In the é case, removing one octet at 2 splits the character.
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
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" at " << c.start << " remove "
                                        << c.remove);
        EXPECT_EQ(Utf8MarcRecordClass::SafeStuff(c.text, c.start, c.remove, c.replacement),
                  c.expected);
        EXPECT_EQ(Utf8Record().SafeStuff(c.text, c.start, c.remove, c.replacement), c.expected);
    }
}

// The search is over octets, so the é pair ends its last A9 octet at 4. An empty sought string
// gives 0.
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
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" / \"" << c.sought << '"');
        EXPECT_EQ(Utf8MarcRecordClass::rat(c.text, c.sought), c.expected);
    }
}

// Each listed input must give the same answer in both modes; the superscript one below is the
// exception.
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
        SCOPED_TRACE(::testing::Message() << '"' << c.input << '"');
        EXPECT_EQ(OctetRecord().IsTrue(c.input), c.expected);
        EXPECT_EQ(Utf8Record().IsTrue(c.input), c.expected);
    }
    // Only the single-octet sets read a V-layout superscript one as "1".
    EXPECT_TRUE(OctetRecord().IsTrue("\xC1"));
    EXPECT_FALSE(Utf8Record().IsTrue("\xC1"));
}

}  // namespace
}  // namespace vendral

namespace vendral {
namespace {


// Octet mode changes ASCII letters and the special letter pairs but leaves UTF-8 octets alone.
// UTF-8 mode turns é into É and back but leaves these MARC-8 octets unchanged.
TEST(SafeCase, BothModes) {
    struct Case {
        std::string in, octetUpper, octetLower, utf8Upper, utf8Lower;
    } const cases[] = {
        {"abcXYZ 09", "ABCXYZ 09", "abcxyz 09", "ABCXYZ 09", "abcxyz 09"},
        // MARC-8 special letters: 177 <-> 161 ... 189 <-> 173; 184 has no pair
        {Oct({177, 184, 161}), Oct({161, 184, 161}), Oct({177, 184, 177}), Oct({177, 184, 161}),
         Oct({177, 184, 161})},
        {Oct({188, 189}), Oct({172, 173}), Oct({188, 189}), Oct({188, 189}), Oct({188, 189})},
        // é: the octets stay in octet mode, the character changes in UTF-8 mode
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9T\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89",
         "\xC3\xA9t\xC3\xA9"},
        {"\xC3\x89", "\xC3\x89", "\xC3\x89", "\xC3\x89", "\xC3\xA9"},
        {"", "", "", "", ""},
        // a sequence cut short by the end is one character that stays as it is
        {"a\xC3", "A\xC3", "a\xC3", "A\xC3", "a\xC3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(OctetRecord().SafeUCase(c.in), c.octetUpper);
        EXPECT_EQ(OctetRecord().SafeLCase(c.in), c.octetLower);
        EXPECT_EQ(Utf8Record().SafeUCase(c.in), c.utf8Upper);
        EXPECT_EQ(Utf8Record().SafeLCase(c.in), c.utf8Lower);
    }
}

// Octet mode returns the last octet whatever it is. UTF-8 mode skips trailing nonspacing marks
// such as U+0301 and returns empty when nothing else is left.
TEST(LastNondiacriticCharacter, BothModes) {
    const std::string acute = "\xCC\x81";  // U+0301, a nonspacing mark
    struct Case {
        std::string in, octetMode, utf8Mode;
    } const cases[] = {
        {"e" + acute, "\x81", "e"},
        {acute, "\x81", ""},
        {acute + acute, "\x81", ""},
        {"ab" + acute + acute, "\x81", "b"},
        {"a\xC3\xA9", "\xA9", "\xC3\xA9"},
        {"", "", ""},
        {Oct({0xE2, 'e'}), "e", "e"},  // a MARC-8 mark precedes its letter
        {"\xA9\xA9", "\xA9", "\xA9"},         // stray continuation octets
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(OctetRecord().LastNondiacriticCharacter(c.in), c.octetMode);
        EXPECT_EQ(Utf8Record().LastNondiacriticCharacter(c.in), c.utf8Mode);
    }
}

// Each case runs with an incoming 42, which must be overwritten only when the character is
// numeric, and again with -99, which must stay. Octet-mode values are 1-based places, one above
// the digit.
TEST(CharIsNumeric, BothModes) {
    struct Case {
        std::string in;
        bool octetNumeric;
        int16_t octetValue;  // -99: the value is left alone
        bool utf8Numeric;
        int16_t utf8Value;
    } const cases[] = {
        {"7", true, 8, true, 7},
        {"0", true, 1, true, 0},
        {"72", true, 8, true, 7},             // only the first character counts
        {Oct({209}), true, 2, false, -99},   // subscript 1 in the V layout
        {Oct({192}), true, 1, false, -99},   // superscript 0
        {Oct({218}), false, -99, false, -99},  // subscript plus
        {Oct({205}), false, -99, false, -99},  // superscript closing parenthesis
        {Oct({27, 'p', '5'}), true, 6, false, -99},
        {Oct({27, 'p', '4', '5'}), true, 5, false, -99},  // the rest as one run
        {Oct({27, 'p', '5', '4'}), false, -99, false, -99},
        {Oct({27, 'p', 27}), false, -99, false, -99},
        {Oct({27, 'p'}), false, -99, false, -99},
        // Arabic-Indic three; its first octet alone is the V subscript nine
        {"\xD9\xA3", true, 10, true, 3},
        {"a", false, -99, false, -99},
        {"", false, -99, false, -99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        int16_t value = 42;
        EXPECT_EQ(OctetRecord().CharIsNumeric(c.in, value), c.octetNumeric);
        EXPECT_EQ(value, c.octetValue == -99 ? 42 : c.octetValue);
        value = 42;
        EXPECT_EQ(Utf8Record().CharIsNumeric(c.in, value), c.utf8Numeric);
        EXPECT_EQ(value, c.utf8Value == -99 ? 42 : c.utf8Value);
        // -99 on entry means no value is wanted
        value = -99;
        EXPECT_EQ(OctetRecord().CharIsNumeric(c.in, value), c.octetNumeric);
        EXPECT_EQ(value, -99);
        // The one-argument overload must give the same answer as the two-argument one.
        EXPECT_EQ(Utf8Record().CharIsNumeric(c.in), c.utf8Numeric);
    }
}

// Octet mode knows only ASCII and the special letters. UTF-8 mode goes by category, so titlecase
// U+1F88 is upper, Hebrew alef is a letter of neither case, and characters with no category or ZZ
// are no letters.
TEST(CharClasses, LettersBothModes) {
    struct Case {
        std::string in;
        bool alpha, upper, lower;           // octet mode
        bool uAlpha, uUpper, uLower;        // UTF-8 mode
    } const cases[] = {
        {"a", true, false, true, true, false, true},
        {"Q", true, true, false, true, true, false},
        {"1", false, false, false, false, false, false},
        {Oct({161}), true, true, false, false, false, false},
        {Oct({189}), true, false, true, false, false, false},
        {Oct({184}), false, false, false, false, false, false},
        {"\xC3\x89", false, false, false, true, true, false},
        {"\xE1\xBE\x88", false, false, false, true, true, false},  // U+1F88, titlecase
        {"\xD7\x90", false, false, false, true, false, false},  // Hebrew alef, Lo
        {"\xEF\xBF\xBF", false, false, false, false, false, false},  // no category
        {"\xC2\xB9", false, false, false, false, false, false},  // superscript one: ZZ
        {"", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(OctetRecord().CharIsAlpha(c.in), c.alpha);
        EXPECT_EQ(OctetRecord().CharIsUpper(c.in), c.upper);
        EXPECT_EQ(OctetRecord().CharIsLower(c.in), c.lower);
        EXPECT_EQ(Utf8Record().CharIsAlpha(c.in), c.uAlpha);
        EXPECT_EQ(Utf8Record().CharIsUpper(c.in), c.uUpper);
        EXPECT_EQ(Utf8Record().CharIsLower(c.in), c.uLower);
    }
}

// The V superscript and subscript octets pass only in octet mode, and the Arabic-Indic three only
// in UTF-8 mode. An allowed multi-octet character must match whole.
TEST(StringIsNumeric, BothModes) {
    struct Case {
        std::string in, allowed;
        bool octetMode, utf8Mode;
    } const cases[] = {
        {"", "", true, true},
        {"123", "", true, true},
        {"12-3", "-", true, true},
        {"12-3", "", false, false},
        {"12a", "", false, false},
        {Oct({'1', 209, 192}), "", true, false},  // V superscript and subscript digits
        {"1\xD9\xA3", "", false, true},           // Arabic-Indic three
        {"1\xC3\xA9", "\xC3\xA9", true, true},    // é allowed as a whole character
        {"1\xC3\xA8", "\xC3\xA9", false, false},  // è shares only its first octet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in + " / " + c.allowed);
        EXPECT_EQ(OctetRecord().StringIsNumeric(c.in, c.allowed), c.octetMode);
        EXPECT_EQ(Utf8Record().StringIsNumeric(c.in, c.allowed), c.utf8Mode);
    }
}

TEST(CharCategory, OctetTableAndUtf8) {
    struct Case {
        int code;
        const char* category;
    } const octets[] = {
        {27, "Cc"},  {29, "Cc"},  {31, "Cc"},  {28, "Po"},  {0, "Po"},   {26, "Po"},
        {32, "Zs"},  {34, "Pi"},  {39, "Pi"},  {40, "Ps"},  {60, "Ps"},  {91, "Ps"},
        {123, "Ps"}, {41, "Pe"},  {62, "Pe"},  {93, "Pe"},  {125, "Pe"}, {45, "Pd"},
        {48, "Nd"},  {57, "Nd"},  {58, "Nd"},  {59, "Nd"},  {199, "Nd"}, {201, "Nd"},
        {208, "Nd"}, {227, "Nd"}, {65, "Lu"},  {90, "Lu"},  {161, "Lu"}, {166, "Lu"},
        {172, "Lu"}, {173, "Lu"}, {97, "Ll"},  {122, "Ll"}, {145, "Ll"}, {160, "Ll"},
        {175, "Ll"}, {177, "Ll"}, {182, "Ll"}, {186, "Ll"}, {188, "Ll"}, {191, "Ll"},
        {228, "Mn"}, {255, "Mn"}, {33, "Po"},  {167, "Po"}, {187, "Po"}, {202, "Po"},
        {207, "Po"}, {64, "Po"},  {44, "Po"},
    };
    // One record with the default input set V serves the whole octet table; values outside every
    // range, such as 0, 26, 33 and 64, fall to "Po".
    Utf8MarcRecordClass r;
    for (const auto& c : octets) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(r.CharCategory(std::string(1, static_cast<char>(c.code))), c.category);
    }
    // 192-198 are digits of the V layout only while the input set is V.
    EXPECT_EQ(r.CharCategory(Oct({195})), "Nd");
    EXPECT_EQ(r.CharCategory(Oct({198, 'x'})), "Nd");
    // After the input set becomes M, the 192-198 range reads as punctuation.
    r.CharacterSetIn("M");
    EXPECT_EQ(r.CharCategory(Oct({195})), "Po");
    EXPECT_EQ(r.CharCategory(Oct({192})), "Po");
    EXPECT_EQ(r.CharCategory(""), "Cc");

    // In UTF-8 mode only the first character counts, so é followed by x is Ll. The category text
    // comes from CharHelper as it stands, including ZZ and an empty one.
    struct U {
        std::string ch, category;
    } const utf8[] = {
        {"", "Cc"},
        {"A", "Lu"},
        {"\xC3\xA9x", "Ll"},
        {"\xCC\x81", "Mn"},
        {"\xC2\xB9", "ZZ"},
        {"\xEF\xBF\xBF", ""},
    };
    for (const auto& c : utf8) {
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(Utf8Record().CharCategory(c.ch), c.category);
    }
}

}  // namespace
}  // namespace vendral
