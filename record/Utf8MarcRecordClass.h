// The record object: one MARC 21 record at a time, with the settings under
// which it is read, edited, ordered, translated and written.
//
// One class, implemented across the subsystem folders; this header is its
// map. Each group keeps its public members and the private state only it
// uses together, so that the groups stay apart.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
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
    // Where the data area lies in MarcRecordIn_.
    struct TextSpan {
        size_t Start = 0;
        size_t Length = 0;
    };
    TextSpan DataArea;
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
    FieldStore FieldTable;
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
    std::string NormStringAs(const std::string& sCharacterString, bool bTrim, bool utf8, bool vLayout) const;

    // A subfield's normalised forms, made now if they were put off.
    const SubfieldEntry& NormsOf(const SubfieldEntry& entry) const;
    // Puts off a subfield's normalised forms, noting the settings they need.
    void DeferNorms(SubfieldEntry& entry, NormRecipe way) const { DeferNormsAs(entry, way, NormSettingsNow()); }
    // The settings a subfield's forms are made under, as they stand now.
    struct NormSettings {
        char Scheme;
        bool Utf8;
        bool VLayout;
    };
    NormSettings NormSettingsNow() const {
        return {NormalizationScheme_.empty() ? 'V' : NormalizationScheme_[0], Utf8Mode(), CharacterSetOut_ == "V"};
    }
    static void DeferNormsAs(SubfieldEntry& entry, NormRecipe way, NormSettings settings) {
        entry.NormWay = way;
        entry.NormScheme = settings.Scheme;
        entry.NormUtf8 = settings.Utf8;
        entry.NormVLayout = settings.VLayout;
    }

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
public:
    // The current subfield of the current field, -1 for none. Setting an
    // index outside the field's slots leaves none current; a deleted
    // subfield may be made current. The top and bottom marks stay.
    int16_t SfdPointer() const { return SfdPointer_; }
    void SfdPointer(int16_t vNewValue);
    bool SfdWasFound() const { return SfdWasFound_; }
    // Moves visit deleted subfields too; each answers SfdWasFound.
    bool SfdMoveFirst();
    bool SfdMoveLast();
    bool SfdMoveNext();
    bool SfdMovePrev();
    // Rest on the first (last) subfield so that the next SfdMoveNext
    // (SfdMovePrev) or continued search lands on it and examines it.
    bool SfdMoveTop();
    bool SfdMoveBottom();
    // Empty while no subfield is current; code and text also at top.
    std::string SfdCode() const;
    std::string SfdText() const;
    std::string SfdNorm() const;
    std::string SfdNormNaco() const;
    // A code list matches any of its one-octet codes; the text is normalised
    // and compared with the beginning of each subfield's Norm. An empty code
    // list reuses the remembered one while a field is found.
    bool SfdFindFirst(const std::string& sSubfieldCode, const std::string& sNormalizedSubfieldText = "");
    bool SfdFindNext(const std::string& sSubfieldCode = "", const std::string& sNormalizedSubfieldText = "");
    bool SfdFindLast(const std::string& sSubfieldCode, const std::string& sNormalizedSubfieldText = "");
    bool Sfdfindprev(const std::string& sSubfieldCode = "", const std::string& sNormalizedSubfieldText = "");
    // Whether the search would find one; the cursor stays where it was.
    bool SfdTestFirst(const std::string& sSubfieldCode);
    bool SfdTestNext(const std::string& sSubfieldCode);
    bool SfdTestPrev(const std::string& sSubfieldCode);

private:
    int16_t SfdNextIndex() const;
    int16_t SfdPrevIndex() const;
    // The current field's entry, or null when no field is current.
    FieldEntry* SfdCursorField();
    const FieldEntry* SfdCursorField() const;
    // The current subfield's entry, or null.
    const SubfieldEntry* SfdCursorSubfield() const;
    bool SfdSearchMatches(const SubfieldEntry& s, bool useText) const;
    // Settles the code list of a search; false when there is none to use.
    bool SfdSearchCodes(const std::string& sSubfieldCode);
    // Steps with the given move until a subfield matches.
    bool SfdSearchWalk(bool (Utf8MarcRecordClass::*step)(), bool examineCurrent, bool useText);
    bool SfdTest(bool (Utf8MarcRecordClass::*search)(const std::string&, const std::string&),
                 const std::string& sSubfieldCode);

public:
    // [end subfield-cursor]

public:

    // ---- Field cursor and search (record/)
    // [begin field-cursor]
public:
    // The current field: an index in the order of addition, -1 for none.
    // Setting it makes the field's first subfield current and selects the
    // subfield-order rule of its tag; an index outside the table leaves
    // no field current.
    int16_t FldPointer() const { return FldPointer_; }
    void FldPointer(int16_t vNewValue);
    bool FldWasFound() const { return FldWasFound_; }
    // Moves visit deleted fields; each answers whether a field is current.
    // After FldMoveTop (FldMoveBottom) the next FldMoveNext (FldMovePrev)
    // lands on the first (last) field.
    bool FldMoveFirst();
    bool FldMoveLast();
    bool FldMoveNext();
    bool FldMovePrev();
    bool FldMoveTop();
    bool FldMoveBottom();
    // The tag of the neighbour in display order; empty at either end.
    std::string FldNextTag() const;
    std::string FldPrevTag() const;
    // Searches by a blank-separated tag list and a normalised text prefix,
    // passing over deleted fields. An empty list or text of a continued
    // search reuses the remembered one.
    bool FldFindFirst(const std::string& sTagToFind, const std::string& sNormalizedFieldText = "");
    bool FldFindNext(const std::string& sTagToFind = "", const std::string& sNormalizedFieldText = "");
    bool FldFindLast(const std::string& sTagToFind, const std::string& sNormalizedFieldText = "");
    bool FldFindPrev(const std::string& sTagToFind = "", const std::string& sNormalizedFieldText = "");
    // Whether the search would find a field; the cursor stays where it was.
    bool FldTestFirst(const std::string& sTag);
    bool FldTestNext(const std::string& sTag);
    bool FldTestPrev(const std::string& sTag);
    bool FldTestLast(const std::string& sTag);
    // A piece of the list matches as a prefix, "X" on either side matching
    // any character; case-sensitive. The length argument is not used.
    static bool TagCompare(const std::string& sTagWantedOrListOfTags, const std::string& sComparisonTag,
                           int16_t iTagWantedLength = 0);
    // The current field's heading normalised under scheme "V" or "P";
    // empty when no field is current.
    std::string FldNorm() const;
    std::string FldNormNACO() const;

