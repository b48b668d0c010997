#include "charset/Marc8MappingTables.h"

#include <algorithm>
#include <array>

namespace vendral::marc8 {
namespace {

#include "charset/tables/Marc2Utf8Tables.inc"
#include "charset/tables/Utf82MarcTables.inc"

using SetTable = std::array<uint32_t, 256>;

template <size_t N>
constexpr SetTable MakeSetTable(const SetRow (&rows)[N]) {
    SetTable t{};
    for (const SetRow& r : rows) t[r.octet] = r.utf8;
    return t;
}

constexpr SetTable MakeSet1V() {
    SetTable t = MakeSetTable(kSet1Rows);
    for (const SetRow& r : kSet1VRows) t[r.octet] = r.utf8;
    return t;
}

// Index 0 is set 1 in the RLIN/Voyager layout.
constexpr std::array<SetTable, 9> kSetTables = {
    MakeSet1V(),
    MakeSetTable(kSet1Rows), MakeSetTable(kSet2Rows), MakeSetTable(kSet3Rows),
    MakeSetTable(kSet4Rows), MakeSetTable(kSet5Rows), MakeSetTable(kSet6Rows),
    MakeSetTable(kSet7Rows), MakeSetTable(kSet8Rows),
};

// The large tables are cut into buckets by their first two octets, so that a
// lookup binary-searches one bucket of at most a few dozen rows. Rows are
// sorted, so each bucket is one run: start[b] up to start[b + 1].
template <size_t Buckets, typename Row, size_t N, typename BucketOf>
constexpr std::array<uint16_t, Buckets + 1> MakeBucketIndex(const Row (&rows)[N], BucketOf bucketOf) {
    static_assert(N <= 0xFFFF);
    std::array<uint16_t, Buckets + 1> start{};
    for (const Row& r : rows) ++start[bucketOf(r) + 1];
    for (size_t b = 1; b <= Buckets; ++b) start[b] = static_cast<uint16_t>(start[b] + start[b - 1]);
    return start;
}

// EACC octets lie in 20..7F.
constexpr size_t kEaccBuckets = 96 * 96;

constexpr size_t EaccBucket(uint32_t marc) {
    return (((marc >> 16) & 0xFF) - 0x20) * 96 + (((marc >> 8) & 0xFF) - 0x20);
}

constexpr auto kEaccIndex =
    MakeBucketIndex<kEaccBuckets>(kEaccRows, [](const EaccRow& r) { return EaccBucket(r.marc); });
static_assert(kEaccIndex[kEaccBuckets] == std::size(kEaccRows));

// Reverse keys are well-formed UTF-8: a lead octet C0..FF, then a
// continuation octet 80..BF.
constexpr size_t kReverseBuckets = 64 * 64;

constexpr uint32_t KeyLength(uint32_t key) {
    return key > 0xFFFFFF ? 4 : key > 0xFFFF ? 3 : key > 0xFF ? 2 : 1;
}

constexpr size_t ReverseBucket(uint8_t lead, uint8_t second) {
    return static_cast<size_t>(lead - 0xC0) * 64 + (second - 0x80);
}

constexpr size_t ReverseBucketOfKey(uint32_t key) {
    const uint32_t shift = 8 * (KeyLength(key) - 2);
    return ReverseBucket(static_cast<uint8_t>(key >> (shift + 8)), static_cast<uint8_t>(key >> shift));
}

constexpr auto kReverseIndex =
    MakeBucketIndex<kReverseBuckets>(kReverseRows, [](const ReverseRow& r) { return ReverseBucketOfKey(r.utf8); });
static_assert(kReverseIndex[kReverseBuckets] == std::size(kReverseRows));

constexpr bool SortedByKey() {
    for (size_t i = 1; i < std::size(kEaccRows); ++i)
        if (kEaccRows[i - 1].marc >= kEaccRows[i].marc) return false;
    for (size_t i = 1; i < std::size(kReverseRows); ++i)
        if (kReverseRows[i - 1].utf8 > kReverseRows[i].utf8) return false;
    return true;
}
static_assert(SortedByKey());

// Keys apart from the rows, so that the search touches only them.
template <typename Row, size_t N, typename KeyOf>
constexpr std::array<uint32_t, N> KeysOf(const Row (&rows)[N], KeyOf keyOf) {
    std::array<uint32_t, N> keys{};
    for (size_t i = 0; i < N; ++i) keys[i] = keyOf(rows[i]);
    return keys;
}

constexpr auto kEaccKeys = KeysOf(kEaccRows, [](const EaccRow& r) { return r.marc; });
constexpr auto kReverseKeys = KeysOf(kReverseRows, [](const ReverseRow& r) { return r.utf8; });

// The index of the first of keys[first, last) equal to key, or -1. Without
// branches on the comparisons: the keys the callers look up arrive in no
// useful order.
ptrdiff_t FindFirst(const uint32_t* keys, size_t first, size_t last, uint32_t key) {
    if (first >= last) return -1;
    const uint32_t* base = keys + first;
    size_t n = last - first;
    while (n > 1) {
        const size_t half = n / 2;
        base += half * static_cast<size_t>(base[half - 1] < key);
        n -= half;
    }
    return *base == key ? base - keys : -1;
}

uint8_t Octet(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

}  // namespace

std::span<const SetRow> SetRows(int set) {
    switch (set) {
        case 1: return kSet1Rows;
        case 2: return kSet2Rows;
        case 3: return kSet3Rows;
        case 4: return kSet4Rows;
        case 5: return kSet5Rows;
        case 6: return kSet6Rows;
        case 7: return kSet7Rows;
        case 8: return kSet8Rows;
        default: return {};
    }
}

std::span<const SetRow> Set1VRows() { return kSet1VRows; }
std::span<const EaccRow> EaccRows() { return kEaccRows; }
std::span<const ReverseRow> ReverseRows() { return kReverseRows; }
std::span<const ReverseRow> LegacyVRows() { return kLegacyVRows; }
std::span<const ReverseRow> LegacyORows() { return kLegacyORows; }

uint32_t SetLookup(int set, bool vLayout, uint8_t octet) {
    if (set < 1 || set > 8) return 0;
    return kSetTables[set == 1 && vLayout ? 0 : set][octet];
}

uint32_t EaccLookup(std::string_view marc) {
    if (marc.size() != 3) return 0;
    const uint8_t o1 = Octet(marc, 0), o2 = Octet(marc, 1), o3 = Octet(marc, 2);
    if (o1 < 0x20 || o1 > 0x7F || o2 < 0x20 || o2 > 0x7F) return 0;
    const uint32_t key = (uint32_t{o1} << 16) | (uint32_t{o2} << 8) | o3;
    const size_t b = EaccBucket(key);
    const ptrdiff_t at = FindFirst(kEaccKeys.data(), kEaccIndex[b], kEaccIndex[b + 1], key);
    return at < 0 ? 0 : kEaccRows[at].utf8;
}

const ReverseRow* ReverseLookup(std::string_view utf8, char layout) {
    // Every key has two to four octets, a lead octet and then a continuation
    // octet; anything else has no row.
    if (utf8.size() < 2 || utf8.size() > 4) return nullptr;
    const uint8_t lead = Octet(utf8, 0), second = Octet(utf8, 1);
    if (lead < 0xC0 || second < 0x80 || second > 0xBF) return nullptr;
    uint32_t key = 0;
    for (size_t i = 0; i < utf8.size(); ++i) key = (key << 8) | Octet(utf8, i);
    if (layout == 'V' || layout == 'O') {
        static constexpr auto kV = KeysOf(kLegacyVRows, [](const ReverseRow& r) { return r.utf8; });
        static constexpr auto kO = KeysOf(kLegacyORows, [](const ReverseRow& r) { return r.utf8; });
        const bool v = layout == 'V';
        const ptrdiff_t at = v ? FindFirst(kV.data(), 0, kV.size(), key) : FindFirst(kO.data(), 0, kO.size(), key);
        if (at >= 0) return v ? &kLegacyVRows[at] : &kLegacyORows[at];
    }
    const size_t b = ReverseBucket(lead, second);
    const ptrdiff_t at = FindFirst(kReverseKeys.data(), kReverseIndex[b], kReverseIndex[b + 1], key);
    return at < 0 ? nullptr : &kReverseRows[at];
}

}  // namespace vendral::marc8
