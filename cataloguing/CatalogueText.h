// Small text steps that the cataloguing members share.
#pragma once

#include <string>
#include <string_view>

#include "text/StringHelpers.h"

namespace vendral::cataloguing {

inline std::string Trimmed(std::string_view s) { return std::string(text::TrimBlanks(s)); }

inline bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

inline bool StartsWith(std::string_view s, std::string_view start) {
    return s.substr(0, start.size()) == start;
}

inline bool Contains(std::string_view s, std::string_view what) {
    return s.find(what) != std::string_view::npos;
}

// A blank unless the text already ends with one.
inline void AppendBlankOnce(std::string& s) {
    if (s.empty() || s.back() != ' ') s.push_back(' ');
}

// A run of digits right-aligned in four positions by blanks; a longer run
// keeps its last four.
inline std::string RightAlignedInFour(std::string_view digits) {
    if (digits.size() >= 4) return std::string(digits.substr(digits.size() - 4));
    return std::string(4 - digits.size(), ' ') + std::string(digits);
}

// Length of the run of ASCII digits at the start of s.
inline size_t LeadingDigits(std::string_view s) {
    size_t n = 0;
    while (n < s.size() && text::IsAsciiDigit(static_cast<unsigned char>(s[n]))) ++n;
    return n;
}

}  // namespace vendral::cataloguing