private:
    int16_t FldNextIndex() const;
    int16_t FldPrevIndex() const;
    bool FldMoveTo(int16_t iField);
    void ClearCursorMarks();
    bool CurrentFieldMatchesSearch() const;
    // Walks from the current field with FldMoveNext or FldMovePrev.
    bool ContinueFieldSearch(bool bForward, bool bExamineCurrentFirst);
    bool StartFieldSearch(bool bForward, const std::string& sTagToFind, const std::string& sNormalizedFieldText);
    bool ResumeFieldSearch(bool bForward, const std::string& sTagToFind, const std::string& sNormalizedFieldText);
    void RememberSearchTags(const std::string& sTagToFind);
    bool TestFieldSearch(int which, const std::string& sTag);
    // [end field-cursor]

public:

    // ---- Field adding and editing (record/)
    // [begin field-editing]
public:
    // Cleans and places a field by the field-order rules; it becomes
    // current. A tag that is not three digits adds nothing; a second 008
    // changes the first.
    void FldAdd(const std::string& sNewTag, const std::string& sNewIndicators = "",
                const std::string& sNewFieldText = "", bool bForceToFirstPosition = false);
    void FldAddGeneric(const std::string& sNewTag, const std::string& sNewIndicators,
                       const std::string& sNewFieldText, int16_t iForceTagLength = 0);
    // Right next to the current field when the order keys allow it,
    // otherwise as FldAdd places it.
    void FldInsertAfter(const std::string& sNewTag, const std::string& sNewInd, const std::string& sNewFieldText);
    void FldInsertBefore(const std::string& sNewTag, const std::string& sNewInd, const std::string& sNewFieldText);
    void FldChange(const std::string& sTag, const std::string& sIndicators, const std::string& sField);
    void FldReset(const std::string& sTag, const std::string& sIndicators, const std::string& sField);
    // Subfields not marked deleted, each with its delimiter and code; a
    // control field's text as it is.
    std::string FldText() const;
    void FldText(const std::string& vNewValue);
    std::string FldTag() const;
    void FldTag(const std::string& vNewValue);
    std::string FldInd() const;
    void FldInd(const std::string& vNewValue);
    std::string FldInd1() const;
    void FldInd1(const std::string& vNewValue);
    std::string FldInd2() const;
    void FldInd2(const std::string& vNewValue);
    bool FldIsControl() const;
    bool FldDeleted() const;
    void FldDelete();
    void FldUndelete();
    // Only past a neighbour of the same order key.
    void FldShiftUp();
    void FldShiftDown();
    // The directory entry the field had in the record read in.
    std::string FldDirectory() const;
    void FldLoadInfo(std::string& sTag, std::string& sIndicators, std::string& sField) const;
    void FldGetInfo(std::string& sTag, std::string& sIndicators, std::string& sField) const;

private:
    // Rewrites the current field in place when its order key still fits
    // between its neighbours, otherwise adds it anew where the rules put
    // it; a field marked deleted stays deleted either way.
    // False when the replacement was refused and the field left as it was.
    bool ReplaceCurrentField(const std::string& sTag, const std::string& sIndicators, const std::string& sField);
    const FieldEntry* CurrentField() const;
    FieldEntry* CurrentField();
    static bool IsControlTag(std::string_view sTag);
    static bool IsNumericTag(std::string_view sTag);
    // The number of a tag of three digits; -1 for any other tag.
    static int TagNumber(std::string_view sTag);
    // FldAdd over views of its texts, which must not lie in the field table.
    void AddField(std::string_view sNewTag, std::string_view sNewIndicators, std::string_view sNewFieldText,
                  bool bForceToFirstPosition);
    // Reused by every field added, so that adding allocates nothing for them.
    FieldOrderKey NewFieldKey;
    std::string NewFieldText;
    // Links an appended entry before c, or leaves it last when c is none.
    void PlaceNewField(int16_t n, int16_t c);
    void FldInsert(const std::string& sNewTag, const std::string& sNewInd, const std::string& sNewFieldText,
                   bool bAfter);
    void SetOneIndicator(size_t iWhich, const std::string& vNewValue);
    // [end field-editing]

public:

    // ---- Subfield list editing (record/)
    // [begin subfield-editing]
public:
    // Appends to the current field, the inserts placing it by the rules.
    void SfdAdd(const std::string& sSubfieldCode, const std::string& sSubfieldText);
    // Next to the current subfield, then placed by the subfield-order rules
    // (or reported when they may not move it).
    void SfdInsertBefore(const std::string& sSubfieldCode, const std::string& sSubfieldText);
    void SfdInsertAfter(const std::string& sSubfieldCode, const std::string& sSubfieldText);
    // Rewrites the current subfield and the field; the changed subfield
    // stays current.
    void SfdChange(const std::string& sSubfieldCode, const std::string& sSubfieldText);
    void SfdCode(const std::string& vNewValue);
    void SfdText(const std::string& vNewValue);
    void SfdDelete();
    void SfdUndelete();
    // True also when no subfield is current.
    bool SfdDeleted() const;
    void SfdShiftLeft();
    void SfdShiftRight();

