/*
 * Tests Utf8CharLCase and Utf8CharUCase through Utf8CharClass: chosen rows of each table,
 * characters with no simple mapping, malformed and empty input, and reads that leave the current
 * character unchanged. A census over every scalar value then pins the totals for each block.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/Octets.h"
#include "unicode/Utf8CharClass.h"

namespace vendral {
namespace {

using ::vendral::testing::Utf8Of;

// A fresh object for each call keeps any earlier character from affecting the answer.
std::string LCase(char32_t cp) {
    Utf8CharClass c;
    c.Utf8Char(Utf8Of(cp));
    return c.Utf8CharLCase();
}

std::string UCase(char32_t cp) {
    Utf8CharClass c;
    c.Utf8Char(Utf8Of(cp));
    return c.Utf8CharUCase();
}

TEST(CaseMapping, TellingRowsOfBothTables) {
    struct Row {
        bool upper;
        char32_t from, to;
    };
    // The rows include one-way pairs, such as U+212A to "k" while its upper case stays U+212A, and
    // several sources sharing one target, such as U+03C2, U+03C3 and U+03F2 all going up to
    // U+03A3.
    const std::vector<Row> rows = {
        {false, 0x41, 0x61},     {false, 0x61, 0x61},     {false, 0xC0, 0xE0},     {false, 0xC9, 0xE9},
        {false, 0x130, 0x69},    {false, 0x1C4, 0x1C6},   {false, 0x1C5, 0x1C6},   {false, 0x39C, 0x3BC},
        {false, 0x3A3, 0x3C3},   {false, 0x1F88, 0x1F80}, {false, 0x2126, 0x3C9},  {false, 0x212A, 0x6B},
        {false, 0x212B, 0xE5},   {false, 0x2160, 0x2170}, {false, 0x24B6, 0x24D0}, {false, 0xFF21, 0xFF41},
        {false, 0xFF3A, 0xFF5A}, {false, 0x49, 0x69},     {false, 0x53, 0x73},
        {true, 0x61, 0x41},      {true, 0x41, 0x41},      {true, 0xE9, 0xC9},      {true, 0xB5, 0x39C},
        {true, 0xFF, 0x178},     {true, 0x131, 0x49},     {true, 0x17F, 0x53},     {true, 0x1C5, 0x1C4},
        {true, 0x345, 0x399},    {true, 0x3C2, 0x3A3},    {true, 0x3F2, 0x3A3},    {true, 0x1E9B, 0x1E60},
        {true, 0x1F80, 0x1F88},  {true, 0x1FB3, 0x1FBC},  {true, 0x1FBE, 0x399},   {true, 0x2170, 0x2160},
        {true, 0x24D0, 0x24B6},  {true, 0xFF5A, 0xFF3A},  {true, 0x3C3, 0x3A3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.upper ? "upper " : "lower ") + std::to_string(r.from));
        EXPECT_EQ(r.upper ? UCase(r.from) : LCase(r.from), Utf8Of(r.to));
    }
}

TEST(CaseMapping, CharactersWithoutASimpleMappingStayUnchanged) {
    // Uncased characters, expansions-only letters, and characters newer than 3.0
    // (or whose partner is newer).
    const std::vector<char32_t> unchanged = {
        0xD7,  0xF7,   0xDF,   0x149,  0x1F0,  0x390,  0x220,   0x19E,  0x3F4, 0x3F5,
        0x500, 0x501,  0x1E9E, 0x10A0, 0x10D0, 0x13A0, 0x10400, 0x10428, 0x31, 0x2113,
    };
    for (char32_t cp : unchanged) {
        SCOPED_TRACE(std::to_string(cp));
        EXPECT_EQ(LCase(cp), Utf8Of(cp));
        EXPECT_EQ(UCase(cp), Utf8Of(cp));
    }
}

TEST(CaseMapping, MalformedAndEmptyCharactersComeBackAsTheyAre) {
    using ::vendral::testing::Octets;
    // A lone continuation octet, truncated leads and a stray FF lead find no row, so both reads
    // return what Utf8Char() reports; a fresh object returns "".
    for (const std::string& odd : {Octets({0x80}), Octets({0xC3}), Octets({0xE2, 0x84}), Octets({0xFF, 0x41})}) {
        Utf8CharClass c;
        c.Utf8Char(odd);
        EXPECT_EQ(c.Utf8CharLCase(), c.Utf8Char());
        EXPECT_EQ(c.Utf8CharUCase(), c.Utf8Char());
    }
    Utf8CharClass fresh;
    EXPECT_EQ(fresh.Utf8CharLCase(), "");
    EXPECT_EQ(fresh.Utf8CharUCase(), "");
}

TEST(CaseMapping, ReadingLeavesTheCurrentCharacterAlone) {
    Utf8CharClass c;
    // Only the first character of the text is kept: the getters report the three octets E2 84 AA
    // of U+212A, and two rounds of case reads give the same answers.
    c.Utf8Char(Utf8Of(0x212A) + "xyz");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(c.Utf8CharLCase(), "k");
        EXPECT_EQ(c.Utf8CharUCase(), Utf8Of(0x212A));
    }
    EXPECT_EQ(c.Utf8Char(), Utf8Of(0x212A));
    EXPECT_EQ(c.Utf8CharAsc(), 0xE284AA);
    EXPECT_EQ(c.Utf8CharOctets(), 3);
    EXPECT_EQ(c.UcsHex(), "212A");
}

// Every character is asked once: the totals, the blocks and the shape of the
// results together pin the tables down.
TEST(CaseMapping, CensusOfEveryCodePoint) {
    struct Block {
        const char* name;
        char32_t first, last;
        int lower, upper;
    };
    const std::vector<Block> blocks = {
        {"ASCII", 0x0000, 0x007F, 26, 26},
        {"Latin-1 Supplement", 0x0080, 0x00FF, 30, 32},
        {"Latin Extended-A", 0x0100, 0x017F, 63, 63},
        {"Latin Extended-B", 0x0180, 0x024F, 93, 74},
        {"IPA Extensions", 0x0250, 0x02AF, 0, 19},
        {"Combining Diacritical Marks", 0x0300, 0x036F, 0, 1},
        {"Greek", 0x0370, 0x03FF, 44, 52},
        {"Cyrillic", 0x0400, 0x04FF, 115, 115},
        {"Armenian", 0x0530, 0x058F, 38, 38},
        {"Latin Extended Additional", 0x1E00, 0x1EFF, 120, 121},
        {"Greek Extended", 0x1F00, 0x1FFF, 96, 97},
        {"Letterlike Symbols", 0x2100, 0x214F, 3, 0},
        {"Number Forms", 0x2150, 0x218F, 16, 16},
        {"Enclosed Alphanumerics", 0x2460, 0x24FF, 26, 26},
        {"Halfwidth and Fullwidth Forms", 0xFF00, 0xFFEF, 26, 26},
    };
    std::map<std::string, std::pair<int, int>> perBlock;
    int lowerTotal = 0, upperTotal = 0, outsideBlocks = 0;
    std::vector<char32_t> shorter;
    Utf8CharClass c;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        // Surrogates are skipped, since they are not characters of UTF-8 text.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const std::string source = Utf8Of(cp);
        c.Utf8Char(source);
        const std::string lower = c.Utf8CharLCase(), upper = c.Utf8CharUCase();
        // A direction counts as mapped only when its result differs from the source octets, so "a"
        // going to "a" adds nothing.
        const bool hasLower = lower != source, hasUpper = upper != source;
        if (!hasLower && !hasUpper) continue;
        lowerTotal += hasLower;
        upperTotal += hasUpper;
        for (const std::string& r : {lower, upper}) {
            // No mapping may grow the octets; every shorter result goes down by one or two octets,
            // for example U+212A (three octets) to "k" (one).
            EXPECT_LE(r.size(), source.size()) << std::hex << static_cast<unsigned>(cp);
            if (r.size() < source.size()) shorter.push_back(cp);
        }
        const Block* in = nullptr;
        for (const Block& b : blocks)
            if (cp >= b.first && cp <= b.last) in = &b;
        // Any mapped character outside the listed blocks raises outsideBlocks, which must stay 0,
        // so the block list covers every mapped character.
        if (!in) {
            ++outsideBlocks;
            continue;
        }
        perBlock[in->name].first += hasLower;
        perBlock[in->name].second += hasUpper;
    }
    // These are the same counts that the static_assert in CaseMapping.cpp fixes for the two
    // tables.
    EXPECT_EQ(lowerTotal, 696);
    EXPECT_EQ(upperTotal, 706);
    EXPECT_EQ(outsideBlocks, 0);
    for (const Block& b : blocks) {
        EXPECT_EQ(perBlock[b.name], std::make_pair(b.lower, b.upper)) << b.name;
    }
    // Listed in ascending code order, the order in which the loop pushes them.
    const std::vector<char32_t> expectShorter = {0x130, 0x131, 0x17F, 0x1FBE, 0x2126, 0x212A, 0x212B};
    EXPECT_EQ(shorter, expectShorter);
}

}  // namespace
}  // namespace vendral
