/*
 * Tests the compatibility decomposition lookup of Utf8CharClass through a forwarding hook. Fixed
 * cases check entries at the edges of the table's key ranges and the ASCII folds of special
 * letters. Other cases check texts without an entry, which come back unchanged, and that an
 * object's current character is not touched. A census over every code point pins down the table's
 * size and the shape of its results.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/Octets.h"
#include "unicode/Utf8CharClass.h"

namespace vendral {

// The lookup is private: no operation of the library uses it.
struct Utf8CharClassTestHook {
    // Forwards to the static lookup unchanged, so tests can call it without an object.
    static std::string CompatDecomposition(std::string_view sChar) {
        return Utf8CharClass::Utf8CharCompatDecomposition(sChar);
    }
};

namespace {

using ::vendral::testing::Octets;
using ::vendral::testing::Utf8Of;

// Joins the UTF-8 forms of several code points, for expected results longer than one character.
std::string Utf8Of(std::initializer_list<char32_t> cps) {
    std::string s;
    for (char32_t cp : cps) s += Utf8Of(cp);
    return s;
}

std::string Decompose(const std::string& s) { return Utf8CharClassTestHook::CompatDecomposition(s); }

// Results are the stored text, not decomposed again; U+01C4 gives D followed by the two octets C5
// BD, not a combining mark.
TEST(CompatDecomposition, TaggedMappingsOneLevelDeep) {
    const std::vector<std::pair<char32_t, std::string>> cases = {
        {0x00A0, " "},
        {0x00A8, Utf8Of({0x20, 0x308})},
        {0x00AA, "a"},
        {0x00BD, Utf8Of({0x31, 0x2044, 0x32})},
        {0x0132, "IJ"},
        {0x33A1, Octets({0x6D, 0xC2, 0xB2})},
        {0x01C4, Octets({0x44, 0xC5, 0xBD})},
        // The first and last characters of each key range.
        {0x2E9F, Utf8Of({0x6BCD})},
        {0x32FD, Utf8Of({0x30F1})},
        {0x32FE, Octets({0xE3, 0x83, 0xB2})},
        {0xFB4F, Utf8Of({0x5D0, 0x5DC})},
        {0xFB50, Utf8Of({0x671})},
        {0xFC7F, Utf8Of({0x642, 0x64A})},
        {0xFC80, Utf8Of({0x643, 0x627})},
        {0xFE30, Utf8Of({0x2025})},
        {0xFFEE, Utf8Of({0x25CB})},
    };
    for (const auto& [cp, result] : cases) {
        SCOPED_TRACE(std::to_string(cp));
        EXPECT_EQ(Decompose(Utf8Of(cp)), result);
    }
    // Only the length and the first two characters of this long result are checked.
    const std::string sallallahou = Decompose(Utf8Of(0xFDFA));
    EXPECT_EQ(sallallahou.size(), 33u);
    EXPECT_EQ(sallallahou.substr(0, 4), Utf8Of({0x635, 0x644}));
}

// Letters such as U+00C6 and U+0141 come back as one or two ASCII letters.
TEST(CompatDecomposition, AnselSpecialLettersFoldToAscii) {
    const std::vector<std::pair<char32_t, std::string>> cases = {
        {0xC6, "AE"},  {0xD8, "O"},   {0xDE, "TH"},  {0xE6, "ae"},  {0xF0, "d"},   {0xF8, "o"},
        {0xFE, "th"},  {0x110, "D"},  {0x111, "d"},  {0x131, "i"},  {0x141, "L"},  {0x142, "l"},
        {0x152, "OE"}, {0x153, "oe"}, {0x1A0, "O"},  {0x1A1, "o"},  {0x1AF, "U"},  {0x1B0, "u"},
    };
    for (const auto& [cp, result] : cases) {
        SCOPED_TRACE(std::to_string(cp));
        EXPECT_EQ(Decompose(Utf8Of(cp)), result);
    }
}

// Without an entry the argument comes back whole, including the empty text, truncated sequences
// and a four-octet character, whose key lies above every key of the table.
TEST(CompatDecomposition, WithoutAnEntryTheArgumentComesBack) {
    const std::vector<std::string> unchanged = {
        "",
        "A",
        "ab",
        Utf8Of(0xE9),    // canonical mapping only
        Utf8Of(0xAC00),  // Hangul syllable
        Utf8Of(0x3F4),   // tagged mappings added after 3.0
        Utf8Of(0x2047),
        Utf8Of(0x3251),
        Utf8Of(0xFF5F),
        Utf8Of(0xFFFD),
        Utf8Of(0x1D400),  // four octets: beyond every key of the table
        Octets({0xC2}),
        Octets({0xF0, 0x9F}),
        Octets({0xC2, 0xA0, 0x80, 0x80, 0x80}),
    };
    for (const std::string& s : unchanged) {
        SCOPED_TRACE(std::to_string(s.size()) + " octets");
        EXPECT_EQ(Decompose(s), s);
    }
    // A longer text is looked up by the key of its last four octets alone.
    EXPECT_EQ(Decompose("xyz" + Utf8Of(0xA0)), "xyz" + Utf8Of(0xA0));
    EXPECT_EQ(Decompose(Octets({0x78, 0x00, 0x00, 0xC2, 0xA0})), " ");
}

// The lookup is static, so the object's character stays "q".
TEST(CompatDecomposition, LookupLeavesTheCurrentCharacterAlone) {
    Utf8CharClass c;
    c.Utf8Char("q");
    EXPECT_EQ(Decompose(Utf8Of(0x132)), "IJ");
    EXPECT_EQ(c.Utf8Char(), "q");
    EXPECT_EQ(c.Utf8CharAsc(), 0x71);
}

// Every character is asked once; the totals by key range and by the length of
// the result pin the table down.
TEST(CompatDecomposition, CensusOfEveryCodePoint) {
    // Upper bounds of the key ranges, scanned in order. A key belongs to the first range whose
    // bound exceeds it. The last bound lies above every key of three octets or fewer.
    const std::vector<std::pair<std::int64_t, int>> ranges = {
        {14000000, 85}, {0xE2BA9F, 294}, {0xE38BBE, 531}, {0xEFAD90, 273},
        {0xEFB280, 271}, {0xEFB8B0, 320}, {2147483648, 416},
    };
    std::vector<int> perRange(ranges.size());
    std::map<int, int> byLength;
    int total = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const std::string source = Utf8Of(cp);
        const std::string result = Decompose(source);
        // Characters without an entry come back unchanged and are not counted.
        if (result == source) continue;
        ++total;
        // Every entry is keyed by a character of two or three octets.
        EXPECT_TRUE(source.size() == 2 || source.size() == 3) << std::hex << static_cast<unsigned>(cp);
        const std::int64_t key = Utf8CharClass::Utf8Asc(source);
        size_t r = 0;
        while (key >= ranges[r].first) ++r;
        ++perRange[r];
        int codePoints = 0;
        // Counts code points by the octets that are not continuation octets.
        for (char o : result) codePoints += (static_cast<unsigned char>(o) & 0xC0) != 0x80;
        ++byLength[codePoints];
    }
    EXPECT_EQ(total, 2190);
    for (size_t r = 0; r < ranges.size(); ++r) EXPECT_EQ(perRange[r], ranges[r].second) << "range " << r;
    const std::map<int, int> expectLengths = {{1, 1159}, {2, 590}, {3, 360}, {4, 62},
                                              {5, 15},   {6, 2},   {8, 1},   {18, 1}};
    EXPECT_EQ(byLength, expectLengths);
}

}  // namespace
}  // namespace vendral
