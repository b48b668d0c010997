/*
 * Checks the generated MARC-8 and UTF-8 tables and the lookups built on them. The checks cover row
 * counts, key order, chosen rows with known values, and that EaccLookup, ReverseLookup and
 * SetLookup find each row and reject malformed keys. Octets turns a big-endian key back into its
 * string form, so lookups are fed octets as the translators pass them.
 */
#include "charset/Marc8MappingTables.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace vendral::marc8 {
namespace {

// The key's octets with no leading zero, through AppendKeyOctets. Key 0x212320 gives the three
// octets 21 23 20.
std::string Octets(uint32_t key) {
    std::string s;
    AppendKeyOctets(s, key);
    return s;
}

// EaccLookup's bucket index and search rely on keys in strict ascending order, so the order is
// checked row by row first.
TEST(Marc8MappingTables, EaccTableHasItsKeysChunkBoundariesAndTellingRows) {
    const auto rows = EaccRows();
    ASSERT_EQ(rows.size(), 15739u);
    for (size_t i = 1; i < rows.size(); ++i) ASSERT_LT(rows[i - 1].marc, rows[i].marc) << i;

    // The table as 44 chunks: 359 entries, then 360 each, the last 260.
    const std::vector<uint32_t> chunkFirstKeys = {
        0x212320, 0x213350, 0x213753, 0x213B50, 0x213F56, 0x21434E, 0x21474F, 0x214B49, 0x214F41,
        0x215336, 0x21572F, 0x215B26, 0x215F23, 0x216274, 0x217030, 0x217C24, 0x222D74, 0x223B75,
        0x224751, 0x225346, 0x225F7A, 0x226D46, 0x227B29, 0x232A73, 0x233927, 0x23436A, 0x235030,
        0x235E77, 0x27423A, 0x275149, 0x275A3F, 0x276144, 0x29243A, 0x295B79, 0x2D546F, 0x335065,
        0x4B3D67, 0x4D4134, 0x6F2464, 0x6F4C4B, 0x6F5044, 0x6F543E, 0x6F5834, 0x6F5C3A};
    ASSERT_EQ(chunkFirstKeys.size(), 44u);
    for (size_t c = 0; c < chunkFirstKeys.size(); ++c) {
        // Chunk c starts at 359 + 360 × (c - 1). Chunk 2 starts at row 359 and chunk 44 at row
        // 15479, which leaves 15739 - 15479 = 260 rows.
        const size_t first = c == 0 ? 0 : 359 + 360 * (c - 1);
        EXPECT_EQ(rows[first].marc, chunkFirstKeys[c]) << "chunk " << c + 1;
    }
    EXPECT_EQ(rows.size() - (359 + 360 * 42), 260u);
    EXPECT_EQ(rows.back().marc, 0x707771u);
    EXPECT_EQ(rows.back().utf8, 0xE9BBA2u);

    // Each row is found both by a direct binary search of the span and through EaccLookup, so a
    // wrong bucket index shows up as a mismatch. The first two keys share one value.
    const std::map<uint32_t, uint32_t> telling = {
        {0x212320, 0xE38080}, {0x212321, 0xE38080}, {0x213021, 0xE4B880}, {0x213022, 0xE4B881},
        {0x212A21, 0xEEA390}, {0x6F2464, 0xE3858E}, {0x69255A, 0xE3839A},
        // Beyond the BMP: the published table gives only the code point.
        {0x217559, 0xF0A18B84}, {0x222A34, 0xF0A2949B}, {0x223339, 0xF0A2B18D}};
    for (const auto& [marc, utf8] : telling) {
        const auto it = std::lower_bound(rows.begin(), rows.end(), marc,
                                         [](const EaccRow& r, uint32_t k) { return r.marc < k; });
        ASSERT_TRUE(it != rows.end() && it->marc == marc) << std::hex << marc;
        EXPECT_EQ(it->utf8, utf8) << std::hex << marc;
        EXPECT_EQ(EaccLookup(Octets(marc)), utf8) << std::hex << marc;
    }
}

// Every row must be found from its own three octets. A wrong length, octets above 7F, zero octets
// or an absent key must give 0.
TEST(Marc8MappingTables, EveryEaccKeyIsFoundAndNothingElse) {
    for (const EaccRow& r : EaccRows()) ASSERT_EQ(EaccLookup(Octets(r.marc)), r.utf8) << std::hex << r.marc;
    for (const std::string& miss : {std::string("\x21\x23\x1F"), std::string("\x21\x23"),
                                    std::string("\x21\x30\x21\x21"), std::string("\xA1\xB0\xA1"),
                                    std::string("\x7F\x7F\x7F"), std::string(3, '\0'), std::string()})
        EXPECT_EQ(EaccLookup(miss), 0u);
}

// The set 9 rows number 15739, one for each EACC row. Sets 1 to 8 total 477 rows, giving 16216 in
// all.
TEST(Marc8MappingTables, ReverseTableHasThePerSetCountsInKeySetValueOrder) {
    const auto rows = ReverseRows();
    ASSERT_EQ(rows.size(), 16216u);
    std::map<int, size_t> perSet;
    for (const ReverseRow& r : rows) ++perSet[r.set];
    const std::map<int, size_t> expected = {{1, 67}, {2, 3},   {3, 14},  {4, 14},    {5, 48},
                                            {6, 103}, {7, 154}, {8, 74}, {9, 15739}};
    EXPECT_EQ(perSet, expected);
    for (size_t i = 1; i < rows.size(); ++i) {
        // Octet order of the keys: all are UTF-8, so the lead octet fixes the length.
        ASSERT_LE(std::make_tuple(Octets(rows[i - 1].utf8), rows[i - 1].set, rows[i - 1].marc),
                  std::make_tuple(Octets(rows[i].utf8), rows[i].set, rows[i].marc))
            << i;
        // A row's MARC side is never longer than its UTF-8 side.
        ASSERT_LE(Octets(rows[i].marc).size(), Octets(rows[i].utf8).size()) << i;
    }
    EXPECT_EQ(rows.front().utf8, 0xC298u);
    EXPECT_EQ(rows.front().marc, 0x88u);
    EXPECT_EQ(rows.front().set, 1);
    EXPECT_EQ(rows.back().utf8, 0xF0A2B18Du);  // the four-octet EACC values sort last
}

// Where rows share a UTF-8 key, ReverseLookup must return the first in sort order, which has the
// lowest set and then the lowest octets. Layout 'M' searches no legacy table.
TEST(Marc8MappingTables, SharedReverseKeysFindTheirFirstEntry) {
    // {UTF-8 key, octets found, set found, entries sharing the key}
    const std::vector<std::tuple<uint32_t, uint32_t, int, int>> cases = {
        {0xCC80, 0xE1, 1, 2},     {0xCC81, 0xE2, 1, 2},     {0xCC86, 0xE6, 1, 2},     {0xCC88, 0xE8, 1, 2},
        {0xCC8C, 0xE9, 1, 2},     {0xCC93, 0xFE, 1, 2},     {0xCEB1, 0x61, 2, 2},     {0xCEB2, 0x62, 2, 2},
        {0xCEB3, 0x63, 2, 2},     {0xE2809C, 0x7A, 7, 2},   {0xE2809D, 0x79, 7, 2},   {0xE38080, 0x212320, 9, 2},
        {0xE58FB0, 0x213538, 9, 4}, {0xE883A1, 0x21533B, 9, 5}};
    const auto rows = ReverseRows();
    for (const auto& [key, marc, set, sharing] : cases) {
        const auto range = std::equal_range(rows.begin(), rows.end(), ReverseRow{key, 0, 0},
                                            [](const ReverseRow& a, const ReverseRow& b) { return a.utf8 < b.utf8; });
        EXPECT_EQ(range.second - range.first, sharing) << std::hex << key;
        const ReverseRow* found = ReverseLookup(Octets(key), 'M');
        ASSERT_NE(found, nullptr) << std::hex << key;
        EXPECT_EQ(found, &*range.first) << std::hex << key;
        EXPECT_EQ(found->marc, marc) << std::hex << key;
        EXPECT_EQ(found->set, set) << std::hex << key;
    }
    // Keys shared within sets 1 to 8: the twelve above and no more.
    size_t sharedOutsideEacc = 0;
    // A key shared by n rows counts n - 1 here, and only rows outside set 9 are counted.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].utf8 == rows[i - 1].utf8 && rows[i].set != 9) ++sharedOutsideEacc;
    EXPECT_EQ(sharedOutsideEacc, 11u);  // U+3000 is the twelfth, within set 9
}

// Only the first row of each run of equal keys is looked up, and layout '\0' skips the legacy
// tables. The misses cover an absent key, too few or too many octets, no lead octet first, a
// continuation octet missing, and an empty view.
TEST(Marc8MappingTables, EveryReverseKeyIsFoundAsItsFirstEntry) {
    const auto rows = ReverseRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0 && rows[i].utf8 == rows[i - 1].utf8) continue;
        ASSERT_EQ(ReverseLookup(Octets(rows[i].utf8), '\0'), &rows[i]) << std::hex << rows[i].utf8;
    }
    for (const std::string& miss : {std::string("\xC3\xA9"), std::string("\xF0\x9F\x98\x80"), std::string("\xC2"),
                                    std::string("\xE3\x80"), std::string("\x00\xE3\x80\x80", 4),
                                    std::string("\xE3\x80\x80\x80"), std::string("\xC2\x98\x41"), std::string()})
        EXPECT_EQ(ReverseLookup(miss, '\0'), nullptr);
}

// Each legacy V row is a set 1 octet that SetLookup maps back to the same key in the V layout, so
// preferring that table never writes an octet that reads as another character. Set1VRows holds the
// 15 octets that the V layout lays over set 1.
TEST(Marc8MappingTables, LegacyTablesHoldSetOneOctets) {
    ASSERT_EQ(LegacyVRows().size(), 38u);
    for (const ReverseRow& r : LegacyVRows()) {
        EXPECT_EQ(r.set, 1);
        // Each V octet reads back to the same character through set 1 in that layout.
        EXPECT_EQ(SetLookup(1, true, static_cast<uint8_t>(r.marc)), r.utf8) << std::hex << r.marc;
    }
    ASSERT_EQ(LegacyORows().size(), 1u);
    EXPECT_EQ(LegacyORows()[0].utf8, 0xE28493u);
    EXPECT_EQ(LegacyORows()[0].marc, 0xBEu);
    EXPECT_EQ(Set1VRows().size(), 15u);
}

}  // namespace
}  // namespace vendral::marc8
