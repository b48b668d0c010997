#include "xml/XmlText.h"

namespace vendral::xml {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendMarker(std::string& out, std::string_view octets) {
    out += "[UTF8+";
    for (const char c : octets) {
        const auto u = static_cast<unsigned char>(c);
        out += kHexDigits[u >> 4];
        out += kHexDigits[u & 15];
    }
    out += ']';
}

// What needs more than copying: markup, control octets, and in UTF-8 every
// octet from 80 on, whose sequence is checked. A table per mode, as every
// octet of a document passes here.
struct CareTable {
    bool care[256];
};

constexpr CareTable MakeCareTable(bool bUtf8) {
    CareTable t{};
    for (int c = 0; c < 256; ++c) {
        if (c < 0x20)
            t.care[c] = c != '\t' && c != '\n' && c != '\r';
        else if (c >= 0x80)
            t.care[c] = bUtf8;
        else
            t.care[c] = c == '<' || c == '>' || c == '&' || c == '"' || c == '\'';
    }
    return t;
}

constexpr CareTable kCareOctets = MakeCareTable(false);
constexpr CareTable kCareUtf8 = MakeCareTable(true);

// The length of the UTF-8 character starting at s[i], with `ok` set, or
// with `ok` cleared the length of the ill-formed part there (its longest
// start that could still have begun a character), so that reading goes on
// with the octet that broke the sequence.
size_t Utf8Step(std::string_view s, size_t i, bool& ok) {
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t follow = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        follow = 1;
    } else if (lead == 0xE0) {
        follow = 2, lo = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
        follow = 2;
    } else if (lead == 0xED) {
        follow = 2, hi = 0x9F;  // no surrogates
    } else if (lead == 0xF0) {
        follow = 3, lo = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        follow = 3;
    } else if (lead == 0xF4) {
        follow = 3, hi = 0x8F;
    } else {
        ok = false;
        return 1;
    }
    for (size_t n = 1; n <= follow; ++n) {
        if (i + n >= s.size()) {
            ok = false;
            return n;
        }
        const auto c = static_cast<unsigned char>(s[i + n]);
        if (c < lo || c > hi) {
            ok = false;
            return n;
        }
        lo = 0x80, hi = 0xBF;
    }
    // U+FFFE and U+FFFF are characters XML does not allow.
    ok = !(lead == 0xEF && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
           static_cast<unsigned char>(s[i + 2]) >= 0xBE);
    return follow + 1;
}

}  // namespace

void AppendConditioned(std::string& out, std::string_view sText, bool bUtf8) {
    const bool* const care = (bUtf8 ? kCareUtf8 : kCareOctets).care;
    size_t plainFrom = 0;
    size_t i = 0;
    while (i < sText.size()) {
        const auto c = static_cast<unsigned char>(sText[i]);
        if (!care[c]) {
            ++i;
            continue;
        }
        out.append(sText, plainFrom, i - plainFrom);
        size_t length = 1;
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (c < 0x80) {
                AppendMarker(out, sText.substr(i, 1));
            } else {
                bool ok = false;
                length = Utf8Step(sText, i, ok);
                if (ok) out.append(sText, i, length);
                else AppendMarker(out, sText.substr(i, length));
            }
        }
        i += length;
        plainFrom = i;
    }
    out.append(sText, plainFrom, sText.size() - plainFrom);
}

}  // namespace vendral::xml
