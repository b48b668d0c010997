// The library's text rules in one place: 1-based octet positions, substring
// calls that never throw, trimming of blanks only, ASCII-only case changes,
// unsigned octet comparison, and the lead-octet rule for UTF-8 lengths.
//
// These free functions need no record object. The record class's members of
// the same kind (SafeMid, SafeRight, SafeLen ...) pick the octet or the UTF-8
// form by the record's mode and call these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vendral::text {

inline constexpr char kBlank = ' ';

// Octets of the UTF-8 character that starts with this octet, from the octet
// alone: a stray continuation octet counts as a character of one octet.
constexpr int Utf8SequenceLength(unsigned char lead) noexcept {
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

constexpr bool IsContinuationOctet(unsigned char c) noexcept { return (c & 0xC0) == 0x80; }

// Octets of the character starting at 0-based index i, cut at the end of s.
inline size_t Utf8CharSpan(std::string_view s, size_t i) noexcept {
    size_t n = static_cast<size_t>(Utf8SequenceLength(static_cast<unsigned char>(s[i])));
    return n < s.size() - i ? n : s.size() - i;
}

constexpr bool IsAsciiLower(unsigned char c) noexcept { return c >= 'a' && c <= 'z'; }
constexpr bool IsAsciiUpper(unsigned char c) noexcept { return c >= 'A' && c <= 'Z'; }
constexpr bool IsAsciiDigit(unsigned char c) noexcept { return c >= '0' && c <= '9'; }
constexpr char AsciiUpper(char c) noexcept {
    return IsAsciiLower(static_cast<unsigned char>(c)) ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char AsciiLower(char c) noexcept {
    return IsAsciiUpper(static_cast<unsigned char>(c)) ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string AsciiUpper(std::string_view s);
std::string AsciiLower(std::string_view s);

// Blanks (octet 20) only; tabs and other white space stay.
// Inline: every subfield read is trimmed.
inline std::string_view TrimLeadingBlanks(std::string_view s) noexcept {
    size_t b = 0;
    while (b < s.size() && s[b] == kBlank) ++b;
    return s.substr(b);
}
inline std::string_view TrimTrailingBlanks(std::string_view s) noexcept {
    size_t e = s.size();
    while (e > 0 && s[e - 1] == kBlank) --e;
    return s.substr(0, e);
}
inline std::string_view TrimBlanks(std::string_view s) noexcept { return TrimTrailingBlanks(TrimLeadingBlanks(s)); }

// Octet substrings with 1-based positions that never fail: a start below 1
// counts as 1, anything past the end gives less or nothing, a negative
// length means "to the end".
std::string_view Mid(std::string_view s, int64_t start, int64_t length = -1) noexcept;
std::string_view Left(std::string_view s, int64_t length) noexcept;
std::string_view Right(std::string_view s, int64_t length) noexcept;

// 1-based position of the first occurrence of what at or after start, 0 when
// absent. An empty text sought is never found, so loops over it end.
int32_t InStr(std::string_view s, std::string_view what, int64_t start = 1) noexcept;
// 1-based position of the last occurrence, 0 when absent or either is empty.
int32_t InStrRev(std::string_view s, std::string_view what) noexcept;

// Octet-replacing splice, the rules of SafeStuff.
std::string Stuff(std::string_view original, int64_t start, int64_t removeCount,
                  std::string_view replacement);

// Characters of UTF-8 text by the lead-octet rule.
int32_t Utf8Length(std::string_view s) noexcept;
// UTF-8 substring: start in octets (or characters when startInCharacters),
// length in characters, -1 for the rest.
std::string_view Utf8Mid(std::string_view s, int64_t start, int64_t lengthInCharacters,
                         bool startInCharacters) noexcept;
// The last n characters of UTF-8 text, counting the octets that can start one.
std::string_view Utf8Right(std::string_view s, int64_t lengthInCharacters) noexcept;

// Every run of unit (repeated back to back) shortened to one copy; an empty
// unit leaves the text as it is.
std::string CollapseRepeats(std::string_view s, std::string_view unit);
// In place, for the blank runs of the hot normalisation path.
void CollapseRepeatsInPlace(std::string& s, char unit);

}  // namespace vendral::text
