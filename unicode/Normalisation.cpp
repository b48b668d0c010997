// The match form of one character: what stands for it when headings and
// call numbers are compared. The category picks the rule; the rule looks at
// the character's key alone, never at its neighbours.
#include "text/StringHelpers.h"
#include "unicode/CategoryTables.h"
#include "unicode/Utf8CharClass.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace vendral {
namespace {

// The key of a code point, so that the lists below can name characters by
// code point and still be matched on the key.
constexpr uint64_t Key(char32_t cp) {
    // Builds the UTF-8 octets of the code point as one big-endian integer, the same CharacterKey
    // the tables use. Only one-, two- and three-octet forms are made, so each listed code point is
    // below 0x10000. For 0xE9: 0xC0|0x03 = 0xC3 and 0x80|0x29 = 0xA9, giving 0xC3A9.
    if (cp < 0x80) return cp;
    if (cp < 0x800) return (0xC0u | (cp >> 6)) << 8 | (0x80u | (cp & 0x3F));
    return (uint64_t{0xE0u | (cp >> 12)} << 16) | ((0x80u | ((cp >> 6) & 0x3F)) << 8) |
           (0x80u | (cp & 0x3F));
}
// Checks one code point of each length at compile time.
static_assert(Key(0x41) == 0x41 && Key(0xE9) == 0xC3A9 && Key(0x2113) == 0xE28493);

// One list row: the key of a code point and the text that stands for it, which may be "" or a
// blank.
struct Mapping {
    uint64_t key;
    std::string_view form;
};

// Turns a code-point list into keyed rows at compile time, keeping its order; N must equal the
// list's length.
template <size_t N>
constexpr std::array<Mapping, N> ByKey(const std::pair<char32_t, std::string_view> (&list)[N]) {
    std::array<Mapping, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = {Key(list[i].first), list[i].second};
    return out;
}

// Capitals with an ASCII spelling; NormUppercaseLetter drops every other capital the category
// table lists as one.
constexpr auto kUppercaseSpelled = ByKey<8>({
    {0x00C6, "AE"}, {0x00D8, "O"}, {0x00DE, "TH"}, {0x0110, "D"},
    {0x0141, "L"},  {0x0152, "OE"}, {0x01A0, "O"}, {0x01AF, "U"},
});

// Small letters with an ASCII spelling; any other non-ASCII small letter folds to "" in
// NormLowercaseLetter.
constexpr auto kLowercaseSpelled = ByKey<17>({
    {0x00DF, "SS"}, {0x00E6, "AE"}, {0x00F0, "D"}, {0x00F8, "O"}, {0x00FE, "TH"},
    {0x0111, "D"},  {0x0131, "I"},  {0x0138, "K"}, {0x0142, "L"}, {0x0153, "OE"},
    {0x017F, "S"},  {0x01A1, "O"},  {0x01B0, "U"}, {0x03B1, "A"}, {0x03B2, "B"},
    {0x03B3, "G"},  {0x2113, "L"},
});

// Superscript and subscript digits, which both the No and the compatibility
// rule turn into plain digits.
constexpr auto kSmallDigits = ByKey<20>({
    {0x2070, "0"}, {0x00B9, "1"}, {0x00B2, "2"}, {0x00B3, "3"}, {0x2074, "4"},
    {0x2075, "5"}, {0x2076, "6"}, {0x2077, "7"}, {0x2078, "8"}, {0x2079, "9"},
    {0x2080, "0"}, {0x2081, "1"}, {0x2082, "2"}, {0x2083, "3"}, {0x2084, "4"},
    {0x2085, "5"}, {0x2086, "6"}, {0x2087, "7"}, {0x2088, "8"}, {0x2089, "9"},
});

// Square brackets vanish without a blank, while the other opening marks here become one;
// kClosePunctuation mirrors this list.
constexpr auto kOpenPunctuation = ByKey<6>({
    {0x0028, " "}, {0x005B, ""}, {0x007B, " "}, {0x207D, " "}, {0x208D, " "}, {0x3008, " "},
});

constexpr auto kClosePunctuation = ByKey<6>({
    {0x0029, " "}, {0x005D, ""}, {0x007D, " "}, {0x207E, " "}, {0x208E, " "}, {0x3009, " "},
});

// The apostrophe and the middle dot give "" and so join the letters on each side; "#" and "&"
// stay; the rest become blanks.
constexpr auto kOtherPunctuation = ByKey<18>({
    {0x0021, " "}, {0x0022, " "}, {0x0023, "#"}, {0x0025, " "}, {0x0026, "&"}, {0x0027, ""},
    {0x002A, " "}, {0x002C, " "}, {0x002E, " "}, {0x002F, " "}, {0x003A, " "}, {0x003B, " "},
    {0x003F, " "}, {0x0040, " "}, {0x005C, " "}, {0x00A1, " "}, {0x00B7, ""},  {0x00BF, " "},
});

constexpr auto kModifierSymbols = ByKey<4>({
    {0x005E, " "}, {0x0060, " "}, {0x02B9, ""}, {0x02BA, ""},
});

constexpr auto kOtherSymbols = ByKey<4>({
    {0x00A9, " "}, {0x00AE, " "}, {0x2117, " "}, {0x00B0, "0"},
});

// The letters here also stand in the small-letter list; their category is
// "ZZ", so this is the rule that sees them. Long s is a plain s for matching,
// not a character to drop.
constexpr auto kCompatibilityForms = ByKey<10>({
    {0x207A, " "}, {0x207B, " "}, {0x207D, " "}, {0x207E, " "},
    {0x208A, " "}, {0x208B, " "}, {0x208D, " "}, {0x208E, " "},
    {0x2113, "L"}, {0x017F, "S"},
});

// Linear search that returns the first row with the key, or nullptr.
template <size_t N>
constexpr const Mapping* Find(const std::array<Mapping, N>& list, uint64_t key) {
    for (const Mapping& m : list)
        if (m.key == key) return &m;
    return nullptr;
}

// What a rule sees of the current character.
struct Subject {
    // Key of the current character, matched against the list keys built by Key.
    uint64_t key;
    std::string_view octets;
    bool keepDelimiter;  // scheme "P"
};

// The character's own octets, copied out of the view.
std::string Itself(const Subject& s) { return std::string(s.octets); }
std::string Dropped(const Subject&) { return {}; }
std::string Blank(const Subject&) { return " "; }

// The listed form of the key, or otherwise when the key is not in the list; FormOrItself passes
// the character's own octets as otherwise.
template <size_t N>
std::string FormOr(const std::array<Mapping, N>& list, const Subject& s, std::string_view otherwise) {
    const Mapping* m = Find(list, s.key);
    return std::string(m ? m->form : otherwise);
}

template <size_t N>
std::string FormOrItself(const std::array<Mapping, N>& list, const Subject& s) {
    return FormOr(list, s, s.octets);
}

// ASCII capitals stay and spelled capitals become their ASCII text. The category table then
// decides the rest: a listed capital such as U+00C0 gives "", while an unlisted key such as U+038B
// keeps its octets.
std::string NormUppercaseLetter(const Subject& s) {
    if (s.key >= 'A' && s.key <= 'Z') return Itself(s);
    if (const Mapping* m = Find(kUppercaseSpelled, s.key)) return std::string(m->form);
    // Unlisted keys here are unassigned code points inside a range of capitals.
    return unicode_tables::IsUppercaseLetterKey(s.key) ? std::string() : Itself(s);
}

std::string NormLowercaseLetter(const Subject& s) {
    // An ASCII small letter is one octet, which AsciiUpper turns into its capital: "a" gives "A".
    if (s.key >= 'a' && s.key <= 'z') return std::string(1, text::AsciiUpper(s.octets.front()));
    return FormOr(kLowercaseSpelled, s, "");
}

std::string NormTitlecaseLetter(const Subject& s) { return Itself(s); }
std::string NormModifierLetter(const Subject& s) { return Dropped(s); }
std::string NormOtherLetter(const Subject& s) { return Itself(s); }
std::string NormNonspacingMark(const Subject& s) { return Dropped(s); }
std::string NormSpacingMark(const Subject& s) { return Itself(s); }
std::string NormEnclosingMark(const Subject& s) { return Itself(s); }
std::string NormDecimalDigit(const Subject& s) { return Itself(s); }
std::string NormLetterNumber(const Subject& s) { return Itself(s); }
std::string NormOtherNumber(const Subject& s) { return FormOrItself(kSmallDigits, s); }
// Only the low line becomes a blank; other connectors such as U+203F keep their octets.
std::string NormConnectorPunctuation(const Subject& s) { return s.key == 0x5F ? Blank(s) : Itself(s); }
// Only the ASCII hyphen-minus becomes a blank; other dashes keep their octets.
std::string NormDashPunctuation(const Subject& s) { return s.key == 0x2D ? Blank(s) : Itself(s); }
std::string NormOpenPunctuation(const Subject& s) { return FormOrItself(kOpenPunctuation, s); }
std::string NormClosePunctuation(const Subject& s) { return FormOrItself(kClosePunctuation, s); }
std::string NormInitialPunctuation(const Subject& s) { return Itself(s); }
std::string NormFinalPunctuation(const Subject& s) { return Itself(s); }
std::string NormOtherPunctuation(const Subject& s) { return FormOrItself(kOtherPunctuation, s); }

// Plus stays and the music sharp keeps its octets; the vertical bar and U+2228 are dropped; every
// other math symbol becomes a blank.
std::string NormMathSymbol(const Subject& s) {
    if (s.key == '+') return "+";
    if (s.key == Key(0x266F)) return Itself(s);  // the sharp of music keys
    if (s.key == '|' || s.key == Key(0x2228)) return Dropped(s);
    return Blank(s);
}

std::string NormCurrencySymbol(const Subject& s) { return Blank(s); }
std::string NormModifierSymbol(const Subject& s) { return FormOrItself(kModifierSymbols, s); }
std::string NormOtherSymbol(const Subject& s) { return FormOrItself(kOtherSymbols, s); }
std::string NormSpaceSeparator(const Subject& s) { return Blank(s); }
std::string NormLineSeparator(const Subject& s) { return Itself(s); }
std::string NormParagraphSeparator(const Subject& s) { return Itself(s); }

std::string NormControl(const Subject& s) {
    // Under "P" the subfield delimiter survives so that whole-field forms keep
    // their subfield structure.
    return s.keepDelimiter && s.key == 0x1F ? Itself(s) : Dropped(s);
}

std::string NormFormat(const Subject& s) { return Dropped(s); }
std::string NormSurrogate(const Subject& s) { return Dropped(s); }
std::string NormPrivateUse(const Subject& s) { return Dropped(s); }

// Small digits are checked first, so U+00B2 gives "2". Then the compatibility list applies, so
// U+207A gives a blank. Any other key gives "", as U+207C does.
std::string NormCompatibilityCharacter(const Subject& s) {
    if (const Mapping* m = Find(kSmallDigits, s.key)) return std::string(m->form);
    return FormOr(kCompatibilityForms, s, "");
}

using Rule = std::string (*)(const Subject&);

// Packs two category letters into one integer so that the switch can dispatch on them: Code('L',
// 'u') is 0x4C75.
constexpr unsigned Code(char first, char second) {
    return static_cast<unsigned char>(first) << 8 | static_cast<unsigned char>(second);
}

// The rule for a two-letter category; any other length, such as the "" of an unlisted key, and any
// unknown pair give nullptr.
Rule RuleFor(std::string_view category) {
    if (category.size() != 2) return nullptr;
    switch (Code(category[0], category[1])) {
    case Code('L', 'u'): return NormUppercaseLetter;
    case Code('L', 'l'): return NormLowercaseLetter;
    case Code('L', 't'): return NormTitlecaseLetter;
    case Code('L', 'm'): return NormModifierLetter;
    case Code('L', 'o'): return NormOtherLetter;
    case Code('M', 'n'): return NormNonspacingMark;
    case Code('M', 'c'): return NormSpacingMark;
    case Code('M', 'e'): return NormEnclosingMark;
    case Code('N', 'd'): return NormDecimalDigit;
    case Code('N', 'l'): return NormLetterNumber;
    case Code('N', 'o'): return NormOtherNumber;
    case Code('P', 'c'): return NormConnectorPunctuation;
    case Code('P', 'd'): return NormDashPunctuation;
    case Code('P', 's'): return NormOpenPunctuation;
    case Code('P', 'e'): return NormClosePunctuation;
    case Code('P', 'i'): return NormInitialPunctuation;
    case Code('P', 'f'): return NormFinalPunctuation;
    case Code('P', 'o'): return NormOtherPunctuation;
    case Code('S', 'm'): return NormMathSymbol;
    case Code('S', 'c'): return NormCurrencySymbol;
    case Code('S', 'k'): return NormModifierSymbol;
    case Code('S', 'o'): return NormOtherSymbol;
    case Code('Z', 's'): return NormSpaceSeparator;
    case Code('Z', 'l'): return NormLineSeparator;
    case Code('Z', 'p'): return NormParagraphSeparator;
    case Code('C', 'c'): return NormControl;
    case Code('C', 'f'): return NormFormat;
    case Code('C', 's'): return NormSurrogate;
    case Code('C', 'o'): return NormPrivateUse;
    case Code('Z', 'Z'): return NormCompatibilityCharacter;
    default: return nullptr;
    }
}

}  // namespace

// CacheCategory must run first so that CategoryCache_ holds the current character's category
// rather than a stale or empty one.
std::string Utf8CharClass::Utf8CharNorm() const {
    CacheCategory();
    // A key the category table does not list has no rule and is dropped.
    const Rule rule = RuleFor(CategoryCache_);
    if (rule == nullptr) return {};
    // The Subject is built on each call from Key_, the octets and the scheme, so a scheme change
    // applies at once without a new character.
    return rule(Subject{static_cast<std::uint64_t>(Key_), Utf8Char_, Scheme_ == 'P'});
}

}  // namespace vendral
