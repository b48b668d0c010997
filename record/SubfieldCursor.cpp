/*
 * Moves a subfield cursor through the field FldPointer_ selects and searches it by code and
 * normalised-text prefix. Moves follow the FirstSubfield, LastSubfield, NextSubfield and
 * PrevSubfield indices in that field's Subfields. SfdPointer_ and SfdWasFound_ hold the position
 * and whether the last move landed, and SfdAtTop and SfdAtBottom mark a cursor parked by
 * SfdMoveTop or SfdMoveBottom. LastSubfieldSearchCodes and LastSubfieldSearchText carry a search
 * into later calls. Every call starts from SfdCursorField, so the field cursor must be set first.
 */
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

// Null unless FldPointer_ is non-negative and below both FieldCount and the table size, so a stale
// count or pointer yields no field rather than a bad index.
FieldEntry* Utf8MarcRecordClass::SfdCursorField() {
    if (FldPointer_ < 0 || FldPointer_ >= FieldCount || static_cast<size_t>(FldPointer_) >= FieldTable.size())
        return nullptr;
    return &FieldTable[FldPointer_];
}

const FieldEntry* Utf8MarcRecordClass::SfdCursorField() const {
    return const_cast<Utf8MarcRecordClass*>(this)->SfdCursorField();
}

const SubfieldEntry* Utf8MarcRecordClass::SfdCursorSubfield() const {
    const FieldEntry* f = SfdCursorField();
    // The index must fit both LastSubfieldIndex and the vector. Deleted subfields are still
    // returned here.
    if (!f || SfdPointer_ < 0 || SfdPointer_ > f->LastSubfieldIndex ||
        static_cast<size_t>(SfdPointer_) >= f->Subfields.size())
        return nullptr;
    return &f->Subfields[SfdPointer_];
}

void Utf8MarcRecordClass::SfdPointer(int16_t vNewValue) {
    const FieldEntry* f = SfdCursorField();
    // Every move goes through this setter. An out-of-range target parks the cursor at NoEntry and
    // clears SfdWasFound_, which the Move methods return.
    if (f && vNewValue >= 0 && vNewValue <= f->LastSubfieldIndex &&
        static_cast<size_t>(vNewValue) < f->Subfields.size()) {
        SfdPointer_ = vNewValue;
        SfdWasFound_ = true;
    } else {
        SfdPointer_ = NoEntry;
        SfdWasFound_ = false;
    }
}

int16_t Utf8MarcRecordClass::SfdNextIndex() const {
    const SubfieldEntry* s = SfdCursorSubfield();
    return s ? s->NextSubfield : NoEntry;
}

int16_t Utf8MarcRecordClass::SfdPrevIndex() const {
    const SubfieldEntry* s = SfdCursorSubfield();
    return s ? s->PrevSubfield : NoEntry;
}

bool Utf8MarcRecordClass::SfdMoveFirst() {
    const FieldEntry* f = SfdCursorField();
    SfdPointer(f ? f->FirstSubfield : NoEntry);
    SfdAtTop = SfdAtBottom = false;
    return SfdWasFound_;
}

bool Utf8MarcRecordClass::SfdMoveLast() {
    const FieldEntry* f = SfdCursorField();
    SfdPointer(f ? f->LastSubfield : NoEntry);
    SfdAtTop = SfdAtBottom = false;
    return SfdWasFound_;
}

bool Utf8MarcRecordClass::SfdMoveNext() {
    const FieldEntry* f = SfdCursorField();
    int16_t next = NoEntry;
    // After SfdMoveTop the cursor already sits on the first subfield, flagged as top, so this step
    // goes to FirstSubfield and lands on that same subfield. SfdMovePrev mirrors this from the
    // bottom.
    if (f && SfdCursorSubfield()) next = SfdAtTop ? f->FirstSubfield : SfdNextIndex();
    SfdPointer(next);
    SfdAtTop = SfdAtBottom = false;
    return SfdWasFound_;
}

