#include <array>

#include "record/StringHelpers.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

constexpr char kDelimiter = '\x1F';
constexpr char kEscape = '\x1B';

// What one octet of single-octet text contributes to a normalised heading.
struct OctetNorm {
    char text[2] = {};
    uint8_t length = 0;
};

enum class Layout { V, Marc8 };

constexpr OctetNorm Out(char a) { return OctetNorm{{a, 0}, 1}; }
constexpr OctetNorm Out(char a, char b) { return OctetNorm{{a, b}, 2}; }
constexpr OctetNorm kDeleted{};
constexpr OctetNorm kBlankOut = Out(' ');

constexpr std::array<OctetNorm, 256> BuildOctetTable(Layout layout) {
    const bool v = layout == Layout::V;
    std::array<OctetNorm, 256> t{};  // everything not named below is deleted
    auto set = [&t](int from, int to, OctetNorm n) {
        for (int c = from; c <= to; ++c) t[static_cast<size_t>(c)] = n;
    };
    auto keep = [&t](int from, int to) {
        for (int c = from; c <= to; ++c) t[static_cast<size_t>(c)] = Out(static_cast<char>(c));
    };
    // Controls: blank in the V layout, gone in MARC-8. Escape and delimiter
    // never reach the table.
    set(0x00, 0x1A, v ? kBlankOut : kDeleted);
    set(0x1C, 0x1E, v ? kBlankOut : kDeleted);
    for (int c : {0x20, 0x21, 0x22, 0x24, 0x25, 0x28, 0x29, 0x2A, 0x2C, 0x2D, 0x2E, 0x2F, 0x5C,
                  0x7B, 0x7D})
        t[static_cast<size_t>(c)] = kBlankOut;
    set(0x3A, 0x40, kBlankOut);
    keep(0x23, 0x23);
    keep(0x26, 0x26);
    keep(0x2B, 0x2B);
    keep(0x30, 0x39);
    keep(0x41, 0x5A);
    for (int c = 0x61; c <= 0x7A; ++c) t[static_cast<size_t>(c)] = Out(static_cast<char>(c - 0x20));
    if (v) t[0x87] = kBlankOut;
    if (v) t[0xA0] = Out('L');
    for (int c : {0xA1, 0xB1}) t[static_cast<size_t>(c)] = Out('L');
    for (int c : {0xA2, 0xB2, 0xAC, 0xBC}) t[static_cast<size_t>(c)] = Out('O');
    for (int c : {0xA3, 0xB3, 0xBA}) t[static_cast<size_t>(c)] = Out('D');
    for (int c : {0xA4, 0xB4}) t[static_cast<size_t>(c)] = Out('T', 'H');
    for (int c : {0xA5, 0xB5}) t[static_cast<size_t>(c)] = Out('A', 'E');
    for (int c : {0xA6, 0xB6}) t[static_cast<size_t>(c)] = Out('O', 'E');
    keep(0xA9, 0xA9);  // the flat sign stays itself
    for (int c : {0xAA, 0xB9}) t[static_cast<size_t>(c)] = kBlankOut;
    if (v) t[0xAB] = kBlankOut;
    for (int c : {0xAD, 0xBD}) t[static_cast<size_t>(c)] = Out('U');
    if (v) t[0xAF] = Out('A');
    t[0xB8] = Out('I');
    t[0xBE] = Out(v ? 'B' : 'L');
    if (v) t[0xBF] = Out('G');
    if (v) {
        // Superscript and subscript digits read as plain digits.
        for (int c = 0; c <= 9; ++c) {
            t[static_cast<size_t>(0xC0 + c)] = Out(static_cast<char>('0' + c));
            t[static_cast<size_t>(0xD0 + c)] = Out(static_cast<char>('0' + c));
        }
        set(0xCA, 0xCD, kBlankOut);
        set(0xDA, 0xDD, kBlankOut);
    } else {
        t[0xC1] = Out('L');
    }
    return t;
}

constexpr std::array<OctetNorm, 256> kVTable = BuildOctetTable(Layout::V);
constexpr std::array<OctetNorm, 256> kMarc8Table = BuildOctetTable(Layout::Marc8);

void NormaliseOctets(std::string_view in, const std::array<OctetNorm, 256>& table,
                     std::string& out) {
    const size_t n = in.size();
    size_t i = 0;
    while (i < n) {
        const char c = in[i];
        if (c == kDelimiter) {
            out.push_back(' ');
            i += 2;  // the delimiter and its code
        } else if (c == kEscape) {
            if (i + 1 < n && in[i + 1] == 'g') {
                // Greek symbols: alpha, beta and gamma spell their letters.
                i += 2;
                while (i < n && in[i] != kEscape && in[i] != kDelimiter) {
                    switch (in[i]) {
                        case 'a': out.push_back('A'); break;
                        case 'b': out.push_back('B'); break;
                        case 'c': out.push_back('G'); break;
                        default: break;
                    }
                    ++i;
                }
                if (i < n && in[i] == kEscape) i += 2;
            } else {
                // A two-octet designation leaves its second octet as text.
                i += 2;
            }
        } else {
            const OctetNorm& e = table[static_cast<unsigned char>(c)];
            out.append(e.text, e.length);
            ++i;
        }
    }
}

}  // namespace

std::string Utf8MarcRecordClass::NormString(const std::string& sCharacterString,
                                            bool bTrim) const {
    std::string out;
    out.reserve(sCharacterString.size() + 8);
    NormaliseOctets(sCharacterString, CharacterSetOut() == "V" ? kVTable : kMarc8Table, out);
    text::CollapseRepeatsInPlace(out, ' ');
    if (bTrim && !out.empty()) {
        // After collapsing, at most one blank stands at either end.
        if (out.back() == ' ') out.pop_back();
        if (!out.empty() && out.front() == ' ') out.erase(0, 1);
    }
    return out;
}

}  // namespace vendral
