/*
 * Moves a cursor over the record's fields in display order and searches them by tag list and
 * normalised text. Every move goes through FldPointer, which makes a valid table index current
 * along with its first subfield and otherwise clears the cursor. The Top and Bottom marks make the
 * next single step land on the first or last field itself instead of on its neighbour. Searches
 * remember their tag list and text prefix in LastFieldSearchTags and LastFieldSearchText, so a
 * Next or Prev search with empty arguments goes on with them. The Test variants run a search, then
 * put back the cursor, the found flag and the remembered tag list.
 */
#include <string_view>

#include "text/PendingEvents.h"
#include "text/StringHelpers.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

namespace {

// Chooses which find TestFieldSearch runs; any value other than the first three runs a search from
// the last field.
enum FieldSearch { SearchFirst, SearchNext, SearchPrev, SearchLast };

// Compares one piece of a tag list with a tag position by position. An upper-case X on either side
// matches any character, and a shorter piece acts as a prefix, so "24" matches "245". Positions
// beyond the tag match only where the piece has X, so "245X" matches "245" but "2450" does not.
bool PieceMatches(std::string_view piece, std::string_view tag) {
    if (piece.empty()) return false;
    for (size_t i = 0; i < piece.size(); ++i) {
        const bool tagHasIt = i < tag.size();
        if (piece[i] == 'X' || (tagHasIt && tag[i] == 'X')) continue;
        if (!tagHasIt || tag[i] != piece[i]) return false;
    }
    return true;
}

}  // namespace

void Utf8MarcRecordClass::FldPointer(int16_t vNewValue) {
    // Accepts only an index that is both below FieldCount and inside the table; it is a table
    // index, not a place in display order.
    if (vNewValue >= 0 && vNewValue < FieldCount && static_cast<size_t>(vNewValue) < FieldTable.size()) {
        FldPointer_ = vNewValue;
        const FieldEntry& field = FieldTable[vNewValue];
        // Entering a field always makes its first subfield current, whatever subfield was current
        // before.
        SfdPointer(field.FirstSubfield);
        FldWasFound_ = true;
        SelectSubfieldOrderForTag(field.Tag);
        return;
    }
    // Anything out of range, NoEntry included, leaves no field and no subfield current.
    FldPointer_ = NoEntry;
    FldWasFound_ = false;
    SfdPointer(NoEntry);
}

// Follows the current field's link in display order; with no current field there is no neighbour.
int16_t Utf8MarcRecordClass::FldNextIndex() const {
    const FieldEntry* field = CurrentField();
    return field ? field->NextField : NoEntry;
}

int16_t Utf8MarcRecordClass::FldPrevIndex() const {
    const FieldEntry* field = CurrentField();
    return field ? field->PrevField : NoEntry;
}

// Every move clears these marks, so a Top or Bottom mark affects only the one move after it.
void Utf8MarcRecordClass::ClearCursorMarks() {
    FldAtTop = FldAtBottom = SfdAtTop = SfdAtBottom = false;
}

bool Utf8MarcRecordClass::FldMoveTo(int16_t iField) {
    ClearCursorMarks();
    FldPointer(iField);
    return FldWasFound_;
}

bool Utf8MarcRecordClass::FldMoveFirst() { return FldMoveTo(FirstField); }
bool Utf8MarcRecordClass::FldMoveLast() { return FldMoveTo(LastField); }

// Straight after FldMoveTop the first field is current but still counts as unvisited, so Next
// lands on it rather than on the second; a loop of Top then Next therefore visits every field
// once.
bool Utf8MarcRecordClass::FldMoveNext() {
    return FldMoveTo(FldAtTop ? FirstField : FldNextIndex());
}

bool Utf8MarcRecordClass::FldMovePrev() {
    return FldMoveTo(FldAtBottom ? LastField : FldPrevIndex());
}

