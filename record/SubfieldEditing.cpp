#include <string_view>
#include <vector>

#include "text/StringHelpers.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

namespace {

constexpr char kDelimiter = '\x1F';

struct SubfieldPiece {
    std::string_view code;  // empty or one octet
    std::string_view text;
};

std::string_view PieceFrom(std::string_view s, size_t at, size_t length = std::string_view::npos) {
    return at >= s.size() ? std::string_view() : s.substr(at, length);
}

// A data field's text cut at its delimiters, one piece at a time. What
// precedes the first delimiter is dropped; a text without one has no
// subfields. The first piece is always there, even empty.
class FieldTextPieces {
public:
    FieldTextPieces(std::string_view fieldText, bool trim) : trim_(trim) {
        const size_t first = fieldText.find(kDelimiter);
        if (first == std::string_view::npos) return;
        code_ = PieceFrom(fieldText, first + 1, 1);
        rest_ = Tidy(PieceFrom(fieldText, first + 2));
        more_ = true;
    }

    // The rest is kept trimmed: its end, the field's, once, and its start
    // each time; a text taken from its start then needs only its end trimmed.
    bool Next(SubfieldPiece& piece) {
        if (!more_) return false;
        const size_t next = rest_.find(kDelimiter);
        if (next == std::string_view::npos) {
            piece = {code_, rest_};
            more_ = false;
            return true;
        }
        const std::string_view text = rest_.substr(0, next);
        piece = {code_, trim_ ? text::TrimTrailingBlanks(text) : text};
        code_ = Tidy(PieceFrom(rest_, next + 1, 1));
        rest_ = PieceFrom(rest_, next + 2);
        if (trim_) rest_ = text::TrimLeadingBlanks(rest_);
        more_ = !rest_.empty();
        return true;
    }

private:
    std::string_view Tidy(std::string_view s) const { return trim_ ? text::TrimBlanks(s) : s; }

    bool trim_;
    bool more_ = false;
    std::string_view code_;
    std::string_view rest_;
};

// How many of the pieces become subfields: the first always, a later one
// only with a code and a text.
size_t StoredPieceCount(std::string_view fieldText, bool trim) {
    size_t kept = 0;
    FieldTextPieces pieces(fieldText, trim);
    for (SubfieldPiece piece; pieces.Next(piece);)
        if (kept == 0 || (!piece.code.empty() && !piece.text.empty())) ++kept;
    return kept;
}

// Tags from "011" on, in binary order.
bool TrimsSubfields(const std::string& tag) {
    static constexpr char kFirst[] = "011";
    for (size_t i = 0; i < 3; ++i) {
        if (i == tag.size()) return false;
        if (tag[i] != kFirst[i]) return static_cast<unsigned char>(tag[i]) > static_cast<unsigned char>(kFirst[i]);
    }
    return true;
}

bool IsCodeT(const std::string& code) { return code.size() == 1 && code[0] == 't'; }

void AssignStoredCode(std::string& out, std::string_view code) { SetStoredCode(out, code.empty() ? ' ' : code[0]); }

std::string StoredCode(std::string_view code) {
    std::string out;
    AssignStoredCode(out, code);
    return out;
}

}  // namespace

const FieldEntry* Utf8MarcRecordClass::FieldWithCurrentSubfield() const {
    return SfdCursorSubfield() ? CurrentField() : nullptr;
}

FieldEntry* Utf8MarcRecordClass::FieldWithCurrentSubfield() {
    return SfdCursorSubfield() ? CurrentField() : nullptr;
}

std::string Utf8MarcRecordClass::NacoNormOf(char cCode, const std::string& sText, bool utf8, bool vLayout) const {
    if (cCode == 'a') {
        const size_t comma = sText.find(',');
        if (comma != std::string::npos && comma + 1 < sText.size())
            return NormStringAs(sText.substr(0, comma), true, utf8, vLayout) + ", " +
                   NormStringAs(sText.substr(comma + 1), true, utf8, vLayout);
    }
    return NormStringAs(sText, true, utf8, vLayout);
}

void Utf8MarcRecordClass::NoteSubfieldsOutOfOrder() {
    SubfieldsOutOfOrder_ = true;
    if (const FieldEntry* field = CurrentField()) NoteFieldWithSubfieldsOutOfOrder(field->Tag);
}

