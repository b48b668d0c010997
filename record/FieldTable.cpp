#include "record/FieldTable.h"

namespace vendral {

std::string FixedText(std::string_view value, size_t width) {
    std::string out(value.substr(0, width));
    out.resize(width, ' ');
    return out;
}

void FieldEntryPool::TakeAll(std::vector<FieldEntry>& table) {
    // Bounded by the largest record held so far, not by the file.
    for (FieldEntry& entry : table) spare_.Value.push_back(std::move(entry));
    table.clear();
}

bool FieldEntryPool::GiveOne(std::vector<FieldEntry>& table) {
    if (spare_.Value.empty()) return false;
    FieldEntry& entry = table.emplace_back(std::move(spare_.Value.back()));
    spare_.Value.pop_back();
    // The subfield slots keep their storage; ResetSubfields makes them unreachable.
    entry.Tag.assign(3, ' ');
    entry.Indicators.assign(2, ' ');
    entry.IsControl = false;
    entry.OrderKey.clear();
    entry.Deleted = false;
    entry.DirectoryEntry.clear();
    entry.NextField = entry.PrevField = NoEntry;
    entry.SubfieldCapacity = 0;
    ResetSubfields(entry);
    return true;
}

int16_t AppendFieldEntry(std::vector<FieldEntry>& table, int16_t& fieldCount, FieldEntryPool* pool) {
    // The table and its count move together; a count out of step is mended here.
    if (table.size() != static_cast<size_t>(fieldCount < 0 ? 0 : fieldCount))
        table.resize(fieldCount < 0 ? 0 : fieldCount);
    if (fieldCount >= MaxTableEntries) return NoEntry;
    if (!pool || !pool->GiveOne(table)) table.emplace_back();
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
    entry.Code.assign(1, ' ');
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
