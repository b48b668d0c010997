#include "record/FieldTable.h"

#include <stdexcept>

namespace vendral {

std::string FixedText(std::string_view value, size_t width) {
    std::string out(value.substr(0, width));
    out.resize(width, ' ');
    return out;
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
    used_ = other.used_;
    return *this;
}

FieldEntry& FieldStore::at(size_t i) {
    if (i >= used_) throw std::out_of_range("FieldStore::at");
    return entries_[i];
}

void FieldStore::resize(size_t n) {
    if (n <= used_) {
        used_ = n;
        return;
    }
    while (used_ < n) emplace_back();
}

FieldEntry& FieldStore::emplace_back() {
    if (used_ == entries_.size()) {
        entries_.emplace_back();
        return entries_[used_++];
    }
    FieldEntry& entry = entries_[used_++];
    // The subfield slots keep their storage; ResetSubfields makes them unreachable.
    entry.Tag.assign("   ", 3);
    entry.Indicators.assign("  ", 2);
    entry.IsControl = false;
    entry.OrderKey.Assign(std::string_view());
    entry.Deleted = false;
    entry.DirectoryEntry.clear();
    entry.NextField = entry.PrevField = NoEntry;
    entry.SubfieldCapacity = 0;
    ResetSubfields(entry);
    return entry;
}

int16_t AppendFieldEntry(FieldStore& table, int16_t& fieldCount) {
    // The table and its count move together; a count out of step is mended here.
    if (table.size() != static_cast<size_t>(fieldCount < 0 ? 0 : fieldCount))
        table.resize(fieldCount < 0 ? 0 : fieldCount);
    if (fieldCount >= MaxTableEntries) return NoEntry;
    table.emplace_back();
    return fieldCount++;
}

int16_t AppendSubfieldSlot(FieldEntry& field) {
    if (field.LastSubfieldIndex >= MaxTableEntries - 1) return NoEntry;
    const int16_t slot = static_cast<int16_t>(field.LastSubfieldIndex + 1);
    if (slot > field.SubfieldCapacity || field.SubfieldCapacity == 0) {
        const int grown = field.SubfieldCapacity + 5;
        field.SubfieldCapacity = static_cast<int16_t>(grown > MaxTableEntries - 1 ? MaxTableEntries - 1 : grown);
    }
    if (field.Subfields.size() < static_cast<size_t>(field.SubfieldCapacity) + 1)
        field.Subfields.resize(static_cast<size_t>(field.SubfieldCapacity) + 1);
    // Emptied in place: a reloaded field's slot keeps its texts' storage.
    SubfieldEntry& entry = field.Subfields[slot];
    SetStoredCode(entry.Code, ' ');
    entry.Text.clear();
    entry.Norm.clear();
    entry.NacoNorm.clear();
    entry.NormWay = NormRecipe::Ready;
    entry.NextSubfield = entry.PrevSubfield = NoEntry;
    entry.OrderGroupPosition = entry.OrderGroupType = 0;
    entry.OrderGroupCodes.clear();
    entry.Deleted = false;
    field.LastSubfieldIndex = slot;
    return slot;
}

void ResetSubfields(FieldEntry& field) {
    field.FirstSubfield = field.LastSubfield = field.LastSubfieldIndex = NoEntry;
}

}  // namespace vendral
