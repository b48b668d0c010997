// Whole-text MARC-8 to UTF-8 for Latin-script content, in one pass and
// without the mapping tables: a finished display or XML text is turned over
// as it stands. Octets and escape runs it does not know vanish.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

constexpr char kEscape = '\x1B';

// The set that decides the octets with several meanings.
enum class Layout { Generic, Oclc, Voyager, Other };

constexpr std::array<char32_t, 14> kSuperscripts = {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074, 0x2075, 0x2076,
                                                    0x2077, 0x2078, 0x2079, 0x207A, 0x207B, 0x207D, 0x207E};
constexpr std::array<char32_t, 14> kSubscripts = {0x2080, 0x2081, 0x2082, 0x2083, 0x2084, 0x2085, 0x2086,
                                                  0x2087, 0x2088, 0x2089, 0x208A, 0x208B, 0x208D, 0x208E};
constexpr std::string_view kScriptDigits = "0123456789+-()";

constexpr bool IsCombiningMark(unsigned char c) { return (c >= 0xE0 && c <= 0xFB) || c == 0xFE; }

// The code point of an octet from 80 up, 0 for none.
char32_t CodePointOf(unsigned char c, Layout s) {
    static constexpr char32_t kA1toAE[] = {0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9,
                                           0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BE};
    static constexpr char32_t kB0toBA[] = {0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6,
                                           0x0153, 0x02BA, 0x0131, 0x00A3, 0x00F0};
    static constexpr char32_t kC0toC6Symbols[] = {0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1};
    static constexpr char32_t kE0toEF[] = {0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,
                                           0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310};
    static constexpr char32_t kF0toFB[] = {0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333,
                                           0x0332, 0x0326, 0x031C, 0x032E, 0xFE22, 0xFE23};
    const bool v = s == Layout::Voyager;
    switch (c) {
    case 0x88: return 0x0098;
    case 0x89: return 0x009C;
    case 0x8D: return 0x200D;
    case 0x8E: return 0x200C;
    case 0x90: return v ? 0x00B0 : 0;
    case 0x92: return v ? 0x2117 : 0;
    case 0x93: return v ? 0x00A9 : 0;
    case 0x94: return v ? 0x266F : 0;
    case 0x95: return v ? 0x00BF : 0;
    case 0x96: return v ? 0x00A1 : 0;
    case 0xA0: return v ? 0x2113 : 0;
    case 0xAF: return v ? 0x03B1 : 0;
    case 0xBC: return 0x01A1;
    case 0xBD: return 0x01B0;
    case 0xBE: return s == Layout::Oclc ? 0x2113 : v ? 0x03B2 : 0;
    case 0xBF: return v ? 0x03B3 : 0;
    case 0xFE: return 0x0313;
    default: break;
    }
    if (c >= 0xA1 && c <= 0xAE) return kA1toAE[c - 0xA1];
    if (c >= 0xB0 && c <= 0xBA) return kB0toBA[c - 0xB0];
    if (c >= 0xC0 && c <= 0xC6) {
        if (v) return kSuperscripts[c - 0xC0];
        return s == Layout::Other ? 0 : kC0toC6Symbols[c - 0xC0];
    }
    if (c >= 0xC7 && c <= 0xCD) return v ? kSuperscripts[c - 0xC0] : 0;
    if (c >= 0xD0 && c <= 0xDD) return v ? kSubscripts[c - 0xD0] : 0;
    if (c >= 0xE0 && c <= 0xEF) return kE0toEF[c - 0xE0];
    if (c >= 0xF0 && c <= 0xFB) return kF0toFB[c - 0xF0];
    return 0;
}

std::string Utf8Of(char32_t cp) {
    if (cp == 0) return {};
    char unit[2] = {static_cast<char>(cp >> 8), static_cast<char>(cp & 0xFF)};
    return Utf8CharClass::Ucs2Utf8(std::string_view(unit, 2));
}

