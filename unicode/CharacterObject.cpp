#include <limits>

#include "text/StringHelpers.h"
#include "unicode/Utf8CharClass.h"

namespace vendral {

void Utf8CharClass::InitializeCharObject() {
    Utf8NonSortBegin_ = UcsHex2Utf8("0098");
    Utf8NonSortEnd_ = UcsHex2Utf8("009C");
    Scheme_ = 'V';
}

void Utf8CharClass::Utf8Char(std::string_view vNewValue) {
    // An empty value leaves the count alone, so callers that advance by it
    // after running off the end still move past the last character.
    const std::int16_t n = Utf8CharOctets(vNewValue);
    CurrentOctetCount = n;
    Utf8Char_.assign(vNewValue.substr(0, static_cast<size_t>(n)));
    Key_ = Utf8Char_.empty() ? 0 : Utf8Asc(Utf8Char_);
    CategoryIsCached = false;
    // What the UcsChar setter stores when called from here: the UTF-16 form
    // of at most four octets, which is always a length it keeps.
    if (!ConversionInProgress) UcsChar_ = Utf82Ucs(Utf8Char_);
}

std::int16_t Utf8CharClass::Utf8CharOctets(std::string_view sChar) const {
    if (sChar.empty()) return CurrentOctetCount;
    return static_cast<std::int16_t>(text::Utf8SequenceLength(static_cast<unsigned char>(sChar.front())));
}

Utf8CharClass::CharacterKey Utf8CharClass::Utf8Asc(std::string_view sUtf8Character) {
    // The length was once held in a 16-bit counter; longer texts have no key.
    if (sUtf8Character.size() > static_cast<size_t>(std::numeric_limits<std::int16_t>::max())) return 0;
    const size_t take = sUtf8Character.size() < 4 ? sUtf8Character.size() : 4;
    CharacterKey key = 0;
    for (unsigned char c : sUtf8Character.substr(sUtf8Character.size() - take)) key = key << 8 | c;
    return key;
}

void Utf8CharClass::Utf8CharAsc(CharacterKey vNewValue) {
    // Keys of four-octet characters split into four octets too, so that they
    // read back unchanged; a negative key names no character.
    char octets[4];
    size_t n = 0;
    if (vNewValue < 0) {
        Utf8Char(std::string_view());
        return;
    }
    const auto key = static_cast<std::uint64_t>(vNewValue);
    if (key > 0xFFFFFF) octets[n++] = static_cast<char>(key >> 24 & 0xFF);
    if (key > 0xFFFF) octets[n++] = static_cast<char>(key >> 16 & 0xFF);
    if (key > 0xFF) octets[n++] = static_cast<char>(key >> 8 & 0xFF);
    octets[n++] = static_cast<char>(key & 0xFF);
    Utf8Char(std::string_view(octets, n));
}

void Utf8CharClass::NormalizationScheme(std::string_view vNewValue) {
    const std::string_view trimmed = text::TrimBlanks(vNewValue);
    const char c = trimmed.empty() ? '\0' : text::AsciiUpper(trimmed.front());
    Scheme_ = c == 'P' ? 'P' : 'V';
}

std::int32_t Utf8CharClass::Utf8CharFindFirstOctet(std::string_view sIn, std::int32_t lPtr) {
    if (sIn.empty()) return 0;
    if (lPtr <= 1) return 1;
    std::int64_t p = lPtr;
    if (p > static_cast<std::int64_t>(sIn.size())) p = static_cast<std::int64_t>(sIn.size());
    // Octet 1 is never examined: a text that starts inside a character still
    // begins at 1.
    while (p >= 2) {
        if (!text::IsContinuationOctet(static_cast<unsigned char>(sIn[static_cast<size_t>(p - 1)]))) break;
        --p;
    }
    return static_cast<std::int32_t>(p);
}

}  // namespace vendral