bool Utf8MarcRecordClass::FldMoveTop() {
    // The mark is set after FldMoveTo, which clears it; on an empty record it stays false.
    FldAtTop = FldMoveTo(FirstField);
    return FldAtTop;
}

bool Utf8MarcRecordClass::FldMoveBottom() {
    FldAtBottom = FldMoveTo(LastField);
    return FldAtBottom;
}

std::string Utf8MarcRecordClass::FldNextTag() const {
    const int16_t next = FldNextIndex();
    return FieldList::Valid(FieldTable, next) ? FieldTable[next].Tag : std::string();
}

std::string Utf8MarcRecordClass::FldPrevTag() const {
    const int16_t prev = FldPrevIndex();
    return FieldList::Valid(FieldTable, prev) ? FieldTable[prev].Tag : std::string();
}

// Returns true when any blank-separated piece of the list matches the tag by PieceMatches; tabs do
// not separate pieces, and the unnamed last parameter is not used.
bool Utf8MarcRecordClass::TagCompare(const std::string& sTagWantedOrListOfTags, const std::string& sComparisonTag,
                                     int16_t) {
    // The pieces are the blank-separated words; an empty piece (a leading
    // blank) never matches, so skipping it changes nothing.
    std::string_view rest(sTagWantedOrListOfTags);
    while (!rest.empty()) {
        const size_t blank = rest.find(' ');
        const std::string_view piece = rest.substr(0, blank);
        if (PieceMatches(piece, sComparisonTag)) return true;
        if (blank == std::string_view::npos) break;
        // Trimming after each blank lets a run of blanks count as one separator, as in "100
        // 700".
        rest = text::TrimBlanks(rest.substr(blank + 1));
    }
    return false;
}

std::string Utf8MarcRecordClass::FldNorm() const {
    const FieldEntry* field = CurrentField();
    if (!field) return std::string();
    // Uses the "V" scheme; FldNormNACO passes "P" with the same format, tag, indicators and text.
    return NormalizeWholeField("V", MarcRecordFormat_, field->Tag, field->Indicators, FldText());
}

std::string Utf8MarcRecordClass::FldNormNACO() const {
    const FieldEntry* field = CurrentField();
    if (!field) return std::string();
    return NormalizeWholeField("P", MarcRecordFormat_, field->Tag, field->Indicators, FldText());
}

bool Utf8MarcRecordClass::CurrentFieldMatchesSearch() const {
    const FieldEntry* field = CurrentField();
    // Deleted fields never match, though moves still visit them.
    if (!field || field->Deleted || !TagCompare(LastFieldSearchTags, field->Tag)) return false;
    // With no remembered text, the tag list alone decides.
    if (LastFieldSearchText.empty()) return true;
    const std::string norm = FldNorm();
    // The normalised field must begin with the remembered text, which NormString normalised when
    // it was stored.
    return norm.compare(0, LastFieldSearchText.size(), LastFieldSearchText) == 0 &&
           norm.size() >= LastFieldSearchText.size();
}

void Utf8MarcRecordClass::RememberSearchTags(const std::string& sTagToFind) {
    // Upper-casing lets "6xx" act as the wildcard list "6XX"; a list that comes out empty keeps
    // the remembered one, so an empty argument goes on with the last list.
    const std::string tags = text::AsciiUpper(RemoveRepeatedCharacters(sTagToFind, " "));
    if (!tags.empty()) LastFieldSearchTags = tags;
}

bool Utf8MarcRecordClass::ContinueFieldSearch(bool bForward, bool bExamineCurrentFirst) {
    if (bExamineCurrentFirst && CurrentFieldMatchesSearch()) return true;
    // Each step follows one link of the display list, which visits every
    // entry once; the count only guards against a broken list.
    for (int steps = 0; steps <= FieldCount; ++steps) {
        if (!(bForward ? FldMoveNext() : FldMovePrev())) break;
        if (CurrentFieldMatchesSearch()) return true;
    }
    // A failed search leaves no field current, so a following Next or Prev search finds nothing.
    FldPointer(NoEntry);
    return false;
}

