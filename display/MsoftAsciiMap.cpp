/*
 * Holds the display tables for single-octet codes and named UTF-8 characters, and the lookups over
 * them. Diacritics are found by code through a scan of the eight rows, or by character key through
 * a sorted view. Other characters are found by code through a 256-slot array filled once from
 * kOctetForms, or by key through a second sorted view. Both sorted views are built together on the
 * first key lookup: a default Utf8CharClass yields each listed character, and Utf8Asc turns its
 * text into a key. A lookup that finds nothing returns null or false.
 */
#include "display/MsoftAsciiMap.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace vendral::display {
namespace {

using C = Utf8CharClass;

// Each row's Letters and Results have equal lengths and are read by position, so the nth letter
// merges into the nth result; row 232, for example, pairs twelve letters with twelve octets.
constexpr DiacriticRow kDiacritics[] = {
    {225, &C::Utf8Grave, "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},
    {226, &C::Utf8Acute, "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},
    {227, &C::Utf8Circumflex, "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},
    {228, &C::Utf8Tilde, "ANOano", "\xC3\xD1\xD5\xE3\xF1\xF5"},
    {232, &C::Utf8Umlaut, "AEIOUYaeiouy", "\xC4\xCB\xCF\xD6\xDC\x9F\xE4\xEB\xEF\xF6\xFC\xFF"},
    {233, &C::Utf8Hacek, "SZsz", "\x8A\x8E\x9A\x9E"},
    {234, &C::Utf8Angstrom, "Aa", "\xC5\xE5"},
    {240, &C::Utf8Cedilla, "Cc", "\xC7\xE7"},
};

// Codes of the RLIN/Voyager layout that are no diacritic; every code from
// 128 not listed here has no form.
constexpr std::pair<unsigned char, std::string_view> kOctetForms[] = {
    {144, "\xB0"},   {145, "l"},        {146, "(p)"},  {147, "\xA9"},    {148, "#"},       {149, "\xBF"},
    {150, "\xA1"},   {160, "l"},        {161, "L"},    {162, "\xD8"},    {163, "\xD0"},    {164, "\xDE"},
    {165, "\xC6"},   {166, "\x8C"},     {167, "\x92"}, {169, "flat"},    {170, "\xAE"},    {171, "\xB1"},
    {172, "O"},      {173, "U"},        {174, "'"},    {175, " alpha"},  {176, "'"},       {177, "l"},
    {178, "\xF8"},   {179, "d"},        {180, "\xFE"}, {181, "\xE6"},    {182, "\x9C"},    {183, "\x94"},
    {184, "i"},      {185, "\xA3"},     {186, "\xF0"}, {188, "o"},       {189, "u"},       {190, "\xDF"},
    {191, " gamma "},
    // Superscripts and subscripts 0-9 + - ( ) as plain characters.
    {192, "0"}, {193, "1"}, {194, "2"}, {195, "3"}, {196, "4"}, {197, "5"}, {198, "6"}, {199, "7"},
    {200, "8"}, {201, "9"}, {202, "+"}, {203, "-"}, {204, "("}, {205, ")"},
    {208, "0"}, {209, "1"}, {210, "2"}, {211, "3"}, {212, "4"}, {213, "5"}, {214, "6"}, {215, "7"},
    {216, "8"}, {217, "9"}, {218, "+"}, {219, "-"}, {220, "("}, {221, ")"},
    // The combining underscore is shown alone, wherever it stands.
    {246, "_"},
};

// One character that is no diacritic: the accessor that yields its UTF-8 text, its display form,
// and an optional proposal spelling.
struct Utf8FormEntry {
    std::string (Utf8CharClass::*Utf8)() const;
    std::string_view Form;
    // When ProposalForm is empty, Utf8Form falls back to Form.
    std::string_view ProposalForm;  // empty: as Form
};

// Order here does not matter, since KeyedForms sorts by key. Several entries may share a form, as
// Utf8LScript and Utf8LSlashLower both give "l".
constexpr Utf8FormEntry kUtf8Forms[] = {
    {&C::Utf8Degree, "\xB0", ""},
    {&C::Utf8LScript, "l", ""},
    {&C::Utf8Pressing, "(p)", "{(}p{)}"},
    {&C::Utf8Copyright, "\xA9", ""},
    {&C::Utf8Sharp, "#", ""},
    {&C::Utf8QuestionInverted, "\xBF", ""},
    {&C::Utf8ExclamationInverted, "\xA1", ""},
    {&C::Utf8LSlashUpper, "L", ""},
    {&C::Utf8OSlashUpper, "\xD8", ""},
    {&C::Utf8DSlashUpper, "\xD0", ""},
    {&C::Utf8ThornUpper, "\xDE", ""},
    {&C::Utf8AEUpper, "\xC6", ""},
    {&C::Utf8OEUpper, "\x8C", ""},
    {&C::Utf8MiagkiiZnak, "\x92", ""},
    {&C::Utf8Flat, "flat", ""},
    {&C::Utf8Registered, "\xAE", ""},
    {&C::Utf8PlusMinus, "\xB1", ""},
    {&C::Utf8OHookUpper, "O", ""},
    {&C::Utf8UHookUpper, "U", ""},
    {&C::Utf8Alif, "'", ""},
    {&C::Utf8Alpha, "alpha", ""},
    {&C::Utf8Ayn, "'", ""},
    {&C::Utf8LSlashLower, "l", ""},
    {&C::Utf8OSlashLower, "\xF8", ""},
    {&C::Utf8DSlashLower, "\xF0", ""},
    {&C::Utf8ThornLower, "\xFE", ""},
    {&C::Utf8AELower, "\xE6", ""},
    {&C::Utf8OELower, "\x9C", ""},
    {&C::Utf8TvyerdiZnak, "\x94", ""},
    {&C::Utf8IDotless, "i", ""},
    {&C::Utf8BritishPound, "\xA3", ""},
    {&C::Utf8OHookLower, "o", ""},
    {&C::Utf8UHookLower, "u", ""},
    {&C::Utf8Beta, "\xDF", ""},
    {&C::Utf8Gamma, "gamma", ""},
    {&C::Utf8Superscript0, "\xBA", ""},
    {&C::Utf8Superscript1, "\xB9", ""},
    {&C::Utf8Superscript2, "\xB2", ""},
    {&C::Utf8Superscript3, "\xB3", ""},
    {&C::Utf8Superscript4, "4", ""},
    {&C::Utf8Superscript5, "5", ""},
    {&C::Utf8Superscript6, "6", ""},
    {&C::Utf8Superscript7, "7", ""},
    {&C::Utf8Superscript8, "8", ""},
    {&C::Utf8Superscript9, "9", ""},
    {&C::Utf8SuperscriptPlus, "+", ""},
    {&C::Utf8SuperscriptMinus, "-", ""},
    {&C::Utf8SuperscriptParensLeft, "(", "{(}"},
    {&C::Utf8SuperscriptParensRight, ")", "{)}"},
    {&C::Utf8Subscript0, "0", ""},
    {&C::Utf8Subscript1, "1", ""},
    {&C::Utf8Subscript2, "2", ""},
    {&C::Utf8Subscript3, "3", ""},
    {&C::Utf8Subscript4, "4", ""},
    {&C::Utf8Subscript5, "5", ""},
    {&C::Utf8Subscript6, "6", ""},
    {&C::Utf8Subscript7, "7", ""},
    {&C::Utf8Subscript8, "8", ""},
    {&C::Utf8Subscript9, "9", ""},
    {&C::Utf8SubscriptPlus, "+", ""},
    {&C::Utf8SubscriptMinus, "-", ""},
    {&C::Utf8SubscriptParensLeft, "(", "{(}"},
    {&C::Utf8SubscriptParensRight, ")", "{)}"},
};

// Keyed views of the two lists, made once from the named characters.
struct KeyedForms {
    // Pairs of character key and table entry, sorted for FindKey. The pointers refer into the
    // constexpr arrays, which last for the whole program.
    std::vector<std::pair<Utf8CharClass::CharacterKey, const Utf8FormEntry*>> Forms;
    std::vector<std::pair<Utf8CharClass::CharacterKey, const DiacriticRow*>> Diacritics;

    KeyedForms() {
        // Used only to call the accessors named in the tables.
        const Utf8CharClass named;
        for (const Utf8FormEntry& e : kUtf8Forms) Forms.emplace_back(Utf8CharClass::Utf8Asc((named.*e.Utf8)()), &e);
        for (const DiacriticRow& r : kDiacritics)
            Diacritics.emplace_back(Utf8CharClass::Utf8Asc((named.*r.Utf8)()), &r);
        // Pairs compare by key first, so this sort gives the order that lower_bound in FindKey
        // needs.
        std::sort(Forms.begin(), Forms.end());
        std::sort(Diacritics.begin(), Diacritics.end());
    }
};

// The function-local static is built on the first call and shared by every later one. The language
// makes that construction happen once even when calls run concurrently.
const KeyedForms& Keyed() {
    static const KeyedForms keyed;
    return keyed;
}

// Binary search of a key-sorted list. It gives the entry for an equal key, or null when
// lower_bound stops at the end or at a larger key.
template <class T>
const T* FindKey(const std::vector<std::pair<Utf8CharClass::CharacterKey, const T*>>& list,
                 Utf8CharClass::CharacterKey key) {
    auto it = std::lower_bound(list.begin(), list.end(), key,
                               [](const auto& e, Utf8CharClass::CharacterKey k) { return e.first < k; });
    return it != list.end() && it->first == key ? it->second : nullptr;
}

}  // namespace

// A scan is enough for eight rows. For example, 228 gives the Utf8Tilde row, while 229, or any
// code listed in kOctetForms, gives null.
const DiacriticRow* DiacriticByOctet(unsigned char c) {
    for (const DiacriticRow& r : kDiacritics)
        if (r.Octet == c) return &r;
    return nullptr;
}

const DiacriticRow* DiacriticByKey(Utf8CharClass::CharacterKey key) { return FindKey(Keyed().Diacritics, key); }

// Sets form only on success. For example, 169 gives "flat", while 225, a diacritic code absent
// from kOctetForms, gives false and leaves form as it was.
bool OctetForm(unsigned char c, std::string_view& form) {
    // Every slot starts empty and only codes listed in kOctetForms get a text, so each lookup is
    // one array index; the views point into string literals.
    static const std::array<std::optional<std::string_view>, 256> byCode = [] {
        std::array<std::optional<std::string_view>, 256> t{};
        for (const auto& [code, text] : kOctetForms) t[code] = text;
        return t;
    }();
    if (!byCode[c]) return false;
    form = *byCode[c];
    return true;
}

// With proposal set, Utf8Pressing gives "{(}p{)}", and without it "(p)". Utf8Degree has no
// proposal spelling and gives its Form either way; on false, form is left unchanged.
bool Utf8Form(Utf8CharClass::CharacterKey key, bool proposal, std::string_view& form) {
    const Utf8FormEntry* e = FindKey(Keyed().Forms, key);
    if (!e) return false;
    form = proposal && !e->ProposalForm.empty() ? e->ProposalForm : e->Form;
    return true;
}

}  // namespace vendral::display
