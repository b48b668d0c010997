#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "text/StringHelpers.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

namespace {

constexpr char kEndOfField = '\x1E';
constexpr char kEndOfRecord = '\x1D';
constexpr char kDelimiter = '\x1F';
constexpr size_t kLeaderLength = 24;
constexpr size_t kEntryLength = 12;
constexpr size_t kMaxFieldLength = 9999;    // four digits in a directory entry
constexpr size_t kMaxRecordLength = 99999;  // five digits in the leader and entries

// A number of the leader or directory: blanks are passed over, the first
// other non-digit ends it, no digit at all reads 0. Five digits at most are
// ever read, so it cannot overflow.
size_t ReadNumber(std::string_view s) {
    size_t value = 0;
    for (char c : s) {
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        if (digit <= 9) {
            value = value * 10 + digit;
            continue;
        }
        if (c != ' ') break;
    }
    return value;
}

bool IsTerminator(char c) { return c == kEndOfField || c == kEndOfRecord; }

// A tag as an error text names it: an octet that a terminal or log would
// act on or garble (a control octet, one above ASCII) is shown as <1E>.
std::string FieldNamed(std::string_view tag) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string s = "Field ";
    for (char c : tag) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) {
            s += c;
        } else {
            s += '<';
            s += kHex[u >> 4];
            s += kHex[u & 15];
            s += '>';
        }
    }
    return s;
}

std::string TerminatorInField(std::string_view tag) {
    return FieldNamed(tag) + " holds a record or field terminator";
}

// The octets of the leader held that are written as they stand: the record
// length, the base address and 22-23 are written over. A terminator or a
// delimiter there would end or split the record for other readers.
std::string LeaderFault(const std::string& leader) {
    if (leader.size() > kLeaderLength) {
        // The directory would start after the 24 octets every reader expects.
        return "The leader is " + std::to_string(leader.size()) + " octets long, not 24";
    }
    for (size_t i = 5; i < 22; ++i) {
        if (i >= 12 && i < 17) continue;  // the base address
        const char* what = leader[i] == kEndOfRecord ? "a record terminator"
                           : leader[i] == kEndOfField ? "a field terminator"
                           : leader[i] == kDelimiter  ? "a subfield delimiter"
                                                      : nullptr;
        if (what)
            return std::string("The leader holds ") + what + " at position " + (i < 10 ? "0" : "") + std::to_string(i);
    }
    return std::string();
}

// The tag of the directory entry whose field holds the data area's octet at.
std::string_view TagAtDataPosition(std::string_view directory, size_t at) {
    for (size_t p = 0; p + kEntryLength <= directory.size(); p += kEntryLength) {
        const std::string_view entry = directory.substr(p, kEntryLength);
        const size_t start = ReadNumber(entry.substr(7, 5));
        if (at >= start && at - start < ReadNumber(entry.substr(3, 4))) return entry.substr(0, 3);
    }
    return {};
}

// ReadNumber of a field of N octets, as a directory entry's nearly always
// are: digits alone are read at once, anything else as ReadNumber reads it.
template <size_t... I>
size_t ReadDigitsAt(std::string_view entry, size_t at, std::index_sequence<I...>) {
    const auto digit = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(entry[at + i])) - 48u; };
    if (entry.size() < at + sizeof...(I) || !((digit(I) <= 9) && ...))
        return ReadNumber(entry.substr(std::min(at, entry.size()), sizeof...(I)));
    size_t value = 0;
    ((value = value * 10 + digit(I)), ...);
    return value;
}

template <size_t N>
size_t ReadDigits(std::string_view entry, size_t at) {
    return ReadDigitsAt(entry, at, std::make_index_sequence<N>());
}

// Writes value as width zero-padded digits at out[at].
void PutDigits(std::string& out, size_t at, size_t value, size_t width) {
    for (size_t i = width; i-- > 0; value /= 10) out[at + i] = static_cast<char>('0' + value % 10);
}

void AppendDigits(std::string& out, size_t value, size_t width) {
    out.append(width, '0');
    PutDigits(out, out.size() - width, value, width);
}

}  // namespace

