// For tests only: reads the record object's private state that no public
// member shows.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {

// Wraps one record object by reference and reaches its private members directly, which the
// language allows only to a friend of the record class; most getters return copies, and each
// setter writes the member with none of the checks the record's own setters apply.
class RecordClassTestAccess {
public:
    // Only the reference is kept, so the record must outlive this object.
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
    // Writes only the member itself.
    void RecordCharacterSet(const std::string& v) { r_.RecordCharacterSet_ = v; }
    // As the record reader leaves them, without parsing a record.
    void HeldRecord(const std::string& text, const std::string& scheme) {
        // No field table, leader or directory is rebuilt, so they keep what the last real read or
        // edit left.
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
    // Joins every entry with no separator, so a test compares the whole concatenation and entry
    // boundaries go unchecked.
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
        // Copies each code into an int, whatever type the record stores them in.
        return std::vector<int>(r_.NormalizationConstantCodes.begin(), r_.NormalizationConstantCodes.end());
    }
    // Gives the 008 template for a format code without building a record.
    std::string Fixed008Template(const std::string& f) const { return r_.Fixed008Template(f); }
    const FieldStore& FieldTable() const { return r_.FieldTable; }
    bool FldAtTop() const { return r_.FldAtTop; }
    bool FldAtBottom() const { return r_.FldAtBottom; }
    bool SubfieldShiftGuard() const { return r_.SubfieldShiftGuard; }

    // The record translation passes.
    void Leader(const std::string& v) { r_.Leader_ = v; }
    void DecomposeUtf8Characters() { r_.DecomposeUtf8Characters(); }
    void TranslateRecordCharacterSet() { r_.TranslateRecordCharacterSet(); }
    // Sets the field pointer alone, unlike the record's FldPointer setter, which also moves the
    // subfield pointer and sets FldWasFound.
    void FldPointer(int v) { r_.FldPointer_ = static_cast<int16_t>(v); }
    // at() throws std::out_of_range on a bad index; the field stays linked and counted in
    // FieldCount.
    void MarkFieldDeleted(int i) { r_.FieldTable.at(static_cast<size_t>(i)).Deleted = true; }
    struct FieldSnapshot {
        std::string tag, indicators, text;
        bool deleted;
        // The defaulted comparison checks all four members, so a test can compare whole field
        // lists.
        bool operator==(const FieldSnapshot&) const = default;
    };
    // Every field in display order, its text as the field text reads.
    std::vector<FieldSnapshot> Fields() const {
        std::vector<FieldSnapshot> out;
        // The walk follows NextField from FirstField, stops at a negative link and takes at most
        // as many fields as the table holds, so a cycle in the links cannot run forever; deleted
        // fields are listed with their flag.
        for (int16_t i = r_.FirstField; i >= 0 && out.size() < r_.FieldTable.size();
             i = r_.FieldTable[static_cast<size_t>(i)].NextField) {
            const FieldEntry& f = r_.FieldTable[static_cast<size_t>(i)];
            std::string text;
            r_.AppendFieldText(f, text);
            out.push_back({f.Tag, f.Indicators, text, f.Deleted});
        }
        return out;
    }
    // ---- Subfield cursor and order rules.
    // A field built straight into the table, its subfields linked in the
    // order given (code first, then text); Norm and NacoNorm are the
    // NormString of the text. Returns its index.
    int AddField(const std::string& tag, const std::string& indicators,
                 const std::vector<std::pair<std::string, std::string>>& subfields) {
        const int16_t n = AppendFieldEntry(r_.FieldTable, r_.FieldCount);
        FieldEntry& f = r_.FieldTable[n];
        // Tag and indicators go through FixedText at 3 and 2 octets; unlike FldAdd the tag is not
        // checked for digits, and an 008 added here does not become the record's 008, since
        // Fld008Index is left alone.
        f.Tag = FixedText(tag, 3);
        f.Indicators = FixedText(indicators, 2);
        f.IsControl = tag.compare(0, 2, "00") == 0;
        FieldList::Append(r_.FieldTable, r_.FirstField, r_.LastField, n);
        for (const auto& [code, text] : subfields) {
            const int16_t slot = AppendSubfieldSlot(f);
            SubfieldEntry& e = f.Subfields[slot];
            // An empty code is stored as a blank and a longer one is cut to its first octet.
            e.Code = code.empty() ? " " : code.substr(0, 1);
            e.Text = text;
            e.Norm = e.NacoNorm = r_.NormString(text, true);
            SubfieldList::Append(f.Subfields, f.FirstSubfield, f.LastSubfield, slot);
        }
        return n;
    }
    // Makes a field current with its first subfield, as the field cursor does.
    void SetCurrentField(int field) {
        // Unlike the direct FldPointer setter below, this sets FldWasFound and routes the subfield
        // through the record's SfdPointer setter, which checks the slot and sets SfdWasFound.
        r_.FldPointer_ = static_cast<int16_t>(field);
        r_.FldWasFound_ = field >= 0 && field < r_.FieldCount;
        if (!r_.FldWasFound_) r_.FldPointer_ = NoEntry;
        r_.SfdPointer(r_.FldWasFound_ ? r_.FieldTable[field].FirstSubfield : NoEntry);
    }
    // Only the flag changes; the subfield stays linked between its neighbours.
    void DeleteSubfield(int field, int slot) { r_.FieldTable[field].Subfields[slot].Deleted = true; }
    bool SfdAtTop() const { return r_.SfdAtTop; }
    bool SfdAtBottom() const { return r_.SfdAtBottom; }
    std::string LastSubfieldSearchCodes() const { return r_.LastSubfieldSearchCodes; }
    std::string LastSubfieldSearchText() const { return r_.LastSubfieldSearchText; }

