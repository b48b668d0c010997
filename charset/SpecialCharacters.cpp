/*
 * A compile-time table of 97 named characters is filled, row by row, from an included list. The
 * same list is then expanded twice more: once for the MARC-8 and UTF-8 accessors of the character
 * helper, and once for the record's accessors. The record's accessors pick the UTF-8 form in UTF-8
 * mode and the MARC-8 form otherwise, passing the output set to the rows that have layout
 * variants.
 */
#include "record/Utf8MarcRecordClass.h"
#include "unicode/Utf8CharClass.h"

#include <array>
#include <string_view>

namespace vendral {
namespace {

struct NamedCharacter {
    std::string_view Generic;
    std::string_view Oclc;     // empty: as generic
    std::string_view Voyager;  // empty: no layout argument
    char32_t CodePoint;
};

// Every row is assigned by the list's row number, and any row not named keeps empty views and code
// point zero.
constexpr std::array<NamedCharacter, 97> kNamed = [] {
    std::array<NamedCharacter, 97> t{};
#define VENDRAL_NAMED_CHARACTER(row, name, recordName, layout, generic, oclc, v, codePoint) \
    t[row] = NamedCharacter{generic, oclc, v, codePoint};
#include "unicode/SpecialCharacters.inc"
    return t;
}();

std::string NamedMarc8(int row, const std::string& sCharacterSet) {
    // The Voyager octets are tried first, then the OCLC ones, and the generic octets are the
    // fallback; an empty set always gives the generic octets.
    const NamedCharacter& c = kNamed[row];
    // Layouts are compared exactly: "v" or " V" select the generic octets.
    if (!c.Voyager.empty() && sCharacterSet == "V") return std::string(c.Voyager);
    if (!c.Oclc.empty() && sCharacterSet == "O") return std::string(c.Oclc);
    return std::string(c.Generic);
}

// Every code point of the table lies in the Basic Multilingual Plane, so
// its UTF-16 form is one big-endian unit.
std::string NamedUtf8(int row) {
    const char32_t cp = kNamed[row].CodePoint;
    // The high octet comes first, then the low one.
    const char unit[2] = {static_cast<char>(cp >> 8), static_cast<char>(cp & 0xFF)};
    return Utf8CharClass::Ucs2Utf8(std::string_view(unit, 2));
}

}  // namespace

// Fixed rows pass an empty set, so they always return the generic octets.
#define VENDRAL_NAMED_MARC8_Fixed(row, name) \
    std::string Utf8CharClass::Marc8##name() const { return NamedMarc8(row, std::string()); }
#define VENDRAL_NAMED_MARC8_Layout(row, name)                                          \
    std::string Utf8CharClass::Marc8##name(const std::string& sCharacterSet) const {   \
        return NamedMarc8(row, sCharacterSet);                                         \
    }
// Each row defines one MARC-8 accessor of its layout kind and one UTF-8 accessor.
#define VENDRAL_NAMED_CHARACTER(row, name, recordName, layout, generic, oclc, v, codePoint) \
    VENDRAL_NAMED_MARC8_##layout(row, name)                                                 \
    std::string Utf8CharClass::Utf8##name() const { return NamedUtf8(row); }
#include "unicode/SpecialCharacters.inc"
#undef VENDRAL_NAMED_MARC8_Fixed
#undef VENDRAL_NAMED_MARC8_Layout

std::string Utf8CharClass::MarcNonSortBegin() const { return "\x88"; }

// The record's form follows its output set; layout rows are told that set.
#define VENDRAL_NAMED_RECORD_Fixed(name) CharHelper.Marc8##name()
// Layout rows are given the record's output set, so "O" and "V" records get their own octets.
#define VENDRAL_NAMED_RECORD_Layout(name) CharHelper.Marc8##name(CharacterSetOut_)
#define VENDRAL_NAMED_CHARACTER(row, name, recordName, layout, generic, oclc, v, codePoint) \
    std::string Utf8MarcRecordClass::Marc##recordName() const {                            \
        return Utf8Mode_ ? CharHelper.Utf8##name() : VENDRAL_NAMED_RECORD_##layout(name);  \
    }
#include "unicode/SpecialCharacters.inc"
#undef VENDRAL_NAMED_RECORD_Fixed
#undef VENDRAL_NAMED_RECORD_Layout

// Unlike the named characters, these two delegate whatever the UTF-8 mode.
std::string Utf8MarcRecordClass::MarcNonSortBegin() const { return CharHelper.MarcNonSortBegin(); }
std::string Utf8MarcRecordClass::MarcNonSortEnd() const { return CharHelper.MarcNonSortEnd(); }

}  // namespace vendral
