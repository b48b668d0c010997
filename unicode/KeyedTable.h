// Constant per-character tables keyed by CharacterKey: rows sorted by key,
// searched by halves. Shared by the generated tables of the character object.
#pragma once

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <span>
#include <string_view>

namespace vendral::unicode_tables {

struct KeyedText {
    std::uint32_t Key;
    std::string_view Text;
};

// Strictly ascending keys: the search needs the order and the tables promise
// one row per character.
constexpr bool StrictlyAscending(std::span<const KeyedText> rows) {
    return std::adjacent_find(rows.begin(), rows.end(), [](const KeyedText& a, const KeyedText& b) {
               return a.Key >= b.Key;
           }) == rows.end();
}

// The row of the key, or nullptr. Keys beyond 32 bits have no row.
constexpr const KeyedText* FindKey(std::span<const KeyedText> rows, std::int64_t key) {
    if (key < 0 || key > static_cast<std::int64_t>(UINT32_MAX)) return nullptr;
    const auto k = static_cast<std::uint32_t>(key);
    const auto it = std::lower_bound(rows.begin(), rows.end(), k,
                                     [](const KeyedText& row, std::uint32_t v) { return row.Key < v; });
    return it != rows.end() && it->Key == k ? &*it : nullptr;
}

}  // namespace vendral::unicode_tables