private:
    // Forgets the field's subfields and fills them from a field text; the
    // field must be current, its tag deciding the trimming.
    void SfdLoadFromFieldText(int16_t iField, std::string_view sFieldText);
    void SfdAddPiece(std::string_view sSubfieldCode, std::string_view sSubfieldText);
    // Fills a field without subfields with its first; the slot, or -1.
    int16_t StoreFirstSubfield(FieldEntry& field, std::string_view sSubfieldCode, std::string_view sSubfieldText,
                               NormSettings norms);
    void SfdInsert(std::string_view sSubfieldCode, std::string_view sSubfieldText, bool bAfter);
    void SfdShift(bool bLeft);
    // Moves a newly linked subfield until the rules are content with its
    // place, or reports it where it stands.
    void PlaceInsertedSubfield(int16_t iSubfield);
    // A new subfield's text, trimmed, with its normalised forms put off, or
    // made now from the untrimmed text when trimming changed it.
    void StoreInsertedText(SubfieldEntry& entry, std::string_view sSubfieldText, NormSettings norms);
    std::string NacoNormOf(char cCode, const std::string& sText, bool utf8, bool vLayout) const;
    void NoteSubfieldsOutOfOrder();
    FieldEntry* FieldWithCurrentSubfield();
    const FieldEntry* FieldWithCurrentSubfield() const;
    // [end subfield-editing]

public:

    // ---- Leader, fixed fields and new records (record/)
    // [begin leader]
    // Leader and fixed-field positions are 0-based; a position or length
    // outside the field is refused, never followed.

    // Starts an empty record of a type (Leader/06) and bibliographic level
    // (Leader/07, blank for holdings, authority and community types) with a
    // fresh 005 and the format's default 008, both dated by the clock.
    void NewRecord(const std::string& sRecordType, const std::string& sBibliographicLevel = "m");
    std::string Leader() const { return Leader_; }
    // A value of 24 octets or more: positions 05-09 and 17-19 go through
    // ChangeLeaderValue one by one, then the whole value is stored anyway.
    void Leader(const std::string& vNewValue);
    std::string GetLeaderValue(int16_t MarcLeaderPosition, int16_t MarcLeaderLength) const;
    // At 06 the type must stay in its family (a type outside every family
    // never changes); at 09 the output set follows ("a" UTF-8, otherwise the
    // single-octet default); at 06 and 07 the format follows.
    void ChangeLeaderValue(int16_t iStartingPosition, const std::string& sNewLeaderValue);
    // The format letter of a leader (the leader held when empty); a text
    // under 24 octets gives the type first and the level second.
    std::string SetFormatCode(const std::string& sMarcLeader = "") const;
    // Type "a" with level b, i or s; from the leader held when empty, from a
    // 2-octet text itself, from octets 7-8 of a text of 7 or more.
    bool SerialBibliographicRecord(const std::string& sLeader = "") const;
    std::string MarcRecordFormat() const { return MarcRecordFormat_; }
    bool IsAuthority() const { return IsAuthority_; }
    int16_t Fld008Length() const { return Fld008Length_; }
    std::string Nuc() const { return Nuc_; }
    void Nuc(const std::string& vNewValue);
    // Octets of the 008 that exist, within positions 00-39.
    std::string Get008Value(int16_t Marc008Position, int16_t Marc008Length) const;
    void Change008Value(int16_t iStartingPosition, const std::string& sNew008Value);
    // The current field's text, when it is a 006, 007 or 008.
    std::string GetFixedField(int16_t iMarcStartingPosition, int16_t iLength) const;
    // An empty 006, 007 or 008 first gets its default (the 007's chosen by
    // the category in sNewValue, the 008's dated by the clock).
    void ChangeFixedField(int16_t iMarcStartingPosition, int16_t iLength, const std::string& sNewValue);

private:
    // The text of a control field, its single subfield (empty when none).
    std::string ControlFieldText(int16_t field) const;
    // Rewrites a control field's single subfield, creating it when missing,
    // without moving either cursor.
    void StoreControlFieldText(int16_t field, const std::string& sText);

public:
    // [end leader]

public:

    // ---- ISO 2709 reading, validation and writing (record/)
    // [begin iso2709]
    // Reads a record, replacing the one held; a refused text leaves none,
    // its reason in IsMarcErrorText.
    void MarcRecordIn(const std::string& sMarcRecord);
    // Validates an ISO 2709 text; the first test failed names the reason.
    bool IsMarc(const std::string& sSuspect);
    std::string IsMarcErrorText() const { return IsMarcErrorText_; }
    // The record held, in display order, as a new ISO 2709 text; empty when
    // it has no field, when it would pass the format's limits (a field of
    // 9999 octets, a record of 99999), when a field holds a record
    // terminator or a field terminator before its end, when a tag, an
    // indicator or a subfield code is a subfield delimiter, or when the
    // leader is longer than 24 octets or holds a terminator or delimiter
    // where it is written as held; MarcRecordOutErrorText explains. A
    // refusal changes nothing held.
    std::string MarcRecordOut();
    // Why the last MarcRecordOut gave nothing for a record with fields;
    // empty after a record was written.
    std::string MarcRecordOutErrorText() const { return MarcRecordOutErrorText_; }
    // The directory of the record last read, without its terminator.
    std::string Directory() const { return Directory_; }

private:
    std::string MarcRecordOutErrorText_;

    void LoadFieldsFromDirectory();
    void DetectRecordReordering();
    // Set while a record is read, as long as every field has been placed in
    // key order: FldAdd may then test the new key against the last field alone.
    bool LoadedKeysInOrder = false;
    // Where a record read in meets the output set: a UTF-8 record has its
    // precomposed letters split, and a record in another set than the
    // output set is translated into it.
    void BringRecordToOutputSet();
    // A field's text as FldText gives it, appended to out.
    void AppendFieldText(const FieldEntry& field, std::string& out) const;
    // Hands that text to take piece by piece, as chars and string_views,
    // so that it can be measured without being copied.
    template <class Take>
    void ForEachFieldTextPiece(const FieldEntry& field, Take&& take) const;
    // What MarcRecordOut writes, worked out without changing anything held:
    // the base address and the record length, and with Write the directory
    // and the data area (without, the texts are only measured). False when
    // it would write nothing, the reason in whyNot (empty for a record
    // without fields).
    template <bool Write>
    bool LayOutRecordOut(std::string& directory, std::string& data, size_t& base, size_t& total,
                         std::string& whyNot) const;
    // The leader held, with the record length and base address of the
    // record as MarcRecordOut would write it now; as held when it would
    // write nothing.
    std::string LeaderAsWritten() const;