bool Utf8MarcRecordClass::IsMarc(const std::string& sSuspect) {
    IsMarcErrorText_.clear();
    const size_t n = sSuspect.size();
    const char* reason = nullptr;
    size_t length = 0;
    size_t base = 0;
    if (n < 50) {
        reason = "Too short to be a MARC record";
    } else if (!text::IsAsciiDigit(static_cast<unsigned char>(sSuspect[0])) ||
               !text::IsAsciiDigit(static_cast<unsigned char>(sSuspect[1])) ||
               !text::IsAsciiDigit(static_cast<unsigned char>(sSuspect[2])) ||
               !text::IsAsciiDigit(static_cast<unsigned char>(sSuspect[3])) ||
               !text::IsAsciiDigit(static_cast<unsigned char>(sSuspect[4]))) {
        reason = "First 5 characters not all numeric";
    } else if (length = ReadNumber(std::string_view(sSuspect).substr(0, 5)), n < length) {
        reason = "Record length in leader does not match actual record length";
    } else if (base = ReadNumber(std::string_view(sSuspect).substr(12, 5)), base > length) {
        reason = "Base address of data longer than record length";
    } else if (base == 0 || sSuspect[base - 1] != kEndOfField) {
        // A base address of 0 leaves no octet where the directory should end.
        reason = "Directory does not end with end-of-field character";
    } else if (sSuspect[n - 1] != kEndOfRecord) {
        reason = "Record does not end with end-of-record character";
    } else if (sSuspect[n - 2] != kEndOfField) {
        reason = "Last field does not end with end-of-field character";
    }
    if (!reason) return true;
    IsMarcErrorText_ = reason;
    return false;
}

void Utf8MarcRecordClass::MarcRecordIn(const std::string& sMarcRecord) {
    MarcRecordIn_.clear();
    Leader_.clear();
    Directory_.clear();
    DataArea = {};
    ClearFieldTable();
    IsAuthority_ = false;
    CharacterEncodingScheme_.assign(1, ' ');
    FldsWithSfdsOutOfOrder_.clear();
    FldsOutOfOrder_ = SubfieldsOutOfOrder_ = MarcRecordModified_ = false;
    CreatedByNewRecord = FldOrderChanged_ = SfdOrderChanged_ = false;
    if (sMarcRecord.empty() || !IsMarc(sMarcRecord)) return;

    MarcRecordIn_ = sMarcRecord;
    LastFieldSearchTags.clear();
    RecordCharacterSet_ = DefaultCharacterSetIn_;
    Leader_.assign(sMarcRecord, 0, kLeaderLength);
    IsAuthority_ = Leader_[6] == 'z';
    MarcRecordFormat_ = SetFormatCode(Leader_);
    if (OrderRulesStale) {
        OrderRulesStale = false;
        CompleteFieldOrderRulesOfFamily(MarcRecordFormat_);
        CompleteSubfieldOrderRulesOfFamily(MarcRecordFormat_);
    }
    CharacterEncodingScheme_.assign(1, Leader_[9]);
    if (Leader_[9] == 'a')
        RecordCharacterSet_.assign(1, 'U');
    else if (RecordCharacterSet_ == "U")
        RecordCharacterSet_ = Quillarate(sMarcRecord).substr(0, 1);

    // IsMarc has made sure that 1 <= base <= the text's length, and that the
    // text ends in a field terminator and the record terminator.
    const size_t base = ReadNumber(std::string_view(sMarcRecord).substr(12, 5));
    if (base > kLeaderLength + 1) Directory_.assign(sMarcRecord, kLeaderLength, base - 1 - kLeaderLength);
    if (sMarcRecord.size() > base + 1) DataArea = {base, sMarcRecord.size() - 1 - base};

    LoadFieldsFromDirectory();
    // Before translation, which reloads the subfields of a field it changes
    // in display order and so forgets the order they came in.
    DetectRecordReordering();
    BringRecordToOutputSet();
    FldMoveFirst();
}

void Utf8MarcRecordClass::LoadFieldsFromDirectory() {
    ClearFieldTable();
    const std::string_view directory(Directory_);
    const std::string_view data = std::string_view(MarcRecordIn_).substr(DataArea.Start, DataArea.Length);
    LoadedKeysInOrder = true;
    for (size_t p = 0; p < directory.size(); p += kEntryLength) {
        const std::string_view entry = directory.substr(p, kEntryLength);
        const std::string_view tag = entry.substr(0, 3);
        const size_t declared = ReadDigits<4>(entry, 3);
        if (declared < 2) continue;  // nothing before the terminator
        const size_t start = ReadDigits<5>(entry, 7);
        const std::string_view text = start < data.size() ? data.substr(start, declared - 1)
                                                           : std::string_view();
        const int16_t before = FieldCount;
        // The texts go from the record text straight to the subfields.
        if (!IsControlTag(tag)) {
            AddField(tag, text.substr(0, 2), text.size() > 2 ? text.substr(2) : std::string_view(), false);
        } else {
            if (TagNumber(tag) == 8) Fld008Length_ = static_cast<int16_t>(text.size());
            AddField(tag, std::string_view(), text, false);
        }
        if (FieldCount > before) AssignText(FieldTable[FieldCount - 1].DirectoryEntry, entry);
    }
    LoadedKeysInOrder = false;
}

