/*
 * Adds, inserts, replaces, reads and deletes the record's fields while keeping the display list in
 * order-key order. AddField builds a key for the new field, appends an entry to the table and
 * links it before the first live field whose key sorts after it, unless ordering is switched off.
 * FldInsert places a field next to the current one only where the keys allow, and otherwise falls
 * back to FldAdd. Every setter for tag, indicators or text rebuilds the field through
 * ReplaceCurrentField. That method changes the entry in place when its new key still fits between
 * its neighbours, and otherwise marks it deleted and adds a replacement. A second 008 changes the
 * existing value instead of adding a field.
 */
#include <string_view>

#include "text/StringHelpers.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

namespace {

// Subfield delimiter that begins each subfield in a field's text, followed by its one-character
// code.
constexpr char kDelimiter = '\x1F';

bool BeginsWithDelimiter(std::string_view s) { return !s.empty() && s.front() == kDelimiter; }

// A valid indicator is a blank or an ASCII digit.
bool IsIndicatorOctet(char c) { return c == ' ' || text::IsAsciiDigit(static_cast<unsigned char>(c)); }

// A control field's text loses a leading delimiter and its code.
std::string CleanControlText(const std::string& s) {
    return BeginsWithDelimiter(s) ? std::string(text::Mid(s, 3)) : s;
}

// A data field's text always starts with a subfield.
std::string WithLeadingSubfield(const std::string& s) {
    return BeginsWithDelimiter(s) ? s : std::string{kDelimiter, 'a'} + s;
}

}  // namespace

// Any tag whose first two characters are zeros counts, including ones that are not three
// characters long.
bool Utf8MarcRecordClass::IsControlTag(std::string_view sTag) {
    return sTag.size() >= 2 && sTag[0] == '0' && sTag[1] == '0';
}