void Utf8MarcRecordClass::SfdLoadFromFieldText(int16_t iField, std::string_view sFieldText) {
    if (iField < 0 || iField >= FieldCount || static_cast<size_t>(iField) >= FieldTable.size()) return;
    if (FldPointer_ != iField) FldPointer(iField);
    ResetSubfields(FieldTable[iField]);
    if (FieldTable[iField].IsControl) {
        SfdAddPiece("", sFieldText);
        return;
    }
    FieldEntry& field = FieldTable[iField];
    FieldTextPieces pieces(sFieldText, TrimsSubfields(field.Tag));
    SubfieldPiece piece;
    if (!pieces.Next(piece)) return;
    const NormSettings norms = NormSettingsNow();
    int16_t current = StoreFirstSubfield(field, piece.code, piece.text, norms);
    if (current == NoEntry) return;

    // The later pieces are added as SfdAdd adds them: each is inserted after
    // the last subfield and then placed by the rules. Most already stand
    // where the rules want them, which the codes of the last two subfields
    // show; only one that does not is placed by moving it.
    const SubfieldOrderRule& rule = CurrentRule();
    bool tBefore = IsCodeT(field.Subfields[current].Code);
    while (pieces.Next(piece)) {
        SfdAtTop = SfdAtBottom = false;
        current = field.LastSubfield;
        if (piece.code.empty() || piece.text.empty()) continue;
        // Every member of the slot is written below.
        const int16_t n = TakeSubfieldSlot(field);
        if (n == NoEntry) continue;
        SubfieldEntry& entry = field.Subfields[n];
        const char code = piece.code[0];
        StoreSubfieldGroup(rule, entry, code, tBefore);
        SetStoredCode(entry.Code, code);
        entry.Norm.clear();
        entry.NacoNorm.clear();
        StoreInsertedText(entry, piece.text, norms);
        entry.Deleted = false;
        const std::string& lastCode = field.Subfields[field.LastSubfield].Code;
        const char previous = lastCode.empty() ? ' ' : lastCode[0];
        SubfieldList::Append(field.Subfields, field.FirstSubfield, field.LastSubfield, n);
        current = n;
        if (CompareSubfieldOrderAtEnd(rule, code, previous, tBefore) != 0) {
            SfdPointer(n);
            PlaceInsertedSubfield(n);
        }
        if (code == 't') tBefore = true;
    }
    // As SfdPointer sets a slot of the current field.
    SfdPointer_ = current;
    SfdWasFound_ = true;
}

void Utf8MarcRecordClass::SfdAdd(const std::string& sSubfieldCode, const std::string& sSubfieldText) {
    SfdAddPiece(sSubfieldCode, sSubfieldText);
}

void Utf8MarcRecordClass::SfdAddPiece(std::string_view sSubfieldCode, std::string_view sSubfieldText) {
    FieldEntry* field = CurrentField();
    if (!field) return;
    if (field->IsControl && field->LastSubfieldIndex >= 0) {
        const int16_t s = SubfieldList::Valid(field->Subfields, field->FirstSubfield) ? field->FirstSubfield : 0;
        SubfieldEntry& entry = field->Subfields[s];
        entry.Text.assign(sSubfieldText);
        DeferNorms(entry, NormRecipe::Same);
        return;
    }
    if (field->LastSubfieldIndex < 0) {
        const int16_t slot = StoreFirstSubfield(*field, sSubfieldCode, sSubfieldText, NormSettingsNow());
        if (slot != NoEntry) SfdPointer(slot);
        return;
    }
    SfdMoveLast();
    SfdInsert(sSubfieldCode, sSubfieldText, true);
}

int16_t Utf8MarcRecordClass::StoreFirstSubfield(FieldEntry& field, std::string_view sSubfieldCode,
                                                std::string_view sSubfieldText, NormSettings norms) {
    // A new slot as AppendSubfieldSlot empties it, each member written once.
    const int16_t slot = TakeSubfieldSlot(field);
    if (slot == NoEntry) return NoEntry;
    SubfieldEntry& entry = field.Subfields[slot];
    AssignStoredCode(entry.Code, sSubfieldCode);
    AssignText(entry.Text, sSubfieldText);
    entry.Norm.clear();
    entry.NacoNorm.clear();
    // The two forms under their own schemes, whatever the record's is.
    DeferNormsAs(entry, NormRecipe::First, norms);
    entry.NextSubfield = entry.PrevSubfield = NoEntry;
    entry.OrderGroupPosition = entry.OrderGroupType = 0;
    entry.Deleted = false;
    field.FirstSubfield = field.LastSubfield = slot;
    return slot;
}

void Utf8MarcRecordClass::SfdInsertBefore(const std::string& sSubfieldCode, const std::string& sSubfieldText) {
    SfdInsert(sSubfieldCode, sSubfieldText, false);
}

void Utf8MarcRecordClass::SfdInsertAfter(const std::string& sSubfieldCode, const std::string& sSubfieldText) {
    SfdInsert(sSubfieldCode, sSubfieldText, true);
}