public:
    // [end iso2709]

public:

    // ---- Field-order rules and order configuration files (record/)
    // [begin field-order]
public:
    // Rule setters of the family of a format letter ("A" authority; B D F M
    // P S U bibliographic; "H" holdings; anything else the other family).
    // They do nothing while the record holds any field.
    void ClearFldOrder(const std::string& sMarcFormat);
    void SetFldOrder(const std::string& sMarcFormat, const std::string& sBeginTag,
                     const std::string& sEndTag, int16_t iSortMethod);
    // Stored with a final backslash; setting it (on an empty record) reads
    // "bibsup.cfg", "holdsup.cfg" and "authsup.cfg" from that folder.
    std::string FldOrderFolder() const { return FldOrderFolder_; }
    void FldOrderFolder(const std::string& vNewValue);
    // The "A", "B" or "H" table in words, one rule a line, CR LF between.
    std::string SummarizeFieldOrderInstructions(const std::string& sType) const;
    // The digit standing in for a blank second indicator of field 653.
    std::string SortingIndicatorFor653Field() const { return SortingIndicatorFor653Field_; }
    void SortingIndicatorFor653Field(const std::string& vNewValue);

private:
    struct FieldOrderRule {
        std::string StartTag = "   ";
        std::string EndTag = "   ";
        int16_t SortMethod = 0;
    };
    using FieldOrderTable = std::vector<FieldOrderRule>;
    enum OrderFamily { AuthorityFamily = 0, BibliographicFamily, HoldingsFamily, OtherFamily };
    static OrderFamily OrderFamilyOf(const std::string& sMarcFormat) {
        if (sMarcFormat.size() != 1) return OtherFamily;
        switch (sMarcFormat[0]) {
            case 'A': return AuthorityFamily;
            case 'H': return HoldingsFamily;
            case 'B': case 'D': case 'F': case 'M': case 'P': case 'S': case 'U': return BibliographicFamily;
            default: return OtherFamily;
        }
    }
    // Shared with copies of the record (an export makes one for every
    // document) until either side changes them.
    SharedUntilChanged<std::array<FieldOrderTable, 4>> FieldOrderRulesStore;
    const std::array<FieldOrderTable, 4>& FieldOrderRules() const { return FieldOrderRulesStore.Get(); }
    // Every change to a table passes through here, so the tag index below
    // is rebuilt after it.
    FieldOrderTable& FieldOrderRulesOf(const std::string& sMarcFormat) {
        ++FieldOrderRulesVersion;
        return FieldOrderRulesStore.Edit()[OrderFamilyOf(sMarcFormat)];
    }
    // The rule each numeric tag met so far falls under (-1 none, -2 not yet
    // looked up), for the family and version of the tables it was built for.
    uint64_t FieldOrderRulesVersion = 0;
    uint64_t FieldRuleIndexVersion = ~uint64_t{0};
    int FieldRuleIndexFamily = -1;
    std::array<int16_t, 1000> FieldRuleIndexByTag{};
    // The key of each numeric tag whose rule keys by the tag alone, packed
    // (0: not known), kept with the rule above.
    std::array<uint64_t, 1000> FieldKeyByTag{};

    // The order key of a field of the record held; also selects the
    // subfield-order rule of the tag.
    std::string GetFldOrderKey(const std::string& sTag, const std::string& sIndicators,
                               const std::string& sFieldText);
    // Construction's last step: every family's built-in rules.
    void LoadDefaultOrderRules();
    void SetDefaultFieldOrderAuthority();
    void SetDefaultFieldOrderBibliographic();
    void SetDefaultFieldOrderHoldings();
    void SetDefaultFieldOrderOther();
    // Makes sure the table ends with the generic rule 001-999.
    static void AppendGenericFieldOrderRule(FieldOrderTable& table);
    // The completion of a family's field-order (and subfield-order) table
    // that reading or starting a record asks for: built-in rules for an
    // empty table, the closing generic rule otherwise.
    void CompleteFieldOrderRulesOfFamily(const std::string& sMarcFormat);
    void LoadFieldOrderRulesFromFile(const std::string& sFamily, const std::string& sFileName,
                                     FieldOrderTable& table);
    static int16_t SortMethodFromName(const std::string& sWord);
    // GetFldOrderKey's key, made into key.
    void MakeFieldOrderKey(std::string_view sTag, std::string_view sIndicators, std::string_view sFieldText,
                           FieldOrderKey& key);
    // The same for a tag whose TagNumber is known.
    void MakeFieldOrderKey(std::string_view sTag, int iTagNumber, std::string_view sIndicators,
                           std::string_view sFieldText, FieldOrderKey& key);
    void MakeFieldSortKey(int iPosition, int16_t iSortMethod, std::string_view sTag, std::string_view sIndicators,
                          std::string_view sFieldText, FieldOrderKey& key) const;
    static std::string SummarizeFieldOrderTable(const FieldOrderTable& table);
    // A section of an order configuration file as one text, lines joined by
    // tabs; empty for a missing file or section.
    static std::string ReadOrderSection(const std::string& sFileName, const std::string& sSection);

public:
    // [end field-order]

public:

    // ---- Subfield-order rules (record/)
    // [begin subfield-order]
