/*
 * Tests the field store of a record and the two doubly linked orders built over it. Entries are
 * appended to a growing table and addressed by int16_t index, while display order lives only in
 * the first and last heads and in each entry's previous and next links. FieldList calls change the
 * links without moving entries. A field's subfield slots grow in steps of five and can be reset
 * for reloading. Both tables stop growing at MaxTableEntries. The Fields helper builds a list
 * through the public calls and prints it in both directions, so one wrong link shows as a text
 * mismatch.
 */
#include "record/FieldTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vendral {
namespace {

// A record's field storage on its own, with the display order printed both
// ways so that a broken link shows in the text.
struct Fields {
    FieldStore table;
    // count is the number of table entries handed out so far. first and last are the list heads
    // that the FieldList calls update, and NoEntry in both means an empty list.
    int16_t count = 0, first = NoEntry, last = NoEntry;

    // Allocates an entry but leaves it unlinked. The tag is written only on success, because
    // AppendFieldEntry returns NoEntry once the table is full.
    int16_t Add(const std::string& tag) {
        const int16_t n = AppendFieldEntry(table, count);
        // FixedText cuts or pads to three octets: "24567" gives "245" and "24" gives "24 ".
        if (n != NoEntry) table[n].Tag = FixedText(tag, 3);
        return n;
    }
    int16_t Append(const std::string& tag) {
        // Append allocates and links the new entry at the end of the list.
        const int16_t n = Add(tag);
        FieldList::Append(table, first, last, n);
        return n;
    }
    // Forward order, then " | ", then backward order; "!" marks a broken list.
    std::string Order() const {
        std::string fwd, back;
        // The seen set stops the walk at the first repeated index, so a cyclic list ends with "!"
        // instead of looping forever.
        std::set<int16_t> seen;
        int16_t prev = NoEntry;
        for (int16_t i = first; i != NoEntry; i = table[i].NextField) {
            // Each entry's backward link must name the entry reached just before it.
            if (!seen.insert(i).second || table[i].PrevField != prev) return fwd + " !";
            fwd += (fwd.empty() ? "" : " ") + table[i].Tag;
            prev = i;
        }
        // The forward walk must end at last and must reach every table entry, so an entry that was
        // added but never linked also gives "!". An empty store gives "" both ways, which prints
        // as " | ".
        if (prev != last || seen.size() != table.size()) return fwd + " !";
        for (int16_t i = last; i != NoEntry; i = table[i].PrevField)
            back += (back.empty() ? "" : " ") + table[i].Tag;
        return fwd + " | " + back;
    }
};

// Keys of seven octets or fewer are held as numbers, longer ones as text;
// either way they must order as their texts do, octet by octet, an octet
// of 80 or more after every digit and a text after its own beginning.
TEST(OrderKeyValue, OrdersAsItsText) {
    // The texts straddle the seven-octet boundary and include embedded zero octets, octets of 80
    // or more, and texts that are prefixes of others, such as "0024" and "0024n".
    const std::vector<std::string> texts = {
        "",        "003",     "0030",     "003\xFF",   "0039",     "004690",  "0057T",   "0057 ",
        "0056425", "0056429", "00564250", "002001.1863", "002010.2863", "0024nSMITH", "0024n", "0024",
        std::string("003\0", 4), std::string("003\0\0", 5), "\xFF\xFF\xFF\xFF\xFF\xFF\xFF",
        "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"};
    const auto keyOf = [](const std::string& text) {
        FieldOrderKey key;
        // Clear runs first so each key starts empty before the text is appended.
        key.Clear();
        key.Append(text);
        return key;
    };
    for (const std::string& a : texts) {
        // The stored text must come back exactly, zero octets included.
        EXPECT_EQ(keyOf(a).Text(), a);
        for (const std::string& b : texts) {
            // Both comparisons are reduced to -1, 0 or 1, because Compare only has to agree in
            // sign.
            const int expected = a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
            const int got = keyOf(a).Compare(keyOf(b));
            EXPECT_EQ(got < 0 ? -1 : got > 0 ? 1 : 0, expected) << a << " against " << b;
            EXPECT_EQ(keyOf(a) == keyOf(b), a == b) << a << " against " << b;
            EXPECT_EQ(keyOf(a) < keyOf(b), a < b) << a << " against " << b;
        }
    }
    // A copy keeps the key, long or short, whatever the copy held before.
    FieldOrderKey copy = keyOf("0024nSMITH");
    // The copy assignments go from long to short and back, so each assignment must fully replace
    // whichever form the target held.
    copy = keyOf("003");
    EXPECT_EQ(copy.Text(), "003");
    copy = keyOf("0024nSMITH");
    EXPECT_EQ(copy.Text(), "0024nSMITH");
}

TEST(FieldTable, LinkingKeepsBothDirectionsWhole) {
    struct Case {
        const char* name;
        void (*build)(Fields&);
        const char* order;
    };
    // Each case builds a list through the public calls and is then checked both forwards and
    // backwards by Order.
    const Case cases[] = {
        {"empty", [](Fields&) {}, " | "},
        {"one appended", [](Fields& f) { f.Append("245"); }, "245 | 245"},
        {"appends keep arrival order",
         [](Fields& f) { f.Append("100"); f.Append("245"); f.Append("650"); }, "100 245 650 | 650 245 100"},
        {"before the first becomes first",
         [](Fields& f) {
             const int16_t c = f.Append("245");
             // PlaceBefore links an entry that is not yet linked; placing it before the first
             // entry must also move first.
             FieldList::PlaceBefore(f.table, f.first, f.last, f.Add("100"), c);
         },
         "100 245 | 245 100"},
        {"before a middle entry",
         [](Fields& f) {
             f.Append("100");
             const int16_t c = f.Append("650");
             FieldList::PlaceBefore(f.table, f.first, f.last, f.Add("245"), c);
         },
         "100 245 650 | 650 245 100"},
        {"after the last becomes last",
         [](Fields& f) {
             const int16_t c = f.Append("100");
             FieldList::PlaceAfter(f.table, f.first, f.last, f.Add("245"), c);
         },
         "100 245 | 245 100"},
        {"after a middle entry",
         [](Fields& f) {
             const int16_t c = f.Append("100");
             f.Append("650");
             FieldList::PlaceAfter(f.table, f.first, f.last, f.Add("245"), c);
         },
         "100 245 650 | 650 245 100"},
        {"just appended, moved before the first",
         [](Fields& f) {
             const int16_t c = f.Append("245");
             f.Append("650");
             // MoveBefore takes an entry that is already linked (here the last one), unlinks it
             // and relinks it in front of the target.
             FieldList::MoveBefore(f.table, f.first, f.last, f.Append("100"), c);
         },
         "100 245 650 | 650 245 100"},
        {"just appended, moved before its predecessor",
         [](Fields& f) {
             f.Append("100");
             const int16_t c = f.Append("650");
             FieldList::MoveBefore(f.table, f.first, f.last, f.Append("245"), c);
         },
         "100 245 650 | 650 245 100"},
        {"moving an entry before itself changes nothing",
         [](Fields& f) {
             f.Append("100");
             const int16_t n = f.Append("245");
             FieldList::MoveBefore(f.table, f.first, f.last, n, n);
         },
         "100 245 | 245 100"},
        {"appending the last entry again changes nothing",
         [](Fields& f) {
             f.Append("100");
             // The entry is already last, so linking it again must not create a self-loop or
             // duplicate it.
             FieldList::Append(f.table, f.first, f.last, f.Append("245"));
         },
         "100 245 | 245 100"},
        {"indexes outside the table are ignored",
         [](Fields& f) {
             const int16_t c = f.Append("100");
             // Index 7 is past a one-entry table, NoEntry and -5 are negative, and 99 is also out
             // of range. Every call must leave the list as "100 | 100".
             FieldList::PlaceBefore(f.table, f.first, f.last, 7, c);
             FieldList::PlaceAfter(f.table, f.first, f.last, NoEntry, c);
             FieldList::MoveBefore(f.table, f.first, f.last, c, 99);
             FieldList::Append(f.table, f.first, f.last, -5);
         },
         "100 | 100"},
    };
    for (const Case& c : cases) {
        Fields f;
        c.build(f);
        EXPECT_EQ(f.Order(), c.order) << c.name;
    }
}

TEST(FieldTable, EntriesStayWhereTheyWereAdded) {
    Fields f;
    const int16_t a = f.Append("650");
    const int16_t b = f.Add("100");
    // Linking changes only the links, so the entry added second keeps index 1 while it becomes
    // first.
    FieldList::PlaceBefore(f.table, f.first, f.last, b, a);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(f.count, 2);
    EXPECT_EQ(f.table[0].Tag, "650");
    EXPECT_EQ(f.first, 1);
    EXPECT_EQ(f.last, 0);
    // A deleted entry is only marked: it keeps its place in table and list.
    f.table[0].Deleted = true;
    EXPECT_EQ(f.Order(), "100 650 | 650 100");
}

TEST(FieldTable, NewEntryStartsEmpty) {
    Fields f;
    // A fresh entry has no subfields, no slot capacity, blank indicators and its tag padded to
    // three octets.
    const FieldEntry& e = f.table[f.Add("24")];
    EXPECT_EQ(e.Tag, "24 ");
    EXPECT_EQ(e.Indicators, "  ");
    EXPECT_EQ(e.FirstSubfield, NoEntry);
    EXPECT_EQ(e.LastSubfield, NoEntry);
    EXPECT_EQ(e.LastSubfieldIndex, NoEntry);
    EXPECT_EQ(e.SubfieldCapacity, 0);
    EXPECT_FALSE(e.Deleted);
    EXPECT_TRUE(e.DirectoryEntry.empty());
    EXPECT_TRUE(e.Subfields.empty());
    EXPECT_EQ(FixedText("24567", 3), "245");
    EXPECT_EQ(FixedText("", 1), " ");
}

TEST(FieldTable, SubfieldSlotsGrowFiveAtATime) {
    FieldEntry field;
    // slot taken -> capacity after taking it
    const std::vector<std::pair<int, int>> steps = {{0, 5}, {1, 5}, {5, 5}, {6, 10}, {10, 10}, {11, 15}};
    int taken = 0;
    for (const auto& [slot, capacity] : steps) {
        while (taken < slot) { AppendSubfieldSlot(field); ++taken; }
        ASSERT_EQ(AppendSubfieldSlot(field), slot);
        ++taken;
        EXPECT_EQ(field.SubfieldCapacity, capacity) << "slot " << slot;
        EXPECT_EQ(field.LastSubfieldIndex, slot);
        // The Subfields vector holds capacity plus one slots, so an index equal to the capacity is
        // still valid.
        EXPECT_GE(field.Subfields.size(), static_cast<size_t>(capacity) + 1);
    }
}

TEST(FieldTable, ReloadingSubfieldsKeepsTheSlots) {
    FieldEntry field;
    for (const char* code : {"a", "b", "c", "d", "e", "f", "g"}) {
        const int16_t s = AppendSubfieldSlot(field);
        field.Subfields[s].Code = code;
        SubfieldList::Append(field.Subfields, field.FirstSubfield, field.LastSubfield, s);
    }
    // Seven slots took the capacity to 10.
    EXPECT_EQ(field.SubfieldCapacity, 10);
    // ResetSubfields clears the heads and the last index but keeps the capacity, so numbering
    // restarts at slot 0.
    ResetSubfields(field);
    EXPECT_EQ(field.FirstSubfield, NoEntry);
    EXPECT_EQ(field.LastSubfield, NoEntry);
    EXPECT_EQ(field.LastSubfieldIndex, NoEntry);
    EXPECT_EQ(field.SubfieldCapacity, 10);
    const int16_t s = AppendSubfieldSlot(field);
    EXPECT_EQ(s, 0);
    SubfieldList::Append(field.Subfields, field.FirstSubfield, field.LastSubfield, s);
    // The list reaches the one reloaded slot only, never the stale ones.
    EXPECT_EQ(field.FirstSubfield, 0);
    EXPECT_EQ(field.LastSubfield, 0);
    EXPECT_EQ(field.Subfields[0].NextSubfield, NoEntry);
    // The reused slot 0 once held code "a" but comes back blank, so AppendSubfieldSlot clears a
    // slot it hands out again.
    EXPECT_EQ(field.Subfields[0].Code, " ");
    EXPECT_EQ(field.SubfieldCapacity, 10);
}

TEST(FieldTable, GrowthStopsAtTheSixteenBitLimit) {
    FieldStore table;
    int16_t count = 0;
    // Each call returns the next index in turn, from 0 up to MaxTableEntries - 1.
    for (int i = 0; i < MaxTableEntries; ++i) ASSERT_EQ(AppendFieldEntry(table, count), i);
    EXPECT_EQ(count, MaxTableEntries);
    // A full table returns NoEntry and leaves both count and size unchanged.
    EXPECT_EQ(AppendFieldEntry(table, count), NoEntry);
    EXPECT_EQ(count, MaxTableEntries);
    EXPECT_EQ(table.size(), static_cast<size_t>(MaxTableEntries));

    FieldEntry field;
    for (int i = 0; i < MaxTableEntries; ++i) ASSERT_EQ(AppendSubfieldSlot(field), i);
    EXPECT_EQ(field.LastSubfieldIndex, MaxTableEntries - 1);
    // Capacity stops at the last valid index instead of rounding up past the limit.
    EXPECT_EQ(field.SubfieldCapacity, MaxTableEntries - 1);
    EXPECT_EQ(AppendSubfieldSlot(field), NoEntry);
    EXPECT_EQ(field.LastSubfieldIndex, MaxTableEntries - 1);
}

}  // namespace
}  // namespace vendral
