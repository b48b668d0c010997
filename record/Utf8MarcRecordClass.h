// The record object: one MARC 21 record at a time, with the settings under
// which it is read, edited, ordered, translated and written.
//
// One class, implemented across the subsystem folders; this header is its
// map. Each group keeps its public members and the private state only it
// uses together, so that the groups stay apart.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "record/FieldTable.h"
#include "record/MarcClassError.h"
#include "unicode/Utf8CharClass.h"

namespace vendral {

class Utf8MarcRecordClass {
public:
    Utf8MarcRecordClass();

    // ---- Object state, construction, switches and result flags (record/)
    // The storage of a property X is X_; other members keep their own names.
    // Result flags describe the record held and are cleared when one is read;
    // switches and settings keep their values across records.

    // The record text last accepted, whole, as it was given; empty until a
    // record is read.
    std::string MarcRecordIn() const { return MarcRecordIn_; }
    // Leader/09 of the record last given; empty on a new object.
    std::string CharacterEncodingScheme() const { return CharacterEncodingScheme_; }

    // Whether added fields and subfields are placed by the order rules, and
    // whether order faults are only reported rather than repaired.
    bool TestFieldOrder() const { return !DoNotTestFieldOrder; }
    void TestFieldOrder(bool vNewValue) { DoNotTestFieldOrder = !vNewValue; }
    bool TestSubfieldOrder() const { return !DoNotTestSubfieldOrder; }
    void TestSubfieldOrder(bool vNewValue) { DoNotTestSubfieldOrder = !vNewValue; }
    bool MakeNoChange() const { return MakeNoChange_; }
    void MakeNoChange(bool vNewValue) { MakeNoChange_ = vNewValue; }
    bool AustralianSubdivisionPractice() const { return AustralianSubdivisionPractice_; }
    void AustralianSubdivisionPractice(bool vNewValue) { AustralianSubdivisionPractice_ = vNewValue; }

    // A field went to the end although the rules place it before another.
    bool FldsOutOfOrder() const { return FldsOutOfOrder_; }
    // A subfield was left where the rules would not put it.
    bool SubfieldsOutOfOrder() const { return SubfieldsOutOfOrder_; }
    // The tags of the fields with such subfields, each once, each after a blank.
    std::string FldsWithSfdsOutOfOrder() const { return FldsWithSfdsOutOfOrder_; }
    // The rules put a field before another, or reading reordered the record.
    bool MarcRecordModified() const { return MarcRecordModified_; }
    bool FldOrderChanged() const { return FldOrderChanged_; }
    // The rules moved an added subfield.
    bool SfdOrderChanged() const { return SfdOrderChanged_; }

    // Structural characters: the same single octet in every mode and set.
    std::string MarcEscape() const { return CharHelper.MarcEscape(); }
    std::string MarcDelimiter() const { return CharHelper.MarcDelimiter(); }
    std::string MarcEndOfField() const { return CharHelper.MarcEndOfField(); }
    std::string MarcEndOfRecord() const { return CharHelper.MarcEndOfRecord(); }
    std::string MarcFill() const { return CharHelper.MarcFill(); }

    // A debugging hook over the tables; it has no effect.
    void DumpArray(const std::string& sTagList = "") const;

private:
    friend class RecordClassTestAccess;  // lets tests read the private state

    // Runs once, from the constructor, setting every default in a fixed order.
    void InitializeRecordObject();
    // Adds a field to FldsWithSfdsOutOfOrder unless its tag is there already.
    void NoteFieldWithSubfieldsOutOfOrder(const std::string& sTag);

    // The record held.
    std::string Leader_;
    std::string Directory_;
    std::string DataArea;
    std::string MarcRecordIn_;
    std::string CharacterEncodingScheme_;
    std::string MarcRecordFormat_;  // record format family letter
    std::string IsMarcErrorText_;   // why the last record given was refused
    int16_t Fld008Length_ = 0;
    bool IsAuthority_ = false;
    bool CreatedByNewRecord = false;

    // Settings.
    std::string FldOrderFolder_;
    std::string Nuc_;
    std::string DefaultSingleByteSetOut;  // restored when Leader/09 leaves "a"
    bool DoNotTestFieldOrder = false;
    bool DoNotTestSubfieldOrder = false;
    bool MakeNoChange_ = false;
    bool AustralianSubdivisionPractice_ = false;