void Utf8MarcRecordClass::BringRecordToOutputSet() {
    if (RecordCharacterSet_ == "U") DecomposeUtf8Characters();
    if (RecordCharacterSet_ != CharacterSetOut_) TranslateRecordCharacterSet();
}

// Loading gives every field the next table entry and every kept subfield the
// next slot of its field, so the order they came in is the order of the
// tables: nothing moved exactly when each display list visits 0, 1, 2, ...
// to its end.
void Utf8MarcRecordClass::DetectRecordReordering() {
    int16_t expected = 0;
    for (int16_t i = FirstField; i != NoEntry; i = FieldTable[i].NextField, ++expected) {
        // Equal to a count below FieldCount, so also a valid index.
        if (i != expected || expected >= FieldCount) {
            MarcRecordModified_ = true;
            return;
        }
        const FieldEntry& f = FieldTable[i];
        int16_t slot = 0;
        for (int16_t s = f.FirstSubfield; s != NoEntry; s = f.Subfields[s].NextSubfield, ++slot) {
            if (s != slot || slot > f.LastSubfieldIndex || static_cast<size_t>(slot) >= f.Subfields.size()) {
                MarcRecordModified_ = true;
                return;
            }
        }
        if (slot != f.LastSubfieldIndex + 1) {
            MarcRecordModified_ = true;
            return;
        }
    }
    if (expected != FieldCount) MarcRecordModified_ = true;
}

namespace {

// A subfield code as a field's text is handed out piece by piece: an octet
// like the others, which a writer can also tell apart.
struct SubfieldCode {
    char octet;
    operator char() const { return octet; }
};

bool HoldsDelimiter(std::string_view s) {
    for (char c : s)
        if (c == kDelimiter) return true;
    return false;
}

}  // namespace

template <class Take>
void Utf8MarcRecordClass::ForEachFieldTextPiece(const FieldEntry& field, Take&& take) const {
    const auto valid = [&field](int16_t s) {
        return s >= 0 && s <= field.LastSubfieldIndex && static_cast<size_t>(s) < field.Subfields.size();
    };
    if (field.Tag.compare(0, 2, "00") == 0) {
        if (valid(field.FirstSubfield)) take(std::string_view(field.Subfields[field.FirstSubfield].Text));
        return;
    }
    // The slots number at most 32767, so a walk of that many steps has
    // followed every link once.
    int guard = 0;
    for (int16_t s = field.FirstSubfield; valid(s) && guard <= MaxTableEntries; ++guard) {
        const SubfieldEntry& sub = field.Subfields[s];
        if (!sub.Deleted) {
            take(kDelimiter);
            take(SubfieldCode{sub.Code.empty() ? ' ' : sub.Code[0]});
            take(std::string_view(sub.Text));
        }
        s = sub.NextSubfield;
    }
}

void Utf8MarcRecordClass::AppendFieldText(const FieldEntry& field, std::string& out) const {
    ForEachFieldTextPiece(field, [&out](auto piece) { out += piece; });
}

namespace {

// A field's text measured as it is walked: its length, and whether it holds
// a terminator that would end the field or the record early.
struct FieldTextMeasure {
    size_t length = 0;
    size_t fieldTerminators = 0;
    bool recordTerminator = false;
    char last = 0;
    bool delimiterCode = false;

    void operator()(char c) {
        ++length;
        last = c;
        fieldTerminators += c == kEndOfField;
        recordTerminator |= c == kEndOfRecord;
    }
    void operator()(SubfieldCode code) {
        delimiterCode |= code.octet == kDelimiter;
        (*this)(code.octet);
    }
    void operator()(std::string_view s) {
        if (s.empty()) return;
        length += s.size();
        last = s.back();
        recordTerminator |= std::memchr(s.data(), kEndOfRecord, s.size()) != nullptr;
        for (const void* at = std::memchr(s.data(), kEndOfField, s.size()); at;) {
            ++fieldTerminators;
            const size_t next = static_cast<size_t>(static_cast<const char*>(at) - s.data()) + 1;
            at = std::memchr(s.data() + next, kEndOfField, s.size() - next);
        }
    }
    // A field terminator may close the text, which then gets no other.
    bool Sound() const {
        return !recordTerminator && (fieldTerminators == 0 || (fieldTerminators == 1 && last == kEndOfField));
    }
};

}  // namespace

