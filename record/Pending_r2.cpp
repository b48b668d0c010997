// Temporary stand-ins until the fixed-field members land.
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

void Utf8MarcRecordClass::Change008Value(int16_t iStartingPosition, const std::string& sNew008Value) {
    if (Fld008Index < 0 || Fld008Index >= FieldCount) return;
    FieldEntry& field = FieldTable[Fld008Index];
    if (!SubfieldList::Valid(field.Subfields, field.FirstSubfield)) return;
    const int s = iStartingPosition + 1;
    const int n = static_cast<int>(sNew008Value.size());
    if (n < 1 || s < 1 || s > 40 || s + n > 41) return;
    SubfieldEntry& sub = field.Subfields[field.FirstSubfield];
    sub.Text = SafeStuff(sub.Text, s, static_cast<int16_t>(n), sNew008Value);
}

}  // namespace vendral