bool Utf8MarcRecordClass::SfdMovePrev() {
    const FieldEntry* f = SfdCursorField();
    int16_t prev = NoEntry;
    if (f && SfdCursorSubfield()) prev = SfdAtBottom ? f->LastSubfield : SfdPrevIndex();
    SfdPointer(prev);
    SfdAtTop = SfdAtBottom = false;
    return SfdWasFound_;
}

bool Utf8MarcRecordClass::SfdMoveTop() {
    const bool found = SfdMoveFirst();
    SfdAtTop = found;
    SfdAtBottom = false;
    return found;
}

bool Utf8MarcRecordClass::SfdMoveBottom() {
    const bool found = SfdMoveLast();
    SfdAtBottom = found;
    SfdAtTop = false;
    return found;
}

std::string Utf8MarcRecordClass::SfdCode() const {
    const SubfieldEntry* s = SfdCursorSubfield();
    // While parked at top, code and text read as empty even though the cursor is on the first
    // subfield.
    if (!s || SfdAtTop) return "";
    return FixedText(s->Code, 1);
}

std::string Utf8MarcRecordClass::SfdText() const {
    const SubfieldEntry* s = SfdCursorSubfield();
    return s && !SfdAtTop ? s->Text : std::string();
}

std::string Utf8MarcRecordClass::SfdNorm() const {
    const SubfieldEntry* s = SfdCursorSubfield();
    return s ? NormsOf(*s).Norm : std::string();
}

std::string Utf8MarcRecordClass::SfdNormNaco() const {
    const SubfieldEntry* s = SfdCursorSubfield();
    return s ? NormsOf(*s).NacoNorm : std::string();
}

bool Utf8MarcRecordClass::SfdSearchMatches(const SubfieldEntry& s, bool useText) const {
    if (s.Deleted || s.Code.empty()) return false;
    // The stored codes act as a set: codes "ab" match a subfield whose code starts with 'a' or
    // 'b'.
    if (LastSubfieldSearchCodes.find(s.Code[0]) == std::string::npos) return false;
    // Text is a prefix test on the normalised form; a norm shorter than the sought text never
    // matches.
    return !useText || NormsOf(s).Norm.compare(0, LastSubfieldSearchText.size(), LastSubfieldSearchText) == 0;
}

bool Utf8MarcRecordClass::SfdSearchCodes(const std::string& sSubfieldCode) {
    // A non-empty argument replaces the stored codes. An empty one reuses them only when
    // FldWasFound_ is set.
    if (!sSubfieldCode.empty()) {
        LastSubfieldSearchCodes = sSubfieldCode;
        return true;
    }
    return FldWasFound_ && !LastSubfieldSearchCodes.empty();
}

bool Utf8MarcRecordClass::SfdSearchWalk(bool (Utf8MarcRecordClass::*step)(), bool examineCurrent,
                                        bool useText) {
    // Each step follows one link; a field holds at most LastSubfieldIndex + 1
    // slots, so a walk longer than that can only be circling.
    const FieldEntry* f = SfdCursorField();
    // For example, LastSubfieldIndex 4 allows six examinations before the walk gives up.
    int budget = f ? f->LastSubfieldIndex + 2 : 0;
    // First and Last check the subfield they just moved onto; Next and Prev step off the current
    // one first.
    bool onOne = examineCurrent ? SfdWasFound_ : (this->*step)();
    while (onOne && budget-- > 0) {
        const SubfieldEntry* s = SfdCursorSubfield();
        if (s && SfdSearchMatches(*s, useText)) return true;
        onOne = (this->*step)();
    }
    // A failed walk leaves no current subfield.
    SfdPointer(NoEntry);
    return false;
}

