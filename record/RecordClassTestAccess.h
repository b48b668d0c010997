// For tests only: reads the record object's private state that no public
// member shows.
#pragma once

#include <string>
#include <vector>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {

class RecordClassTestAccess {
public:
    explicit RecordClassTestAccess(Utf8MarcRecordClass& r) : r_(r) {}

    void NoteOutOfOrder(const std::string& tag) { r_.NoteFieldWithSubfieldsOutOfOrder(tag); }
    bool OrderRulesStale() const { return r_.OrderRulesStale; }
    std::string MarcRecordFormat() const { return r_.MarcRecordFormat_; }
    std::string Nuc() const { return r_.Nuc_; }
    std::string NucSubfield() const { return r_.NucSubfield; }
    std::string SortingIndicatorFor653Field() const { return r_.SortingIndicatorFor653Field_; }
    std::string DefaultSingleByteSetOut() const { return r_.DefaultSingleByteSetOut; }
    std::string DefaultCharacterSetIn() const { return r_.DefaultCharacterSetIn_; }
    std::string RecordCharacterSet() const { return r_.RecordCharacterSet_; }
    void RecordCharacterSet(const std::string& v) { r_.RecordCharacterSet_ = v; }
    // As the record reader leaves them, without parsing a record.
    void HeldRecord(const std::string& text, const std::string& scheme) {
        r_.MarcRecordIn_ = text;
        r_.CharacterEncodingScheme_ = scheme;
    }
    std::string Leader() const { return r_.Leader_; }
    int FieldCount() const { return r_.FieldCount; }
    int FirstField() const { return r_.FirstField; }
    int LastField() const { return r_.LastField; }
    int Fld008Index() const { return r_.Fld008Index; }
    int FldPointer() const { return r_.FldPointer_; }
    int SfdPointer() const { return r_.SfdPointer_; }
    bool TableEmpty() const { return r_.FieldTable.empty(); }
    std::string CharHelperScheme() const { return r_.CharHelper.NormalizationScheme(); }

    // The constant lists.
    std::string CurrencyCharacters() const { return r_.CurrencyCharacters; }
    std::string MathCharacters() const { return r_.MathCharacters; }
    std::string SpecialCapitalLetters() const { return r_.SpecialCapitalLetters; }
    std::string SpecialSmallLetters() const { return r_.SpecialSmallLetters; }
    std::string QuoteCharacter() const { return r_.QuoteCharacter; }
    std::string ScreenFontCodes() const { return r_.ScreenFontCodes; }
    std::string ScreenFontVCodes() const { return r_.ScreenFontVCodes; }
    std::string ScreenFontLegend() const { return r_.ScreenFontLegend; }
    std::string ScreenFontDelimiter() const { return r_.ScreenFontDelimiter; }
    std::string LayoutLScript() const { return r_.LayoutLScript; }
    std::string LayoutLScriptOclc() const { return r_.LayoutLScriptOclc; }
    std::string LayoutDegree() const { return r_.LayoutDegree; }
    std::string LayoutPressing() const { return r_.LayoutPressing; }
    std::string LayoutCopyright() const { return r_.LayoutCopyright; }
    std::string LayoutSharp() const { return r_.LayoutSharp; }
    std::string LayoutQuestionInverted() const { return r_.LayoutQuestionInverted; }
    std::string LayoutExclamationInverted() const { return r_.LayoutExclamationInverted; }
    std::string VGreek() const { return r_.VGreek; }
    std::string VSuperscripts() const { return r_.VSuperscripts; }
    std::string VSubscripts() const { return r_.VSubscripts; }
    std::string Marc8MarksAbove() const { return r_.Marc8MarksAbove; }
    std::string Marc8MarksBelow() const { return r_.Marc8MarksBelow; }
    std::string Utf8MarksAbove() const { return r_.Utf8MarksAbove; }
    std::string Utf8MarksBelow() const { return r_.Utf8MarksBelow; }
    std::string Marc8MarkClasses() const { return r_.Marc8MarkClasses; }
    std::string Utf8MarkClasses() const { return r_.Utf8MarkClasses; }
    std::string DefaultLeader() const { return r_.DefaultLeader; }
    std::string NormalizationConstants() const {
        std::string all;
        for (const std::string& s : r_.NormalizationConstants) all += s;
        return all;
    }
    std::string NormalizationConstantsSecond() const {
        std::string all;
        for (const std::string& s : r_.NormalizationConstantsSecond) all += s;
        return all;
    }
    std::vector<int> NormalizationConstantCodes() const {
        return std::vector<int>(r_.NormalizationConstantCodes.begin(), r_.NormalizationConstantCodes.end());
    }
    std::string Fixed008Template(const std::string& f) const { return r_.Fixed008Template(f); }

