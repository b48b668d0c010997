// Windows-1252 text (input set "L") carried into the MARC-8 family or UTF-8:
// every octet from 80 up gets its nearest form, or is spelled in ASCII, or
// goes.
#include <array>
#include <string>
#include <string_view>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

using FixedGetter = std::string (Utf8CharClass::*)() const;
using LayoutGetter = std::string (Utf8CharClass::*)(const std::string&) const;

// Letters with a diacritic: the mark, then pairs of Windows octet and base letter.
struct DiacriticLetters {
    FixedGetter Marc8Mark;
    FixedGetter Utf8Mark;
    std::string_view Letters;
};

const DiacriticLetters kDiacriticLetters[] = {
    {&Utf8CharClass::Marc8Grave, &Utf8CharClass::Utf8Grave,
     "\xC0" "A" "\xC8" "E" "\xCC" "I" "\xD2" "O" "\xD9" "U" "\xE0" "a" "\xE8" "e" "\xEC" "i" "\xF2" "o" "\xF9" "u"},
    {&Utf8CharClass::Marc8Acute, &Utf8CharClass::Utf8Acute,
     "\xC1" "A" "\xC9" "E" "\xCD" "I" "\xD3" "O" "\xDA" "U" "\xDD" "Y" "\xE1" "a" "\xE9" "e" "\xED" "i" "\xF3" "o"
     "\xFA" "u" "\xFD" "y"},
    {&Utf8CharClass::Marc8Circumflex, &Utf8CharClass::Utf8Circumflex,
     "\xC2" "A" "\xCA" "E" "\xCE" "I" "\xD4" "O" "\xDB" "U" "\xE2" "a" "\xEA" "e" "\xEE" "i" "\xF4" "o" "\xFB" "u"},
    {&Utf8CharClass::Marc8Tilde, &Utf8CharClass::Utf8Tilde,
     "\xC3" "A" "\xD1" "N" "\xD5" "O" "\xE3" "a" "\xF1" "n" "\xF5" "o"},
    {&Utf8CharClass::Marc8Umlaut, &Utf8CharClass::Utf8Umlaut,
     "\x9F" "Y" "\xC4" "A" "\xCB" "E" "\xCF" "I" "\xD6" "O" "\xDC" "U" "\xE4" "a" "\xEB" "e" "\xEF" "i" "\xF6" "o"
     "\xFC" "u" "\xFF" "y"},
    {&Utf8CharClass::Marc8Hacek, &Utf8CharClass::Utf8Hacek, "\x8A" "S" "\x8E" "Z" "\x9A" "s" "\x9E" "z"},
    {&Utf8CharClass::Marc8Angstrom, &Utf8CharClass::Utf8Angstrom, "\xC5" "A" "\xE5" "a"},
    {&Utf8CharClass::Marc8Cedilla, &Utf8CharClass::Utf8Cedilla, "\xC7" "C" "\xE7" "c"},
};

// Characters with one named counterpart; a layout getter gives the V octet
// when the output set is V.
struct NamedCounterpart {
    unsigned char Octet;
    FixedGetter Marc8;
    LayoutGetter Marc8Layout;
    FixedGetter Utf8;
};

#define VENDRAL_FIXED(octet, name) {octet, &Utf8CharClass::Marc8##name, nullptr, &Utf8CharClass::Utf8##name}
#define VENDRAL_LAYOUT(octet, name) {octet, nullptr, &Utf8CharClass::Marc8##name, &Utf8CharClass::Utf8##name}
const NamedCounterpart kNamedCounterparts[] = {
    VENDRAL_FIXED(0x88, Circumflex),          // modifier circumflex: the mark alone
    VENDRAL_FIXED(0x8C, OEUpper),
    VENDRAL_FIXED(0x91, Grave),               // left single quotation mark
    VENDRAL_FIXED(0x92, MiagkiiZnak),         // right single quotation mark
    VENDRAL_FIXED(0x94, TvyerdiZnak),         // right double quotation mark
    VENDRAL_FIXED(0x98, Tilde),               // small tilde: the mark alone
    VENDRAL_FIXED(0x9C, OELower),
    VENDRAL_LAYOUT(0xA1, ExclamationInverted),
    VENDRAL_FIXED(0xA3, BritishPound),
    VENDRAL_FIXED(0xA8, Umlaut),              // diaeresis: the mark alone
    VENDRAL_LAYOUT(0xA9, Copyright),
    VENDRAL_FIXED(0xAE, Registered),
    VENDRAL_LAYOUT(0xB0, Degree),
    VENDRAL_FIXED(0xB1, PlusMinus),
    VENDRAL_LAYOUT(0xB2, Superscript2),
    VENDRAL_LAYOUT(0xB3, Superscript3),
    VENDRAL_FIXED(0xB4, Acute),               // acute accent: the mark alone
    VENDRAL_FIXED(0xB8, HookLeft),            // cedilla: MARC-8 has no spacing form
    VENDRAL_LAYOUT(0xB9, Superscript1),
    VENDRAL_LAYOUT(0xBA, Superscript0),       // masculine ordinal indicator
    VENDRAL_LAYOUT(0xBF, QuestionInverted),
    VENDRAL_FIXED(0xC6, AEUpper),
    VENDRAL_FIXED(0xD0, DSlashUpper),         // capital eth
    VENDRAL_FIXED(0xD8, OSlashUpper),
    VENDRAL_FIXED(0xDE, ThornUpper),
    VENDRAL_FIXED(0xE6, AELower),
    VENDRAL_FIXED(0xF0, Eth),
    VENDRAL_FIXED(0xF8, OSlashLower),
    VENDRAL_FIXED(0xFE, ThornLower),
};
#undef VENDRAL_FIXED
#undef VENDRAL_LAYOUT

