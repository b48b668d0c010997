/*
 * Checks Utf8CharVal against each digit of a list of scripts, against characters that are not
 * digits of those runs, and against the argument rules. An empty argument, or one equal to the
 * current character, keeps that character and its cached category; any other argument becomes
 * current first.
 */
#include "unicode/Utf8CharClass.h"

#include <gtest/gtest.h>

#include <string>

namespace vendral {
namespace {

std::string U(const char* ucsHex) { return Utf8CharClass::UcsHex2Utf8(ucsHex); }

// Formats the code point as four upper-case hex digits for U, so 0x0966 gives "0966"; every code
// point these tests pass is below 0x10000.
std::string Ucs(unsigned code) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "%04X", code);
    return U(hex);
}

// Each script's digits, from its first digit up to nine.
TEST(Utf8CharVal, EveryDigitOfEveryScript) {
    // firstValue is the value at code point first, so value v sits at first + (v - firstValue):
    // Ethiopic nine is 0x1369 + 8 = 0x1371.
    struct Run {
        const char* script;
        unsigned first;
        int firstValue;
    } runs[] = {
        {"European", 0x0030, 0},   {"Arabic-Indic", 0x0660, 0}, {"Extended Arabic-Indic", 0x06F0, 0},
        {"Devanagari", 0x0966, 0}, {"Bengali", 0x09E6, 0},      {"Gurmukhi", 0x0A66, 0},
        {"Gujarati", 0x0AE6, 0},   {"Oriya", 0x0B66, 0},        {"Tamil", 0x0BE6, 0},
        {"Telugu", 0x0C66, 0},     {"Kannada", 0x0CE6, 0},      {"Malayalam", 0x0D66, 0},
        {"Thai", 0x0E50, 0},       {"Lao", 0x0ED0, 0},          {"Tibetan", 0x0F20, 0},
        {"Myanmar", 0x1040, 0},    {"Ethiopic", 0x1369, 1},     {"Khmer", 0x17E0, 0},
        {"Mongolian", 0x1810, 0},
    };
    Utf8CharClass c;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.script);
        for (int value = run.firstValue; value <= 9; ++value) {
            const std::string digit = Ucs(run.first + static_cast<unsigned>(value - run.firstValue));
            EXPECT_EQ(c.Utf8CharVal(digit), value);
            EXPECT_EQ(c.Utf8Char(), digit);  // the digit stays current
        }
        // Just past nine is no digit of the script.
        EXPECT_EQ(c.Utf8CharVal(Ucs(run.first + static_cast<unsigned>(10 - run.firstValue))), 0);
    }
}

TEST(Utf8CharVal, OtherCharactersAreZero) {
    const std::string cases[] = {
        "A", " ", "-", U("1368"), U("00B2"), U("FF15"), U("2165"), U("3007"), U("0F2A"),
        U("2070"), U("0BF0"), "\x80", "\xF0\x9D\x9F\x8E",  // U+1D7CE MATHEMATICAL BOLD DIGIT ZERO
    };
    Utf8CharClass c;
    for (const std::string& s : cases) EXPECT_EQ(c.Utf8CharVal(s), 0) << Utf8CharClass::Char2Hex(s);
}

TEST(Utf8CharVal, ArgumentAndCurrentCharacter) {
    Utf8CharClass c;
    EXPECT_EQ(c.Utf8CharVal(), 0);  // nothing current: key 0, a control
    // Only the first character of "75" becomes current.
    EXPECT_EQ(c.Utf8CharVal("75"), 7);
    EXPECT_EQ(c.Utf8Char(), "7");
    c.Utf8Char("8");
    EXPECT_EQ(c.Utf8CharVal(), 8);
    EXPECT_EQ(c.Utf8CharVal(""), 8);
    EXPECT_EQ(c.Utf8CharVal("8"), 8);
    EXPECT_EQ(c.Utf8Char(), "8");
    EXPECT_EQ(c.Utf8CharOctets(), 1);
    // A two-octet digit replaces the current one, and the octet count and category follow it.
    EXPECT_EQ(c.Utf8CharVal(U("0669")), 9);
    EXPECT_EQ(c.Utf8CharOctets(), 2);
    EXPECT_EQ(c.Utf8CharCategory(), "Nd");
}

}  // namespace
}  // namespace vendral
