/*
 * Reads and edits the leader and the fixed-length control fields (006, 007, 008) of a
 * Utf8MarcRecordClass, and derives the record's one-letter format code from the leader. Public
 * positions are zero-based; each accessor adds one before calling text::Mid or SafeStuff, and
 * silently returns or does nothing on any out-of-range request. Leader edits keep shared state in
 * step: changing 06 or 07 recomputes MarcRecordFormat_, and changing 09 switches the output
 * character set. NewRecord builds a fresh leader through ChangeLeaderValue, then adds 005 and an
 * 008 stamped with the date entered.
 */
#include <string_view>

#include "text/Clock.h"
#include "text/StringHelpers.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

namespace {

constexpr size_t kLeaderLength = 24;
constexpr int kFixed008Limit = 40;  // positions 00-39, whatever the format

// An empty set never matches, because find then returns npos.
bool OneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// Only the exact three-octet tags count; any other tag is refused by the fixed-field accessors.
bool IsFixedFieldTag(const std::string& tag) { return tag == "006" || tag == "007" || tag == "008"; }

// The text of an empty 007 of a category. Motion pictures end in the six
// octets of the inspection date, remote-sensing images in the two of the
// data type; both are fill.
std::string Default007(const std::string& category) {
    // Each template is Blanks spaces followed by Fills '|' octets, so "m" gives 17 + 6 = 23 octets
    // and "r" gives 9 + 2 = 11.
    struct Default {
        const char* Category;
        int Blanks;
        int Fills;
    };
    static constexpr Default kDefaults[] = {
        {"a", 8, 0},  {"c", 14, 0}, {"d", 6, 0}, {"f", 10, 0}, {"g", 9, 0},
        {"h", 13, 0}, {"k", 6, 0},  {"m", 17, 6}, {"o", 2, 0}, {"q", 2, 0},
        {"r", 9, 2},  {"s", 14, 0}, {"t", 2, 0}, {"v", 9, 0},  {"z", 2, 0},
    };
    for (const Default& d : kDefaults)
        if (category == d.Category)
            return std::string(static_cast<size_t>(d.Blanks), ' ') +
                   std::string(static_cast<size_t>(d.Fills), '|');
    // Any other category, including a value longer than one octet, falls back to 14 blanks.
    return std::string(14, ' ');
}

}  // namespace

// An empty argument reads the stored leader. A full leader is judged by its type octet 06; a
// shorter text is judged by its first octet. For example, type 'a' with level 's' gives "S", and
// type 'g' gives "F".
std::string Utf8MarcRecordClass::SetFormatCode(const std::string& sMarcLeader) const {
    const std::string& leader = sMarcLeader.empty() ? Leader_ : sMarcLeader;
    if (leader.empty()) return "?";
    const char type = leader.size() >= kLeaderLength ? leader[6] : leader[0];
    if (type == 'a') return SerialBibliographicRecord(leader) ? "S" : "B";
    if (type == 't') return "B";
    if (OneOf(type, "cdij")) return "M";
    if (OneOf(type, "ef")) return "P";
    if (OneOf(type, "gkor")) return "F";
    if (type == 'm') return "D";
    if (OneOf(type, "bp")) return "U";
    if (OneOf(type, "uvxy")) return "H";
    if (type == 'z') return "A";
    if (type == 'q') return "Q";
    if (type == 'w') return "W";
    return "?";
}

// Serial means type 'a' with level b, i or s. A two-octet text is read as type then level; a text
// of eight or more octets is read at 06 and 07; any other length is never serial.
bool Utf8MarcRecordClass::SerialBibliographicRecord(const std::string& sLeader) const {
    const std::string& text = sLeader.empty() ? Leader_ : sLeader;
    // A 7-octet text has a type but no level, so it is not serial either.
    if (text.size() == 2) return text[0] == 'a' && OneOf(text[1], "bis");
    if (text.size() >= 8) return text[6] == 'a' && OneOf(text[7], "bis");
    return false;
}

std::string Utf8MarcRecordClass::GetLeaderValue(int16_t MarcLeaderPosition,
                                                int16_t MarcLeaderLength) const {
    // The requested span must end within the 24 octets. (23, 1) passes, but (23, 2) is rejected
    // because 25 > 24.
    if (Leader_.empty() || MarcLeaderPosition < 0 || MarcLeaderLength < 0 ||
        MarcLeaderPosition > 23 || MarcLeaderPosition + MarcLeaderLength > 24)
        return std::string();
    return std::string(text::Mid(Leader_, MarcLeaderPosition + 1, MarcLeaderLength));
}

