// Storage of one record's fields and subfields. Entries stay in their tables
// in the order they were added and never move while the record is held; the
// display order is a doubly linked list threaded through them by 16-bit
// indexes, -1 meaning none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vendral {

inline constexpr int16_t NoEntry = -1;
// Indexes are 16-bit: a table never holds more entries than this.
inline constexpr int MaxTableEntries = 32767;

// A fixed-width text: shorter values are padded with blanks, longer ones cut.
std::string FixedText(std::string_view value, size_t width);
// The same into a string that keeps its storage.
inline void AssignFixedText(std::string& to, std::string_view value, size_t width) {
    to.assign(value.substr(0, width));
    to.resize(width, ' ');
}

// How a subfield's normalised forms are to be made from its text, and the
// settings in force when the text was stored.
enum class NormRecipe : uint8_t {
    Ready,     // Norm and NacoNorm hold the forms
    Same,      // both are the text normalised under the scheme noted
    First,     // Norm under "V", NacoNorm under "P"
    Inserted,  // Norm under the scheme noted, NacoNorm the same but for $a
};

// A field's order key. Keys compare octet by octet as texts do; a key of up
// to seven octets, which nearly every rule gives, is held as one number that
// compares the same way, and only a longer one as its text.
class FieldOrderKey {
public:
    FieldOrderKey() = default;
    FieldOrderKey(const FieldOrderKey&) = default;
    FieldOrderKey(FieldOrderKey&&) noexcept = default;
    FieldOrderKey& operator=(FieldOrderKey&&) noexcept = default;
    ~FieldOrderKey() = default;
    // The text is copied only when it is the key.
    FieldOrderKey& operator=(const FieldOrderKey& other) {
        packed_ = other.packed_;
        long_ = other.long_;
        if (long_) text_ = other.text_;
        return *this;
    }

    // A key is built by appending its octets to an empty one.
    void Clear() {
        packed_ = 0;
        long_ = false;
    }
    void Append(char c) {
        const uint64_t n = packed_ & 0xFF;
        if (!long_ && n < kPackedOctets) {
            packed_ += (uint64_t{static_cast<unsigned char>(c)} << (8 * (kPackedOctets - n))) + 1;
            return;
        }
        AppendToText(c);
    }
    void Append(std::string_view s) {
        for (char c : s) Append(c);
    }
    // The number of a key of up to seven octets (never 0); 0 for a longer key.
    uint64_t Packed() const { return long_ ? 0 : packed_; }
    void SetPacked(uint64_t packed) {
        packed_ = packed;
        long_ = false;
    }
    std::string Text() const {
        char buffer[kPackedOctets];
        return std::string(View(buffer));
    }
    // Below zero, zero or above zero, as the texts compare.
    int Compare(const FieldOrderKey& other) const {
        if (!long_ && !other.long_) return packed_ < other.packed_ ? -1 : packed_ > other.packed_ ? 1 : 0;
        char mine[kPackedOctets], theirs[kPackedOctets];
        return View(mine).compare(other.View(theirs));
    }
    friend bool operator<(const FieldOrderKey& a, const FieldOrderKey& b) { return a.Compare(b) < 0; }
    friend bool operator==(const FieldOrderKey& a, const FieldOrderKey& b) {
        return !a.long_ && !b.long_ ? a.packed_ == b.packed_ : a.Compare(b) == 0;
    }
    friend bool operator!=(const FieldOrderKey& a, const FieldOrderKey& b) { return !(a == b); }

private:
    static constexpr size_t kPackedOctets = 7;
    // The key's octets; a packed key is unpacked into buffer.
    std::string_view View(char (&buffer)[kPackedOctets]) const {
        if (long_) return text_;
        const size_t n = static_cast<size_t>(packed_ & 0xFF);
        for (size_t i = 0; i < n; ++i) buffer[i] = static_cast<char>(packed_ >> (8 * (kPackedOctets - i)));
        return std::string_view(buffer, n);
    }

    void AppendToText(char c);

    uint64_t packed_ = 0;  // octets from the top down, their count in the low octet
    bool long_ = false;    // the key is text_
    std::string text_;
};

// Stores a one-octet code; a code is held as a text of that octet.
inline void SetStoredCode(std::string& code, char c) {
    if (code.size() == 1)
        code[0] = c;
    else
        code.assign(1, c);
}

// Gives a short text a new value; the fixed-width members of an entry mostly
// hold one of the same length already, and are then written over in place.
inline void AssignInPlace(std::string& to, std::string_view from) {
    if (to.size() != from.size()) {
        to.assign(from);
        return;
    }
    for (size_t i = 0; i < from.size(); ++i) to[i] = from[i];
}

// Gives a text a new value, reusing its storage.
inline void AssignText(std::string& to, std::string_view from) {
    to.clear();
    to.append(from);
}