template <bool Write>
bool Utf8MarcRecordClass::LayOutRecordOut(std::string& directory, std::string& data, size_t& base, size_t& total,
                                          std::string& whyNot) const {
    whyNot.clear();
    if (FieldCount == 0 || FirstField < 0) return false;
    if (Leader_.size() < kLeaderLength) {
        // The lengths written over the leader would land in the directory.
        whyNot = "The record has no leader";
        return false;
    }
    whyNot = LeaderFault(Leader_);
    if (!whyNot.empty()) return false;

    if constexpr (Write) {
        data.reserve(DataArea.Length + 256);
        directory.reserve(Directory_.size() + 48);
    }
    size_t fields = 0;
    size_t dataLength = 0;
    int guard = 0;
    for (int16_t i = FirstField; i >= 0 && i < FieldCount && guard <= MaxTableEntries; ++guard) {
        const FieldEntry& f = FieldTable[i];
        i = f.NextField;
        if (f.Deleted || f.Tag.size() != 3) continue;
        const std::string& tag = f.Tag;
        const bool control = f.IsControl || (tag[0] == '0' && tag[1] == '0');
        const size_t indicators = control ? 0 : f.Indicators.size();
        // A reader would end the field or the record at a terminator; one
        // may close the text, which then gets no other.
        bool sound = !IsTerminator(tag[0]) && !IsTerminator(tag[1]) && !IsTerminator(tag[2]);
        bool delimiterCode = false;
        size_t length;
        if constexpr (Write) {
            const size_t start = data.size();
            if (!control) data += f.Indicators;
            ForEachFieldTextPiece(f, [&data, &delimiterCode](auto piece) {
                if constexpr (std::is_same_v<decltype(piece), SubfieldCode>) delimiterCode |= piece.octet == kDelimiter;
                data += piece;
            });
            if (data.size() == start + indicators) {  // no text: the field is left out
                data.resize(start);
                continue;
            }
            // Record terminators are looked for once in the whole data area, below.
            sound = sound && !std::memchr(data.data() + start, kEndOfField, data.size() - start - 1);
            if (data.back() != kEndOfField) data += kEndOfField;
            length = data.size() - start;
        } else {
            FieldTextMeasure text;
            ForEachFieldTextPiece(f, text);
            if (text.length == 0) continue;
            sound = sound && text.Sound() && (control || f.Indicators.find_first_of("\x1D\x1E") == std::string::npos);
            length = indicators + text.length + (text.last == kEndOfField ? 0 : 1);
            delimiterCode = text.delimiterCode;
        }
        if (!sound) {
            whyNot = TerminatorInField(tag);
            return false;
        }
        // Other readers would take a delimiter here for the start of a
        // subfield; a control field's text may hold one.
        const char* delimiter = HoldsDelimiter(tag)                           ? " in its tag"
                                : !control && HoldsDelimiter(f.Indicators) ? " as an indicator"
                                : delimiterCode                            ? " as a subfield code"
                                                                           : nullptr;
        if (delimiter) {
            whyNot = FieldNamed(tag) + " holds a subfield delimiter" + delimiter;
            return false;
        }
        if (length > kMaxFieldLength) {
            whyNot = FieldNamed(tag) + " is longer than 9999 octets";
            return false;
        }
        if constexpr (Write) {
            directory += tag;
            AppendDigits(directory, length, 4);
            AppendDigits(directory, dataLength, 5);
        }
        ++fields;
        dataLength += length;
    }
    if constexpr (Write) {
        if (const void* found = std::memchr(data.data(), kEndOfRecord, data.size())) {
            whyNot = TerminatorInField(
                TagAtDataPosition(directory, static_cast<size_t>(static_cast<const char*>(found) - data.data())));
            return false;
        }
    }

    base = kLeaderLength + kEntryLength * fields + 1;
    total = base + dataLength + 1;
    if (base > kMaxRecordLength || total > kMaxRecordLength) {
        whyNot = "Record is longer than 99999 octets";
        return false;
    }
    return true;
}

std::string Utf8MarcRecordClass::MarcRecordOut() {
    std::string directory;
    std::string data;
    size_t base = 0;
    size_t total = 0;
    if (!LayOutRecordOut<true>(directory, data, base, total, MarcRecordOutErrorText_)) return std::string();
    // Only a record that is written changes what is held.
    if (Leader_.compare(22, 2, "00") != 0) Leader_.replace(22, 2, "00");
    FldPointer(FldPointer_);

    std::string out;
    out.reserve(total);
    out += Leader_;
    out += directory;
    out += kEndOfField;
    out += data;
    out += kEndOfRecord;
    PutDigits(out, 0, total, 5);
    PutDigits(out, 12, base, 5);
    return out;
}

std::string Utf8MarcRecordClass::LeaderAsWritten() const {
    std::string leader = Leader_;
    std::string unused;
    std::string whyNot;
    size_t base = 0;
    size_t total = 0;
    if (LayOutRecordOut<false>(unused, unused, base, total, whyNot)) {
        PutDigits(leader, 0, total, 5);
        PutDigits(leader, 12, base, 5);
    }
    return leader;
}

}  // namespace vendral
