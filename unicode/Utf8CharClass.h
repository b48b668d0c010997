// The one-character object over UTF-8 octets. Every character-aware step of
// the record library puts its questions to an object of this class.
//
// The class is grouped by concern; each group keeps its public members and
// the private state only it uses together, so that the groups stay apart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vendral {

class Utf8CharClass {
public:
    Utf8CharClass();

    // ---- Character object: current character, key, octet structure,
    // ---- normalisation scheme, structural characters (unicode/)
    //
    // Walking UTF-8 text: set Utf8Char to the text from the current position
    // on (a string_view of the rest avoids copying it), read the lookups, and
    // advance by Utf8CharOctets(). Nothing here validates UTF-8: the lead
    // octet alone decides a character's length.
    //
    // The general-category cache of the current character lives here because
    // the Utf8Char setter must clear it: CategoryCache_ holds the category
    // text and CategoryIsCached tells whether it is valid; Utf8CharCategory
    // fills both, and Utf8CharNorm and Utf8CharVal read them.
public:
    // A character's UTF-8 octets (the last four at most) read as one unsigned
    // big-endian integer: "A" is 0x41, U+00E9 is 0xC3A9. Every per-character
    // table of this class is keyed by it.
    using CharacterKey = std::int64_t;

    std::string Utf8Char() const { return Utf8Char_; }
    void Utf8Char(std::string_view vNewValue);

    // Octets of the character that sChar begins with; of the current one when empty.
    std::int16_t Utf8CharOctets(std::string_view sChar = {}) const;

    static CharacterKey Utf8Asc(std::string_view sUtf8Character);
    CharacterKey Utf8CharAsc() const { return Key_; }
    void Utf8CharAsc(CharacterKey vNewValue);

    std::string NormalizationScheme() const { return std::string(1, Scheme_); }
    void NormalizationScheme(std::string_view vNewValue);

    // 1-based position of the lead octet of the character holding octet lPtr;
    // never before 1 (any lPtr below 1 gives 1), 0 for an empty text.
    static std::int32_t Utf8CharFindFirstOctet(std::string_view sIn, std::int32_t lPtr);

    std::string MarcDelimiter() const { return "\x1F"; }
    std::string MarcEndOfRecord() const { return "\x1D"; }
    std::string MarcEndOfField() const { return "\x1E"; }
    std::string MarcFill() const { return "|"; }
    std::string MarcEscape() const { return "\x1B"; }
    std::string MarcNonSortEnd() const { return "\x89"; }
    std::string Utf8NonSortBegin() const { return Utf8NonSortBegin_; }
    std::string Utf8NonSortEnd() const { return Utf8NonSortEnd_; }
    std::string Utf8Delimiter() const { return MarcDelimiter(); }
    std::string Utf8EndOfField() const { return MarcEndOfField(); }
    std::string Utf8EndOfRecord() const { return MarcEndOfRecord(); }
    std::string Utf8Escape() const { return MarcEscape(); }
    std::string Utf8Fill() const { return MarcFill(); }

private:
    void InitializeCharObject();

    std::string Utf8Char_;
    std::string Utf8NonSortBegin_;
    std::string Utf8NonSortEnd_;
    CharacterKey Key_ = 0;
    std::int16_t CurrentOctetCount = 0;
    char Scheme_ = 'V';
    // Set while the Utf8Char and UcsChar setters run each other, so that
    // neither calls the other again.
    bool ConversionInProgress = false;
    mutable std::string CategoryCache_;
    mutable bool CategoryIsCached = false;
public:


    // ---- Code forms: UTF-16 and hexadecimal (unicode/)
    //
    // The conversions read and assemble bits of the octets as they stand:
    // nothing is validated, and every length has a defined result.
public:
    static std::string Ucs2Utf8(std::string_view sUcsCharacter);
    static std::string Utf82Ucs(std::string_view sUtf8Character);

    // The current character as big-endian UTF-16 octets.
    std::string UcsChar() const { return UcsChar_; }
    void UcsChar(std::string_view vNewValue);

    std::string UcsHex() const;
    void UcsHex(std::string_view vNewValue);