void Utf8MarcRecordClass::ChangeLeaderValue(int16_t iStartingPosition,
                                            const std::string& sNewLeaderValue) {
    const int n = static_cast<int>(sNewLeaderValue.size());
    const int s = iStartingPosition + 1;
    // The value must fit the leader in one-based terms. Start 17 with "abc" gives s = 18 and 18 +
    // 3 = 21, so it passes; start 22 gives 23 + 3 = 26 and is refused. A stored leader shorter
    // than 24 octets blocks every edit.
    if (n < 1 || s < 1 || s > 24 || s + n > 25 || Leader_.size() < kLeaderLength) return;
    // The family check applies only while the type octet is non-blank, so a blank type may be set
    // to anything.
    if (iStartingPosition == 6 && Leader_[6] != ' ') {
        // The type of record may move only within its family.
        static constexpr std::string_view kBibliographic = "acdefgijkmoprt";
        static constexpr std::string_view kHoldings = "uvxy";
        const std::string_view family = OneOf(Leader_[6], kBibliographic) ? kBibliographic
                                        : OneOf(Leader_[6], kHoldings)    ? kHoldings
                                                                          : std::string_view();
        // A current type outside both families yields an empty family, and the type is then
        // frozen.
        if (!OneOf(sNewLeaderValue[0], family) || family.empty()) return;
    }
    // The old 09 octet is saved so a real change of encoding can be detected after the stuff.
    const char old09 = Leader_[9];
    Leader_ = SafeStuff(Leader_, s, static_cast<int16_t>(n), sNewLeaderValue);
    if (iStartingPosition == 9 && Leader_[9] != old09) {
        if (Leader_[9] == 'a') {
            CharacterSetOut("U");
        } else {
            // Any octet other than 'a' is normalised to blank before the default single-byte set
            // is chosen.
            Leader_[9] = ' ';
            CharacterSetOut(DefaultSingleByteSetOut);
        }
    }
    // Both the type test and the serial test read 06 and 07, so the format code is refreshed after
    // either changes.
    if (iStartingPosition == 6 || iStartingPosition == 7) MarcRecordFormat_ = SetFormatCode(Leader_);
}

void Utf8MarcRecordClass::Leader(const std::string& vNewValue) {
    if (vNewValue.size() < kLeaderLength) return;
    // These octets go through ChangeLeaderValue first so their side effects (character set, format
    // code) run; the whole value then replaces Leader_. If Leader_ is not yet 24 octets long,
    // every one of those calls returns early and only the assignment takes effect.
    for (int16_t position : {5, 6, 7, 8, 9, 17, 18, 19})
        ChangeLeaderValue(position, vNewValue.substr(static_cast<size_t>(position), 1));
    Leader_ = vNewValue;
}

void Utf8MarcRecordClass::Nuc(const std::string& vNewValue) {
    Nuc_ = vNewValue;
    // Builds delimiter, code 5, then the value; an empty value leaves only the delimiter and the
    // code.
    NucSubfield = MarcDelimiter() + "5" + vNewValue;
}

std::string Utf8MarcRecordClass::ControlFieldText(int16_t field) const {
    if (field < 0 || field >= FieldCount) return std::string();
    const FieldEntry& f = FieldTable[field];
    // A field with no linked first subfield reads as empty text.
    if (f.FirstSubfield < 0 || static_cast<size_t>(f.FirstSubfield) >= f.Subfields.size())
        return std::string();
    return f.Subfields[f.FirstSubfield].Text;
}

void Utf8MarcRecordClass::StoreControlFieldText(int16_t field, const std::string& sText) {
    if (field < 0 || field >= FieldCount) return;
    FieldEntry& f = FieldTable[field];
    int16_t slot = f.FirstSubfield;
    // When there is no usable first slot, a new slot is appended and linked as the first and last
    // subfield. If no slot can be made, the text is dropped without notice.
    if (slot < 0 || static_cast<size_t>(slot) >= f.Subfields.size()) {
        slot = AppendSubfieldSlot(f);
        if (slot < 0) return;
        SubfieldList::Append(f.Subfields, f.FirstSubfield, f.LastSubfield, slot);
    }
    SubfieldEntry& sub = f.Subfields[slot];
    sub.Text = sText;
    // A control text holds no delimiter, so both schemes give one form.
    DeferNorms(sub, NormRecipe::Same);
}

std::string Utf8MarcRecordClass::Get008Value(int16_t Marc008Position, int16_t Marc008Length) const {
    // The span must end by position 40: (38, 2) passes, (39, 2) is rejected.
    if (Fld008Index < 0 || Marc008Position < 0 || Marc008Length < 1 ||
        Marc008Position + Marc008Length > kFixed008Limit)
        return std::string();
    return std::string(text::Mid(ControlFieldText(Fld008Index), Marc008Position + 1, Marc008Length));
}

