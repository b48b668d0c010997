/*
 * Converts a character between its UTF-8 octets and its big-endian UTF-16 form by bit arithmetic,
 * and between an octet and two hexadecimal digits. The UcsChar setter stores its value, converts
 * it to UTF-8 and sets the character through Utf8Char. ConversionInProgress keeps Utf8Char from
 * overwriting the stored UTF-16 value during that call. No input is checked for being well-formed:
 * each function masks out the bits it needs from a value of the length it expects.
 */
#include "text/TextPieces.h"
#include "text/StringHelpers.h"
#include "unicode/Utf8CharClass.h"

namespace vendral {

namespace {

// Reads octet i as 0 to 255, so shifts never see a negative char.
unsigned Octet(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

// Appends the low eight bits of v as one octet.
void Put(std::string& out, unsigned v) { out.push_back(static_cast<char>(v & 0xFF)); }

}  // namespace

// A two-octet unit becomes one, two or three UTF-8 octets by its value, four octets are read as a
// surrogate pair, and any other length passes through cut to two octets.
std::string Utf8CharClass::Ucs2Utf8(std::string_view sUcsCharacter) {
    std::string out;
    const std::string_view& s = sUcsCharacter;
    if (s.size() == 2) {
        const unsigned h = Octet(s, 0), l = Octet(s, 1);
        if (h == 0 && l < 0x80) {
            Put(out, l);
        } else if (h < 0x08) {
            // For 00 E9: h is 0 and l is E9, so C0 | 0 | 3 gives C3, and 80 | 29 gives A9.
            Put(out, 0xC0 | (h & 0x07) << 2 | l >> 6);
            Put(out, 0x80 | (l & 0x3F));
        } else {
            // Lone surrogates are encoded like any other unit.
            Put(out, 0xE0 | h >> 4);
            Put(out, 0x80 | (h & 0x0F) << 2 | l >> 6);
            Put(out, 0x80 | (l & 0x3F));
        }
    } else if (s.size() == 4) {
        // Only the payload bits of the surrogates are read.
        const unsigned u = 0x10000 + ((Octet(s, 0) & 0x03) << 18 | Octet(s, 1) << 10 |
                                      (Octet(s, 2) & 0x03) << 8 | Octet(s, 3));
        Put(out, 0xF0 | u >> 18);
        Put(out, 0x80 | (u >> 12 & 0x3F));
        Put(out, 0x80 | (u >> 6 & 0x3F));
        Put(out, 0x80 | (u & 0x3F));
    } else {
        out.assign(s.substr(0, 2));
    }
    return out;
}

// Lengths 1 to 3 give one UTF-16 unit, four give a surrogate pair, and longer texts give only
// their first octet. Marker bits of the continuation octets are masked off, not checked.
std::string Utf8CharClass::Utf82Ucs(std::string_view sUtf8Character) {
    std::string out;
    const std::string_view& s = sUtf8Character;
    switch (s.size()) {
    case 0:
        break;
    case 1:
        Put(out, 0);
        Put(out, Octet(s, 0));
        break;
    case 2: {
        const unsigned a = Octet(s, 0), b = Octet(s, 1);
        Put(out, a >> 2 & 0x07);
        Put(out, (a & 0x03) << 6 | (b & 0x3F));
        break;
    }
    case 3: {
        const unsigned a = Octet(s, 0), b = Octet(s, 1), c = Octet(s, 2);
        Put(out, (a & 0x0F) << 4 | (b >> 2 & 0x0F));
        Put(out, (b & 0x03) << 6 | (c & 0x3F));
        break;
    }
    case 4: {
        const unsigned a = Octet(s, 0), b = Octet(s, 1), c = Octet(s, 2), d = Octet(s, 3);
        const unsigned plane = (a & 0x07) << 2 | (b >> 4 & 0x03);
        // The plane minus one fills the four W bits of the high surrogate, and plane 0 wraps to
        // 15. For F0 9F 98 80 the plane is 1 and W is 0, which gives D8 3D DE 00.
        const unsigned w = (plane - 1) & 0x0F;
        Put(out, 0xD8 | (w >> 2 & 0x03));
        Put(out, (w & 0x03) << 6 | (b & 0x0F) << 2 | (c >> 4 & 0x03));
        Put(out, 0xDC | (c >> 2 & 0x03));
        Put(out, (c & 0x03) << 6 | (d & 0x3F));
        break;
    }
    default:
        Put(out, Octet(s, 0));
        break;
    }
    return out;
}

void Utf8CharClass::UcsChar(std::string_view vNewValue) {
    // One or three octets are no UTF-16 form: the previous value stays, and
    // the character is set from it again.
    if (vNewValue.empty())
        UcsChar_.clear();
    else if (vNewValue.size() == 2 || vNewValue.size() == 4)
        UcsChar_.assign(vNewValue);
    else if (vNewValue.size() > 4)
        UcsChar_.assign(vNewValue.substr(0, 2));
    // While the flag is set, the Utf8Char setter does not store a UTF-16 form, so the value stored
    // above stays as given, even a malformed pair.
    if (!ConversionInProgress) {
        ConversionInProgress = true;
        Utf8Char(Ucs2Utf8(UcsChar_));
        ConversionInProgress = false;
    }
}

// Two upper-case digits for each octet of the stored UTF-16 form: four, eight or none.
std::string Utf8CharClass::UcsHex() const {
    std::string out;
    for (char c : UcsChar_) out += Char2Hex(std::string_view(&c, 1));
    return out;
}

void Utf8CharClass::UcsHex(std::string_view vNewValue) { Utf8Char(UcsHex2Utf8(vNewValue)); }

// Fewer than four digits are padded with leading zeros, exactly eight are read as a surrogate
// pair, and any other length keeps the first four. For example, "3A9" becomes "03A9", then octets
// 03 A9, then CE A9.
std::string Utf8CharClass::UcsHex2Utf8(std::string_view sInput) {
    if (sInput.empty()) return std::string();
    std::string digits;
    if (sInput.size() < 4)
        digits.assign(4 - sInput.size(), '0').append(sInput);
    else if (sInput.size() == 8)
        digits.assign(sInput);
    else
        digits.assign(sInput.substr(0, 4));
    return Ucs2Utf8(HexPairsToString(text::AsciiUpper(digits)));
}

// Only the first octet is encoded; the rest of the text is ignored.
std::string Utf8CharClass::Char2Hex(std::string_view sChar) {
    if (sChar.empty()) return std::string();
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const unsigned b = Octet(sChar, 0);
    return std::string{kDigits[b >> 4], kDigits[b & 0x0F]};
}

std::string Utf8CharClass::Hex2Char(std::string_view sString) {
    if (sString.empty()) return std::string();
    // Only "0"-"9" and "A"-"E" have their own values: everything else reads as F.
    auto value = [](char c) -> unsigned {
        if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
        if (c >= 'A' && c <= 'E') return static_cast<unsigned>(c - 'A' + 10);
        return 15;
    };
    // Only the last two characters count, and a single character gets a high digit of 0. In "4a"
    // the lower-case a reads as 15, so the result is 0x4F.
    const char high = sString.size() == 1 ? '0' : sString[sString.size() - 2];
    const char low = sString.back();
    return std::string(1, static_cast<char>(value(high) * 16 + value(low)));
}

}  // namespace vendral