    // The record translation passes.
    void Leader(const std::string& v) { r_.Leader_ = v; }
    void DecomposeUtf8Characters() { r_.DecomposeUtf8Characters(); }
    void TranslateRecordCharacterSet() { r_.TranslateRecordCharacterSet(); }
    void FldPointer(int v) { r_.FldPointer_ = static_cast<int16_t>(v); }
    void MarkFieldDeleted(int i) { r_.FieldTable.at(static_cast<size_t>(i)).Deleted = true; }
    struct FieldSnapshot {
        std::string tag, indicators, text;
        bool deleted;
        bool operator==(const FieldSnapshot&) const = default;
    };
    // Every field in display order, its text as the field text reads.
    std::vector<FieldSnapshot> Fields() const {
        std::vector<FieldSnapshot> out;
        for (int16_t i = r_.FirstField; i >= 0 && out.size() < r_.FieldTable.size();
             i = r_.FieldTable[static_cast<size_t>(i)].NextField) {
            const FieldEntry& f = r_.FieldTable[static_cast<size_t>(i)];
            out.push_back({f.Tag, f.Indicators, r_.FieldTextAt(i), f.Deleted});
        }
        return out;
    }

private:
    Utf8MarcRecordClass& r_;

public:
    // The single-octet table, Windows-1252 input and whole-text MARC-8.
    std::string TranslationName() const { return r_.SingleOctetTable.Name; }
    int TranslationCount() const { return r_.SingleOctetTable.Count; }
    bool TranslationFlag(int octet) const { return r_.SingleOctetTable.Entries.at(static_cast<size_t>(octet)).Flag; }
    std::string TranslationText(int octet) const {
        return r_.SingleOctetTable.Entries.at(static_cast<size_t>(octet)).Text;
    }
    void TranslateTextByTable(std::string& text, bool& changed) { r_.TranslateTextByTable(text, changed); }
    void TranslateEscapedPieces(std::string& text, bool& changed) { r_.TranslateEscapedPieces(text, changed); }
    void Marc8TextToUtf8(std::string& text, bool& changed) const { r_.Marc8TextToUtf8(text, changed); }
    void TranslateMsoftAsciiToMarc8() { r_.TranslateMsoftAsciiToMarc8(); }
    void TranslateMsoftAsciiToUtf8() { r_.TranslateMsoftAsciiToUtf8(); }
    // 0 to 5: M2O, M2V, O2M, O2V, V2M, V2O over the record held.
    void TranslateRecordByTable(int which) {
        switch (which) {
        case 0: r_.TranslateMarc8ToOclc(); break;
        case 1: r_.TranslateMarc8ToRlin(); break;
        case 2: r_.TranslateOclcToMarc8(); break;
        case 3: r_.TranslateOclcToRlin(); break;
        case 4: r_.TranslateRlinToMarc8(); break;
        case 5: r_.TranslateRlinToOclc(); break;
        default: break;
        }
    }
    void Utf8Mode(bool on) { r_.Utf8Mode_ = on; }
};

}  // namespace vendral
