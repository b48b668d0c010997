// The Unicode 3.0 tables behind the general category, the match form of a
// capital letter and the value of a decimal digit. Everything is keyed by
// CharacterKey (the UTF-8 octets as one big-endian integer), never by code
// point, so a lookup costs no decoding.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vendral::unicode_tables {

// One character (first == last) or a run of one category; a range also
// covers the unassigned code points that lie inside it.
struct CategoryEntry {
    uint32_t first;
    uint32_t last;
    char code[3];
};

struct DigitRun {
    uint32_t first;
    uint32_t last;
    uint32_t zero;  // key of the run's digit zero, which may lie outside it
};

// Ascending by key, no two entries overlapping.
std::span<const CategoryEntry> CategoryTable();
// Two letters, "ZZ" for a compatibility character, "" for a key without entry.
std::string_view CategoryOfKey(uint64_t key);

// The upper-case letters of Unicode 3.0, ascending.
std::span<const uint32_t> UppercaseLetterKeys();
bool IsUppercaseLetterKey(uint64_t key);

// The runs of "Nd" characters, ascending.
std::span<const DigitRun> DigitRuns();

}  // namespace vendral::unicode_tables
