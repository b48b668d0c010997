// The record object: one MARC 21 record at a time, with the settings under
// which it is read, edited, ordered, translated and written.
//
// One class, implemented across the subsystem folders; this header is its
// map. Each group keeps its public members and the private state only it
// uses together, so that the groups stay apart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "record/MarcClassError.h"
#include "unicode/Utf8CharClass.h"

namespace vendral {

class Utf8MarcRecordClass {
public:
    Utf8MarcRecordClass();

    // ---- Object state, construction, switches and result flags (record/)
    // The record text last accepted, whole, as it was given; empty until a
    // record is read.
    std::string MarcRecordIn() const { return MarcRecordIn_; }
    // Leader/09 of the record last given; empty on a new object.
    std::string CharacterEncodingScheme() const { return CharacterEncodingScheme_; }

private:
    // Runs once, from the constructor, setting every default in a fixed order.
    void InitializeRecordObject();

    std::string MarcRecordIn_;
    std::string CharacterEncodingScheme_;
    // Answers every character question of the record; mutable so that
    // read-only members may load a character into it.
    mutable Utf8CharClass CharHelper;

public:

    // ---- Field table and subfield lists (record/)


    // ---- Record constant lists (record/)


    // ---- Text-mode string helpers (record/)
    // In UTF-8 mode lengths count characters, by the lead-octet rule; in the
    // single-octet sets everything counts octets. None of them fails on a
    // position or length outside the text. Free forms: record/StringHelpers.h.
    std::string SafeMid(const std::string& sSourceString, int32_t lStart,
                        int32_t lLengthInCharacters = -1,
                        bool bStartIsGivenInUtf8CharactersNotOctets = false) const;
    std::string SafeRight(const std::string& sSourceString, int32_t lLengthInCharacters) const;
    // Always octets, whatever the mode.
    static std::string SafeStuff(const std::string& sOriginalText,
                                 int32_t lStartingPositionInOctets,
                                 int16_t iLengthToRemoveInOctets,
                                 const std::string& sReplacementText);
    // Position of the last occurrence, octets, exact; 0 when absent.
    static int32_t rat(const std::string& sSourceString, const std::string& sStringToFind);
    int32_t SafeLen(const std::string& sString) const;
    int32_t LengthInCharacters(const std::string& sString) const;
    // The normalised form is one of TRUE YES Y T 1.
    bool IsTrue(const std::string& sInput) const;


    // ---- Text utilities (record/)


    // ---- Heading normalisation (record/)
    // Match-and-sort key of a text in the record's output set: upper-case
    // ASCII, digits, single blanks and a few kept signs.
    std::string NormString(const std::string& sCharacterString, bool bTrim = true) const;
    std::string NormalizationScheme() const { return NormalizationScheme_; }

private:
    std::string NormalizationScheme_ = "V";

public:


    // ---- Record character-set survey (record/)
    // Which character set the octets of a raw record point to: one letter,
    // "U", "O", "V", "Y", "X" or "M", then, when octets that MARC records
    // never hold occur after the leader, " Illegal character(s): " and their
    // codes. An empty argument surveys the record held. Only the first
    // letter is meant for decisions; "Y" and "X" are weighed by the file survey.
    std::string Quillarate(const std::string& sMarcRecord = "") const;

private:
    static std::string SurveyRecordOctets(std::string_view record, bool flaggedUnicode);

public:


    // ---- Character-set state (charset/)
    // The set of the record held, or the default input set when none was read.
    std::string CharacterSetIn() const;
    // Sets the default input set: the first octet, exactly, of M O V U or L.
    void CharacterSetIn(const std::string& vNewValue);
    std::string CharacterSetOut() const { return CharacterSetOut_; }
    // Trimmed and upper-cased first letter of M O V or U.
    void CharacterSetOut(const std::string& vNewValue);
    // The last whole-record translation rewrote at least one field.
    bool MarcRecordTranslated() const { return MarcRecordTranslated_; }
    // Texts are UTF-8 and measured in characters; otherwise single octets.
    bool Utf8Mode() const { return Utf8Mode_; }

private:
    std::string DefaultCharacterSetIn_;
    std::string RecordCharacterSet_;
    std::string CharacterSetOut_;
    bool Utf8Mode_ = false;
    bool MarcRecordTranslated_ = false;

public:

    // ---- Named special characters (charset/)
    // Each named character in the record's output form: the UTF-8 form in
    // UTF-8 mode, otherwise the MARC-8 octets of the output set's layout.
#define VENDRAL_NAMED_CHARACTER(row, name, recordName, layout, generic, oclc, v, codePoint) \
    std::string Marc##recordName() const;
#include "charset/SpecialCharacters.inc"
    // The MARC-8 non-sort marks, octets 88 and 89, in every mode and set.
    std::string MarcNonSortBegin() const;
    std::string MarcNonSortEnd() const;


};

}  // namespace vendral