    // Remembered searches and cursor marks.
    std::string LastFieldSearchTags;
    std::string LastFieldSearchText;
    std::string LastSubfieldSearchCodes;
    std::string LastSubfieldSearchText;
    bool FldWasFound_ = false;
    bool FldAtTop = false;
    bool FldAtBottom = false;
    bool SfdWasFound_ = false;
    bool SfdAtTop = false;
    bool SfdAtBottom = false;

    // Result flags.
    std::string FldsWithSfdsOutOfOrder_;
    bool FldsOutOfOrder_ = false;
    bool SubfieldsOutOfOrder_ = false;
    bool MarcRecordModified_ = false;
    bool FldOrderChanged_ = false;
    bool SfdOrderChanged_ = false;

    // Order-rule bookkeeping. The order-rule tables, the combining-mark queue
    // and the translation table are declared with the groups that use them.
    bool OrderRulesStale = false;
    bool SubfieldShiftGuard = false;

    // Answers every character question of the record; mutable so that
    // read-only members may load a character into it.
    mutable Utf8CharClass CharHelper;
    // Used only by the call-number keys.
    mutable Utf8CharClass PrevCharHelper;
    mutable Utf8CharClass NextCharHelper;

public:


    // ---- Field table and subfield lists (record/)
    // Fields and subfields stay where they were added; FieldList and
    // SubfieldList (record/FieldTable.h) thread the display order through them.
private:
    std::vector<FieldEntry> FieldTable;
    int16_t FieldCount = 0;
    int16_t FirstField = NoEntry;
    int16_t LastField = NoEntry;
    int16_t Fld008Index = NoEntry;
    int16_t FldPointer_ = NoEntry;  // the current field
    int16_t SfdPointer_ = NoEntry;  // the current subfield of the current field

    // Empties the table for a new record: no fields, none current.
    void ClearFieldTable();

public:


    // ---- Record constant lists (record/)
    // Built once by construction, the marks from CharHelper's named characters.
private:
    // Octets, MARC-8 unless named V (RLIN/Voyager layout).
    std::string CurrencyCharacters;
    std::string MathCharacters;
    std::string SpecialCapitalLetters;  // case pairs with SpecialSmallLetters, octet by octet
    std::string SpecialSmallLetters;
    std::string QuoteCharacter;
    std::array<std::string, 23> NormalizationConstants;
    std::array<std::string, 3> NormalizationConstantsSecond;  // 185, 186, 169
    std::array<int16_t, 6> NormalizationConstantCodes{};      // 192, 194 to 198
    std::string SortingIndicatorFor653Field_;
    std::string ScreenFontCodes;   // shown in place of ScreenFontVCodes, position by position
    std::string ScreenFontVCodes;
    std::string ScreenFontLegend;
    std::string ScreenFontDelimiter;
    // The MARC-8 side of the single-octet layout tables.
    std::string LayoutLScript;
    std::string LayoutLScriptOclc;
    std::string LayoutDegree;
    std::string LayoutPressing;
    std::string LayoutCopyright;
    std::string LayoutSharp;
    std::string LayoutQuestionInverted;
    std::string LayoutExclamationInverted;
    std::string VGreek;
    std::string VSuperscripts;
    std::string VSubscripts;
    // Combining marks, concatenated; the class lists give each mark followed
    // by its combining class in three digits.
    std::string Marc8MarksAbove;
    std::string Marc8MarksBelow;
    std::string Utf8MarksAbove;
    std::string Utf8MarksBelow;
    std::string Marc8MarkClasses;
    std::string Utf8MarkClasses;
    std::string DefaultLeader;
    std::string NucSubfield;  // delimiter, "5" and the library's code
    static constexpr std::string_view Fixed008Formats = "ABDFHMPQSUW";
    std::array<std::string, 11> Fixed008Templates;  // in Fixed008Formats order

    // The 008 text of a new record of a format; empty for other formats.
    std::string Fixed008Template(const std::string& sFormat) const;

    // Construction's steps that build the lists.
    void BuildCharacterLists();
    void BuildSpecialLetters();
    void BuildScreenFontAndLayoutLists();
    void BuildVSetLists();
    void BuildNewRecordTemplates();
    void BuildCombiningMarkLists();

public:


