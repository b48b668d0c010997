// Temporary stand-ins until the single-octet table translations land; they
// do what the screen-font text needs of them and nothing more.
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

// Walks the text keeping a designation that starts as "s". An escape octet, with the one or two
// octets after it, sets a new designation and none of them are copied. Under "s" or "(B", a few
// codes are remapped and the rest copied; under "g", only a, b and c survive. Under any other
// designation only digits and + - ( ) survive, written as 0xC0 plus their index, or 0xD0 plus it
// under "b"; for example, "3" under "b" gives 0xD3.
std::string IntoV(const std::string& s, bool fromOclc) {
    static const std::string_view digits = "0123456789+-()";
    std::string out;
    std::string designation = "s";
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == 0x1B) {
            designation.clear();
            if (i + 1 < s.size()) designation += s[++i];
            if (designation == "(" && i + 1 < s.size()) designation += s[++i];
            continue;
        }
        // A delimiter resets the designation to "s" and then, under "s", is copied as itself.
        if (c == 0x1F) designation = "s";
        if (designation == "s" || designation == "(B") {
            switch (c) {
                case 0xC0: out += '\x90'; break;
                // With fromOclc, 0xC1 is kept and 0xBE becomes 0xA0; without it, 0xC1 becomes 0xA0
                // and 0xBE is kept.
                case 0xC1: out += fromOclc ? '\xC1' : '\xA0'; break;
                case 0xBE: out += fromOclc ? '\xA0' : '\xBE'; break;
                case 0xC2: case 0xC3: case 0xC4: case 0xC5: case 0xC6:
                    // For example, 0xC4 becomes 0xC4 - 0xC2 + 0x92 = 0x94.
                    out += static_cast<char>(c - 0xC2 + 0x92);
                    break;
                default: out += static_cast<char>(c);
            }
        } else if (designation == "g") {
            if (c >= 'a' && c <= 'c') out += "\xAF\xBE\xBF"[c - 'a'];
        } else {
            const size_t at = digits.find(static_cast<char>(c));
            if (at != std::string_view::npos) out += static_cast<char>((designation == "b" ? 0xD0 : 0xC0) + at);
        }
    }
    return out;
}

// Maps the other way. Each octet that belongs to another designation is wrapped in its escape and
// a return to "s"; for example, 0xD3 becomes escape, "b", "3", escape, "s". With toOclc, 0xA0 goes
// to 0xBE, otherwise to 0xC1.
std::string OutOfV(const std::string& s, bool toOclc) {
    static const std::string_view digits = "0123456789+-()";
    std::string out;
    for (unsigned char c : s) {
        if (c == 0x90) out += '\xC0';
        else if (c == 0xA0) out += toOclc ? '\xBE' : '\xC1';
        else if (c >= 0x92 && c <= 0x96) out += static_cast<char>(c - 0x92 + 0xC2);
        else if (c == 0xAF || c == 0xBE || c == 0xBF)
            out += std::string("\x1Bg") + "abc"[c == 0xAF ? 0 : c == 0xBE ? 1 : 2] + "\x1Bs";
        else if (c >= 0xC0 && c <= 0xCD) out += std::string("\x1Bp") + digits[c - 0xC0] + "\x1Bs";
        else if (c >= 0xD0 && c <= 0xDD) out += std::string("\x1B" "b") + digits[c - 0xD0] + "\x1Bs";
        else out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

void Utf8MarcRecordClass::SetUpTranslation(int32_t Translation) {
    static const char* const names[] = {"M2O", "M2V", "O2M", "O2V", "V2M", "V2O"};
    // An index outside 0 to 5 leaves the previous name in place.
    if (Translation >= 0 && Translation <= 5) PendingTranslationName = names[Translation];
}

// Only the four names ending in V or starting with V change the text; any other name, M2O and O2M
// included, leaves it as it was.
void Utf8MarcRecordClass::TranslateTextByTable(std::string& sText, bool& bChanged) {
    std::string out = sText;
    if (PendingTranslationName == "M2V" || PendingTranslationName == "O2V")
        out = IntoV(sText, PendingTranslationName == "O2V");
    else if (PendingTranslationName == "V2M" || PendingTranslationName == "V2O")
        out = OutOfV(sText, PendingTranslationName == "V2O");
    // bChanged is only ever set, never cleared, so the caller must start it false, and it stays
    // true over later calls.
    if (out != sText) bChanged = true;
    sText = out;
}

}  // namespace vendral