struct SubfieldEntry {
    std::string Code = " ";  // one octet; a blank for a control field's text
    std::string Text;
    // Made on first use (the record's NormsOf): most records are read and
    // written again without anyone asking for them.
    mutable std::string Norm;      // normalised under scheme "V"
    mutable std::string NacoNorm;  // normalised under scheme "P"
    mutable NormRecipe NormWay = NormRecipe::Ready;
    char NormScheme = 'V';
    bool NormUtf8 = false;     // the record was in UTF-8 mode
    bool NormVLayout = false;  // the output set was "V"
    int16_t NextSubfield = NoEntry;
    int16_t PrevSubfield = NoEntry;
    int16_t OrderGroupPosition = 0;
    int16_t OrderGroupType = 0;
    bool Deleted = false;
};

struct FieldEntry {
    std::string Tag = "   ";
    std::string Indicators = "  ";
    bool IsControl = false;
    FieldOrderKey OrderKey;
    bool Deleted = false;
    std::string DirectoryEntry;  // as read in; empty for a field added later
    int16_t NextField = NoEntry;
    int16_t PrevField = NoEntry;
    int16_t FirstSubfield = NoEntry;
    int16_t LastSubfield = NoEntry;
    int16_t SubfieldCapacity = 0;  // highest slot the table holds; 0 before any subfield
    int16_t LastSubfieldIndex = NoEntry;
    std::vector<SubfieldEntry> Subfields;
};

// The field table: its entries outlive clear(), so that the next record
// read reuses their storage rather than allocating afresh. size() counts
// the entries in use; the others are out of reach until taken again.
class FieldStore {
public:
    FieldStore() = default;
    FieldStore(const FieldStore& other) : entries_(other.begin(), other.end()), used_(other.used_) {}
    FieldStore& operator=(const FieldStore& other);
    FieldStore(FieldStore&& other) noexcept
        : entries_(std::move(other.entries_)), used_(std::exchange(other.used_, 0)) {}
    FieldStore& operator=(FieldStore&& other) noexcept {
        entries_ = std::move(other.entries_);
        used_ = std::exchange(other.used_, 0);
        return *this;
    }
    ~FieldStore() = default;

    size_t size() const { return used_; }
    bool empty() const { return used_ == 0; }
    FieldEntry& operator[](size_t i) { return entries_[i]; }
    const FieldEntry& operator[](size_t i) const { return entries_[i]; }
    FieldEntry& at(size_t i);
    FieldEntry* begin() { return entries_.data(); }
    FieldEntry* end() { return entries_.data() + used_; }
    const FieldEntry* begin() const { return entries_.data(); }
    const FieldEntry* end() const { return entries_.data() + used_; }

    void clear() { used_ = 0; }
    void resize(size_t n);
    // A new entry at the end, as a default-made one.
    FieldEntry& emplace_back() {
        if (used_ == entries_.size()) return AddEntry();
        FieldEntry& entry = entries_[used_++];
        Reset(entry);
        return entry;
    }

private:
    FieldEntry& AddEntry();
    // Makes a reused entry as a default-made one.
    static void Reset(FieldEntry& entry);

    std::vector<FieldEntry> entries_;
    size_t used_ = 0;
};

// The display-order list threaded through a table by two link members. The
// list's ends live outside the table (the record's FirstField and LastField,
// a field's FirstSubfield and LastSubfield). Indexes outside the table are
// ignored rather than followed.
template <class Table, class Entry, int16_t Entry::*Next, int16_t Entry::*Prev>
struct DisplayList {
    static bool Valid(const Table& t, int16_t i) { return i >= 0 && static_cast<size_t>(i) < t.size(); }

    static void Append(Table& t, int16_t& first, int16_t& last, int16_t n) {
        if (!Valid(t, n) || n == last) return;
        t[n].*Next = NoEntry;
        if (!Valid(t, last)) {
            t[n].*Prev = NoEntry;
            first = last = n;
            return;
        }
        t[last].*Next = n;
        t[n].*Prev = last;
        last = n;
    }

    static void PlaceBefore(Table& t, int16_t& first, int16_t& last, int16_t n, int16_t c) {
        (void)last;
        if (!Valid(t, n) || !Valid(t, c) || n == c) return;
        t[n].*Prev = t[c].*Prev;
        t[n].*Next = c;
        t[c].*Prev = n;
        if (Valid(t, t[n].*Prev))
            t[t[n].*Prev].*Next = n;
        else
            first = n;
    }

    static void PlaceAfter(Table& t, int16_t& first, int16_t& last, int16_t n, int16_t c) {
        (void)first;
        if (!Valid(t, n) || !Valid(t, c) || n == c) return;
        t[n].*Next = t[c].*Next;
        t[n].*Prev = c;
        t[c].*Next = n;
        if (Valid(t, t[n].*Next))
            t[t[n].*Next].*Prev = n;
        else
            last = n;
    }