bool Utf8MarcRecordClass::SfdFindFirst(const std::string& sSubfieldCode,
                                       const std::string& sNormalizedSubfieldText) {
    SfdAtTop = SfdAtBottom = false;
    // The text is stored before the code check here but after it in SfdFindLast, so only this one
    // updates it when the codes are refused.
    LastSubfieldSearchText = NormString(sNormalizedSubfieldText, true);
    if (!SfdSearchCodes(sSubfieldCode)) return false;
    SfdMoveFirst();
    return SfdSearchWalk(&Utf8MarcRecordClass::SfdMoveNext, true, !LastSubfieldSearchText.empty());
}

bool Utf8MarcRecordClass::SfdFindLast(const std::string& sSubfieldCode,
                                      const std::string& sNormalizedSubfieldText) {
    SfdAtTop = SfdAtBottom = false;
    if (!SfdSearchCodes(sSubfieldCode)) return false;
    LastSubfieldSearchText = NormString(sNormalizedSubfieldText, true);
    SfdMoveLast();
    return SfdSearchWalk(&Utf8MarcRecordClass::SfdMovePrev, true, !LastSubfieldSearchText.empty());
}

bool Utf8MarcRecordClass::SfdFindNext(const std::string& sSubfieldCode,
                                      const std::string& sNormalizedSubfieldText) {
    bool useText = false;
    // With an empty text argument the search is by code alone; the stored text is kept but not
    // applied.
    if (!sNormalizedSubfieldText.empty()) {
        LastSubfieldSearchText = NormString(sNormalizedSubfieldText, true);
        useText = !LastSubfieldSearchText.empty();
    }
    if (!SfdSearchCodes(sSubfieldCode)) return false;
    // SfdMoveNext lands on the first subfield right after SfdMoveTop.
    return SfdSearchWalk(&Utf8MarcRecordClass::SfdMoveNext, false, useText);
}

bool Utf8MarcRecordClass::Sfdfindprev(const std::string& sSubfieldCode,
                                      const std::string& sNormalizedSubfieldText) {
    if (!SfdSearchCodes(sSubfieldCode)) return false;
    bool useText = false;
    if (!sNormalizedSubfieldText.empty()) {
        LastSubfieldSearchText = NormString(sNormalizedSubfieldText, true);
        useText = !LastSubfieldSearchText.empty();
    }
    return SfdSearchWalk(&Utf8MarcRecordClass::SfdMovePrev, false, useText);
}

bool Utf8MarcRecordClass::SfdTest(bool (Utf8MarcRecordClass::*search)(const std::string&, const std::string&),
                                  const std::string& sSubfieldCode) {
    // Only the position, its found flag and the code set are restored. SfdAtTop and SfdAtBottom
    // end cleared either way.
    const int16_t pointer = SfdPointer_;
    const bool wasFound = SfdWasFound_;
    const std::string codes = LastSubfieldSearchCodes;
    // A search that returns at once leaves SfdWasFound from an earlier move:
    // that is no answer to this test.
    SfdWasFound_ = false;
    (this->*search)(sSubfieldCode, "");
    const bool answer = SfdWasFound_;
    // SfdPointer re-validates the saved position and may clear the found flag, so the saved flag
    // is written back after it.
    SfdPointer(pointer);
    SfdWasFound_ = wasFound;
    LastSubfieldSearchCodes = codes;
    SfdAtTop = SfdAtBottom = false;
    return answer;
}

bool Utf8MarcRecordClass::SfdTestFirst(const std::string& sSubfieldCode) {
    return SfdTest(&Utf8MarcRecordClass::SfdFindFirst, sSubfieldCode);
}

bool Utf8MarcRecordClass::SfdTestNext(const std::string& sSubfieldCode) {
    return SfdTest(&Utf8MarcRecordClass::SfdFindNext, sSubfieldCode);
}

bool Utf8MarcRecordClass::SfdTestPrev(const std::string& sSubfieldCode) {
    return SfdTest(&Utf8MarcRecordClass::Sfdfindprev, sSubfieldCode);
}

}  // namespace vendral