public:
    // Empties the table of a format's family; acts also on a record in hand.
    void ClearSfdOrder(const std::string& sMarcFormat);
    // Parses an instruction into the rule of a tag; nothing while the
    // record holds any field.
    void SetSfdOrder(const std::string& sMarcFormat, const std::string& sTag,
                     const std::string& sInstruction);
    // The number of bibliographic subfield-order rules.
    int16_t SfdMax() const { return static_cast<int16_t>(SubfieldOrderRules()[BibliographicFamily].size()); }

private:
    // Type: 0 fixed order, 1 any order, 2 lead code first, 3 and 4 marked
    // groups, 5 an "@" group holding the first code of an "@" group.
    struct SubfieldOrderGroup {
        int16_t Type = 0;
        std::string Codes;
    };
    // What placing a subfield asks of a rule, by code octet below 128 and
    // by whether a $t stands before the place: the group the comparison
    // puts the code in, and the group the lookup gives it (-1: none).
    struct SubfieldCodeIndex {
        std::array<std::array<int8_t, 128>, 2> Group{};
        std::array<std::array<int8_t, 128>, 2> Lookup{};
        std::array<bool, 128> Repeated{};
    };
    struct SubfieldOrderRule {
        std::string Tag = "   ";
        std::vector<SubfieldOrderGroup> Groups;  // numbered from 0
        std::string RepeatedCodes;
        // Made when the family's rules are completed, and dropped by any
        // change to the rule; without it the rule is read group by group.
        std::shared_ptr<const SubfieldCodeIndex> Index;
    };
    static std::shared_ptr<const SubfieldCodeIndex> IndexSubfieldCodes(const SubfieldOrderRule& rule);
    using SubfieldOrderTable = std::vector<SubfieldOrderRule>;
    SharedUntilChanged<std::array<SubfieldOrderTable, 4>> SubfieldOrderRulesStore;
    const std::array<SubfieldOrderTable, 4>& SubfieldOrderRules() const { return SubfieldOrderRulesStore.Get(); }
    // Every change to a table passes through here, so the tag index and
    // the selected rule below are rebuilt after it.
    SubfieldOrderTable& SubfieldOrderRulesOf(const std::string& sMarcFormat) {
        // The rule in use outlives the change, as a copy.
        if (CurrentSubfieldOrderRuleInTable) {
            CurrentSubfieldOrderRule = CurrentRule();
            CurrentSubfieldOrderRuleInTable = false;
        }
        ++SubfieldOrderRulesVersion;
        return SubfieldOrderRulesStore.Edit()[OrderFamilyOf(sMarcFormat)];
    }
    // The rule of the field being worked on: the selected entry of its table,
    // or the copy kept when that table changed or was empty.
    const SubfieldOrderRule& CurrentRule() const {
        return CurrentSubfieldOrderRuleInTable
                   ? SubfieldOrderRules()[static_cast<size_t>(SelectedSubfieldRule.Family)][SelectedSubfieldRule.Index]
                   : CurrentSubfieldOrderRule;
    }
    SubfieldOrderRule CurrentSubfieldOrderRule;
    bool CurrentSubfieldOrderRuleInTable = false;
    // Selecting a rule happens several times for every field read: the
    // first rule of each numeric tag is looked up in a table indexed by the
    // tag (-1: the closing rule), and a rule already selected is not copied
    // again. Both are keyed by the family and the version of the tables.
    uint64_t SubfieldOrderRulesVersion = 0;
    struct SubfieldRuleChoice {
        uint64_t Version = ~uint64_t{0};
        int Family = -1;
        size_t Index = 0;
    };
    SubfieldRuleChoice SubfieldRuleIndexBuiltFor;
    std::array<int16_t, 1000> SubfieldRuleIndexByTag{};
    SubfieldRuleChoice SelectedSubfieldRule;
    int SelectedSubfieldTagNumber = -1;  // -1: a tag of other than three digits

    void SetDefaultSubfieldOrderAuthority();
    void SetDefaultSubfieldOrderBibliographic();
    void SetDefaultSubfieldOrderHoldings();
    void SetDefaultSubfieldOrderOther();
    void LoadSubfieldOrderRulesFromFile(const std::string& sFamily, const std::string& sFileName,
                                        SubfieldOrderTable& table);
    // Closes every rule with the group of all codes and ends the table with
    // the catch-all rule "XXX".
    static void CompleteSubfieldOrderRules(SubfieldOrderTable& table);
    // Built-in instructions for an empty table, completion otherwise.
    void CompleteSubfieldOrderRulesOfFamily(const std::string& sMarcFormat);
    void SelectSubfieldOrderForTag(std::string_view sTag);
    void SelectSubfieldOrderRule(std::string_view sTag, int iTagNumber);
    // The group of a code in the current rule: its number, type and codes,
    // with the number of groups that counted as the result. bAfterT: a $t
    // stands before the place of insertion.
    int16_t SfdOrderRuleLookup(std::string_view sCode, bool bAfterT, int16_t& iGroupNumber,
                               int16_t& iGroupType, std::string& sGroupCodes) const;
    // -1 when the subfield belongs further left, 1 further right, 0 in
    // place, by the current rule; subfields are the current field's table.
    int16_t CompareSubfieldOrder(const std::vector<SubfieldEntry>& subfields, int16_t iSubfield);
    // CompareSubfieldOrder, under the current rule, of a subfield of code cS
    // that has just been put last, after one of code cP; bTBefore: a $t
    // stands before it. 2 when the rule has no index for the codes and the
    // comparison must be made.
    static int16_t CompareSubfieldOrderAtEnd(const SubfieldOrderRule& rule, char cS, char cP, bool bTBefore);
    // SfdOrderRuleLookup's group under the current rule, stored into a new
    // subfield.
    void StoreSubfieldGroup(const SubfieldOrderRule& rule, SubfieldEntry& entry, char cCode, bool bAfterT) const {
        const unsigned char u = static_cast<unsigned char>(cCode);
        if (!rule.Index || u >= 128) {
            std::string codes;
            SfdOrderRuleLookup(std::string_view(&cCode, 1), bAfterT, entry.OrderGroupPosition, entry.OrderGroupType,
                               codes);
            return;
        }
        const int g = rule.Index->Lookup[bAfterT ? 1 : 0][u];
        if (g < 0) {
            entry.OrderGroupPosition = 1;
            entry.OrderGroupType = 2;
            return;
        }
        const SubfieldOrderGroup& group = rule.Groups[static_cast<size_t>(g)];
        entry.OrderGroupPosition = static_cast<int16_t>(g);
        entry.OrderGroupType = group.Type;
    }
    static void ParseSubfieldOrderInstruction(SubfieldOrderTable& table, const std::string& sTag,
                                              const std::string& sInstruction);
    static void AddSubfieldOrderGroup(SubfieldOrderRule& rule, int16_t& iPendingType,
                                      std::string& sPendingCodes);