    // Hexadecimal code-unit text ("25C6", "D83DDE00") to UTF-8.
    static std::string UcsHex2Utf8(std::string_view sInput);
    static std::string Char2Hex(std::string_view sChar);
    static std::string Hex2Char(std::string_view sString);

private:
    std::string UcsChar_;
public:


    // ---- Case mappings (unicode/)
    //
    // Unicode 3.0 simple mappings, one character to one: no context, no
    // language rules, no expansions. The character itself when it has none.
public:
    std::string Utf8CharLCase() const;
    std::string Utf8CharUCase() const;


    // ---- General categories (unicode/)
    //
    // The Unicode 3.0 general category of the current character, "ZZ" for a
    // character with a compatibility decomposition, "" for a key the table
    // does not list. Looked up once per current character.
public:
    std::string Utf8CharCategory() const;

private:
    // Makes the shared cache hold the current character's category.
    void CacheCategory() const;
public:


    // ---- Per-character normalisation (unicode/)
    //
    // The match form of the current character: "", a blank, upper-case ASCII,
    // a digit, "+", "#", "&" or the character itself.
public:
    std::string Utf8CharNorm() const;


    // ---- Decimal digit values (unicode/)
    //
    // 0 to 9 for an "Nd" character, 0 otherwise. A non-empty sChar that is
    // not the current character becomes current first.
public:
    std::int16_t Utf8CharVal(std::string_view sChar = {});


    // ---- Compatibility decompositions (unicode/, private lookup)
private:
    // Tests reach the lookup through this hook; nothing in the library calls it.
    friend struct Utf8CharClassTestHook;
    // The tagged Unicode 3.0 decomposition of one character, one level deep,
    // or an ANSEL special letter folded to ASCII; the argument when it has none.
    static std::string Utf8CharCompatDecomposition(std::string_view sChar);
public:


    // ---- One-character MARC-8 <-> UTF-8 translators (charset/)
    // Both translators leave the current character alone.
    void TranslateMarc2Utf8OneCharacter(const std::string& sCharacterSetIn, const std::string& sTableDesignation,
                                        const std::string& sMarc8Character, std::string& sUtf8Character,
                                        bool& bChanged, bool& bCharacterError) const;
    void TranslateUtf82MarcOneCharacter(const std::string& sCharacterSetOut, std::string& sTableName,
                                        const std::string& sUtf8Character, std::string& sMarc8Character,
                                        bool& bChanged, bool& bCharacterError) const;
    // Always "": the property keeps nothing. The setter makes a MARC-8
    // character current: one octet of set 1 in the RLIN/Voyager layout, or
    // the character set, the designation and one octet; an untranslatable
    // value leaves the current character as it was.
    std::string Marc8Char() const { return {}; }
    void Marc8Char(const std::string& vNewValue);
private:
    static void LookupMarc2Utf8Table(std::string_view sMarc8Character, std::string& sUtf8Character,
                                     bool& bCharacterError);
    static void LookupUtf82MarcTable(const std::string& sCharacterSetOut, std::string_view sUtf8Character,
                                     std::string& sMarc8Character, bool& bCharacterError,
                                     std::string& sTableName);
public:


    // ---- Named special characters (charset/)
    // Each named character has a MARC-8 getter (some taking the single-octet
    // layout: "V" RLIN/Voyager, "O" OCLC, anything else generic MARC-8) and a
    // UTF-8 getter. They keep no state and leave the current character alone.
#define VENDRAL_NAMED_MARC8_Fixed(name) std::string Marc8##name() const;
#define VENDRAL_NAMED_MARC8_Layout(name) std::string Marc8##name(const std::string& sCharacterSet) const;
#define VENDRAL_NAMED_CHARACTER(row, name, recordName, layout, generic, oclc, v, codePoint) \
    VENDRAL_NAMED_MARC8_##layout(name) std::string Utf8##name() const;
#include "unicode/SpecialCharacters.inc"
#undef VENDRAL_NAMED_MARC8_Fixed
#undef VENDRAL_NAMED_MARC8_Layout
    // The MARC-8 non-sort begin mark, octet 88.
    std::string MarcNonSortBegin() const;


};

}  // namespace vendral
