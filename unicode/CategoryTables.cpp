#include "unicode/CategoryTables.h"

#include <algorithm>
#include <iterator>

namespace vendral::unicode_tables {
namespace {

constexpr CategoryEntry kCategories[] = {
#include "unicode/tables/CategoryTable.inc"
};

constexpr uint32_t kUppercaseLetters[] = {
#include "unicode/tables/UppercaseLetters.inc"
};

constexpr DigitRun kDigitRuns[] = {
#include "unicode/tables/DigitRuns.inc"
};

// The lookups halve the tables, which is only sound on sorted, disjoint data.
constexpr bool SortedAndDisjoint() {
    for (size_t i = 0; i < std::size(kCategories); ++i) {
        if (kCategories[i].first > kCategories[i].last) return false;
        if (i > 0 && kCategories[i - 1].last >= kCategories[i].first) return false;
    }
    for (size_t i = 1; i < std::size(kUppercaseLetters); ++i)
        if (kUppercaseLetters[i - 1] >= kUppercaseLetters[i]) return false;
    for (size_t i = 0; i < std::size(kDigitRuns); ++i) {
        const DigitRun& run = kDigitRuns[i];
        if (run.first > run.last || run.zero > run.first || run.last - run.zero > 9) return false;
        if (i > 0 && kDigitRuns[i - 1].last >= run.first) return false;
    }
    return true;
}
static_assert(SortedAndDisjoint());

}  // namespace

std::span<const CategoryEntry> CategoryTable() { return kCategories; }

std::string_view CategoryOfKey(uint64_t key) {
    // The last entry that starts at or below the key is the only candidate.
    auto after = std::upper_bound(std::begin(kCategories), std::end(kCategories), key,
                                  [](uint64_t k, const CategoryEntry& e) { return k < e.first; });
    if (after == std::begin(kCategories)) return {};
    const CategoryEntry& entry = *std::prev(after);
    if (key > entry.last) return {};
    return std::string_view(entry.code, 2);
}

std::span<const uint32_t> UppercaseLetterKeys() { return kUppercaseLetters; }

bool IsUppercaseLetterKey(uint64_t key) {
    return std::binary_search(std::begin(kUppercaseLetters), std::end(kUppercaseLetters), key,
                              [](uint64_t a, uint64_t b) { return a < b; });
}

std::span<const DigitRun> DigitRuns() { return kDigitRuns; }

}  // namespace vendral::unicode_tables