    // ---- Text-mode string helpers (record/)
    // In UTF-8 mode lengths count characters, by the lead-octet rule; in the
    // single-octet sets everything counts octets. None of them fails on a
    // position or length outside the text. Free forms: text/StringHelpers.h.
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
    // Octet mode changes a-z and the MARC-8 special letters only; UTF-8 mode
    // uses each character's simple case mapping.
    std::string SafeUCase(const std::string& sSourceString) const;
    std::string SafeLCase(const std::string& sSourceString) const;
    // The last character that is not a nonspacing mark ("" when none).
    std::string LastNondiacriticCharacter(const std::string& sMarcString) const;
    // iReturnValue, when wanted, gets the digit's value in UTF-8 mode but its
    // place 1-10 (value plus one) in octet mode.
    bool CharIsNumeric(const std::string& sInChar) const;
    bool CharIsNumeric(const std::string& sInChar, int16_t& iReturnValue) const;
    bool CharIsAlpha(const std::string& sInChar) const;
    bool CharIsUpper(const std::string& sInChar) const;
    bool CharIsLower(const std::string& sInChar) const;
    bool StringIsNumeric(const std::string& sInString,
                         const std::string& sAdditionalAllowedCharacters = "") const;
    std::string CharCategory(const std::string& sChar) const;

private:
    std::string ChangeCase(const std::string& s, bool toUpper) const;
    std::string FirstCharacterCategory(std::string_view s) const;

public:


    // ---- Text utilities (record/)
    // Octet rules whatever the mode, except CLCL, LCaseFirstWord,
    // UCaseFirstWord and IsTheFullStopAtTheEndProbablyIntegral, which take
    // whole characters in UTF-8 mode.
    static std::string AddSpacesAroundDelimiters(const std::string& sInputMarcString);
    static std::string RemoveSpacesAroundDelimiters(const std::string& sText);
    static std::string RemoveSpaces(const std::string& sText);
    // Each delimiter once: with "" or " " it goes with its code as one blank,
    // otherwise the delimiter alone is replaced (the delimiter itself means "$").
    static std::string RemoveDelimiters(const std::string& sMarcText,
                                        const std::string& sDelimiterReplacement = "");
    static std::string LeftPad(const std::string& sIn, int16_t iFinishedLengthInOctets,
                               const std::string& sPaddingCharacter = "0");
    // An empty text to collapse leaves the input as it is.
    static std::string RemoveRepeatedCharacters(const std::string& sOriginalString,
                                                const std::string& sSingleCharToRemoveIfMultiple = " ");
    // Position after the code of the subfield found (0 when none); pass it
    // back as lStartingPosition for the next one.
    static int32_t ExtractSubfield(const std::string& sOriginalField,
                                   const std::string& sSubfieldCodeWithoutDelimiter,
                                   std::string& sReturnedSubfieldText,
                                   int32_t lStartingPosition = 1);
    // Where the two texts first differ; 0 when the shorter is a prefix.
    int32_t CLCL(const std::string& sString1, const std::string& sString2) const;
    static std::string SfdDelim(const std::string& sSubfieldCode);
    static std::string SfdMake(std::string& sSubfieldCode, const std::string& sSubfieldText);
    // Change the first letter when it has the other case; a digit, a
    // currency or mathematical sign or a letter of the wanted case stops.
    std::string LCaseFirstWord(const std::string& sString) const;
    std::string UCaseFirstWord(const std::string& sString) const;
    // 1 the final full stop belongs (or there is none), 2 it follows a
    // digit, 3 it may go.
    int16_t IsTheFullStopAtTheEndProbablyIntegral(const std::string& sHeading) const;

private:
    std::string ChangeFirstLetter(const std::string& sString, bool toUpper) const;

public:


    // ---- Heading normalisation (record/)
    // Match-and-sort key of a text in the record's output set: upper-case
    // ASCII, digits, single blanks and a few kept signs.
    std::string NormString(const std::string& sCharacterString, bool bTrim = true) const;
    // Scheme "P" (exactly) keeps each subfield's delimiter and code and the
    // first comma of $a; anything else joins the subfields by blanks.
    std::string NormalizeWholeField(const std::string& sNormalizationScheme,
                                    const std::string& sMarcFormat, const std::string& sTag,
                                    std::string sIndicators, const std::string& sInputText,
                                    std::string& sReturnedSubfieldsOfInterestButNotNormalized) const;
    std::string NormalizeWholeField(const std::string& sNormalizationScheme,
                                    const std::string& sMarcFormat, const std::string& sTag,
                                    std::string sIndicators, const std::string& sInputText) const;
    // "V" or "P"; the setter refuses anything else with error 380.
    std::string NormalizationScheme() const { return NormalizationScheme_; }
    void NormalizationScheme(const std::string& vNewValue);
    // Drops the nonfiling start of the first $a, by the non-sort marks or by
    // the tag's nonfiling indicator, which is then set to "0".
    std::string RemoveNonfilingCharacters(const std::string& sRecordType, const std::string& sTag,
                                          std::string& sIndicators,
                                          const std::string& sField) const;
    static std::string ListSubfieldsForNormalization(const std::string& sFormat,
                                                     const std::string& sTag);

private:
    // Mutable: a whole-field normalisation, read-only as seen from outside,
    // switches it for the length of one call and restores it.
    mutable std::string NormalizationScheme_ = "V";
    void UseNormalizationScheme(char scheme) const;

public:


    // ---- Record character-set survey (record/)
    // Which character set the octets of a raw record point to: one letter,
    // "U", "O", "V", "Y", "X" or "M", then, when octets that MARC records
    // never hold occur after the leader, " Illegal character(s): " and their
    // codes. An empty argument surveys the record held. Only the first
    // letter is meant for decisions; "Y" and "X" are weighed by the file survey.
    std::string Quillarate(const std::string& sMarcRecord = "") const;

private:
    // The file survey looks at records where they lie in its read buffer.
    friend class Utf8MarcFileClass;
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
#include "unicode/SpecialCharacters.inc"
    // The MARC-8 non-sort marks, octets 88 and 89, in every mode and set.
    std::string MarcNonSortBegin() const;
    std::string MarcNonSortEnd() const;


    // ---- Subfield cursor and search (record/)
    // [begin subfield-cursor]
    // [end subfield-cursor]

public:

    // ---- Field cursor and search (record/)
    // [begin field-cursor]
    // [end field-cursor]

public:

    // ---- Field adding and editing (record/)
    // [begin field-editing]
    // [end field-editing]

public:

    // ---- Subfield list editing (record/)
    // [begin subfield-editing]
    // [end subfield-editing]

public:

    // ---- Leader, fixed fields and new records (record/)
    // [begin leader]
    // [end leader]

public:

    // ---- ISO 2709 reading, validation and writing (record/)
    // [begin iso2709]
    // [end iso2709]

public:

    // ---- Field-order rules and order configuration files (record/)
    // [begin field-order]
    // [end field-order]

public:

    // ---- Subfield-order rules (record/)
    // [begin subfield-order]
    // [end subfield-order]

public:

    // ---- Record translation between MARC-8 and UTF-8 (charset/)
    // [begin record-translation]
    // A field read in MARC-8 (generic, OCLC or RLIN/Voyager octets, by
    // RecordCharacterSet) becomes UTF-8: runs between escape sequences are
    // translated in their set, combining marks move behind their base, and
    // what has no UTF-8 form becomes "[MARC+hex]". A subfield delimiter and
    // its code pass unchanged and end a run in any set. The title fields'
    // nonfiling count loses the marks at its end, which now follow their base.
    void TranslateMarc2Utf8OneField(const std::string& sMarcRecordFormat, const std::string& sTag,
                                    std::string& sIndicators, std::string& sField, bool& bChanged,
                                    bool& bError);
    // One run in one set (a designation or set digit). Sets other than the
    // Latin ones and their symbols are refused outside field 880.
    void TranslateMarc2Utf8Text(const std::string& sMarc8CharacterSetCode, const std::string& sTag,
                                std::string& sText, bool& bChanged, bool& bError);
    // UTF-8 to MARC-8 in the output set's layout, escapes written at every
    // change of set, marks put before their base, "[UTF8+hex]" (always in
    // the Latin set) for what has no MARC-8 form. The sets used by an 880
    // field are added to sMarc8CharacterSetCodes, each between blanks.
    void TranslateUtf82MarcOneField(std::string& sMarc8CharacterSetCodes, const std::string& sTag,
                                    std::string& sText, bool& bChanged, bool& bError);
    // Kept for callers of the old interface: does nothing.
    template <class X, class Y>
    void TranslateUtf8Text2Marc(X&, Y&) const {}

private:
    // Moves the record held from RecordCharacterSet to CharacterSetOut by
    // the pass the pair calls for; an unknown pair leaves it alone.
    void TranslateRecordCharacterSet();
    // A record is held: read in, or begun by NewRecord.
    bool RecordIsHeld() const { return !MarcRecordIn_.empty() || CreatedByNewRecord; }
    // The whole-record passes. Each rewrites a changed field in place: same
    // entry, same place in the list, same deleted mark.
    void TranslateRecordToUtf8();
    void TranslateUtf82MarcWholeRecord();
    // Splits the precomposed letters of a UTF-8 record read in into base
    // and combining marks, in every field but the control fields and 880.
    void DecomposeUtf8Characters();
    // The text of field i as FldText gives it, and its in-place rewrite.
    std::string FieldTextAt(int16_t i) const;
    void RewriteFieldInPlace(int16_t i, const std::string& sIndicators, const std::string& sText);
    void DeleteEveryField(const char* sTag);
    void WriteLeader09(char c);