void Utf8MarcRecordClass::SfdInsert(std::string_view sSubfieldCode, std::string_view sSubfieldText, bool bAfter) {
    FieldEntry* field = CurrentField();
    if (!field || field->IsControl || sSubfieldCode.empty() || sSubfieldText.empty()) return;
    const int16_t iField = FldPointer_;
    const bool hasSubfields = field->LastSubfieldIndex >= 0;
    // Once the field has subfields, the new one goes next to the current one.
    if (hasSubfields && !FieldWithCurrentSubfield()) return;
    const int16_t c = hasSubfields ? SfdPointer_ : NoEntry;

    // Whether a $t stands before the place of insertion.
    bool afterT = false;
    if (hasSubfields) {
        int16_t s = field->FirstSubfield;
        for (int steps = 0; SubfieldList::Valid(field->Subfields, s) && steps <= field->LastSubfieldIndex; ++steps) {
            if (s == c && !bAfter) break;
            if (field->Subfields[s].Code == "t") afterT = true;
            if (s == c) break;
            s = field->Subfields[s].NextSubfield;
        }
    }
    SfdAtTop = SfdAtBottom = false;

    field = &FieldTable[iField];
    const int16_t n = AppendSubfieldSlot(*field);
    if (n == NoEntry) return;
    SfdPointer(n);
    SubfieldEntry& entry = field->Subfields[n];
    std::string groupCodes;  // the lookup gives them; nothing here needs them
    SfdOrderRuleLookup(sSubfieldCode, afterT, entry.OrderGroupPosition, entry.OrderGroupType, groupCodes);
    AssignStoredCode(entry.Code, sSubfieldCode);
    StoreInsertedText(entry, sSubfieldText, NormSettingsNow());

    if (n == 0 || !SubfieldList::Valid(field->Subfields, c)) {
        SubfieldList::Append(field->Subfields, field->FirstSubfield, field->LastSubfield, n);
        return;
    }
    if (bAfter)
        SubfieldList::PlaceAfter(field->Subfields, field->FirstSubfield, field->LastSubfield, n, c);
    else
        SubfieldList::PlaceBefore(field->Subfields, field->FirstSubfield, field->LastSubfield, n, c);
    PlaceInsertedSubfield(n);
}

void Utf8MarcRecordClass::StoreInsertedText(SubfieldEntry& entry, std::string_view sSubfieldText,
                                            NormSettings norms) {
    AssignText(entry.Text, text::TrimBlanks(sSubfieldText));
    DeferNormsAs(entry, NormRecipe::Inserted, norms);
    if (entry.Text.size() != sSubfieldText.size()) {
        // Norm is made from the text as given, blanks and all; the stored
        // text has lost them, so make it now.
        entry.Norm = NormString(std::string(sSubfieldText));
        entry.NacoNorm = entry.Code == "a" ? NacoNormOf('a', entry.Text, Utf8Mode(), CharacterSetOut_ == "V")
                                           : entry.Norm;
        entry.NormWay = NormRecipe::Ready;
    }
}

void Utf8MarcRecordClass::PlaceInsertedSubfield(int16_t n) {
    const int16_t iField = FldPointer_;
    // Positions are told apart by the subfield standing before the new one;
    // the others keep their order while it moves. A position met a second
    // time means the rules send it round in a circle.
    // Most subfields stay where they land, so the record of positions is
    // only made once one moves.
    std::vector<char> seen;
    auto mark = [&]() {
        const size_t at = static_cast<size_t>(FieldTable[iField].Subfields[n].PrevSubfield + 1);
        if (seen[at]) return false;
        seen[at] = 1;
        return true;
    };
    for (;;) {
        FieldEntry& field = FieldTable[iField];
        const int16_t r = CompareSubfieldOrder(field.Subfields, n);
        const SubfieldEntry& entry = field.Subfields[n];
        const bool movable = (r == -1 && SubfieldList::Valid(field.Subfields, entry.PrevSubfield)) ||
                             (r == 1 && SubfieldList::Valid(field.Subfields, entry.NextSubfield));
        if (!movable) return;
        if (MakeNoChange_ || DoNotTestSubfieldOrder) {
            NoteSubfieldsOutOfOrder();
            return;
        }
        SfdOrderChanged_ = true;
        if (seen.empty()) {
            seen.assign(static_cast<size_t>(FieldTable[iField].LastSubfieldIndex) + 2, 0);
            mark();
        }
        SfdPointer(n);
        SfdShift(r == -1);
        SfdPointer(n);
        if (!mark()) {
            NoteSubfieldsOutOfOrder();
            return;
        }
    }
}

void Utf8MarcRecordClass::SfdShiftLeft() { SfdShift(true); }
void Utf8MarcRecordClass::SfdShiftRight() { SfdShift(false); }