    // Takes n out of the list, joining its neighbours; n keeps no links.
    static void Remove(Table& t, int16_t& first, int16_t& last, int16_t n) {
        if (!Valid(t, n)) return;
        const int16_t prev = t[n].*Prev;
        const int16_t next = t[n].*Next;
        if (Valid(t, prev)) t[prev].*Next = next; else if (first == n) first = next;
        if (Valid(t, next)) t[next].*Prev = prev; else if (last == n) last = prev;
        t[n].*Next = t[n].*Prev = NoEntry;
    }

    // Moves an entry (typically the one just appended) in front of c.
    static void MoveBefore(Table& t, int16_t& first, int16_t& last, int16_t n, int16_t c) {
        if (!Valid(t, n) || !Valid(t, c) || n == c) return;
        Remove(t, first, last, n);
        PlaceBefore(t, first, last, n, c);
    }
};

using FieldList = DisplayList<FieldStore, FieldEntry, &FieldEntry::NextField, &FieldEntry::PrevField>;
using SubfieldList =
    DisplayList<std::vector<SubfieldEntry>, SubfieldEntry, &SubfieldEntry::NextSubfield, &SubfieldEntry::PrevSubfield>;

// A member that copies of its owner do not take: a copy starts with a
// fresh value, and assigning leaves the value as it was. For storage kept
// only to be reused.
template <class T>
struct NotCopied {
    T Value{};
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }
    NotCopied(NotCopied&&) noexcept = default;
    NotCopied& operator=(NotCopied&&) noexcept = default;
    ~NotCopied() = default;
};

// A value that copies of its owner share until one of them changes it:
// Get() reads, Edit() takes a copy of its own first when the value is shared.
// For tables that records copy often and change seldom.
template <class T>
class SharedUntilChanged {
public:
    SharedUntilChanged() : value_(std::make_shared<T>()) {}
    SharedUntilChanged(const SharedUntilChanged&) = default;
    SharedUntilChanged& operator=(const SharedUntilChanged&) = default;
    // Moving shares too, so that the moved-from owner still reads a value.
    SharedUntilChanged(SharedUntilChanged&& other) noexcept : value_(other.value_) {}
    SharedUntilChanged& operator=(SharedUntilChanged&& other) noexcept {
        value_ = other.value_;
        return *this;
    }
    ~SharedUntilChanged() = default;

    const T& Get() const { return *value_; }
    T& Edit() {
        if (value_.use_count() > 1) value_ = std::make_shared<T>(*value_);
        return *value_;
    }

private:
    std::shared_ptr<T> value_;
};

void MendFieldCount(FieldStore& table, int16_t fieldCount);

// Appends a fresh, unlinked entry; its index, or -1 when the table is full.
inline int16_t AppendFieldEntry(FieldStore& table, int16_t& fieldCount) {
    // The table and its count move together; a count out of step is mended here.
    if (table.size() != static_cast<size_t>(fieldCount < 0 ? 0 : fieldCount)) MendFieldCount(table, fieldCount);
    if (fieldCount >= MaxTableEntries) return NoEntry;
    table.emplace_back();
    return fieldCount++;
}

void GrowSubfieldTable(FieldEntry& field);

// The same slot with whatever it held before, for a caller that writes
// every member of it.
inline int16_t TakeSubfieldSlot(FieldEntry& field) {
    if (field.LastSubfieldIndex >= MaxTableEntries - 1) return NoEntry;
    const int16_t slot = static_cast<int16_t>(field.LastSubfieldIndex + 1);
    if (slot > field.SubfieldCapacity || field.SubfieldCapacity == 0) {
        const int grown = field.SubfieldCapacity + 5;
        field.SubfieldCapacity = static_cast<int16_t>(grown > MaxTableEntries - 1 ? MaxTableEntries - 1 : grown);
    }
    if (field.Subfields.size() < static_cast<size_t>(field.SubfieldCapacity) + 1) GrowSubfieldTable(field);
    field.LastSubfieldIndex = slot;
    return slot;
}

// Takes a new slot for a subfield, growing the field's table five slots at a
// time; the slot's index, or -1 when the field is full. The slot is unlinked.
inline int16_t AppendSubfieldSlot(FieldEntry& field) {
    const int16_t slot = TakeSubfieldSlot(field);
    if (slot == NoEntry) return NoEntry;
    // Emptied in place: a reloaded field's slot keeps its texts' storage.
    SubfieldEntry& entry = field.Subfields[static_cast<size_t>(slot)];
    SetStoredCode(entry.Code, ' ');
    entry.Text.clear();
    entry.Norm.clear();
    entry.NacoNorm.clear();
    entry.NormWay = NormRecipe::Ready;
    entry.NextSubfield = entry.PrevSubfield = NoEntry;
    entry.OrderGroupPosition = entry.OrderGroupType = 0;
    entry.Deleted = false;
    return slot;
}

// Forgets a field's subfields before they are reloaded; the slots and the
// capacity stay, their stale contents unreachable.
inline void ResetSubfields(FieldEntry& field) {
    field.FirstSubfield = field.LastSubfield = field.LastSubfieldIndex = NoEntry;
}

}  // namespace vendral
