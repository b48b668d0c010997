/*
 * Builds fixed-width texts, lets an order key spill from its packed number into text, and keeps
 * the FieldStore's entries past its in-use count so that a later record reuses their strings. An
 * entry beyond used_ is reset only when emplace_back takes it again, so copying and resizing go by
 * used_ rather than entries_.size().
 */
#include "record/FieldTable.h"

#include <stdexcept>

namespace vendral {

std::string FixedText(std::string_view value, size_t width) {
    std::string out;
    AssignFixedText(out, value, width);
    return out;
}

// At the eighth octet, the seven packed octets are unpacked into text_ before c is added, so a key
// built from "ABCDEFGH" holds all eight as text.
void FieldOrderKey::AppendToText(char c) {
    if (!long_) {
        char buffer[kPackedOctets];
        text_.assign(View(buffer));
        long_ = true;
    }
    text_ += c;
}

FieldStore& FieldStore::operator=(const FieldStore& other) {
    if (this == &other) return *this;
    // Assigned entry by entry, so that the strings keep their storage.
    for (size_t i = 0; i < other.used_; ++i) {
        if (i < entries_.size())
            entries_[i] = other.entries_[i];
        else
            entries_.push_back(other.entries_[i]);
    }
    // Entries of this table past other.used_ keep their old contents; they are out of reach until
    // emplace_back resets them.
    used_ = other.used_;
    return *this;
}

FieldEntry& FieldStore::at(size_t i) {
    if (i >= used_) throw std::out_of_range("FieldStore::at");
    return entries_[i];
}

void FieldStore::resize(size_t n) {
    // Shrinking only lowers the count; the dropped entries keep their contents.
    if (n <= used_) {
        used_ = n;
        return;
    }
    while (used_ < n) emplace_back();
}

FieldEntry& FieldStore::AddEntry() {
    entries_.emplace_back();
    return entries_[used_++];
}

void FieldStore::Reset(FieldEntry& entry) {
    // The subfield slots keep their storage; ResetSubfields makes them unreachable.
    AssignInPlace(entry.Tag, "   ");
    AssignInPlace(entry.Indicators, "  ");
    entry.IsControl = false;
    entry.OrderKey.Clear();
    entry.Deleted = false;
    entry.DirectoryEntry.clear();
    entry.NextField = entry.PrevField = NoEntry;
    entry.SubfieldCapacity = 0;
    ResetSubfields(entry);
}

// A negative count is taken as zero.
void MendFieldCount(FieldStore& table, int16_t fieldCount) { table.resize(fieldCount < 0 ? 0 : fieldCount); }

void GrowSubfieldTable(FieldEntry& field) {
    // SubfieldCapacity is the highest slot index, so the vector needs one more: capacity 5 gives
    // six slots.
    field.Subfields.resize(static_cast<size_t>(field.SubfieldCapacity) + 1);
}


}  // namespace vendral