void Utf8MarcRecordClass::SfdShift(bool bLeft) {
    FieldEntry* field = FieldWithCurrentSubfield();
    if (!field) return;
    const int16_t c = SfdPointer_;
    auto& subfields = field->Subfields;
    const int16_t other = bLeft ? subfields[c].PrevSubfield : subfields[c].NextSubfield;
    if (!SubfieldList::Valid(subfields, other)) return;
    SubfieldList::Remove(subfields, field->FirstSubfield, field->LastSubfield, c);
    if (bLeft)
        SubfieldList::PlaceBefore(subfields, field->FirstSubfield, field->LastSubfield, c, other);
    else
        SubfieldList::PlaceAfter(subfields, field->FirstSubfield, field->LastSubfield, c, other);
    if (SubfieldShiftGuard) {
        SubfieldShiftGuard = false;
        return;
    }

    // The re-check: go on in the same direction while the rules ask for it,
    // or step back once when they ask for the other. Each further shift
    // passes one more neighbour, so the count of slots bounds the loop.
    const int16_t iField = FldPointer_;
    const int16_t onward = bLeft ? -1 : 1;
    for (int steps = 0; steps <= FieldTable[iField].LastSubfieldIndex; ++steps) {
        const int16_t r = CompareSubfieldOrder(FieldTable[iField].Subfields, c);
        const SubfieldEntry& entry = FieldTable[iField].Subfields[c];
        const bool hasPrev = SubfieldList::Valid(FieldTable[iField].Subfields, entry.PrevSubfield);
        const bool hasNext = SubfieldList::Valid(FieldTable[iField].Subfields, entry.NextSubfield);
        if (r == 0 || (r == -1 && !hasPrev) || (r == 1 && !hasNext)) break;
        SubfieldShiftGuard = true;
        SfdPointer(c);
        SfdShift(r == -1);
        SubfieldShiftGuard = false;
        SfdPointer(c);
        if (r != onward) break;
    }
}

void Utf8MarcRecordClass::SfdChange(const std::string& sSubfieldCode, const std::string& sSubfieldText) {
    FieldEntry* field = FieldWithCurrentSubfield();
    if (!field || field->IsControl) return;
    const int16_t changed = SfdPointer_;
    const std::string code = StoredCode(sSubfieldCode);
    const std::string newText(text::TrimBlanks(sSubfieldText));

    // The new field text, and the part of it before the changed subfield,
    // which tells where the changed subfield lands when the text is reloaded.
    std::string fieldText;
    size_t prefixLength = std::string::npos;
    int16_t s = field->FirstSubfield;
    for (int steps = 0; SubfieldList::Valid(field->Subfields, s) && s <= field->LastSubfieldIndex &&
                        steps <= field->LastSubfieldIndex;
         ++steps) {
        const SubfieldEntry& sub = field->Subfields[s];
        if (!sub.Deleted) {
            if (s == changed) prefixLength = fieldText.size();
            fieldText += kDelimiter;
            fieldText += s == changed ? code : sub.Code;
            fieldText += s == changed ? newText : sub.Text;
        }
        s = sub.NextSubfield;
    }
    const std::string tag = field->Tag;
    const std::string indicators = field->Indicators;
    if (!ReplaceCurrentField(tag, indicators, fieldText)) return;

    FieldEntry* now = CurrentField();
    if (!now) return;
    now->Tag = tag;
    now->Indicators = indicators;
    int16_t landed = NoEntry;
    if (prefixLength != std::string::npos) {
        const bool trim = TrimsSubfields(now->Tag);
        const std::string_view all(fieldText);
        const size_t before = prefixLength == 0 ? 0 : StoredPieceCount(all.substr(0, prefixLength), trim);
        const size_t through = StoredPieceCount(all.substr(0, all.find(kDelimiter, prefixLength + 1)), trim);
        if (through > before) landed = static_cast<int16_t>(before);
    }
    SfdPointer(landed);
}

void Utf8MarcRecordClass::SfdCode(const std::string& vNewValue) {
    if (FieldWithCurrentSubfield()) SfdChange(vNewValue, SfdText());
}

void Utf8MarcRecordClass::SfdText(const std::string& vNewValue) {
    if (!FieldWithCurrentSubfield()) return;
    if (!vNewValue.empty() && vNewValue[0] == kDelimiter)
        SfdChange(vNewValue.substr(1, 1), vNewValue.size() > 2 ? vNewValue.substr(2) : std::string());
    else
        SfdChange(SfdCode(), vNewValue);
}

void Utf8MarcRecordClass::SfdDelete() {
    if (FieldEntry* field = FieldWithCurrentSubfield()) field->Subfields[SfdPointer_].Deleted = true;
}

void Utf8MarcRecordClass::SfdUndelete() {
    if (FieldEntry* field = FieldWithCurrentSubfield()) field->Subfields[SfdPointer_].Deleted = false;
}

bool Utf8MarcRecordClass::SfdDeleted() const {
    const FieldEntry* field = FieldWithCurrentSubfield();
    return !field || field->Subfields[SfdPointer_].Deleted;
}

}  // namespace vendral
