#include "unicode/CategoryTables.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vendral::unicode_tables {
namespace {

struct Tally {
    int entries = 0, ranges = 0, compatibility = 0, other = 0;
    bool operator==(const Tally&) const = default;
};

void PrintTo(const Tally& t, std::ostream* os) {
    *os << t.entries << " entries: " << t.ranges << " ranges, " << t.compatibility
        << " ZZ, " << t.other << " other";
}

// The composition of the table is fixed; a generator or data change that
// shifts any of these figures changes what callers see.
TEST(CategoryTables, TableHasTheUnicode3Composition) {
    const uint32_t kKangxiFirst = 0xE2BC80;  // U+2F00
    Tally below, above;
    std::string previousCode;
    for (const CategoryEntry& e : CategoryTable()) {
        Tally& t = e.first < kKangxiFirst ? below : above;
        ++t.entries;
        const std::string code(e.code, 2);
        if (e.first != e.last) {
            ++t.ranges;
            EXPECT_NE(code, "ZZ") << std::hex << e.first;
        } else if (code == "ZZ") {
            ++t.compatibility;
        } else {
            ++t.other;
        }
    }
    EXPECT_EQ(below, (Tally{1547, 233, 363, 951}));
    EXPECT_EQ(above, (Tally{1877, 19, 1809, 49}));
    EXPECT_EQ(CategoryTable().size(), 3424u);
    EXPECT_EQ(CategoryTable().back().first, 0xEFBFBDu);  // U+FFFD ends the table
    EXPECT_EQ(UppercaseLetterKeys().size(), 686u);
}

TEST(CategoryTables, DigitRunsAreExactlyTheNdEntries) {
    std::vector<std::pair<uint32_t, uint32_t>> nd, runs;
    for (const CategoryEntry& e : CategoryTable())
        if (std::string(e.code, 2) == "Nd") nd.emplace_back(e.first, e.last);
    for (const DigitRun& r : DigitRuns()) runs.emplace_back(r.first, r.last);
    EXPECT_EQ(runs.size(), 19u);
    EXPECT_EQ(nd, runs);
}

TEST(CategoryTables, UppercaseListHoldsCapitalsOnly) {
    struct Case {
        uint64_t key;
        bool listed;
    } cases[] = {
        {0x41, true},      {0x5A, true},     {0x61, false},     {0xC380, true},  // U+00C0
        {0xC390, true},    {0xC39E, true},   {0xC39F, false},   // U+00D0, U+00DE, U+00DF
        {0xCE86, true},    {0xCE8B, false},  // U+0386, the unassigned U+038B
        {0xC8A0, false},   {0xCF98, false},  // U+0220 and U+03D8 came after 3.0
        {0xE284A6, true},  {0xE284BE, false},  // U+2126, U+213E
        {0xEFBCA1, true},  {0xEFBCBA, true},   // U+FF21, U+FF3A
    };
    for (const Case& c : cases) EXPECT_EQ(IsUppercaseLetterKey(c.key), c.listed) << std::hex << c.key;
}

}  // namespace
}  // namespace vendral::unicode_tables
