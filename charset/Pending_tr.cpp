// Temporary stand-ins until the field editing, subfield editing and table
// translation groups land on main.
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

// Appends a field, makes it current and loads its text as subfields; the last argument is ignored.
// A tag starting "00" is a control field with two blank indicators.
void Utf8MarcRecordClass::FldAddGeneric(const std::string& sNewTag, const std::string& sNewIndicators,
                                        const std::string& sNewFieldText, int16_t) {
    // NoEntry means no slot was free, and then nothing is added.
    const int16_t n = AppendFieldEntry(FieldTable, FieldCount);
    if (n == NoEntry) return;
    FieldEntry& f = FieldTable[static_cast<size_t>(n)];
    f.Tag = FixedText(sNewTag, 3);
    f.IsControl = f.Tag.compare(0, 2, "00") == 0;
    f.Indicators = f.IsControl ? "  " : FixedText(sNewIndicators, 2);
    FieldList::Append(FieldTable, FirstField, LastField, n);
    FldPointer_ = n;
    if (f.Tag == "008") Fld008Index = n;
    std::string text = sNewFieldText;
    // A control field drops a leading 0x1F and the octet after it. Data text without a leading
    // 0x1F gets one with code 'a', so "text" becomes 0x1F, 'a', "text".
    if (f.IsControl && text.size() >= 2 && text[0] == '\x1F') text.erase(0, 2);
    if (!f.IsControl && !text.empty() && text[0] != '\x1F') text = "\x1F" "a" + text;
    if (!text.empty()) SfdLoadFromFieldText(f, text);
}

// Rebuilds the subfield list. A control field becomes a single subfield with a blank code holding
// all of the text; a data field is split at each 0x1F, and the octet after each one is taken as
// the code.
void Utf8MarcRecordClass::SfdLoadFromFieldText(FieldEntry& field, const std::string& sFieldText) {
    ResetSubfields(field);
    const auto add = [&](const std::string& code, const std::string& text) {
        const int16_t slot = AppendSubfieldSlot(field);
        if (slot == NoEntry) return;
        SubfieldEntry& e = field.Subfields[static_cast<size_t>(slot)];
        e.Code = code.empty() ? " " : code.substr(0, 1);
        e.Text = text;
        e.Norm = NormString(text);
        e.NacoNorm = e.Norm;
        SubfieldList::Append(field.Subfields, field.FirstSubfield, field.LastSubfield, slot);
    };
    if (field.IsControl) {
        add("", sFieldText);
        return;
    }
    size_t d = sFieldText.find('\x1F');
    while (d != std::string::npos) {
        const size_t next = sFieldText.find('\x1F', d + 1);
        // A 0x1F at the end, or one directly before another, yields no code, and that piece is
        // skipped.
        const std::string code = d + 1 < sFieldText.size() && d + 1 != next ? sFieldText.substr(d + 1, 1) : "";
        const size_t from = d + 1 + code.size();
        const std::string text =
            sFieldText.substr(std::min(from, sFieldText.size()), (next == std::string::npos ? sFieldText.size() : next) - std::min(from, sFieldText.size()));
        if (!code.empty()) add(code, text);
        d = next;
    }
}

void Utf8MarcRecordClass::TranslateMarc8ToOclc() {}
void Utf8MarcRecordClass::TranslateMarc8ToRlin() {}
void Utf8MarcRecordClass::TranslateOclcToMarc8() {}
void Utf8MarcRecordClass::TranslateOclcToRlin() {}
void Utf8MarcRecordClass::TranslateRlinToMarc8() {}
void Utf8MarcRecordClass::TranslateRlinToOclc() {}
void Utf8MarcRecordClass::TranslateMsoftAsciiToMarc8() {}
void Utf8MarcRecordClass::TranslateMsoftAsciiToUtf8() {}

}  // namespace vendral
