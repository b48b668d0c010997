// The hexadecimal display of field text and its inverse.
#include <string>
#include <string_view>

#include "record/Utf8MarcRecordClass.h"
#include "unicode/Utf8CharClass.h"

namespace vendral {

namespace {

constexpr std::string_view kMarker = "\\&H";
constexpr char kDelimiter = '\x1F';
constexpr char kDelimiterShown = '|';

void AppendMarker(std::string& out, char octet) {
    out += kMarker;
    out += Utf8CharClass::Char2Hex(std::string_view(&octet, 1));
}

}  // namespace

std::string Utf8MarcRecordClass::Marc2HexDisplay(const std::string& sField) const {
    std::string out;
    out.reserve(sField.size() + 16);
    const size_t len = sField.size();
    size_t i = 0;
    while (i < len) {
        const unsigned char c = static_cast<unsigned char>(sField[i]);
        // A delimiter written as itself is the only one the display turns
        // into "|"; one inside a multi-octet run stays hexadecimal.
        if (!Utf8Mode()) {
            if (c >= 0x80) AppendMarker(out, sField[i]);
            else out += c == kDelimiter ? kDelimiterShown : sField[i];
            ++i;
            continue;
        }
        const size_t n = static_cast<size_t>(CharHelper.Utf8CharOctets(std::string_view(&sField[i], 1)));
        if (n <= 1) {
            out += c == kDelimiter ? kDelimiterShown : sField[i];
            ++i;
            continue;
        }
        for (size_t k = i; k < i + n && k < len; ++k) AppendMarker(out, sField[k]);
        i += n;
    }
    return out;
}

std::string Utf8MarcRecordClass::HexDisplay2Marc(const std::string& sField) {
    // Decoded left to right; the text written so far never holds a marker,
    // so a marker ending at its tail is the first one of the whole text,
    // and one that a decoded octet forms with its neighbours is decoded in
    // its turn, as a search from the start after every replacement would.
    std::string out;
    out.reserve(sField.size());
    const size_t len = sField.size();
    size_t i = 0;
    auto endsWithMarker = [&out] {
        return out.size() >= kMarker.size() && std::string_view(out).substr(out.size() - kMarker.size()) == kMarker;
    };
    while (i < len) {
        out += sField[i++];
        while (endsWithMarker()) {
            out.resize(out.size() - kMarker.size());
            const size_t take = len - i < 2 ? len - i : 2;
            out += Utf8CharClass::Hex2Char(std::string_view(sField).substr(i, take));
            i += take;
        }
    }
    for (char& c : out)
        if (c == kDelimiterShown) c = kDelimiter;
    return out;
}

std::string Utf8MarcRecordClass::Hex2CharString(const std::string& sIn) {
    if (sIn.empty()) return {};
    const std::string padded = sIn.size() % 2 ? "0" + sIn : sIn;
    std::string out;
    out.reserve(padded.size() / 2);
    for (size_t i = 0; i < padded.size(); i += 2) out += Utf8CharClass::Hex2Char(std::string_view(padded).substr(i, 2));
    return out;
}

}  // namespace vendral
