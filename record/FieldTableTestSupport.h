// For tests and the fuzz target: the field table's invariants, and the
// record shown in display order, one field a line.
#pragma once

#include <string>
#include <vector>

#include "record/RecordClassTestAccess.h"

namespace vendral::testing {

// The first broken invariant, or "" when the table is sound.
inline std::string FieldTableFault(Utf8MarcRecordClass& r) {
    RecordClassTestAccess a(r);
    const FieldStore& t = a.FieldTable();
    const int count = a.FieldCount();
    // The link checks below use count as their range, so it must first match the table's in-use
    // size.
    if (static_cast<size_t>(count) != t.size()) return "FieldCount differs from the table";
    if (count == 0) {
        if (a.FirstField() != -1 || a.LastField() != -1) return "ends of an empty list";
    }
    // Walks from FirstField and marks each index, so a cycle is reported as a repeat rather than
    // looping forever. Each step checks the back link against the index just left.
    std::vector<char> seen(t.size(), 0);
    int prev = -1, i = a.FirstField(), visited = 0;
    while (i != -1) {
        if (i < 0 || i >= count) return "field link out of range";
        if (seen[i]) return "field reached twice";
        seen[i] = 1;
        if (t[i].PrevField != prev) return "PrevField does not mirror NextField";
        prev = i;
        i = t[i].NextField;
        ++visited;
    }
    // Every entry in use, deleted ones included, must be on the list: with three fields, the walk
    // must visit three.
    if (visited != count) return "a field is outside the display list";
    if (prev != a.LastField()) return "LastField is not the end of the list";
    for (const FieldEntry& f : t) {
        const int last = f.LastSubfieldIndex;
        if (last >= static_cast<int>(f.Subfields.size()) || last > f.SubfieldCapacity) return "subfield slots";
        // A control field keeps its text in the single slot 0.
        if (f.IsControl && last > 0) return "control field with more than one subfield";
        std::vector<char> sseen(f.Subfields.size(), 0);
        // Slots past LastSubfieldIndex are stale, so a link reaching them counts as out of range.
        // A field with no subfields has -1 here and must walk zero steps.
        int sprev = -1, s = f.FirstSubfield, svisited = 0;
        while (s != -1) {
            if (s < 0 || s > last) return "subfield link out of range";
            if (sseen[s]) return "subfield reached twice";
            sseen[s] = 1;
            if (f.Subfields[s].PrevSubfield != sprev) return "PrevSubfield does not mirror NextSubfield";
            sprev = s;
            s = f.Subfields[s].NextSubfield;
            ++svisited;
        }
        // Every slot taken must be linked: with LastSubfieldIndex 2, the walk visits three.
        if (svisited != last + 1) return "a subfield is outside its list";
        if (sprev != f.LastSubfield) return "LastSubfield is not the end of the list";
    }
    const int fp = a.FldPointer();
    // -1 means there is no current field.
    if (fp < -1 || fp >= count) return "FldPointer out of range";
    const int sp = a.SfdPointer();
    // A subfield pointer needs a current field and must lie among that field's taken slots.
    if (sp != -1 && (fp == -1 || sp > t[fp].LastSubfieldIndex || sp < 0)) return "SfdPointer out of range";
    const int f8 = a.Fld008Index();
    if (f8 != -1 && (f8 < 0 || f8 >= count)) return "Fld008Index out of range";
    return "";
}

// "245 10 $aTitle" lines in display order; a deleted field or subfield is
// marked with "*". Reads the table only, so the cursor stays.
inline std::string ShowRecord(Utf8MarcRecordClass& r) {
    RecordClassTestAccess a(r);
    const FieldStore& t = a.FieldTable();
    std::string out;
    // Stops on an index outside the table or after FieldCount+1 steps, so a broken or cyclic list
    // still gives output.
    for (int i = a.FirstField(), n = 0; i >= 0 && i < static_cast<int>(t.size()) && n <= a.FieldCount();
         i = t[i].NextField, ++n) {
        const FieldEntry& f = t[i];
        // The deleted mark follows the tag, and a control field shows no indicators.
        out += f.Tag + (f.Deleted ? "*" : "") + (f.IsControl ? std::string() : " " + f.Indicators) + " ";
        for (int s = f.FirstSubfield, m = 0; s >= 0 && s <= f.LastSubfieldIndex && m <= f.LastSubfieldIndex;
             s = f.Subfields[s].NextSubfield, ++m) {
            const SubfieldEntry& e = f.Subfields[s];
            // A control field's text is shown without a code.
            if (!f.IsControl) out += (e.Deleted ? "*$" : "$") + e.Code;
            out += e.Text;
        }
        out += "\n";
    }
    return out;
}

}  // namespace vendral::testing
