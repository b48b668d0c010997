/*
 * Tests Utf8CharNorm on characters of each general category, each under both schemes "V" and "P".
 * Only the subfield delimiter's form depends on the scheme. The tests end by building a match form
 * one character at a time, as a caller would.
 */
#include "unicode/Utf8CharClass.h"

#include <gtest/gtest.h>

#include <string>

namespace vendral {
namespace {

// Hex code-unit text to UTF-8 octets, so that cases can name characters by code point.
std::string U(const char* ucsHex) { return Utf8CharClass::UcsHex2Utf8(ucsHex); }

struct NormCase {
    std::string octets;
    std::string form;  // the same under both schemes
};

// Uses a fresh object per call, with the scheme set before the character, so no state carries over
// between cases.
std::string NormOf(const std::string& octets, const char* scheme) {
    Utf8CharClass c;
    c.NormalizationScheme(scheme);
    c.Utf8Char(octets);
    return c.Utf8CharNorm();
}

// Runs each case under both schemes; the trace names the case by its hex octets and octet count,
// since many forms are blank or empty.
void ExpectUnderBothSchemes(std::initializer_list<NormCase> cases) {
    for (const NormCase& c : cases) {
        SCOPED_TRACE(Utf8CharClass::Char2Hex(c.octets) + " of " + std::to_string(c.octets.size()) + " octets");
        EXPECT_EQ(NormOf(c.octets, "V"), c.form);
        EXPECT_EQ(NormOf(c.octets, "P"), c.form);
    }
}

TEST(Utf8CharNorm, OnlyTheDelimiterDependsOnTheScheme) {
    // Under "V" the delimiter is a control like any other and is dropped; under "P" it stays.
    EXPECT_EQ(NormOf("\x1F", "V"), "");
    EXPECT_EQ(NormOf("\x1F", "P"), "\x1F");
    Utf8CharClass c;  // no character: key 0, a control
    EXPECT_EQ(c.Utf8CharNorm(), "");
    c.NormalizationScheme("P");
    EXPECT_EQ(c.Utf8CharNorm(), "");
    // The scheme is read on every call; no new character is needed.
    c.Utf8Char("\x1F");
    EXPECT_EQ(c.Utf8CharNorm(), "\x1F");
    c.NormalizationScheme("V");
    EXPECT_EQ(c.Utf8CharNorm(), "");
    // The other structural characters and further C0 and C1 controls give "" under either scheme.
    ExpectUnderBothSchemes({
        {"\x1E", ""}, {"\x1D", ""}, {"\x09", ""}, {"\x1B", ""}, {"\x7F", ""},
        {U("0098"), ""}, {U("009C"), ""},
    });
}

// ASCII letters fold to capitals and the spelled lists give ASCII text. Other listed letters and
// nonspacing marks give "". Spacing and enclosing marks, titlecase letters and other letters keep
// their octets.
TEST(Utf8CharNorm, LettersFoldToUpperCaseAscii) {
    ExpectUnderBothSchemes({
        {"a", "A"}, {"z", "Z"}, {"A", "A"}, {"Z", "Z"},
        // Spelled-out capitals; every other listed capital is dropped.
        {U("00C6"), "AE"}, {U("00D8"), "O"}, {U("00DE"), "TH"}, {U("0110"), "D"},
        {U("0141"), "L"}, {U("0152"), "OE"}, {U("01A0"), "O"}, {U("01AF"), "U"},
        {U("00C0"), ""}, {U("00D0"), ""}, {U("0100"), ""}, {U("0391"), ""}, {U("0416"), ""},
        {U("0531"), ""}, {U("10A0"), ""}, {U("2102"), ""}, {U("2126"), ""}, {U("FF21"), ""},
        // An unassigned code point inside a range of capitals is not listed.
        {U("038B"), U("038B")}, {U("03A2"), U("03A2")}, {U("1F5A"), U("1F5A")},
        // Spelled-out small letters; every other one is dropped.
        {U("00DF"), "SS"}, {U("00E6"), "AE"}, {U("00F0"), "D"}, {U("00F8"), "O"},
        {U("00FE"), "TH"}, {U("0111"), "D"}, {U("0131"), "I"}, {U("0138"), "K"},
        {U("0142"), "L"}, {U("0153"), "OE"}, {U("017F"), "S"}, {U("01A1"), "O"},
        {U("01B0"), "U"}, {U("03B1"), "A"}, {U("03B2"), "B"}, {U("03B3"), "G"},
        {U("2113"), "L"}, {U("00E9"), ""}, {U("00FF"), ""}, {U("03B4"), ""}, {U("0436"), ""},
        // Marks go, so a decomposed letter keeps its base letter.
        {U("0301"), ""}, {U("0903"), U("0903")}, {U("20DD"), U("20DD")}, {U("06DD"), U("06DD")},
        {U("1F88"), U("1F88")},  // titlecase
        {U("3005"), ""}, {U("02BB"), ""},  // modifier letters
        {U("05D0"), U("05D0")}, {U("4E00"), U("4E00")}, {U("AC00"), U("AC00")},
    });
}

// Decimal digits and other numbers keep their octets; superscript and subscript digits become
// plain digits, and numbers such as U+00BD and U+2160 give "".
TEST(Utf8CharNorm, NumbersKeepTheirDigits) {
    ExpectUnderBothSchemes({
        {"0", "0"}, {"9", "9"}, {U("0661"), U("0661")}, {U("0BE6"), U("0BE6")},
        {U("3007"), U("3007")}, {U("0F2A"), U("0F2A")}, {U("09F4"), U("09F4")},
        // Superscripts and subscripts are compatibility characters.
        {U("2070"), "0"}, {U("00B9"), "1"}, {U("00B2"), "2"}, {U("00B3"), "3"},
        {U("2074"), "4"}, {U("2079"), "9"}, {U("2080"), "0"}, {U("2085"), "5"}, {U("2089"), "9"},
        {U("00BD"), ""}, {U("2160"), ""}, {U("FF15"), ""}, {U("2460"), ""},
    });
}

// Punctuation becomes a blank, joins its neighbours by giving "", or keeps its octets, depending
// on its list and category.
TEST(Utf8CharNorm, PunctuationSeparatesJoinsOrStays) {
    ExpectUnderBothSchemes({
        {"!", " "}, {"\"", " "}, {"#", "#"}, {"%", " "}, {"&", "&"}, {"'", ""},
        {"*", " "}, {",", " "}, {".", " "}, {"/", " "}, {":", " "}, {";", " "},
        {"?", " "}, {"@", " "}, {"\\", " "}, {U("00A1"), " "}, {U("00B7"), ""},
        {U("00BF"), " "}, {U("2022"), U("2022")}, {U("2032"), U("2032")},
        {"_", " "}, {U("203F"), U("203F")}, {U("30FB"), U("30FB")},
        {"-", " "}, {U("2010"), U("2010")}, {U("2013"), U("2013")}, {U("00AD"), U("00AD")},
        {U("2011"), ""},
        {"(", " "}, {")", " "}, {"[", ""}, {"]", ""}, {"{", " "}, {"}", " "},
        {U("3008"), " "}, {U("3009"), " "}, {U("207D"), " "}, {U("207E"), " "},
        {U("208D"), " "}, {U("208E"), " "}, {U("0F3A"), U("0F3A")}, {U("FD3E"), U("FD3E")},
        {U("FD3F"), U("FD3F")}, {U("00AB"), U("00AB")}, {U("00BB"), U("00BB")},
    });
}

// Math, currency and space characters mostly become blanks, while some symbols keep their octets
// or vanish; line and paragraph separators keep theirs.
TEST(Utf8CharNorm, SymbolsAndSeparators) {
    ExpectUnderBothSchemes({
        {"+", "+"}, {"|", ""}, {U("2228"), ""}, {U("266F"), U("266F")},
        {"<", " "}, {"=", " "}, {">", " "}, {"~", " "}, {U("00AC"), " "}, {U("00B1"), " "},
        {U("00D7"), " "}, {U("00F7"), " "}, {U("2260"), " "},
        {U("207A"), " "}, {U("207B"), " "}, {U("208A"), " "}, {U("208B"), " "},
        {U("207C"), ""}, {U("208C"), ""},
        {"$", " "}, {U("00A3"), " "}, {U("20AC"), " "},
        {"^", " "}, {"`", " "}, {U("02B9"), ""}, {U("02BA"), ""}, {U("02C2"), U("02C2")},
        {U("00B4"), ""}, {U("00A8"), ""}, {U("00AF"), ""}, {U("00B8"), ""},
        {U("00A9"), " "}, {U("00AE"), " "}, {U("2117"), " "}, {U("00B0"), "0"},
        {U("266D"), U("266D")}, {U("00A6"), U("00A6")},
        {" ", " "}, {U("2000"), " "}, {U("200B"), " "}, {U("00A0"), ""}, {U("3000"), ""},
        {U("2028"), U("2028")}, {U("2029"), U("2029")},
    });
}

// Format, surrogate and private-use characters give "", as do the lone octets and the other cases
// listed here.
TEST(Utf8CharNorm, CharactersWithoutARuleAreDropped) {
    ExpectUnderBothSchemes({
        {U("FEFF"), ""}, {U("180B"), ""},                  // format
        {"\xED\xA0\x80", ""}, {U("E000"), ""},             // surrogate, private use
        {U("00AA"), ""}, {U("00BA"), ""}, {U("00B5"), ""}, {U("FB01"), ""}, {U("FF41"), ""},
        {U("0220"), ""}, {U("FFFF"), ""}, {"\x80", ""}, {"\xC3", ""},  // no category
        {"\xF0\x9F\x98\x80", ""},
    });
}

// One character at a time, as the record library walks a heading.
TEST(Utf8CharNorm, WalkingAText) {
    // Each character gives its form in turn: e, U+0301 dropped, t, é dropped, apostrophe dropped,
    // s, blank, [ dropped, Æ as AE, ] dropped, blank, 1, and the degree sign as 0. Together these
    // make "ETS AE 10".
    const std::string text = "e" + U("0301") + "t" + U("00E9") + "'s [" + U("00C6") + "] 1" + U("00B0");
    Utf8CharClass c;
    std::string form;
    // The step is read after Utf8Char has set the character at p, so p moves past exactly that
    // character's octets.
    for (size_t p = 0; p < text.size(); p += static_cast<size_t>(c.Utf8CharOctets())) {
        c.Utf8Char(std::string_view(text).substr(p));
        form += c.Utf8CharNorm();
    }
    EXPECT_EQ(form, "ETS AE 10");
}

}  // namespace
}  // namespace vendral