    // One combining mark waiting for its base character.
    struct PendingMark {
        std::string Mark;   // output octets
        int16_t Class = 0;  // combining class from the mark/class list
        int16_t Seq = 0;    // place in the queue on arrival, from 1
    };
    std::vector<PendingMark> PendingMarks;  // entries 0 to PendingMarkCount - 1 in use
    int16_t PendingMarkCount = 0;
    int16_t PendingMarkCapacity = 0;
    std::string FlushedMarks;  // FlushCombiningMarks' result, reused
    // A mark not in the list is dropped.
    void QueueCombiningMark(std::string_view sMark, const std::string& sMarkClasses);
    // The waiting marks in the order they arrived, or the reverse; the queue
    // is emptied. The reference stays valid until the next flush.
    const std::string& FlushCombiningMarks(bool bReverse = false);

    // The translators' inner loops, appending to an output that is reused.
    void AppendMarc8RunAsUtf8(const std::string& sSet, std::string_view sRun, bool bIs880, bool bMarksCarryOn,
                              std::string& sOut, bool& bChanged, bool& bError);
    void AppendMarc8SegmentAsUtf8(std::string_view sSegment, bool bIs880, std::string& sOut,
                                  bool& bChanged, bool& bError);
    void AppendUtf8SegmentAsMarc8Reversed(std::string_view sSegment, bool bIs880,
                                          std::string& sCodes, std::string& sOutReversed,
                                          bool& bChanged, bool& bError);
    // Reused buffers of the translators, so that a field costs no allocation per character.
    std::string TranslationOut;
    std::string TranslationChar;
    std::string TranslationResult;
    std::string TranslationSet;
    // [pending: field-editing]
public:
    void FldAddGeneric(const std::string& sNewTag, const std::string& sNewIndicators,
                       const std::string& sNewFieldText, int16_t iForceTagLength = 0);
private:
    // [end pending]
    // [pending: table-translation]
    void TranslateMarc8ToOclc();
    void TranslateMarc8ToRlin();
    void TranslateOclcToMarc8();
    void TranslateOclcToRlin();
    void TranslateRlinToMarc8();
    void TranslateRlinToOclc();
    void TranslateMsoftAsciiToMarc8();
    void TranslateMsoftAsciiToUtf8();
    // [end pending]
    // [pending: subfield-editing]
    void SfdLoadFromFieldText(FieldEntry& field, const std::string& sFieldText);
    // [end pending]
    // [end record-translation]

public:

    // ---- Single-octet table translations, Windows-1252 input, whole-text MARC-8 (charset/)
    // [begin table-translation]
    // [end table-translation]

public:

    // ---- Character replacement, printer lines, call numbers (cataloguing/)
    // [begin call-numbers]
    // [end call-numbers]

public:

    // ---- Standard numbers, series patterns, places, 533/539 (cataloguing/)
    // [begin standard-numbers]
    // [end standard-numbers]

public:

    // ---- Text forms: Windows-1252, subject proposals, screen font (display/)
    // [begin text-forms]
    // [end text-forms]

public:

    // ---- Record displays and hexadecimal forms (display/)
    // [begin record-displays]
    // [end record-displays]

public:

    // ---- XML export: frame, MARCXML, Dublin Core (xml/)
    // [begin xml-frame]
    // [end xml-frame]

public:

    // ---- XML export: MODS (xml/)
    // [begin xml-mods]
    // [end xml-mods]

public:

};

}  // namespace vendral