public:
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
    // Gives field i a new text (and indicators) where it stands.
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
    // The text of the field being translated, kept for the same reason.
    std::string TranslationFieldText;
    std::string TranslationChar;
    std::string TranslationResult;
    std::string TranslationSet;
    // [end record-translation]

public:

    // ---- Single-octet table translations, Windows-1252 input, whole-text MARC-8 (charset/)
    // [begin table-translation]
public:
    // Puts the single-octet table in place: 0 M2O, 1 M2V, 2 O2M, 3 O2V,
    // 4 V2M, 5 V2O. Asking for the table already in place costs nothing; any
    // other value leaves the table as it is.
    void SetUpTranslation(int32_t Translation);
    // One piece of an 880 field (text between two escapes) by the table.
    void Translate880FieldTranslateThePiece(std::string& sPiece, bool& bChanged);
    // Windows-1252 text in the output form: the MARC-8 family's octets for
    // the output set, or UTF-8 in UTF-8 mode. Octets below 80 stay.
    std::string MsoftAscii2Marc(std::string sIn) const;

private:
    struct TranslationEntry {
        bool Flag = false;  // the octet has a replacement
        std::string Text;   // one octet or an escape run
    };
    struct TranslationTable {
        std::array<TranslationEntry, 256> Entries;
        int16_t Count = 0;
        std::string Name;  // "M2O" ... "V2O", "L2M"; empty before the first setup
    };
    TranslationTable SingleOctetTable;

    // Names the table and clears every entry.
    void ResetTranslationTable(std::string_view sName);
    void TranslateTextByTable(std::string& sText, bool& bChanged);
    // An 880 field keeps its escapes; only Latin-family pieces are translated.
    void TranslateEscapedPieces(std::string& sText, bool& bChanged);
    void TranslateAllFieldsByTable();
    void TranslateMarc8ToOclc();
    void TranslateMarc8ToRlin();
    void TranslateOclcToMarc8();
    void TranslateOclcToRlin();
    void TranslateRlinToMarc8();
    void TranslateRlinToOclc();
    void TranslateMsoftAsciiToMarc8();
    void TranslateMsoftAsciiToUtf8();
    // Latin-script MARC-8 text (a finished display or XML text) into UTF-8;
    // the text is replaced only when bChanged is raised.
    void Marc8TextToUtf8(std::string& sText, bool& bChanged) const;

    // Escape-aware passes of the table into and out of the RLIN/Voyager layout.
    void TranslateIntoRlinByTable(std::string& sText, bool& bChanged) const;
    void TranslateOutOfRlinByTable(std::string& sText, bool& bChanged) const;
    // Appends sText with each octet replaced by its flagged table entry;
    // true when any was replaced.
    bool AppendByTable(std::string& sOut, std::string_view sText) const;

    // [end table-translation]

public:

    // ---- Character replacement, printer lines, call numbers (cataloguing/)
    // [begin call-numbers]
    // Every occurrence of sCharacterToRemove, found from the right so that a
    // replacement may complete an occurrence to its left; with a one-blank
    // replacement and the flag, blank runs of the whole result become one.
    // The replacement is never written.
    std::string ReplaceCharacters(const std::string& sIn, const std::string& sCharacterToRemove,
                                  const std::string& sReplacementCharacter = "",
                                  bool bReplaceMultipleSpacesWithSingle = false) const;
    // The text cut into lines that fit the printer's page (text/PrinterPage.h),
    // joined by CR LF; continuation lines are indented.
    std::string BreakLongLinesForPrinter(const std::string& sIn) const;
    // Shelf-order key: "1"/"D" Dewey, "0"/"L" LC, "2"/"N" NLM, "3"/"S" SuDoc,
    // any other code a generic upper-case form; "" when the LC/NLM key fails.
    std::string NormalizeCallNumber(const std::string& sCallNumber,
                                    const std::string& sCallNumbertype) const;
    // Whether a holdings location field carries a real call number in $h.
    bool TestForCallNumber(const std::string& sIndicators, const std::string& sField,
                           const std::string& sTNP = "Superscript6Superscript6.") const;

private:
    std::string DeweyCallNumberKey(const std::string& sCallNumber) const;
    std::string SuDocCallNumberKey(const std::string& sCallNumber) const;
    std::string LcCallNumberKey(const std::string& sCallNumber) const;

public:
    // [end call-numbers]