// The UTF-8 text of every octet from 80 up, per layout; built once.
using OctetColumn = std::array<std::string, 128>;
const OctetColumn& ColumnFor(Layout s) {
    static const std::array<OctetColumn, 4> columns = [] {
        std::array<OctetColumn, 4> all;
        for (size_t l = 0; l < all.size(); ++l)
            for (unsigned c = 0x80; c <= 0xFF; ++c)
                all[l][c - 0x80] = Utf8Of(CodePointOf(static_cast<unsigned char>(c), static_cast<Layout>(l)));
        return all;
    }();
    return columns[static_cast<size_t>(s)];
}

// The characters an escape run may give: Greek small alpha, beta and gamma,
// superscripts and subscripts.
struct RunCharacters {
    std::array<std::string, 3> Greek;
    std::array<std::string, 14> Superscripts;
    std::array<std::string, 14> Subscripts;
};

const RunCharacters& RunTables() {
    static const RunCharacters t = [] {
        RunCharacters r;
        for (size_t i = 0; i < r.Greek.size(); ++i) r.Greek[i] = Utf8Of(0x03B1 + static_cast<char32_t>(i));
        for (size_t i = 0; i < kScriptDigits.size(); ++i) {
            r.Superscripts[i] = Utf8Of(kSuperscripts[i]);
            r.Subscripts[i] = Utf8Of(kSubscripts[i]);
        }
        return r;
    }();
    return t;
}

std::string_view RunCharacter(std::string_view designation, char c) {
    const RunCharacters& t = RunTables();
    if (designation == "g") {
        if (c >= 'a' && c <= 'c') return t.Greek[static_cast<size_t>(c - 'a')];
        return {};
    }
    if (designation != "p" && designation != "b") return {};
    const size_t at = kScriptDigits.find(c);
    if (at == std::string_view::npos) return {};
    return designation == "p" ? t.Superscripts[at] : t.Subscripts[at];
}

}  // namespace

void Utf8MarcRecordClass::Marc8TextToUtf8(std::string& sText, bool& bChanged) const {
    const std::string set = CharacterSetIn();
    const Layout layout = set == "M" ? Layout::Generic
                          : set == "O" ? Layout::Oclc
                          : set == "V" ? Layout::Voyager
                                       : Layout::Other;
    const OctetColumn& column = ColumnFor(layout);
    const std::string_view s = sText;
    std::string out;
    out.reserve(s.size() + s.size() / 2);
    // Marks wait for the next base character and follow it in order of arrival.
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        out += pending;
        pending.clear();
        bChanged = true;
    };
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == kEscape) {
            // "s", "g", "b" and "p" are one octet; every other designation,
            // "(B" among them, two.
            const size_t d = i + 1;
            const bool oneOctet = d < s.size() && std::string_view("sgbp").find(s[d]) != std::string_view::npos;
            const size_t length = oneOctet ? 1 : std::min<size_t>(2, s.size() - d);
            const std::string_view designation = s.substr(d, length);
            const size_t runStart = d + length;
            bChanged = true;  // the escape goes, whatever its run gives
            if (designation == "s" || designation == "(B") {
                i = runStart;
                continue;
            }
            size_t runEnd = s.find(kEscape, runStart);
            if (runEnd == std::string_view::npos) runEnd = s.size();
            for (size_t k = runStart; k < runEnd; ++k) {
                out += RunCharacter(designation, s[k]);
                flush();
            }
            i = runEnd;
            continue;
        }
        ++i;
        if (c == 0x1D || c == 0x1E || c == 0x1F) {
            // Marks at the end of a subfield or field stay with its text.
            flush();
            out += static_cast<char>(c);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            flush();
        } else if (IsCombiningMark(c)) {
            pending += column[c - 0x80u];
        } else if (c == 0xFC || c == 0xFD || c == 0xFF) {
            // Neither a character nor a base: the marks keep waiting.
            bChanged = true;
        } else {
            // A dropped octet counts as a change too, so that no MARC-8
            // octet is left behind in the UTF-8 text.
            out += column[c - 0x80u];
            bChanged = true;
            flush();
        }
    }
    flush();
    if (bChanged) sText.swap(out);
}

}  // namespace vendral
