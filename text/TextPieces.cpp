/*
 * Implements the three helpers declared in TextPieces.h: cutting the leading piece off a text at a
 * separator, turning pairs of hexadecimal digits into octets, and recognising key lines with the
 * 1-based place of their "=". Each works on its arguments alone and shares no state with the
 * others.
 */
#include "text/TextPieces.h"

#include <string_view>

#include "text/StringHelpers.h"

namespace vendral {

namespace {
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

void TakeNextPiece(std::string& sText, std::string& sPiece, const std::string& sSeparator) {
    size_t p = sSeparator.empty() ? std::string::npos : sText.find(sSeparator);
    if (p == std::string::npos) {
        // Moving hands the whole buffer to sPiece; clear() then puts the moved-from sText into a
        // known empty state, which the caller's loop relies on to stop.
        sPiece = std::move(sText);
        sText.clear();
        return;
    }
    sPiece.assign(sText, 0, p);
    sText.erase(0, p + sSeparator.size());
}

std::string HexPairsToString(const std::string& sHexPairs) {
    std::string result;
    result.reserve((sHexPairs.size() + 1) / 2);
    for (size_t i = 0; i < sHexPairs.size(); i += 2) {
        int code = HexDigitValue(sHexPairs[i]);
        if (code < 0) {
            // A pair whose first character is not a digit gives octet 0 and its second character
            // is skipped, so "G1" becomes one zero octet.
            code = 0;
        } else if (i + 1 < sHexPairs.size()) {
            int low = HexDigitValue(sHexPairs[i + 1]);
            if (low >= 0) code = code * 16 + low;
        }
        result += static_cast<char>(code);
    }
    return result;
}

bool IsIniKeyLine(const std::string& sLine, int16_t& iPosition) {
    static constexpr std::string_view kKeyLineStarts = "_|ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    if (sLine.empty()) {
        iPosition = 0;
        return false;
    }
    if (kKeyLineStarts.find(text::AsciiUpper(sLine.front())) == std::string_view::npos) return false;
    size_t eq = sLine.find('=');
    // Positions past the 16-bit range read as "no key line" rather than wrap.
    if (eq == std::string::npos || eq >= 32767) {
        iPosition = 0;
        return false;
    }
    iPosition = static_cast<int16_t>(eq + 1);
    return true;
}

}  // namespace vendral