public:

    // ---- Standard numbers, series patterns, places, 533/539 (cataloguing/)
    // [begin standard-numbers]
    // Comparison form of an 010, 020, 022 or 035 number; other tags' texts
    // are only trimmed.
    std::string NormalizeStandardNumber(const std::string& sStandardNumberTag,
                                        const std::string& sStandardNumberText) const;
    // Check character of an ISSN (8), ISBN-10 (10), EAN-13/ISBN-13 (13) or
    // ISMN ("M" first); dashes are ignored.
    bool CheckISXN(const std::string& sIsbnOrIssn) const;
    // Anything after the number (" (pbk.)") is kept as a qualifier.
    static std::string ConvertISBN13To10(const std::string& s13CharacterISBN);
    static std::string ConvertISBN10To13(const std::string& s10CharacterISBN);

    // Shapes of series numbering: every number "0"; pattern 1 over the
    // normalised text, pattern 2 over the text as written with lone
    // capitals as "A".
    std::string ReduceSeriesNumberingToPattern1(const std::string& sSeriesNumbering) const;
    std::string ReduceSeriesNumberingToPattern2(const std::string& sSeriesNumbering) const;

    // Expands an abbreviated place qualifier (sZ2) in place; for the rows that
    // enter the whole heading as the place, sField becomes sOldField.
    void ExpandPlaceAbbreviation(std::string& sZ2, const std::string& sOldField,
                                 std::string& sField) const;
    // A geographic heading as indirect $z subdivisions.
    std::string IndirectSubdivisionForm(const std::string& sHeading) const;
    // Whether a normalised qualifier names a kind of jurisdiction.
    static bool IndirectSubdivisionFormIsJurisdiction(const std::string& sIn);

    // An authority record from the national files: it has an 010, an 035 of
    // DLC or DNLM (or an LC-style number), or NLM as cataloguing source. The
    // number found ("010: " or "035: " and the field text) may stay empty.
    // Moves the field cursor.
    bool NationalAuthorityRecord(std::string& sReturnedAuthorityStandardNumber);

    // Between 533 $7 data (15 positions) and the 539 subfields $a to $g.
    std::string Convert533Sfd7To539(const std::string& s533Subfield7) const;
    std::string Convert539To533Sfd7(const std::string& sWhole539Field) const;

private:
    static void RemoveCharactersNotIn(std::string& sText, std::string_view sAllowed);

public:
    // [end standard-numbers]

public:

    // ---- Text forms: Windows-1252, subject proposals, screen font (display/)
    // [begin text-forms]
    // Plain Windows-1252 text of a field: a letter and its diacritic become
    // the one precomposed letter, special characters a code or a short
    // spelling, the delimiter " |" and its code. Single-octet text is read as
    // the RLIN/Voyager layout whatever the output set. Flavour 2 shows a
    // character without a form as the bullet (code 149); any other drops it.
    std::string Marc2MsoftAscii(const std::string& sIn) const;
    std::string Marc2MsoftAscii(const std::string& sIn, int32_t& sFlavor) const;
    // A heading as plain subject-proposal text: from the first "$a" on, each
    // subfield as "$" and its code between blanks, parentheses as "{(}" and
    // "{)}", special characters and diacritics of single-octet text spelled
    // out where they stand; blank runs collapsed.
    std::string Marc2SacoProposal(const std::string& sIn) const;
    // A field in the output set to the screen-font layout and back: the
    // RLIN/Voyager layout with marks after their letter, screen codes and
    // labels, the delimiter as code 223. UTF-8 text comes back unchanged.
    // Stacked marks come back above the others, each group in reverse order.
    std::string Marc2OclcScreenFont(const std::string& sField);
    std::string OclcScreenFont2Marc(const std::string& sField);

private:
    // The UTF-8 walk both plain-text forms share; the delimiter is shown as
    // delimiterShown, characters without a form become unmapped, and a
    // proposal spells parentheses and the sound-recording mark in braces.
    std::string Utf8TextToWindows1252(const std::string& sIn, char delimiterShown,
                                      const std::string& unmapped, bool proposal) const;

public:
    // [end text-forms]

public:

    // ---- Record displays and hexadecimal forms (display/)
    // [begin record-displays]
public:
    // The record as lines joined by CR LF: the fixed-field block (or, with
    // iOutput 3, the leader line), then one line per live field. The field
    // cursor is put back where it was. Neither argument is changed.
    std::string TextFormatted();
    std::string TextFormatted(int32_t& iOutput);
    std::string TextFormatted(int32_t& iOutput, int32_t& iFixedFieldFormat);
    std::string TextRaw();
    // The current field in text form 0 (hexadecimal), 1 or 2 (Windows-1252
    // flavours), 3 (raw) or 4 (subject proposal); "" for any other form or
    // when no field is current.
    std::string FldTextFormatted() const;
    std::string FldTextFormatted(int32_t& iOutput) const;
    // Octets of 128 or more (in UTF-8 mode every octet of a multi-octet
    // character) as "\&H" and two hex digits; the delimiter as "|".
    std::string Marc2HexDisplay(const std::string& sField) const;
    // The inverse for texts without "|" and without a literal "\&H".
    static std::string HexDisplay2Marc(const std::string& sField);
    static std::string Hex2CharString(const std::string& sIn);

private:
    // The block that starts the display, from the leader and the 008 copy
    // (fill characters shown as "?"); style 0 abbreviated, 1 labelled.
    std::string FixedFieldBlock(int32_t iStyle, const std::string& s008Copy) const;
    // [end record-displays]

public:

    // ---- XML export: frame, MARCXML, Dublin Core (xml/)
    // [begin xml-frame]
public:
    // The record held as one XML document in UTF-8: 0 MARCXML, 1 MODS 3.0,
    // 2 Dublin Core with qualifiers in RDF; "" for any other form, and for
    // MODS and Dublin Core outside the bibliographic formats. The document
    // is built from the record's UTF-8 form; the record, its cursors and its
    // output set are left exactly as they were.
    std::string XMLRecordOut(int32_t sForm) const;
    // A double quote, the text, a double quote; nothing is escaped.
    std::string AddQuotes(const std::string& sInputString) const;
    // "<sTag>sText</name>", the name being sTag up to its first blank, so
    // that sTag may carry attributes. sText goes in as it is.
    static std::string XmlTags(const std::string& sTag, const std::string& sText);
    // The text made fit for an XML document: the five markup characters
    // as entity references, and what XML 1.0 cannot hold (control octets
    // other than tab, line feed and carriage return; in UTF-8 mode also
    // octets that are not UTF-8, and U+FFFE and U+FFFF) as "[UTF8+hex]".
    std::string XmlConditionText(const std::string& sText) const;

