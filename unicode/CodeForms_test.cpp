/*
 * Tests the conversions between UTF-8, big-endian UTF-16 and hexadecimal text. Fixed cases cover
 * every input length the code handles, and a round trip over every Unicode scalar value is checked
 * against an independent encoder. The UcsChar and UcsHex properties of one object are followed as
 * its current character changes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/Octets.h"
#include "unicode/Utf8CharClass.h"

namespace vendral {
namespace {

// Oct spells an octet string by its numeric values.
constexpr auto Oct = &::vendral::testing::Octets;

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Each pair is a UTF-16 input and its expected UTF-8. Values on both sides of 80, 800 and FFFF
// mark where the output length changes. Inputs of one, three or five octets check the pass-through
// of at most two octets.
TEST(CodeForms, Ucs2Utf8FollowsTheBitFormulasForEveryLength) {
    const Pairs cases = {
        {Oct({0x00, 0x41}), Oct({0x41})},
        {Oct({0x00, 0x80}), Oct({0xC2, 0x80})},
        {Oct({0x00, 0xE9}), Oct({0xC3, 0xA9})},
        {Oct({0x07, 0xFF}), Oct({0xDF, 0xBF})},
        {Oct({0x08, 0x00}), Oct({0xE0, 0xA0, 0x80})},
        {Oct({0x21, 0x13}), Oct({0xE2, 0x84, 0x93})},
        {Oct({0xFF, 0xFF}), Oct({0xEF, 0xBF, 0xBF})},
        {Oct({0xD8, 0x00}), Oct({0xED, 0xA0, 0x80})},
        {Oct({0xD8, 0x00, 0xDC, 0x00}), Oct({0xF0, 0x90, 0x80, 0x80})},
        {Oct({0xD8, 0x3D, 0xDE, 0x00}), Oct({0xF0, 0x9F, 0x98, 0x80})},
        {Oct({0xDB, 0xFF, 0xDF, 0xFF}), Oct({0xF4, 0x8F, 0xBF, 0xBF})},
        // Surrogate markers are not checked: only their two payload bits count.
        {Oct({0x00, 0x3D, 0x02, 0x00}), Oct({0xF0, 0x9F, 0x98, 0x80})},
        {"", ""},
        {Oct({0x41}), Oct({0x41})},
        {Oct({0x00, 0x41, 0x42}), Oct({0x00, 0x41})},
        {Oct({0x00, 0x41, 0x42, 0x43, 0x44}), Oct({0x00, 0x41})},
    };
    for (const auto& [ucs, utf8] : cases) {
        SCOPED_TRACE(Utf8CharClass::Char2Hex(ucs) + " of " + std::to_string(ucs.size()));
        EXPECT_EQ(Utf8CharClass::Ucs2Utf8(ucs), utf8);
    }
}

// Malformed inputs are part of the table. F0 80 80 80 has plane 0, so W wraps to 15 and the high
// surrogate is DB C0. A five-octet text returns only its first octet.
TEST(CodeForms, Utf82UcsFollowsTheBitFormulasForEveryLength) {
    const Pairs cases = {
        {"", ""},
        {Oct({0x41}), Oct({0x00, 0x41})},
        {Oct({0x80}), Oct({0x00, 0x80})},
        {Oct({0xC3, 0xA9}), Oct({0x00, 0xE9})},
        {Oct({0xE2, 0x84, 0x93}), Oct({0x21, 0x13})},
        {Oct({0xF0, 0x90, 0x80, 0x80}), Oct({0xD8, 0x00, 0xDC, 0x00})},
        {Oct({0xF3, 0xA0, 0x80, 0x81}), Oct({0xDB, 0x40, 0xDC, 0x01})},
        {Oct({0xF0, 0x9F, 0x98, 0x80}), Oct({0xD8, 0x3D, 0xDE, 0x00})},
        {Oct({0xF4, 0x8F, 0xBF, 0xBF}), Oct({0xDB, 0xFF, 0xDF, 0xFF})},
        // Plane 0 in four octets (overlong) wraps W to 15.
        {Oct({0xF0, 0x80, 0x80, 0x80}), Oct({0xDB, 0xC0, 0xDC, 0x00})},
        {Oct({0x41, 0x42, 0x43, 0x44, 0x45}), Oct({0x41})},
    };
    for (const auto& [utf8, ucs] : cases) {
        SCOPED_TRACE(Utf8CharClass::Char2Hex(utf8) + " of " + std::to_string(utf8.size()));
        EXPECT_EQ(Utf8CharClass::Utf82Ucs(utf8), ucs);
    }
}

// The independent encoder the round trip is checked against.
std::string EncodeUtf16BigEndian(char32_t cp) {
    auto unit = [](std::string& s, unsigned u) {
        s += static_cast<char>(u >> 8);
        s += static_cast<char>(u & 0xFF);
    };
    std::string s;
    if (cp < 0x10000) {
        unit(s, cp);
    } else {
        unit(s, 0xD800 | (cp - 0x10000) >> 10);
        unit(s, 0xDC00 | ((cp - 0x10000) & 0x3FF));
    }
    return s;
}

// Every code point outside D800 to DFFF must convert from its UTF-8 form to the independent UTF-16
// form and back to the same UTF-8. The loop stops after five failures so that one broken formula
// reports only a few code points.
TEST(CodeForms, RoundTripOverEveryScalarValue) {
    int failures = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF && failures < 5; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const std::string utf8 = ::vendral::testing::Utf8Of(cp), utf16 = EncodeUtf16BigEndian(cp);
        const std::string ucs = Utf8CharClass::Utf82Ucs(utf8);
        const std::string back = Utf8CharClass::Ucs2Utf8(ucs);
        if (ucs != utf16 || back != utf8) {
            ++failures;
            ADD_FAILURE() << "code point " << std::hex << static_cast<unsigned>(cp);
        }
    }
    EXPECT_EQ(failures, 0);
}

// The cases follow the length rules. "A" is padded to 000A and gives octet 0A. Eight digits are
// read as a pair. Five, seven or nine digits keep the first four, so "D83DDE001" keeps D83D, a
// lone high surrogate, as ED A0 BD.
TEST(CodeForms, UcsHex2Utf8PadsShortAndCutsLongDigitTexts) {
    const Pairs cases = {
        {"", ""},
        {"A", Oct({0x0A})},
        {"41", Oct({0x41})},
        {"e9", Oct({0xC3, 0xA9})},
        {"3A9", Oct({0xCE, 0xA9})},
        {"0098", Oct({0xC2, 0x98})},
        {"0308", Oct({0xCC, 0x88})},
        {"25C6", Oct({0xE2, 0x97, 0x86})},
        {"25c6", Oct({0xE2, 0x97, 0x86})},
        {"FE20", Oct({0xEF, 0xB8, 0xA0})},
        {"2113", Oct({0xE2, 0x84, 0x93})},
        {"21134", Oct({0xE2, 0x84, 0x93})},
        {"2113456", Oct({0xE2, 0x84, 0x93})},
        {"D83DDE00", Oct({0xF0, 0x9F, 0x98, 0x80})},
        {"d83dde00", Oct({0xF0, 0x9F, 0x98, 0x80})},
        {"D83DDE001", Oct({0xED, 0xA0, 0xBD})},
        // A pair that is no hexadecimal number reads its leading digits, or 0.
        {"0G41", Oct({0x41})},
        {"G041", Oct({0x41})},
    };
    for (const auto& [digits, utf8] : cases) {
        SCOPED_TRACE(digits);
        EXPECT_EQ(Utf8CharClass::UcsHex2Utf8(digits), utf8);
    }
}

// Only the first octet is rendered, with upper-case digits.
TEST(CodeForms, Char2HexGivesTheFirstOctetAsTwoDigits) {
    const Pairs cases = {
        {"", ""}, {"A", "41"}, {Oct({0x0A}), "0A"}, {"AB", "41"}, {Oct({0xFF}), "FF"},
        {std::string(1, '\0'), "00"}, {Oct({0x1B}), "1B"}, {Oct({0xE4, 0x41}), "E4"},
    };
    for (const auto& [octets, hex] : cases) {
        SCOPED_TRACE(hex);
        EXPECT_EQ(Utf8CharClass::Char2Hex(octets), hex);
    }
}

// Hex2Char reads its last two characters, and letters above E, lower-case letters and other
// characters all read as 15: "G1" gives F1 and "f" gives 0F.
TEST(CodeForms, Hex2CharReadsOnlyTheLastTwoCharacters) {
    const Pairs cases = {
        {"", ""},
        {"A", Oct({0x0A})},
        {"41", "A"},
        {"0041", "A"},
        {"4a", Oct({0x4F})},
        {"G1", Oct({0xF1})},
        {"FF", Oct({0xFF})},
        {"EE", Oct({0xEE})},
        {"00", std::string(1, '\0')},
        {"f", Oct({0x0F})},
    };
    for (const auto& [text, octet] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Utf8CharClass::Hex2Char(text), octet);
    }
    // Every octet survives the trip through its two digits.
    for (int b = 0; b < 256; ++b) {
        const std::string o = Oct({b});
        EXPECT_EQ(Utf8CharClass::Hex2Char(Utf8CharClass::Char2Hex(o)), o) << b;
    }
}

// Setting the UTF-8 character refreshes the stored UTF-16 form that UcsHex renders. Setting UcsHex
// goes through UcsHex2Utf8 and the Utf8Char setter, so character, key and UTF-16 form all follow.
TEST(CodeForms, UcsPropertiesFollowTheCurrentCharacter) {
    Utf8CharClass c;
    c.Utf8Char(Oct({0xC3, 0xA9}));
    EXPECT_EQ(c.UcsChar(), Oct({0x00, 0xE9}));
    EXPECT_EQ(c.UcsHex(), "00E9");
    c.Utf8Char(Oct({0xF0, 0x9F, 0x98, 0x80}));
    EXPECT_EQ(c.UcsHex(), "D83DDE00");

    c.UcsHex("00E9");
    EXPECT_EQ(c.Utf8Char(), Oct({0xC3, 0xA9}));
    c.UcsHex("2113");
    EXPECT_EQ(c.Utf8Char(), Oct({0xE2, 0x84, 0x93}));
    EXPECT_EQ(c.UcsChar(), Oct({0x21, 0x13}));
    EXPECT_EQ(c.Utf8CharAsc(), 0xE28493);
}

// Two or four octets are stored as given, and longer values are cut to their first unit. Three
// octets keep the previous value, which then sets the character again.
TEST(CodeForms, UcsCharSetterByLengthOfTheValue) {
    Utf8CharClass c;
    c.UcsChar(Oct({0x00, 0x41}));
    EXPECT_EQ(c.Utf8Char(), "A");
    EXPECT_EQ(c.UcsChar(), Oct({0x00, 0x41}));
    EXPECT_EQ(c.Utf8CharOctets(), 1);

    // Three octets: the previous UTF-16 value stays and sets the character again.
    c.Utf8Char("Z");
    c.UcsChar(Oct({0x00, 0xE9, 0x42}));
    EXPECT_EQ(c.UcsChar(), Oct({0x00, 0x5A}));
    EXPECT_EQ(c.Utf8Char(), "Z");

    c.UcsChar(Oct({0x21, 0x13, 0x00, 0x41, 0x00, 0x42}));
    EXPECT_EQ(c.UcsChar(), Oct({0x21, 0x13}));
    EXPECT_EQ(c.Utf8Char(), Oct({0xE2, 0x84, 0x93}));

    // A malformed pair is kept as given, though its UTF-8 form reads back otherwise.
    c.UcsChar(Oct({0x00, 0x3D, 0x02, 0x00}));
    EXPECT_EQ(c.UcsChar(), Oct({0x00, 0x3D, 0x02, 0x00}));
    EXPECT_EQ(c.Utf8Char(), Oct({0xF0, 0x9F, 0x98, 0x80}));

    // Empty clears the UTF-16 form, and Ucs2Utf8 of empty is empty, so the character and its key
    // clear too.
    c.UcsChar("");
    EXPECT_EQ(c.UcsChar(), "");
    EXPECT_EQ(c.Utf8Char(), "");
    EXPECT_EQ(c.Utf8CharAsc(), 0);
}

}  // namespace
}  // namespace vendral
