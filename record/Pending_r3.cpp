// Temporary stand-ins until field cursor and field editing land.
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

// Making a field current also makes its first subfield current; an index outside the table sets
// both pointers to NoEntry.
void Utf8MarcRecordClass::FldPointer(int16_t vNewValue) {
    if (vNewValue >= 0 && vNewValue < FieldCount) {
        FldPointer_ = vNewValue;
        SfdPointer_ = FieldTable[vNewValue].FirstSubfield;
        FldWasFound_ = true;
    } else {
        FldPointer_ = SfdPointer_ = NoEntry;
        FldWasFound_ = false;
    }
}

bool Utf8MarcRecordClass::FldMoveFirst() {
    FldPointer(FirstField);
    return FldWasFound_;
}

bool Utf8MarcRecordClass::FldMoveNext() {
    // With no current field the step stays at NoEntry; otherwise it follows the NextField link.
    FldPointer(FldPointer_ < 0 ? NoEntry : FieldTable[FldPointer_].NextField);
    return FldWasFound_;
}

std::string Utf8MarcRecordClass::FldTag() const {
    return FldPointer_ < 0 ? std::string() : FieldTable[FldPointer_].Tag;
}

void Utf8MarcRecordClass::FldDelete() {
    // Only the Deleted flag changes: the field stays in the table and linked, and the cursor stays
    // on it.
    if (FldPointer_ >= 0) FieldTable[FldPointer_].Deleted = true;
}

void Utf8MarcRecordClass::FldAdd(const std::string& sNewTag, const std::string& sNewIndicators,
                                 const std::string& sNewFieldText, bool) {
    // Once an 008 is held, adding another rewrites the held one from position 0 through
    // Change008Value, which refuses empty text and anything longer than 40 octets.
    if (sNewTag == "008" && Fld008Index >= 0) {
        Change008Value(0, sNewFieldText);
        return;
    }
    if (sNewTag.size() != 3) return;
    for (char c : sNewTag)
        if (c < '0' || c > '9') return;
    const int16_t n = AppendFieldEntry(FieldTable, FieldCount);
    if (n < 0) return;
    FieldEntry& f = FieldTable[n];
    f.Tag = sNewTag;
    f.IsControl = sNewTag.compare(0, 2, "00") == 0;
    FieldList::Append(FieldTable, FirstField, LastField, n);
    std::string text = sNewFieldText;
    if (f.IsControl) {
        if (!text.empty() && text[0] == '\x1F') text.erase(0, 2);
        if (sNewTag == "008") {
            Fld008Index = n;
            // A new 008 is cut or padded with blanks to 32 octets for format H and 40 otherwise.
            text.resize(MarcRecordFormat_ == "H" ? 32 : 40, ' ');
        }
        if (!text.empty()) StoreControlFieldText(n, text);
    } else {
        f.Indicators = FixedText(sNewIndicators, 2);
        // Text without a leading delimiter becomes subfield a; each delimiter then starts a
        // subfield whose code is the next octet, blank if none, and whose text runs to the next
        // delimiter, so a delimiter before aA title gives code a and text A title.
        if (!text.empty() && text[0] != '\x1F') text = "\x1F" "a" + text;
        size_t at = 0;
        while (at < text.size()) {
            size_t next = text.find('\x1F', at + 1);
            if (next == std::string::npos) next = text.size();
            const int16_t slot = AppendSubfieldSlot(f);
            if (slot < 0) break;
            f.Subfields[slot].Code = text.size() > at + 1 ? text.substr(at + 1, 1) : " ";
            f.Subfields[slot].Text = at + 2 < next ? text.substr(at + 2, next - at - 2) : "";
            SubfieldList::Append(f.Subfields, f.FirstSubfield, f.LastSubfield, slot);
            at = next;
        }
    }
    FldPointer(n);
}

}  // namespace vendral