void Utf8MarcRecordClass::Change008Value(int16_t iStartingPosition, const std::string& sNew008Value) {
    const int n = static_cast<int>(sNew008Value.size());
    const int s = iStartingPosition + 1;
    // The same bound in one-based terms: s + n may be at most 41.
    if (Fld008Index < 0 || n < 1 || s < 1 || s > kFixed008Limit || s + n > kFixed008Limit + 1) return;
    StoreControlFieldText(Fld008Index, SafeStuff(ControlFieldText(Fld008Index), s,
                                                 static_cast<int16_t>(n), sNew008Value));
}

std::string Utf8MarcRecordClass::GetFixedField(int16_t iMarcStartingPosition, int16_t iLength) const {
    // Works on the field FldPointer_ selects, and only when its tag is 006, 007 or 008.
    if (FldPointer_ < 0 || FldPointer_ >= FieldCount || iMarcStartingPosition < 0 || iLength < 1 ||
        !IsFixedFieldTag(FieldTable[FldPointer_].Tag))
        return std::string();
    return std::string(text::Mid(ControlFieldText(FldPointer_), iMarcStartingPosition + 1, iLength));
}

void Utf8MarcRecordClass::ChangeFixedField(int16_t iMarcStartingPosition, int16_t iLength,
                                           const std::string& sNewValue) {
    if (FldPointer_ < 0 || FldPointer_ >= FieldCount || iMarcStartingPosition < 0 || iLength < 1)
        return;
    const std::string& tag = FieldTable[FldPointer_].Tag;
    if (!IsFixedFieldTag(tag)) return;
    std::string fixed = ControlFieldText(FldPointer_);
    // An empty fixed field is first seeded with a template, which is stored before the range check
    // below.
    if (fixed.empty()) {
        if (tag == "006") {
            fixed.assign(18, ' ');
        } else if (tag == "007") {
            // The 007 template is keyed by the whole new value, so only a one-octet category such
            // as "m" selects a specific length.
            fixed = Default007(sNewValue);
        } else {
            // The 008 template is six date octets plus these blanks: 32 octets for H, 15 for Q, 14
            // for W and 40 otherwise.
            const size_t blanks = MarcRecordFormat_ == "H" ? 26 : MarcRecordFormat_ == "Q" ? 9
                                  : MarcRecordFormat_ == "W" ? 8 : 34;
            fixed = text::ClockStamp(text::Now()).substr(2, 6) + std::string(blanks, ' ');
        }
        StoreControlFieldText(FldPointer_, fixed);
    }
    // A write past the end is refused, but any seeded template stays stored. For example, on an
    // 18-octet 006, position 17 with length 1 fits, while position 18 does not.
    if (fixed.size() < static_cast<size_t>(iMarcStartingPosition) + static_cast<size_t>(iLength)) return;
    StoreControlFieldText(FldPointer_, SafeStuff(fixed, iMarcStartingPosition + 1, iLength, sNewValue));
}

void Utf8MarcRecordClass::NewRecord(const std::string& sRecordType,
                                    const std::string& sBibliographicLevel) {
    MarcRecordIn_.clear();
    CreatedByNewRecord = true;
    FldOrderChanged_ = SfdOrderChanged_ = false;
    ClearFieldTable();

    const bool noLevel = std::string_view("wuvxyz").find(sRecordType) != std::string_view::npos;
    // DefaultLeader must be 24 octets long or the following edits are ignored; if its 06 is
    // non-blank, the requested type must share its family.
    Leader_ = DefaultLeader;
    ChangeLeaderValue(6, sRecordType);
    ChangeLeaderValue(7, noLevel ? std::string(" ") : sBibliographicLevel);
    ChangeLeaderValue(9, Utf8Mode_ ? "a" : " ");
    // Recomputed from the final leader, so the code still matches it if a ChangeLeaderValue call
    // was refused.
    MarcRecordFormat_ = SetFormatCode(Leader_);
    CompleteFieldOrderRulesOfFamily(MarcRecordFormat_);

    // The 005 text is the clock stamp with ".0" appended.
    const std::string stamp = text::ClockStamp(text::Now()) + ".0";
    FldAdd("005", "", stamp);
    FldAdd("008", "", Fixed008Template(MarcRecordFormat_));
    const std::string dateEntered = stamp.substr(2, 6);
    // The six octets after the first two of the stamp become 008/00-05.
    Change008Value(0, dateEntered);
    if (MarcRecordFormat_ == "H") Change008Value(26, dateEntered);  // date of report
}

}  // namespace vendral