// Symbols the targets lack, spelled the same in both.
struct Spelled {
    unsigned char Octet;
    std::string_view Text;
};
constexpr Spelled kSpelled[] = {
    {0x80, "euro"}, {0x85, "..."}, {0x89, "0/00"}, {0x8B, "<"}, {0x93, "\""}, {0xAB, "\""},
    {0xBB, "\""},   {0x96, "-"},   {0x97, "--"},   {0x99, "(TM)"}, {0x9B, ">"}, {0xA2, "cent"},
    {0xA5, "yen"},  {0xAA, "a"},   {0xAD, "-"},    {0xB5, "mu"}, {0xBC, "1/4"}, {0xBD, "1/2"},
    {0xBE, "3/4"},  {0xD7, "x"},
};

// The replacement of each octet 80 to FF; an empty text removes the octet.
struct MsoftColumns {
    std::array<std::string, 128> Marc8;   // output set M or O
    std::array<std::string, 128> Marc8V;  // output set V
    std::array<std::string, 128> Utf8;
};

MsoftColumns BuildMsoftColumns() {
    MsoftColumns c;
    const Utf8CharClass chars;
    for (const DiacriticLetters& d : kDiacriticLetters) {
        const std::string marc8Mark = (chars.*d.Marc8Mark)();
        const std::string utf8Mark = (chars.*d.Utf8Mark)();
        for (size_t i = 0; i + 1 < d.Letters.size(); i += 2) {
            const size_t at = static_cast<unsigned char>(d.Letters[i]) - 0x80u;
            const char base = d.Letters[i + 1];
            c.Marc8[at] = c.Marc8V[at] = marc8Mark + base;
            c.Utf8[at] = base + utf8Mark;
        }
    }
    for (const NamedCounterpart& n : kNamedCounterparts) {
        const size_t at = n.Octet - 0x80u;
        if (n.Marc8) {
            c.Marc8[at] = c.Marc8V[at] = (chars.*n.Marc8)();
        } else {
            c.Marc8[at] = (chars.*n.Marc8Layout)("M");
            c.Marc8V[at] = (chars.*n.Marc8Layout)("V");
        }
        c.Utf8[at] = (chars.*n.Utf8)();
    }
    // Small sharp s: MARC-8 has no such letter; UTF-8 has it as it is.
    c.Marc8[0xDF - 0x80] = c.Marc8V[0xDF - 0x80] = "ss";
    c.Utf8[0xDF - 0x80] = Utf8CharClass::UcsHex2Utf8("00DF");
    for (const Spelled& s : kSpelled) c.Marc8[s.Octet - 0x80u] = c.Marc8V[s.Octet - 0x80u] = c.Utf8[s.Octet - 0x80u] = s.Text;
    return c;
}

const MsoftColumns& Columns() {
    static const MsoftColumns columns = BuildMsoftColumns();
    return columns;
}

}  // namespace

std::string Utf8MarcRecordClass::MsoftAscii2Marc(std::string sIn) const {
    size_t first = 0;
    while (first < sIn.size() && static_cast<unsigned char>(sIn[first]) < 0x80) ++first;
    if (first == sIn.size()) return sIn;
    const std::array<std::string, 128>& column =
        Utf8Mode_ ? Columns().Utf8 : CharacterSetOut_ == "V" ? Columns().Marc8V : Columns().Marc8;
    std::string out(sIn, 0, first);
    out.reserve(sIn.size() + sIn.size() / 2);
    for (size_t i = first; i < sIn.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(sIn[i]);
        if (c < 0x80)
            out += static_cast<char>(c);
        else
            out += column[c - 0x80u];
    }
    return out;
}

void Utf8MarcRecordClass::TranslateMsoftAsciiToMarc8() {
    if (SingleOctetTable.Name != "L2M") ResetTranslationTable("L2M");
    TranslateAllFieldsByTable();
}

void Utf8MarcRecordClass::TranslateMsoftAsciiToUtf8() {
    const bool savedMode = Utf8Mode_;
    const int16_t savedField = FldPointer();
    Utf8Mode_ = true;
    FldMoveTop();
    while (FldMoveNext()) {
        std::string tag, indicators, text;
        FldLoadInfo(tag, indicators, text);
        if (tag == "005" || tag == "006" || tag == "007" || tag == "008") continue;
        std::string converted = MsoftAscii2Marc(text);
        if (converted != text) {
            RewriteFieldInPlace(FldPointer_, FieldTable[FldPointer_].Indicators, converted);
            MarcRecordTranslated_ = true;
        }
    }
    // Each search finds one field fewer, as deleted fields are passed over.
    for (int16_t guard = FieldCount; guard > 0 && FldFindFirst("066"); --guard) FldDelete();
    if (Leader_.size() >= 10) Leader_[9] = 'a';
    FldPointer(savedField);
    Utf8Mode_ = savedMode;
}

}  // namespace vendral