private:
    // Line prefixes of the documents: a child of the record element, a
    // child of a block element continued after its first line, and a
    // grandchild on a line of its own.
    static constexpr std::string_view XmlChildLine = "\r\n\t\t";
    static constexpr std::string_view XmlBlockIndent = "\t\t\t";
    static constexpr std::string_view XmlGrandchildLine = "\r\n\t\t\t";
    // The first line of every document, its trailing blank included.
    std::string XmlDeclaration() const;
    // One element from a run of subfields of the current field, starting
    // at the current subfield (or the first, after SfdMoveTop), taking the
    // listed codes and ending before a stop code or at the end of the
    // field, where the cursor is left. sTags may nest elements joined by
    // "><"; sSeparators is one joint, or per-code joints when it holds a
    // small letter ("v -- x -- "). The first iNonSortCharacters characters
    // of the first text taken go into a nonSort element unless they are
    // the whole text. Deleted subfields are neither taken nor stop the run.
    // "" when no text was taken.
    std::string XmlSubfieldsElement(const std::string& sTags, int16_t iNonSortCharacters,
                                    const std::string& sSubfieldCodes, const std::string& sStopCodes,
                                    const std::string& sSeparators);
    // The documents, each built in UTF-8 mode: MARCXML reads the tables,
    // Dublin Core and MODS walk the working copy with the cursors.
    std::string XmlMarcDocument() const;
    std::string XmlDublinCoreDocument();
    // The working copy that exports are made from, kept from one export to
    // the next so that copying the record into it reuses its storage. A
    // copy of the record starts without one.
    mutable NotCopied<std::unique_ptr<Utf8MarcRecordClass>> XmlWork;
    // [end xml-frame]

public:

    // ---- XML export: MODS (xml/)
    // [begin xml-mods]
private:
    // The body of XMLRecordOut's form 1.
    std::string XmlModsDocument();
    // Each appends its top-level elements to the document, in the document's
    // fixed order of groups.
    void ModsTitleInfo(std::string& sDocument);
    void ModsName(std::string& sDocument);
    void ModsTypeOfResource(std::string& sDocument);
    void ModsGenre(std::string& sDocument);
    void ModsOriginInfo(std::string& sDocument);
    void ModsLanguage(std::string& sDocument);
    void ModsPhysicalDescription(std::string& sDocument);
    void ModsAbstract(std::string& sDocument);
    void ModsTableOfContents(std::string& sDocument);
    void ModsTargetAudience(std::string& sDocument);
    void ModsNote(std::string& sDocument);
    void ModsLocation(std::string& sDocument);
    void ModsAccessCondition(std::string& sDocument);
    void ModsRecordInfo(std::string& sDocument);
    // Helpers shared by every MODS group.
    // Appends an element to the document as a child of mods, on a line of
    // its own; an empty element still leaves its line.
    static void ModsAppendLine(std::string& sDocument, const std::string& sElement);
    // " sName=" and the conditioned value in double quotes.
    std::string ModsAttribute(const std::string& sName, const std::string& sValue) const;
    // The text of the first live subfield of the code in the current field,
    // conditioned, in sText; false (sText empty) when there is none.
    bool ModsFirstSubfield(const std::string& sCode, std::string& sText);
    // Makes the next live field in display order current (the first after
    // FldMoveTop); false after the last. Deleted fields are never written.
    bool ModsNextLiveField();
    // Appends a child of a block element (originInfo, recordInfo) on a line
    // of its own, indented three TABs; no line break before the first.
    static void ModsAddBlockChild(std::string& sChildren, const std::string& sChild);
    // One element per field of the tag, from the listed codes, with the
    // link of its first $u as an attribute; empty runs still leave a line.
    void ModsLinkedRuns(std::string& sDocument, const std::string& sTag, const std::string& sElement,
                        const std::string& sLinkAttribute, const std::string& sSubfieldCodes);
    // [end xml-mods]

public:

    // ---- XML export: MODS subjects, classification, related items, identifiers (xml/)
    // [begin xml-mods-2]
private:
    void ModsSubject(std::string& sDocument);
    void ModsClassification(std::string& sDocument);
    void ModsRelatedItem(std::string& sDocument);
    void ModsIdentifier(std::string& sDocument);
    // Makes the next subfield not marked deleted current; false after the
    // last. Deleted subfields are never written.
    bool ModsSfdMoveNextLive();
    // A run of the current field's subfields (one blank between texts, no
    // nonSort) from the first subfield of sStartCode, or from the first
    // subfield when sStartCode is ""; "" when there is no such subfield.
    std::string ModsRunFrom(const std::string& sStartCode, const std::string& sTags,
                            const std::string& sCodes, const std::string& sStopCodes = "");
    // The escaped text of the first subfield of the code inside sTag;
    // "" when the field has none.
    std::string ModsFirstSubfieldElement(const std::string& sTag, const std::string& sCode);
    // One element sTag for each subfield whose code is in sCodes, in field
    // order, each with that one subfield's escaped text; with bSkipEmpty,
    // as a run of that one subfield would, none for an empty text.
    std::string ModsEachSubfieldElement(const std::string& sTag, const std::string& sCodes,
                                        bool bSkipEmpty = false);
    // Makes the first subfield of the code after subfield iFrom current;
    // false when there is none.
    bool ModsSfdFindAfter(int16_t iFrom, const std::string& sCode);
    // The content of a related item, by the current field's kind.
    std::string ModsSeriesStatementItems(const std::string& sTypeAttribute);
    std::string ModsOriginalVersionContent();
    std::string ModsAddedEntryContent(char cFamily, int16_t iTitlePosition);
    std::string ModsLinkingEntryContent();
    // [end xml-mods-2]

public:

};

}  // namespace vendral
