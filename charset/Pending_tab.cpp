// Temporary stand-ins until the field cursor and the field and subfield
// editing land; they hold no record, so every walk ends at once.
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

int16_t Utf8MarcRecordClass::FldPointer() const { return FldPointer_; }
void Utf8MarcRecordClass::FldPointer(int16_t vNewValue) {
    FldPointer_ = vNewValue >= 0 && vNewValue < FieldCount ? vNewValue : NoEntry;
}
bool Utf8MarcRecordClass::FldMoveTop() { return false; }
bool Utf8MarcRecordClass::FldMoveNext() { return false; }
bool Utf8MarcRecordClass::FldFindFirst(const std::string&, const std::string&) { return false; }
std::string Utf8MarcRecordClass::FldText() const { return {}; }
std::string Utf8MarcRecordClass::FldTag() const { return {}; }
std::string Utf8MarcRecordClass::FldInd() const { return {}; }
bool Utf8MarcRecordClass::FldIsControl() const { return false; }
void Utf8MarcRecordClass::FldLoadInfo(std::string& sTag, std::string& sIndicators, std::string& sField) const {
    sTag.clear();
    sIndicators.clear();
    sField.clear();
}
void Utf8MarcRecordClass::FldDelete() {}
void Utf8MarcRecordClass::SfdLoadFromFieldText(FieldEntry& Entry, const std::string&) {
    Entry.FirstSubfield = Entry.LastSubfield = Entry.LastSubfieldIndex = NoEntry;
}

}  // namespace vendral
