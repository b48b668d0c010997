// Small pieces shared by the MARC-8 <-> UTF-8 field translators.
#pragma once

#include <string>
#include <string_view>

namespace vendral::translation {

inline constexpr char kEscape = '\x1B';
inline constexpr char kDelimiter = '\x1F';

// The length of the designation at the start of the text after an escape:
// one octet for "s", "p", "b" and "g", otherwise two (fewer at the end).
inline size_t DesignationLength(std::string_view afterEscape) {
    if (afterEscape.empty()) return 0;
    const char c = afterEscape[0];
    if (c == 's' || c == 'p' || c == 'b' || c == 'g') return 1;
    return afterEscape.size() < 2 ? afterEscape.size() : 2;
}

// The escape sequence that switches to a set given by its digit.
inline std::string_view EscapeTo(char setDigit) {
    switch (setDigit) {
        case '2': return "\x1Bg";
        case '3': return "\x1B" "b";
        case '4': return "\x1Bp";
        case '5': return "\x1B(2";
        case '6': return "\x1B(N";
        case '7': return "\x1B(3";
        case '8': return "\x1B(S";
        case '9': return "\x1B$1";
        default: return "\x1Bs";
    }
}

// The designation of a set digit as field 066 names it; "" for sets 1 to 4.
inline std::string_view Designation066(char setDigit) {
    const std::string_view e = EscapeTo(setDigit);
    return setDigit >= '5' && setDigit <= '9' ? e.substr(1) : std::string_view();
}

// Appends the octets in reverse order (appending reverse iterators would
// build a temporary string).
inline void AppendReversed(std::string& out, std::string_view s) {
    const size_t at = out.size();
    out.resize(at + s.size());
    for (size_t i = 0; i < s.size(); ++i) out[at + i] = s[s.size() - 1 - i];
}

inline bool IsPrintableAscii(char c) { return c >= 0x20 && c <= 0x7E; }

// Every combining mark of the record's lists is U+03xx or U+FE2x.
inline bool MayBeUtf8Mark(std::string_view c) {
    return c.size() >= 2 && (c[0] == '\xCC' || c[0] == '\xCD' || c[0] == '\xEF');
}

// "[MARC+" or "[UTF8+", the octets in upper-case hexadecimal, "]".
inline void AppendMarker(std::string& out, std::string_view prefix, std::string_view octets) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += prefix;
    for (const char c : octets) {
        const auto u = static_cast<unsigned char>(c);
        out += kHex[u >> 4];
        out += kHex[u & 15];
    }
    out += ']';
}

// Which indicator (0 or 1) counts a title field's nonfiling characters; -1 for none.
inline int NonfilingIndicator(std::string_view format, std::string_view tag) {
    // Asked for every field translated, so by number rather than by list.
    if (tag.size() != 3) return -1;
    int number = 0;
    for (char c : tag) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    if (format == "A") return number == 130 || number == 430 || number == 530 ? 1 : -1;
    if (format == "H") return -1;
    switch (number) {
        case 130: case 430: case 630: case 730: return 0;
        case 222: case 240: case 242: case 243: case 245: case 440: case 830: return 1;
        default: return -1;
    }
}

// Calls f(head, segment) for the text before the first delimiter (head
// empty) and then for each subfield (head: the delimiter and its code, when
// there is one; segment: the subfield's text).
template <class F>
void ForEachSegment(std::string_view field, F&& f) {
    size_t d = field.find(kDelimiter);
    f(std::string_view(), field.substr(0, d));
    while (d != std::string_view::npos) {
        const size_t head = field.size() - d >= 2 && field[d + 1] != kDelimiter ? 2 : 1;
        const size_t next = field.find(kDelimiter, d + head);
        const size_t end = next == std::string_view::npos ? field.size() : next;
        f(field.substr(d, head), field.substr(d + head, end - d - head));
        d = next;
    }
}

// The same pieces from the last to the first.
template <class F>
void ForEachSegmentBackwards(std::string_view field, F&& f) {
    size_t end = field.size();
    size_t d = field.rfind(kDelimiter);
    while (d != std::string_view::npos) {
        const size_t head = d + 1 < end ? 2 : 1;
        f(field.substr(d, head), field.substr(d + head, end - d - head));
        end = d;
        d = d == 0 ? std::string_view::npos : field.rfind(kDelimiter, d - 1);
    }
    f(std::string_view(), field.substr(0, end));
}

}  // namespace vendral::translation