// Exactly three ASCII digits give their value, "008" giving 8 and "245" giving 245; anything else
// gives -1.
int Utf8MarcRecordClass::TagNumber(std::string_view sTag) {
    if (sTag.size() != 3) return -1;
    int n = 0;
    for (char c : sTag) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

bool Utf8MarcRecordClass::IsNumericTag(std::string_view sTag) { return TagNumber(sTag) >= 0; }

const FieldEntry* Utf8MarcRecordClass::CurrentField() const { return SfdCursorField(); }

FieldEntry* Utf8MarcRecordClass::CurrentField() { return SfdCursorField(); }

// Links n at the end of the display list, then moves it before c; with no valid c, or with c being
// n itself, it stays at the end.
void Utf8MarcRecordClass::PlaceNewField(int16_t n, int16_t c) {
    FieldList::Append(FieldTable, FirstField, LastField, n);
    if (!FieldList::Valid(FieldTable, c) || c == n) return;
    // When ordering is switched off, the field stays at the end and the list is flagged as out of
    // order instead.
    if (MakeNoChange_ || DoNotTestFieldOrder) {
        FldsOutOfOrder_ = true;
        return;
    }
    // Only an actual move marks the record modified.
    MarcRecordModified_ = true;
    FieldList::MoveBefore(FieldTable, FirstField, LastField, n, c);
}

void Utf8MarcRecordClass::FldAdd(const std::string& sNewTag, const std::string& sNewIndicators,
                                 const std::string& sNewFieldText, bool bForceToFirstPosition) {
    AddField(sNewTag, sNewIndicators, sNewFieldText, bForceToFirstPosition);
}

void Utf8MarcRecordClass::AddField(std::string_view sNewTag, std::string_view sNewIndicators,
                                   std::string_view sNewFieldText, bool bForceToFirstPosition) {
    const int tagNumber = TagNumber(sNewTag);  // 8 for "008" alone
    // A second 008 is not added; its text replaces the existing 008 value.
    if (tagNumber == 8 && Fld008Index >= 0) {
        Change008Value(0, std::string(sNewFieldText));
        return;
    }
    // Tags that are not three digits are dropped without notice.
    if (tagNumber < 0) return;
    // Also selects the tag's subfield-order rule.
    FieldOrderKey& key = NewFieldKey;
    // The key is made from the text as given, before the control or subfield cleaning below.
    MakeFieldOrderKey(sNewTag, tagNumber, sNewIndicators, sNewFieldText, key);
    const bool hasText = !sNewFieldText.empty();
    // Tags 000 to 009 are control fields, which get blank indicators and no subfield code.
    const bool control = tagNumber < 10;

    // The text as given, unless cleaning changes it.
    std::string_view fieldText = sNewFieldText;
    char indicators[2] = {' ', ' '};
    if (control) {
        // Control text drops a leading delimiter and its code, as CleanControlText does.
        if (hasText && BeginsWithDelimiter(fieldText)) fieldText = text::Mid(fieldText, 3);
        if (tagNumber == 8) {
            // The 008 text is brought to a fixed width, 32 for format "H" and 40 otherwise;
            // NewFieldText holds it so that fieldText can keep viewing it.
            AssignFixedText(NewFieldText, fieldText, MarcRecordFormat_ == "H" ? 32 : 40);
            fieldText = NewFieldText;
        }
    } else {
        for (size_t i = 0; i < 2; ++i) {
            const char c = i < sNewIndicators.size() ? sNewIndicators[i] : ' ';
            // Missing or invalid indicator characters become blanks: "1" gives "1 " and "a5" gives
            // " 5".
            indicators[i] = IsIndicatorOctet(c) ? c : ' ';
        }
        if (hasText && !BeginsWithDelimiter(fieldText)) {
            // Text that does not begin with a delimiter gets subfield a, built in the NewFieldText
            // member so that the view stays valid until the subfields are loaded below.
            NewFieldText.assign({kDelimiter, 'a'});
            NewFieldText.append(fieldText);
            fieldText = NewFieldText;
        }
    }

    const int16_t n = AppendFieldEntry(FieldTable, FieldCount);
    if (n == NoEntry) return;  // the table is full
    FieldEntry& entry = FieldTable[n];
    AssignInPlace(entry.Tag, sNewTag);
    AssignInPlace(entry.Indicators, std::string_view(indicators, 2));
    entry.OrderKey = key;
    entry.IsControl = control;
    // Current as FldPointer makes it, without selecting again the rule that
    // the key has selected.
    FldPointer_ = n;
    FldWasFound_ = true;
    SfdPointer_ = NoEntry;
    SfdWasFound_ = false;
    // Records the 008's index, so later adds and inserts of an 008 change it instead.
    if (tagNumber == 8) Fld008Index = n;

    // The place: before the first live field whose key sorts after the new
    // one, or, when forced, before the first field of the same key.
    int16_t place = NoEntry;
    int16_t c = FirstField;
    // While a record is read, the keys usually arrive in order: a key that
    // sorts after the last of an ordered list goes at the end.
    if (LoadedKeysInOrder && !bForceToFirstPosition && FieldList::Valid(FieldTable, LastField) &&
        LastField != n && !FieldTable[LastField].Deleted && !(key < FieldTable[LastField].OrderKey))
        c = NoEntry;
    // The walk is bounded by FieldCount steps; a deleted field can be chosen only when forced and
    // its key equals the new one.
    for (int steps = 0; FieldList::Valid(FieldTable, c) && c != n && steps < FieldCount; ++steps) {
        const FieldEntry& other = FieldTable[c];
        if ((key < other.OrderKey && !other.Deleted) || (bForceToFirstPosition && key == other.OrderKey)) {
            place = c;
            break;
        }
        c = other.NextField;
    }
    // A placement in the middle that is forced, or that will not be made because ordering is off,
    // ends the in-order shortcut for later adds.
    if (place != NoEntry && (bForceToFirstPosition || MakeNoChange_ || DoNotTestFieldOrder)) LoadedKeysInOrder = false;
    PlaceNewField(n, place);

    // With empty text the field gets no subfields.
    if (hasText) SfdLoadFromFieldText(n, fieldText);
}

void Utf8MarcRecordClass::FldAddGeneric(const std::string& sNewTag, const std::string& sNewIndicators,
                                        const std::string& sNewFieldText, int16_t) {
    FldAdd(sNewTag, sNewIndicators, sNewFieldText, false);
}

void Utf8MarcRecordClass::FldInsertAfter(const std::string& sNewTag, const std::string& sNewInd,
                                         const std::string& sNewFieldText) {
    FldInsert(sNewTag, sNewInd, sNewFieldText, true);
}

void Utf8MarcRecordClass::FldInsertBefore(const std::string& sNewTag, const std::string& sNewInd,
                                          const std::string& sNewFieldText) {
    FldInsert(sNewTag, sNewInd, sNewFieldText, false);
}

void Utf8MarcRecordClass::FldInsert(const std::string& sNewTag, const std::string& sNewInd,
                                    const std::string& sNewFieldText, bool bAfter) {
    // With no field to stand next to, the rules place it.
    if (FieldCount == 0 || !CurrentField()) {
        FldAdd(sNewTag, sNewInd, sNewFieldText, false);
        return;
    }
    // A second 008 changes the existing value, as in AddField.
    if (sNewTag == "008" && Fld008Index >= 0) {
        Change008Value(0, sNewFieldText);
        return;
    }
    // Non-numeric tags insert nothing.
    if (!IsNumericTag(sNewTag)) return;
    const bool control = IsControlTag(sNewTag);
    std::string indicators;
    std::string fieldText;
    if (control) {
        fieldText = CleanControlText(sNewFieldText);
    } else {
        // A data field needs exactly two valid indicator characters here, or nothing is inserted,
        // unlike AddField, which blanks bad ones.
        if (sNewInd.size() != 2 || !IsIndicatorOctet(sNewInd[0]) || !IsIndicatorOctet(sNewInd[1])) return;
        indicators = sNewInd;
        fieldText = WithLeadingSubfield(sNewFieldText);
    }
    FieldOrderKey key;
    // A control field's key is made with empty indicators.
    MakeFieldOrderKey(sNewTag, indicators, fieldText, key);

    const int16_t c = FldPointer_;
    const FieldEntry& current = FieldTable[c];
    bool fits;
    if (bAfter) {
        const int16_t next = current.NextField;
        // Fits only when the new field stays in key order between the current field and its
        // neighbour; equal keys on either side are allowed.
        fits = !(key < current.OrderKey) &&
               !(FieldList::Valid(FieldTable, next) && FieldTable[next].OrderKey < key);
    } else {
        const int16_t prev = current.PrevField;
        fits = !(current.OrderKey < key) &&
               !(FieldList::Valid(FieldTable, prev) && key < FieldTable[prev].OrderKey);
    }
    if (!fits) {
        // Where it does not fit, the cleaned text is added by the ordering rules instead.
        FldAdd(sNewTag, indicators, fieldText, false);
        return;
    }

    const int16_t n = AppendFieldEntry(FieldTable, FieldCount);
    if (n == NoEntry) return;
    FieldEntry& entry = FieldTable[n];
    entry.Tag = sNewTag;
    entry.Indicators = control ? "  " : indicators;
    entry.OrderKey = key;
    entry.IsControl = control;
    if (sNewTag == "008") Fld008Index = n;
    if (bAfter)
        FieldList::PlaceAfter(FieldTable, FirstField, LastField, n, c);
    else
        FieldList::PlaceBefore(FieldTable, FirstField, LastField, n, c);
    // Makes the new field current and selects its subfield-order rule before its subfields are
    // loaded.
    FldPointer(n);
    SfdLoadFromFieldText(n, fieldText);
}

bool Utf8MarcRecordClass::ReplaceCurrentField(const std::string& sTag, const std::string& sIndicators,
                                              const std::string& sField) {
    FieldEntry* field = CurrentField();
    if (!field) return false;
    // The subfield index is put back at the end, so the cursor keeps the same position within the
    // new text.
    const int16_t noted = SfdPointer_;
    const int16_t here = FldPointer_;
    // An empty tag keeps the field's tag and indicators; the key is formed
    // from those, so that it still describes the field.
    const std::string tag = sTag.empty() ? field->Tag : sTag;
    const std::string indicators = sTag.empty() ? field->Indicators : sIndicators;
    FieldOrderKey key;
    MakeFieldOrderKey(tag, indicators, sField, key);
    // The field is taken from the table again by index before it is used.
    field = &FieldTable[here];

    const int16_t prev = field->PrevField;
    const int16_t next = field->NextField;
    // The field can change in place when its key is unchanged, or when the new key still sorts no
    // earlier than the previous field and no later than the next.
    const bool fits = key == field->OrderKey ||
                      ((!FieldList::Valid(FieldTable, prev) || !(key < FieldTable[prev].OrderKey)) &&
                       (!FieldList::Valid(FieldTable, next) || !(FieldTable[next].OrderKey < key)));
    if (fits) {
        ResetSubfields(*field);
        // The tag is fixed to three characters and the indicators to two; a control tag gets two
        // blanks.
        field->Tag = FixedText(tag, 3);
        field->OrderKey = key;
        field->IsControl = IsControlTag(tag);
        field->Indicators = field->IsControl ? "  " : FixedText(indicators, 2);
        if (tag == "008")
            Fld008Index = here;
        else if (Fld008Index == here)
            Fld008Index = NoEntry;  // it is no longer the 008
        SfdLoadFromFieldText(here, sField);
    } else {
        // A tag that FldAdd would not add keeps the field as it was.
        if (!IsNumericTag(tag) || (tag == "008" && Fld008Index >= 0)) return false;
        const bool wasDeleted = field->Deleted;
        const int16_t countBefore = FieldCount;
        // The old entry stays in the table marked deleted, so the placement search passes over it,
        // and the replacement is added by the ordering rules.
        field->Deleted = true;
        FldAdd(tag, indicators, sField, false);
        // An unchanged count means nothing was added, so the old entry gets its flag back and
        // becomes current again.
        if (FieldCount == countBefore) {
            FieldTable[here].Deleted = wasDeleted;
            FldPointer(here);
            return false;
        }
        if (Fld008Index == here) Fld008Index = NoEntry;
        // The replacement, the newest entry, takes over the old entry's deleted state.
        FieldTable[FieldCount - 1].Deleted = wasDeleted;
    }
    // Puts the noted subfield index on whichever field is now current.
    SfdPointer(noted);
    return true;
}

void Utf8MarcRecordClass::FldChange(const std::string& sTag, const std::string& sIndicators,
                                    const std::string& sField) {
    ReplaceCurrentField(sTag, sIndicators, sField);
}

// Does the same as FldChange.
void Utf8MarcRecordClass::FldReset(const std::string& sTag, const std::string& sIndicators,
                                   const std::string& sField) {
    ReplaceCurrentField(sTag, sIndicators, sField);
}

std::string Utf8MarcRecordClass::FldText() const {
    const FieldEntry* field = CurrentField();
    if (!field) return std::string();
    const auto& subfields = field->Subfields;
    // A control field's text is its first subfield's text alone, with no delimiter or code.
    if (IsControlTag(field->Tag)) {
        const int16_t first = field->FirstSubfield;
        return SubfieldList::Valid(subfields, first) && first <= field->LastSubfieldIndex ? subfields[first].Text
                                                                                         : std::string();
    }
    std::string out;
    int16_t s = field->FirstSubfield;
    // A data field joins each live subfield as delimiter, code and text; deleted subfields are
    // left out, and the walk stops past LastSubfieldIndex.
    for (int steps = 0; SubfieldList::Valid(subfields, s) && s <= field->LastSubfieldIndex &&
                        steps <= field->LastSubfieldIndex;
         ++steps) {
        const SubfieldEntry& sub = subfields[s];
        if (!sub.Deleted) {
            out += kDelimiter;
            out += sub.Code;
            out += sub.Text;
        }
        s = sub.NextSubfield;
    }
    return out;
}

void Utf8MarcRecordClass::FldText(const std::string& vNewValue) {
    const FieldEntry* field = CurrentField();
    if (!field) return;
    // Keeps tag and indicators; data text without a delimiter gets subfield a.
    ReplaceCurrentField(FldTag(), FldInd(), IsControlTag(field->Tag) ? vNewValue : WithLeadingSubfield(vNewValue));
}

std::string Utf8MarcRecordClass::FldTag() const {
    const FieldEntry* field = CurrentField();
    return field ? field->Tag : std::string();
}

void Utf8MarcRecordClass::FldTag(const std::string& vNewValue) {
    // Rebuilds the field with the new tag from its own indicators and text, which may move it in
    // the list.
    if (CurrentField()) ReplaceCurrentField(vNewValue, FldInd(), FldText());
}

std::string Utf8MarcRecordClass::FldInd() const {
    const FieldEntry* field = CurrentField();
    // Control fields report no indicators.
    if (!field || field->IsControl || IsControlTag(field->Tag)) return std::string();
    return field->Indicators;
}

void Utf8MarcRecordClass::FldInd(const std::string& vNewValue) {
    const FieldEntry* field = CurrentField();
    if (!field) return;
    // A control field is rebuilt with empty indicators, whatever value is passed.
    ReplaceCurrentField(FldTag(), field->IsControl ? std::string() : vNewValue, FldText());
}

std::string Utf8MarcRecordClass::FldInd1() const {
    const std::string ind = FldInd();
    return ind.empty() ? ind : ind.substr(0, 1);
}

std::string Utf8MarcRecordClass::FldInd2() const {
    const std::string ind = FldInd();
    // An indicator string shorter than two characters gives an empty second indicator.
    return ind.size() < 2 ? std::string() : ind.substr(1, 1);
}

void Utf8MarcRecordClass::SetOneIndicator(size_t iWhich, const std::string& vNewValue) {
    const FieldEntry* field = CurrentField();
    if (!field) return;
    // A control field is rebuilt unchanged, with no indicators.
    if (field->IsControl) {
        ReplaceCurrentField(FldTag(), std::string(), FldText());
        return;
    }
    // Pads to two characters first, then sets one position; an empty value sets a blank and only
    // the first character counts, so setting the second of "1 " to "4" gives "14".
    std::string indicators = FixedText(field->Indicators, 2);
    indicators[iWhich] = vNewValue.empty() ? ' ' : vNewValue[0];
    ReplaceCurrentField(FldTag(), indicators, FldText());
}

void Utf8MarcRecordClass::FldInd1(const std::string& vNewValue) { SetOneIndicator(0, vNewValue); }
void Utf8MarcRecordClass::FldInd2(const std::string& vNewValue) { SetOneIndicator(1, vNewValue); }

bool Utf8MarcRecordClass::FldIsControl() const {
    const FieldEntry* field = CurrentField();
    return field && field->IsControl;
}

bool Utf8MarcRecordClass::FldDeleted() const {
    const FieldEntry* field = CurrentField();
    return field && field->Deleted;
}

void Utf8MarcRecordClass::FldDelete() {
    // Only flags the field; it stays in the display list, where moves still visit it and finds
    // pass over it.
    if (FieldEntry* field = CurrentField()) field->Deleted = true;
}

void Utf8MarcRecordClass::FldUndelete() {
    if (FieldEntry* field = CurrentField()) field->Deleted = false;
}

void Utf8MarcRecordClass::FldShiftUp() {
    const FieldEntry* field = CurrentField();
    if (!field) return;
    const int16_t prev = field->PrevField;
    // A field moves up only past a neighbour with the same key, so key order is kept.
    if (!FieldList::Valid(FieldTable, prev) || FieldTable[prev].OrderKey != field->OrderKey) return;
    FieldList::MoveBefore(FieldTable, FirstField, LastField, FldPointer_, prev);
}

void Utf8MarcRecordClass::FldShiftDown() {
    const FieldEntry* field = CurrentField();
    if (!field || !FieldList::Valid(FieldTable, field->NextField)) return;
    const int16_t noted = FldPointer_;
    // Shifting the next field up swaps the two when their keys are equal, moving the current field
    // down one place; the cursor then returns to the same table index.
    FldMoveNext();
    FldShiftUp();
    FldPointer(noted);
}

std::string Utf8MarcRecordClass::FldDirectory() const {
    const FieldEntry* field = CurrentField();
    return field ? field->DirectoryEntry : std::string();
}

// Gives tag, indicators and text as their getters do, so a control field gets empty indicators.
void Utf8MarcRecordClass::FldLoadInfo(std::string& sTag, std::string& sIndicators, std::string& sField) const {
    sTag = FldTag();
    sIndicators = FldInd();
    sField = FldText();
}

void Utf8MarcRecordClass::FldGetInfo(std::string& sTag, std::string& sIndicators, std::string& sField) const {
    FldLoadInfo(sTag, sIndicators, sField);
}

}  // namespace vendral
