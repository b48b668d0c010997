// Moving the whole record held between character sets: the dispatch and the
// two MARC-8 <-> UTF-8 passes.
#include "charset/RecordTranslationText.h"
#include "record/Utf8MarcRecordClass.h"
#include "text/PendingEvents.h"
#include "text/StringHelpers.h"
#include "text/TextPieces.h"

namespace vendral {

using namespace translation;

namespace {

// Codes are matched exactly, with no trimming or case folding, so " M" or "m" matches none of
// them.
bool IsOneOf(const std::string& s, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (s == c) return true;
    return false;
}

// Visits every field in display order; the count bounds the walk even if
// the links were damaged.
template <class F>
void ForEachFieldInDisplayOrder(const FieldStore& table, int16_t first, int16_t count, F&& f) {
    // The next link is read before f runs, so the walk follows the link the entry had when it was
    // reached; the walk stops at a negative index, at an index past the table, or once count
    // entries have been seen.
    int16_t i = first;
    for (int16_t seen = 0; i >= 0 && static_cast<size_t>(i) < table.size() && seen < count; ++seen) {
        const int16_t next = table[static_cast<size_t>(i)].NextField;
        f(i);
        i = next;
    }
}

}  // namespace

// Only the subfields are reloaded from sText; the indicators of a control field are left as they
// are.
void Utf8MarcRecordClass::RewriteFieldInPlace(int16_t i, const std::string& sIndicators, const std::string& sText) {
    // Same entry, same place in the list, same deleted mark: a field that
    // was deleted stays deleted, and no field is met twice by the walk.
    FieldEntry& f = FieldTable[static_cast<size_t>(i)];
    if (!f.IsControl) f.Indicators = FixedText(sIndicators, 2);
    SfdLoadFromFieldText(i, sText);
}

// Entries are only flagged, not removed, so a deleted 066 still appears in the table and in
// snapshots with its deleted mark set.
void Utf8MarcRecordClass::DeleteEveryField(const char* sTag) {
    ForEachFieldInDisplayOrder(FieldTable, FirstField, FieldCount, [&](int16_t i) {
        FieldEntry& f = FieldTable[static_cast<size_t>(i)];
        if (f.Tag == sTag) f.Deleted = true;
    });
}

void Utf8MarcRecordClass::WriteLeader09(char c) {
    // Straight into the leader: a leader change through the record's
    // setter would switch the output set in the middle of a pass.
    if (Leader_.size() > 9) Leader_[9] = c;
}

// The UTF-8 mode is switched on only for the length of the pass, and the field and subfield
// pointers are restored afterwards. Because of this, a caller's current field is the same before
// and after the pass.
void Utf8MarcRecordClass::TranslateRecordToUtf8() {
    const bool noteMode = Utf8Mode_;
    const int16_t noteField = FldPointer_, noteSubfield = SfdPointer_;
    Utf8Mode_ = true;
    ForEachFieldInDisplayOrder(FieldTable, FirstField, FieldCount, [&](int16_t i) {
        // Field 001 is translated here; only 005 to 008 are skipped. The shared
        // TranslationFieldText buffer is cleared before each field is rebuilt.
        const FieldEntry& f = FieldTable[static_cast<size_t>(i)];
        // 005-008 hold no text to translate.
        if (f.Tag.size() == 3 && f.Tag[0] == '0' && f.Tag[1] == '0' && f.Tag[2] >= '5' && f.Tag[2] <= '8') return;
        const std::string tag = f.Tag;
        std::string indicators = f.IsControl ? std::string() : f.Indicators;
        std::string& text = TranslationFieldText;
        text.clear();
        AppendFieldText(f, text);
        bool changed = false, error = false;
        TranslateMarc2Utf8OneField(MarcRecordFormat_, tag, indicators, text, changed, error);
        if (changed) {
            RewriteFieldInPlace(i, indicators, text);
            MarcRecordTranslated_ = true;
        }
    });
    // Both steps run even when no field changed, so a plain record still ends with leader/09 "a"
    // and an unset translated flag.
    DeleteEveryField("066");
    WriteLeader09('a');
    FldPointer_ = noteField;
    SfdPointer_ = noteSubfield;
    Utf8Mode_ = noteMode;
}

// The pass collects in codes, separated by blanks, the sets that the translated fields needed.
// From these it then builds a new 066. The UTF-8 mode is not touched here.
void Utf8MarcRecordClass::TranslateUtf82MarcWholeRecord() {
    const int16_t noteField = FldPointer_, noteSubfield = SfdPointer_;
    std::string codes;
    ForEachFieldInDisplayOrder(FieldTable, FirstField, FieldCount, [&](int16_t i) {
        const FieldEntry& f = FieldTable[static_cast<size_t>(i)];
        // Tags "000" to "009" are skipped by string comparison, so those fields stay in UTF-8.
        if (!(f.Tag > "009" || f.Tag < "000")) return;
        const std::string tag = f.Tag;
        std::string& text = TranslationFieldText;
        text.clear();
        AppendFieldText(f, text);
        bool changed = false, error = false;
        TranslateUtf82MarcOneField(codes, tag, text, changed, error);
        if (changed) {
            RewriteFieldInPlace(i, f.Indicators, text);
            MarcRecordTranslated_ = true;
        }
    });
    DeleteEveryField("066");

    // For example, codes "9 6 1 5" gives the pieces 9, 6, 1 and 5. The 1 is dropped, and the rest
    // give $c$1, $c(N and $c(2 in the order they were met.
    std::string rest(text::TrimBlanks(codes));
    rest = RemoveRepeatedCharacters(rest, " ");
    std::string field066, piece;
    while (!rest.empty()) {
        TakeNextPiece(rest, piece, " ");
        // The window system catches up once per set named in the new 066.
        text::LetPendingEventsRun();
        // The event pump above runs before this check, so skipped pieces are counted as well.
        if (IsOneOf(piece, {"1", "2", "3", "4", "s", "g", "b", "p"})) continue;
        if (piece.size() == 1 && piece[0] >= '5' && piece[0] <= '9') {
            field066 += kDelimiter;
            field066 += 'c';
            field066 += Designation066(piece[0]);
        } else if (piece.size() == 2) {
            field066 += kDelimiter;
            field066 += 'c';
            field066 += piece;
        }
    }
    // When no set outside 1 to 4 was met, no 066 is written at all.
    if (!field066.empty()) FldAddGeneric("066", "  ", field066, 3);
    WriteLeader09(' ');
    FldPointer_ = noteField;
    SfdPointer_ = noteSubfield;
}

// A held UTF-8 record always takes the MARC-8 pass, whatever the output set. A pair of sets not
// listed here changes nothing and leaves the translated flag false.
void Utf8MarcRecordClass::TranslateRecordCharacterSet() {
    MarcRecordTranslated_ = false;
    const std::string& from = RecordCharacterSet_;
    const std::string& to = CharacterSetOut_;
    const bool toMarc8Family = IsOneOf(to, {"M", "O", "V"});
    if (from == "U") {
        TranslateUtf82MarcWholeRecord();
    } else if (IsOneOf(from, {"M", "O", "V"}) && to == "U") {
        TranslateRecordToUtf8();
    } else if (from == "M" && to == "O") {
        TranslateMarc8ToOclc();
    } else if (from == "M" && to == "V") {
        TranslateMarc8ToRlin();
    } else if (from == "O" && to == "M") {
        TranslateOclcToMarc8();
    } else if (from == "O" && to == "V") {
        TranslateOclcToRlin();
    } else if (from == "V" && to == "M") {
        TranslateRlinToMarc8();
    } else if (from == "V" && to == "O") {
        TranslateRlinToOclc();
    } else if (from == "L" && toMarc8Family) {
        TranslateMsoftAsciiToMarc8();
    } else if (from == "L" && to == "U") {
        TranslateMsoftAsciiToUtf8();
    }
}

}  // namespace vendral