bool Utf8MarcRecordClass::StartFieldSearch(bool bForward, const std::string& sTagToFind,
                                           const std::string& sNormalizedFieldText) {
    ClearCursorMarks();
    // The text is always replaced, so a first search with empty text forgets the remembered
    // prefix.
    LastFieldSearchText = NormString(sNormalizedFieldText);
    RememberSearchTags(sTagToFind);
    // A first search starts by examining the first (or last) field itself, not its neighbour.
    if (LastFieldSearchTags.empty() || !(bForward ? FldMoveFirst() : FldMoveLast())) {
        FldPointer(NoEntry);
        return false;
    }
    return ContinueFieldSearch(bForward, true);
}

bool Utf8MarcRecordClass::ResumeFieldSearch(bool bForward, const std::string& sTagToFind,
                                            const std::string& sNormalizedFieldText) {
    // Top (bottom) leaves the first (last) field current but not yet examined.
    const bool examineCurrent = bForward ? FldAtTop : FldAtBottom;
    ClearCursorMarks();
    // Unlike a first search, empty text here keeps the remembered prefix.
    if (!sNormalizedFieldText.empty()) LastFieldSearchText = NormString(sNormalizedFieldText);
    RememberSearchTags(sTagToFind);
    // With no current field there is nowhere to continue from.
    if (LastFieldSearchTags.empty() || !FldWasFound_) return false;
    return ContinueFieldSearch(bForward, examineCurrent);
}

bool Utf8MarcRecordClass::FldFindFirst(const std::string& sTagToFind, const std::string& sNormalizedFieldText) {
    // Only the first-field search lets pending events run; the other finds do not.
    text::LetPendingEventsRun();
    return StartFieldSearch(true, sTagToFind, sNormalizedFieldText);
}

bool Utf8MarcRecordClass::FldFindLast(const std::string& sTagToFind, const std::string& sNormalizedFieldText) {
    return StartFieldSearch(false, sTagToFind, sNormalizedFieldText);
}

bool Utf8MarcRecordClass::FldFindNext(const std::string& sTagToFind, const std::string& sNormalizedFieldText) {
    return ResumeFieldSearch(true, sTagToFind, sNormalizedFieldText);
}

bool Utf8MarcRecordClass::FldFindPrev(const std::string& sTagToFind, const std::string& sNormalizedFieldText) {
    return ResumeFieldSearch(false, sTagToFind, sNormalizedFieldText);
}

bool Utf8MarcRecordClass::TestFieldSearch(int which, const std::string& sTag) {
    // Saves the cursor, the found flag and the remembered tag list, but not the remembered text.
    const int16_t noted = FldPointer_;
    const std::string notedTags = LastFieldSearchTags;
    const bool notedFound = FldWasFound_;
    switch (which) {
        case SearchFirst: FldFindFirst(sTag); break;
        case SearchNext: FldFindNext(sTag); break;
        case SearchPrev: FldFindPrev(sTag); break;
        default: FldFindLast(sTag); break;
    }
    const bool found = FldWasFound_;
    // Restoring through FldPointer makes the first subfield current again; the saved found flag is
    // then written over the one FldPointer set.
    FldPointer(noted);
    LastFieldSearchTags = notedTags;
    FldWasFound_ = notedFound;
    return found;
}

bool Utf8MarcRecordClass::FldTestFirst(const std::string& sTag) { return TestFieldSearch(SearchFirst, sTag); }
bool Utf8MarcRecordClass::FldTestNext(const std::string& sTag) { return TestFieldSearch(SearchNext, sTag); }
bool Utf8MarcRecordClass::FldTestPrev(const std::string& sTag) { return TestFieldSearch(SearchPrev, sTag); }
bool Utf8MarcRecordClass::FldTestLast(const std::string& sTag) { return TestFieldSearch(SearchLast, sTag); }

}  // namespace vendral