    void UseMarcRecordFormat(const std::string& v) { r_.MarcRecordFormat_ = v; }
    void Nuc(const std::string& v) { r_.Nuc_ = v; }
    void OrderRulesStale(bool v) { r_.OrderRulesStale = v; }
    std::string GetFldOrderKey(const std::string& tag, const std::string& ind, const std::string& text) {
        return r_.GetFldOrderKey(tag, ind, text);
    }
    void CompleteFieldOrderRulesOfFamily(const std::string& format) { r_.CompleteFieldOrderRulesOfFamily(format); }
    void CompleteSubfieldOrderRulesOfFamily(const std::string& format) { r_.CompleteSubfieldOrderRulesOfFamily(format); }
    // A family's field-order rules as "start-end method" joined by commas.
    std::string FieldOrderRules(const std::string& format) {
        std::string out;
        for (const auto& rule : r_.FieldOrderRulesOf(format))
            out += (out.empty() ? "" : ",") + rule.StartTag + "-" + rule.EndTag + " " + std::to_string(rule.SortMethod);
        return out;
    }
    int SubfieldRuleCount(const std::string& format) { return static_cast<int>(r_.SubfieldOrderRulesOf(format).size()); }
    // A subfield-order rule as "TAG type:codes|type:codes ... /repeated";
    // position is 1-based, 0 for the current rule.
    std::string SubfieldRule(const std::string& format, int position) {
        // With three rules, 1 to 3 pick an entry, 0 picks the current rule, and 4 or any negative
        // gives none.
        const auto& table = r_.SubfieldOrderRulesOf(format);
        if (position < 0 || position > static_cast<int>(table.size())) return "none";
        return Describe(position == 0 ? r_.CurrentRule() : table[position - 1]);
    }
    std::string CurrentSubfieldRule() { return Describe(r_.CurrentRule()); }
    void SelectSubfieldOrderForTag(const std::string& tag) { r_.SelectSubfieldOrderForTag(tag); }
    int CompareSubfieldOrder(int field, int slot) {
        return r_.CompareSubfieldOrder(r_.FieldTable[field].Subfields, static_cast<int16_t>(slot));
    }
    int SfdOrderRuleLookup(const std::string& code, bool afterT, int16_t& number, int16_t& type,
                           std::string& codes) {
        return r_.SfdOrderRuleLookup(code, afterT, number, type, codes);
    }

private:
    template <class Rule>
    static std::string Describe(const Rule& rule) {
        // Tag 245 with groups of type 1 codes ab and type 2 code c, repeated n, reads 245 1:ab|2:c
        // /n; the same rule without groups reads 245 /n.
        std::string out = rule.Tag;
        for (size_t g = 0; g < rule.Groups.size(); ++g)
            out += (g ? "|" : " ") + std::to_string(rule.Groups[g].Type) + ":" + rule.Groups[g].Codes;
        return out + " /" + rule.RepeatedCodes;
    }

    Utf8MarcRecordClass& r_;

public:
    // The single-octet table, Windows-1252 input and whole-text MARC-8.
    std::string TranslationName() const { return r_.SingleOctetTable.Name; }
    int TranslationCount() const { return r_.SingleOctetTable.Count; }
    // at() throws std::out_of_range for an octet beyond the table's entries.
    bool TranslationFlag(int octet) const { return r_.SingleOctetTable.Entries.at(static_cast<size_t>(octet)).Flag; }
    std::string TranslationText(int octet) const {
        return r_.SingleOctetTable.Entries.at(static_cast<size_t>(octet)).Text;
    }
    // Text is changed in place, and changed is passed through for the record member to set.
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
        // Any other number leaves the record untouched.
        default: break;
        }
    }
    // Writes the mode flag alone; the output character set is not touched, unlike a switch through
    // leader 09.
    void Utf8Mode(bool on) { r_.Utf8Mode_ = on; }

public:
    // XML export.
    std::string XmlSubfieldsElement(const std::string& tags, int nonSort, const std::string& codes,
                                    const std::string& stops, const std::string& separators) {
        // nonSort is narrowed to int16_t on the way in.
        return r_.XmlSubfieldsElement(tags, static_cast<int16_t>(nonSort), codes, stops, separators);
    }

public:
    // MODS element groups: what each appends to an empty document.
    std::string ModsSubject() { std::string d; r_.ModsSubject(d); return d; }
    std::string ModsClassification() { std::string d; r_.ModsClassification(d); return d; }
    std::string ModsRelatedItem() { std::string d; r_.ModsRelatedItem(d); return d; }
    std::string ModsIdentifier() { std::string d; r_.ModsIdentifier(d); return d; }
};

}  // namespace vendral
