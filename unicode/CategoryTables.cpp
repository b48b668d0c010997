#include "unicode/CategoryTables.h"

#include <algorithm>
#include <array>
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

// An index over equal slices of the key space: for each slice, the entries
// that may match a key in it. It narrows the search for a key to a few
// entries; keys outside every span fall back to the whole table.
template <size_t Count>
struct SliceIndex {
    uint32_t base;
    unsigned shift;  // a slice holds 1 << shift keys
    std::array<uint16_t, Count> from{};
    std::array<uint16_t, Count> to{};

    constexpr SliceIndex(uint32_t base_, unsigned shift_) : base(base_), shift(shift_) {
        size_t a = 0, b = 0;
        for (size_t i = 0; i < Count; ++i) {
            const uint64_t lo = base + (uint64_t{i} << shift);
            const uint64_t hi = lo + (uint64_t{1} << shift) - 1;
            while (a < std::size(kCategories) && kCategories[a].last < lo) ++a;
            while (b < std::size(kCategories) && kCategories[b].first <= hi) ++b;
            from[i] = static_cast<uint16_t>(a);
            to[i] = static_cast<uint16_t>(b < a ? a : b);
        }
    }

    constexpr bool Covers(uint64_t key) const {
        return key >= base && ((key - base) >> shift) < Count;
    }
};

static_assert(std::size(kCategories) < 0xFFFF);
// One-octet keys (ASCII above all) answer straight from an array; two-octet
// keys are narrowed by their lead octet, and the three-octet keys of lead
// octets E0 to EF by their first two octets.
constexpr std::array<const char*, 0x100> OneOctetCodes() {
    std::array<const char*, 0x100> codes{};
    for (const CategoryEntry& e : kCategories)
        for (uint64_t k = e.first; k <= e.last && k < codes.size(); ++k) codes[k] = e.code;
    return codes;
}
constexpr std::array<const char*, 0x100> kOneOctet = OneOctetCodes();
constexpr SliceIndex<0xFF> kTwoOctets(0x100, 8);
constexpr SliceIndex<0x1000> kThreeOctets(0xE00000, 8);

std::string_view Search(uint64_t key, const CategoryEntry* from, const CategoryEntry* to) {
    // The last entry that starts at or below the key is the only candidate;
    // most slices hold a handful of entries, which a plain scan finds sooner.
    const CategoryEntry* after = from;
    if (to - from <= 8) {
        while (after != to && after->first <= key) ++after;
    } else {
        after = std::upper_bound(from, to, key,
                                 [](uint64_t k, const CategoryEntry& e) { return k < e.first; });
    }
    if (after == from) return {};
    const CategoryEntry& entry = *std::prev(after);
    if (key > entry.last) return {};
    return std::string_view(entry.code, 2);
}

template <size_t Count>
std::string_view Search(uint64_t key, const SliceIndex<Count>& index) {
    const size_t slice = static_cast<size_t>((key - index.base) >> index.shift);
    return Search(key, kCategories + index.from[slice], kCategories + index.to[slice]);
}

}  // namespace

std::span<const CategoryEntry> CategoryTable() { return kCategories; }

std::string_view CategoryOfKey(uint64_t key) {
    if (key < kOneOctet.size()) {
        const char* code = kOneOctet[key];
        return code ? std::string_view(code, 2) : std::string_view();
    }
    if (kTwoOctets.Covers(key)) return Search(key, kTwoOctets);
    if (kThreeOctets.Covers(key)) return Search(key, kThreeOctets);
    return Search(key, std::begin(kCategories), std::end(kCategories));
}

std::span<const uint32_t> UppercaseLetterKeys() { return kUppercaseLetters; }

bool IsUppercaseLetterKey(uint64_t key) {
    return std::binary_search(std::begin(kUppercaseLetters), std::end(kUppercaseLetters), key,
                              [](uint64_t a, uint64_t b) { return a < b; });
}

std::span<const DigitRun> DigitRuns() { return kDigitRuns; }

}  // namespace vendral::unicode_tables
