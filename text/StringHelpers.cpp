/*
 * Implements one-based substring, search and splice helpers that clamp out-of-range positions to
 * empty views or 0. It also has UTF-8 variants that count characters by stepping with
 * Utf8CharSpan, and collapsing of repeated runs. Returned views point into the argument.
 */
#include "text/StringHelpers.h"

#include <algorithm>


namespace vendral::text {

std::string AsciiUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = AsciiUpper(c);
    return out;
}

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

std::string_view Mid(std::string_view s, int64_t start, int64_t length) noexcept {
    if (start < 1) start = 1;
    // Mid("abc", 4, 1) is empty, while Mid("abc", 0, 2) starts at 1 and gives "ab".
    if (static_cast<uint64_t>(start) > s.size()) return {};
    size_t from = static_cast<size_t>(start - 1);
    size_t avail = s.size() - from;
    // A negative length takes the rest: Mid("abcdef", 3, -1) gives "cdef".
    size_t n = length < 0 ? avail : std::min<uint64_t>(static_cast<uint64_t>(length), avail);
    return s.substr(from, n);
}

std::string_view Left(std::string_view s, int64_t length) noexcept {
    if (length <= 0) return {};
    return s.substr(0, std::min<uint64_t>(static_cast<uint64_t>(length), s.size()));
}

std::string_view Right(std::string_view s, int64_t length) noexcept {
    if (length <= 0) return {};
    size_t n = std::min<uint64_t>(static_cast<uint64_t>(length), s.size());
    return s.substr(s.size() - n);
}

int32_t InStr(std::string_view s, std::string_view what, int64_t start) noexcept {
    // An empty needle and every miss both return 0. A hit is one-based: InStr("abcabc", "c", 4)
    // searches from index 3, finds index 5, and returns 6.
    if (what.empty()) return 0;
    if (start < 1) start = 1;
    if (static_cast<uint64_t>(start) > s.size()) return 0;
    size_t at = s.find(what, static_cast<size_t>(start - 1));
    return at == std::string_view::npos ? 0 : static_cast<int32_t>(at + 1);
}

int32_t InStrRev(std::string_view s, std::string_view what) noexcept {
    if (s.empty() || what.empty() || what.size() > s.size()) return 0;
    size_t at = s.rfind(what);
    return at == std::string_view::npos ? 0 : static_cast<int32_t>(at + 1);
}

std::string Stuff(std::string_view original, int64_t start, int64_t removeCount,
                  std::string_view replacement) {
    const int64_t len = static_cast<int64_t>(original.size());
    // Removing more than the text holds removes the rest; clamped here so
    // the sums below cannot overflow.
    removeCount = std::min(removeCount, len);
    std::string out;
    out.reserve(original.size() + replacement.size());
    auto cat = [&out](std::string_view a, std::string_view b, std::string_view c) {
        out.append(a).append(b).append(c);
    };
    // No removal means insertion before start: Stuff("abc", 2, 0, "X") gives "a" + "X" + "bc".
    if (removeCount < 1) {
        if (start < 2) cat(replacement, original, {});
        else if (start > len) cat(original, replacement, {});
        else cat(Left(original, start - 1), replacement, Mid(original, start));
    } else if (len == 0) {
        cat(replacement, {}, {});
    } else if (start < 1) {
        // A start before 1 removes nothing and puts the replacement in front.
        cat(replacement, original, {});
    } else if (start == 1) {
        // Stuff("abc", 1, 5, "X"): removeCount is clamped to 3, and Mid("abc", 4) is empty, so the
        // result is "X".
        cat(replacement, Mid(original, removeCount + 1), {});
    } else if (start > len) {
        cat(original, replacement, {});
    } else {
        // Stuff("abcdef", 3, 2, "XY") gives "ab" + "XY" + Mid from 5, "ef", which is "abXYef".
        cat(Left(original, start - 1), replacement, Mid(original, start + removeCount));
    }
    return out;
}

int32_t Utf8Length(std::string_view s) noexcept {
    int32_t count = 0;
    for (size_t i = 0; i < s.size(); i += Utf8CharSpan(s, i)) ++count;
    return count;
}

std::string_view Utf8Mid(std::string_view s, int64_t start, int64_t lengthInCharacters,
                         bool startInCharacters) noexcept {
    // A length of -1 means to the end. s.size() steps suffice as long as each character spans at
    // least one octet.
    if (lengthInCharacters == -1) lengthInCharacters = static_cast<int64_t>(s.size());
    if (lengthInCharacters < 1) return {};
    if (start < 1) start = 1;
    size_t from;
    // With startInCharacters set, start counts characters. Otherwise it is an octet position, so
    // start 3 begins at index 2.
    if (startInCharacters && start > 1) {
        from = 0;
        for (int64_t skip = start - 1; skip > 0 && from < s.size(); --skip)
            from += Utf8CharSpan(s, from);
    } else {
        if (static_cast<uint64_t>(start) > s.size()) return {};
        from = static_cast<size_t>(start - 1);
    }
    if (from >= s.size()) return {};
    size_t end = from;
    for (int64_t n = lengthInCharacters; n > 0 && end < s.size(); --n) end += Utf8CharSpan(s, end);
    return s.substr(from, end - from);
}

std::string_view Utf8Right(std::string_view s, int64_t lengthInCharacters) noexcept {
    if (lengthInCharacters < 1) return {};
    int64_t seen = 0;
    // Scanning backwards, each octet that is not a continuation octet starts a character.
    // Utf8Right("a\xC3\xA9", 1) returns the two octets of the last character. When too few
    // characters exist, the whole text is returned.
    for (size_t i = s.size(); i-- > 0;) {
        if (!IsContinuationOctet(static_cast<unsigned char>(s[i])) && ++seen == lengthInCharacters)
            return s.substr(i);
    }
    return s;
}

std::string CollapseRepeats(std::string_view s, std::string_view unit) {
    std::string out(s);
    if (unit.empty()) return out;
    if (unit.size() == 1) {
        CollapseRepeatsInPlace(out, unit[0]);
        return out;
    }
    // Finding the unit twice in a row and erasing one copy repeats until no pair is left: "ababab"
    // with "ab" becomes "abab", then "ab".
    std::string twice(unit);
    twice.append(unit);
    size_t from = 0;
    for (;;) {
        size_t at = out.find(twice, from);
        if (at == std::string::npos) return out;
        out.erase(at, unit.size());
        // Only a match that reaches into the changed stretch can be new.
        from = at >= twice.size() - 1 ? at - (twice.size() - 1) : 0;
    }
}

// Compacts in place with the write index w trailing the read index r, so each run of the unit
// keeps one copy: "a--b---c" with '-' gives "a-b-c".
void CollapseRepeatsInPlace(std::string& s, char unit) {
    size_t w = 0;
    for (size_t r = 0; r < s.size(); ++r) {
        if (s[r] == unit && w > 0 && s[w - 1] == unit) continue;
        s[w++] = s[r];
    }
    s.resize(w);
}

}  // namespace vendral::text
