// The MARC-8 <-> UTF-8 one-character mapping tables (generated data in
// charset/tables/) and their lookups. Characters on the UTF-8 side are held as
// their CharacterKey: the UTF-8 octets read as one big-endian integer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vendral::marc8 {

struct SetRow {
    uint8_t octet;
    uint32_t utf8;
};

struct EaccRow {
    uint32_t marc;  // the three EACC octets, big-endian
    uint32_t utf8;
};

struct ReverseRow {
    uint32_t utf8;
    uint32_t marc;  // one octet, or three for set 9
    uint8_t set;    // Marc8SetNumber 1 to 9
};

// The rows as generated, for checks of the data itself.
std::span<const SetRow> SetRows(int set);  // sets 1 to 8
std::span<const SetRow> Set1VRows();
std::span<const EaccRow> EaccRows();
std::span<const ReverseRow> ReverseRows();
std::span<const ReverseRow> LegacyVRows();
std::span<const ReverseRow> LegacyORows();

// The UTF-8 key of an octet of sets 1 to 8 (set 1 in the RLIN/Voyager layout
// when vLayout is set); 0 when the set does not map it.
uint32_t SetLookup(int set, bool vLayout, uint8_t octet);

// The UTF-8 key of a three-octet EACC character; 0 when the table lacks it.
uint32_t EaccLookup(std::string_view marc);

// The first reverse row for exactly these UTF-8 octets, with the legacy table
// of the layout ('V' or 'O'; any other value: none) searched first; nullptr
// when there is none.
const ReverseRow* ReverseLookup(std::string_view utf8, char layout);

// The octets of a big-endian key (1 to 4 octets, no leading zero) into buf;
// returns their number.
inline size_t KeyOctets(uint32_t key, char (&buf)[4]) {
    const size_t n = key > 0xFFFFFF ? 4 : key > 0xFFFF ? 3 : key > 0xFF ? 2 : 1;
    for (size_t i = 0; i < n; ++i) buf[i] = static_cast<char>(key >> (8 * (n - 1 - i)));
    return n;
}

inline void AppendKeyOctets(std::string& out, uint32_t key) {
    char buf[4];
    out.append(buf, KeyOctets(key, buf));
}

}  // namespace vendral::marc8
