// Temporary stand-ins until the subfield cursor, the field- and
// subfield-order rules and the fixed-field members land.
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

int16_t Utf8MarcRecordClass::SfdPointer() const { return SfdPointer_; }

// Every cursor move ends here: only a slot from 0 to the current field's LastSubfieldIndex is
// taken, and anything else, including no current field, sets the pointer to NoEntry and clears
// SfdWasFound.
void Utf8MarcRecordClass::SfdPointer(int16_t vNewValue) {
    const FieldEntry* field = CurrentField();
    if (field && vNewValue >= 0 && vNewValue <= field->LastSubfieldIndex) {
        SfdPointer_ = vNewValue;
        SfdWasFound_ = true;
    } else {
        SfdPointer_ = NoEntry;
        SfdWasFound_ = false;
    }
}

bool Utf8MarcRecordClass::SfdWasFound() const { return SfdWasFound_; }

// Both end moves clear the top and bottom flags so a later step follows the links rather than
// restarting.
bool Utf8MarcRecordClass::SfdMoveFirst() {
    const FieldEntry* field = CurrentField();
    SfdPointer(field ? field->FirstSubfield : NoEntry);
    SfdAtTop = SfdAtBottom = false;
    return SfdWasFound_;
}

bool Utf8MarcRecordClass::SfdMoveLast() {
    const FieldEntry* field = CurrentField();
    SfdPointer(field ? field->LastSubfield : NoEntry);
    SfdAtTop = SfdAtBottom = false;
    return SfdWasFound_;
}

bool Utf8MarcRecordClass::SfdMoveNext() {
    const FieldEntry* field = FieldWithCurrentSubfield();
    // Right after SfdMoveTop the step lands on the first subfield itself; otherwise it follows the
    // current slot's NextSubfield link.
    SfdPointer(!field ? NoEntry : SfdAtTop ? field->FirstSubfield : field->Subfields[SfdPointer_].NextSubfield);
    SfdAtTop = SfdAtBottom = false;
    return SfdWasFound_;
}

bool Utf8MarcRecordClass::SfdMovePrev() {
    const FieldEntry* field = FieldWithCurrentSubfield();
    // Right after SfdMoveBottom the step lands on the last subfield; otherwise it follows
    // PrevSubfield.
    SfdPointer(!field ? NoEntry : SfdAtBottom ? field->LastSubfield : field->Subfields[SfdPointer_].PrevSubfield);
    SfdAtTop = SfdAtBottom = false;
    return SfdWasFound_;
}

bool Utf8MarcRecordClass::SfdMoveTop() {
    // While the flag is set SfdCode and SfdText read empty, so a loop of SfdMoveTop then
    // SfdMoveNext visits the first subfield on its first step.
    SfdAtTop = SfdMoveFirst();
    return SfdAtTop;
}

bool Utf8MarcRecordClass::SfdMoveBottom() {
    SfdAtBottom = SfdMoveLast();
    return SfdAtBottom;
}

std::string Utf8MarcRecordClass::SfdCode() const {
    const FieldEntry* field = FieldWithCurrentSubfield();
    return field && !SfdAtTop ? field->Subfields[SfdPointer_].Code : std::string();
}

std::string Utf8MarcRecordClass::SfdText() const {
    const FieldEntry* field = FieldWithCurrentSubfield();
    return field && !SfdAtTop ? field->Subfields[SfdPointer_].Text : std::string();
}

// The key is the tag alone, so fields order by tag and indicators and text play no part.
std::string Utf8MarcRecordClass::GetFldOrderKey(const std::string& sTag, const std::string&, const std::string&) {
    SelectSubfieldOrderForTag(sTag);
    return sTag;
}

void Utf8MarcRecordClass::SelectSubfieldOrderForTag(const std::string&) {}

void Utf8MarcRecordClass::SfdOrderRuleLookup(const std::string&, bool, int16_t& iGroupNumber, int16_t& iGroupType,
                                             std::string& sGroupCodes, int16_t& iMatchingGroups) {
    // Every code gets the same answer: group 1, type 2, no codes and no matching groups.
    iGroupNumber = 1;
    iGroupType = 2;
    sGroupCodes.clear();
    iMatchingGroups = 0;
}

int16_t Utf8MarcRecordClass::CompareSubfieldOrder(std::vector<SubfieldEntry>&, int16_t) { return 0; }

void Utf8MarcRecordClass::Change008Value(int16_t iStartingPosition, const std::string& sNew008Value) {
    if (Fld008Index < 0 || Fld008Index >= FieldCount) return;
    FieldEntry& field = FieldTable[Fld008Index];
    if (!SubfieldList::Valid(field.Subfields, field.FirstSubfield)) return;
    // The position is zero-based and s is one-based: 35 with fre gives s 36 and ends at 38, within
    // 40, while 38 with abc gives s plus n of 42, past 41, and is refused; an empty value is
    // refused too.
    const int s = iStartingPosition + 1;
    const int n = static_cast<int>(sNew008Value.size());
    if (n < 1 || s < 1 || s > 40 || s + n > 41) return;
    SubfieldEntry& sub = field.Subfields[field.FirstSubfield];
    sub.Text = SafeStuff(sub.Text, s, static_cast<int16_t>(n), sNew008Value);
}

}  // namespace vendral
