/*
 * Checks the subfield cursor of Utf8MarcRecordClass on a record built through
 * RecordClassTestAccess: plain moves, the top and bottom marks, the pointer setter, code-list and
 * text searches, and tests that answer without moving. Each test picks a current field first, and
 * the cursor moves only within that field's subfields. The searches remember their codes and
 * normalised text across calls. Several cases read these back through the access class to check
 * which calls keep them and which replace them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

using Subfields = std::vector<std::pair<std::string, std::string>>;

// A record of two fields: field 0 (a 100) and field 1 (a 245 with five
// subfields), built straight into the table.
class SubfieldCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        access.AddField("100", "1 ", {{"a", "Smith, John,"}, {"d", "1950-"}});
        // Slots 0 to 4 hold $a Title, $b Smithsonian, $c Smith, $b Other and $a Last; the searches
        // below name them by these numbers.
        access.AddField("245", "10", {{"a", "Title"}, {"b", "Smithsonian"}, {"c", "Smith"}, {"b", "Other"}, {"a", "Last"}});
    }
    // The codes and texts a walk with the given move visits after `start`.
    std::string Walk(bool (Utf8MarcRecordClass::*start)(), bool (Utf8MarcRecordClass::*step)()) {
        std::string out;
        // Nothing is read unless the start move succeeds, and each step appends until one fails.
        for (bool on = (r.*start)(); on; on = (r.*step)()) out += r.SfdCode() + r.SfdText() + ";";
        return out;
    }
    Utf8MarcRecordClass r;
    RecordClassTestAccess access{r};
};

TEST_F(SubfieldCursorTest, MovesWalkTheDisplayOrderOfFieldZeroLikeAnyOther) {
    // Choosing a field makes its first subfield current at once, so the pointer reads 0 before any
    // move.
    access.SetCurrentField(0);
    EXPECT_EQ(r.SfdPointer(), 0);
    EXPECT_TRUE(r.SfdWasFound());
    EXPECT_EQ(Walk(&Utf8MarcRecordClass::SfdMoveFirst, &Utf8MarcRecordClass::SfdMoveNext), "aSmith, John,;d1950-;");
    EXPECT_FALSE(r.SfdWasFound());
    EXPECT_EQ(r.SfdPointer(), -1);
    // MoveLast needs no current subfield: from -1 it lands on the $d.
    EXPECT_EQ(Walk(&Utf8MarcRecordClass::SfdMoveLast, &Utf8MarcRecordClass::SfdMovePrev), "d1950-;aSmith, John,;");
    // From no subfield, further moves stay off.
    EXPECT_FALSE(r.SfdMoveNext());
    EXPECT_FALSE(r.SfdMovePrev());
}

TEST_F(SubfieldCursorTest, TopAndBottomLandOnTheEndsAtTheNextMove) {
    access.SetCurrentField(1);
    // The top mark is set while the pointer already shows slot 0.
    ASSERT_TRUE(r.SfdMoveTop());
    EXPECT_TRUE(access.SfdAtTop());
    EXPECT_EQ(r.SfdPointer(), 0);
    // At top the code and text read empty, the normalised forms do not.
    EXPECT_EQ(r.SfdCode(), "");
    EXPECT_EQ(r.SfdText(), "");
    EXPECT_EQ(r.SfdNorm(), "TITLE");
    EXPECT_EQ(r.SfdNormNaco(), "TITLE");
    // The first MoveNext from top lands on slot 0 itself, not 1, and clears the mark.
    ASSERT_TRUE(r.SfdMoveNext());
    EXPECT_EQ(r.SfdCode(), "a");
    EXPECT_EQ(r.SfdText(), "Title");
    EXPECT_FALSE(access.SfdAtTop());
    EXPECT_EQ(r.SfdPointer(), 0);

    // At bottom the cursor shows the last slot, $a Last; the first MovePrev stays on it and the
    // second reaches $b Other.
    ASSERT_TRUE(r.SfdMoveBottom());
    EXPECT_TRUE(access.SfdAtBottom());
    EXPECT_FALSE(access.SfdAtTop());
    EXPECT_EQ(r.SfdCode(), "a");  // only the top mark hides the subfield
    ASSERT_TRUE(r.SfdMovePrev());
    EXPECT_EQ(r.SfdText(), "Last");
    EXPECT_FALSE(access.SfdAtBottom());
    ASSERT_TRUE(r.SfdMovePrev());
    EXPECT_EQ(r.SfdText(), "Other");
}

TEST_F(SubfieldCursorTest, NothingIsCurrentWithoutAFieldOrSubfields) {
    // AddField returns the new field's index, here 2, for a 500 with no subfields.
    const int empty = access.AddField("500", "  ", {});
    struct Case {
        const char* name;
        int field;
    } cases[] = {{"no field", -1}, {"field without subfields", empty}};
    for (const Case& c : cases) {
        access.SetCurrentField(c.field);
        EXPECT_FALSE(r.SfdMoveTop()) << c.name;
        EXPECT_FALSE(access.SfdAtTop()) << c.name;
        EXPECT_FALSE(r.SfdMoveBottom()) << c.name;
        EXPECT_FALSE(r.SfdMoveFirst()) << c.name;
        EXPECT_FALSE(r.SfdMoveLast()) << c.name;
        EXPECT_FALSE(r.SfdFindFirst("a")) << c.name;
        // With no slot to land on, the setter leaves -1 even when asked for 0.
        r.SfdPointer(0);
        EXPECT_EQ(r.SfdPointer(), -1) << c.name;
        EXPECT_FALSE(r.SfdWasFound()) << c.name;
        EXPECT_EQ(r.SfdCode() + r.SfdText() + r.SfdNorm() + r.SfdNormNaco(), "") << c.name;
    }
}

TEST_F(SubfieldCursorTest, SetterTakesOnlyTheFieldsSlots) {
    access.SetCurrentField(1);
    // Deleting $c Smith keeps its slot, so slots 0 to 4 remain.
    access.DeleteSubfield(1, 2);
    struct Case {
        int16_t value, pointer;
        bool found;
    } cases[] = {{4, 4, true}, {5, -1, false}, {-1, -1, false}, {2, 2, true}, {-7, -1, false}, {32767, -1, false}};
    for (const Case& c : cases) {
        r.SfdPointer(c.value);
        EXPECT_EQ(r.SfdPointer(), c.pointer) << c.value;
        EXPECT_EQ(r.SfdWasFound(), c.found) << c.value;
    }
    r.SfdPointer(2);  // a deleted subfield may be current and read
    EXPECT_EQ(r.SfdText(), "Smith");
}

TEST_F(SubfieldCursorTest, SearchesMatchCodeListsAndNormalisedPrefixes) {
    access.SetCurrentField(1);
    access.DeleteSubfield(1, 4);  // the last $a
    struct Case {
        const char* what;
        bool (Utf8MarcRecordClass::*search)(const std::string&, const std::string&);
        std::string codes, text;
        int16_t pointer;
    } cases[] = {
        {"first of a list", &Utf8MarcRecordClass::SfdFindFirst, "cb", "", 1},
        {"first with a text", &Utf8MarcRecordClass::SfdFindFirst, "abc", "smith", 1},
        {"text normalised first", &Utf8MarcRecordClass::SfdFindFirst, "c", "  smith ", 2},
        {"exact prefix", &Utf8MarcRecordClass::SfdFindFirst, "c", "SMITH", 2},
        {"last passes over a deleted one", &Utf8MarcRecordClass::SfdFindLast, "a", "", 0},
        {"last of a list", &Utf8MarcRecordClass::SfdFindLast, "ab", "", 3},
        {"code not present", &Utf8MarcRecordClass::SfdFindFirst, "z", "", -1},
    };
    // A text matches when the subfield's normalised form starts with the normalised search text: "
    // smith " and "SMITH" both find $c Smith, and "smith" with codes abc passes $a Title to reach
    // $b Smithsonian at 1.
    for (const Case& c : cases) {
        // Starting each search from 2 shows that FindFirst and FindLast ignore the cursor.
        r.SfdPointer(2);
        const bool found = (r.*c.search)(c.codes, c.text);
        EXPECT_EQ(found, c.pointer >= 0) << c.what;
        EXPECT_EQ(r.SfdPointer(), c.pointer) << c.what;
        EXPECT_EQ(r.SfdWasFound(), found) << c.what;
    }
}

TEST_F(SubfieldCursorTest, ContinuedSearchesFromTopBottomAndTheCurrentSubfield) {
    access.SetCurrentField(1);
    // Every $b, the first subfield examined too when it is one.
    std::string found;
    // From the top mark, FindNext examines slot 0 first, so codes ab visit 0, 1, 3 and 4, pass the
    // $c at 2, and end at -1.
    r.SfdMoveTop();
    while (r.SfdFindNext("ab")) found += std::to_string(r.SfdPointer());
    EXPECT_EQ(found, "0134");
    EXPECT_EQ(r.SfdPointer(), -1);

    found.clear();
    // From the bottom mark, the backward search examines slot 4 first, then reaches the $a at 0.
    r.SfdMoveBottom();
    while (r.Sfdfindprev("a")) found += std::to_string(r.SfdPointer());
    EXPECT_EQ(found, "40");

    // An empty text does not apply the remembered one; a given one replaces it.
    ASSERT_TRUE(r.SfdFindFirst("b", "Smithsonian"));
    EXPECT_EQ(access.LastSubfieldSearchText(), "SMITHSONIAN");
    // With no arguments, FindNext reuses codes b but no text, so it stops at $b Other at 3 while
    // the remembered text stays.
    EXPECT_TRUE(r.SfdFindNext());
    EXPECT_EQ(r.SfdPointer(), 3);
    EXPECT_EQ(access.LastSubfieldSearchText(), "SMITHSONIAN");
    r.SfdPointer(0);
    // Empty codes fall back on the remembered b, and the new text finds $b Smithsonian at 1.
    EXPECT_TRUE(r.SfdFindNext("", "smith"));
    EXPECT_EQ(r.SfdPointer(), 1);
    EXPECT_TRUE(r.Sfdfindprev("a", "tit"));
    EXPECT_EQ(r.SfdPointer(), 0);
}

TEST_F(SubfieldCursorTest, RememberedCodesServeAnotherFieldOnlyWhileAFieldIsFound) {
    access.SetCurrentField(0);
    ASSERT_TRUE(r.SfdFindFirst("d"));
    access.SetCurrentField(1);
    r.SfdMoveTop();
    EXPECT_FALSE(r.SfdFindNext());  // codes "d": the 245 has none
    EXPECT_EQ(access.LastSubfieldSearchCodes(), "d");

    access.SetCurrentField(0);
    r.SfdPointer(1);
    access.SetCurrentField(-1);
    r.SfdPointer(1);  // stays -1: no field
    // With no field, every search fails, whatever codes are remembered.
    EXPECT_FALSE(r.SfdFindNext());
    EXPECT_FALSE(r.SfdFindFirst(""));
    EXPECT_FALSE(r.Sfdfindprev(""));

    // With a field but no remembered codes, a search without codes answers
    // at once and leaves the cursor.
    Utf8MarcRecordClass fresh;
    RecordClassTestAccess freshAccess(fresh);
    freshAccess.AddField("245", "10", {{"a", "x"}, {"b", "y"}});
    freshAccess.SetCurrentField(0);
    fresh.SfdPointer(1);
    // The search returns false without moving, so pointer 1 and the found flag from the setter
    // remain.
    EXPECT_FALSE(fresh.SfdFindNext());
    EXPECT_EQ(fresh.SfdPointer(), 1);
    EXPECT_TRUE(fresh.SfdWasFound());
    EXPECT_FALSE(fresh.SfdTestNext(""));  // no list to use: False, not the earlier move's outcome
    EXPECT_EQ(fresh.SfdPointer(), 1);
}

TEST_F(SubfieldCursorTest, TestsAnswerWithoutMovingTheCursor) {
    access.SetCurrentField(1);
    // This leaves codes b remembered; each test below must keep them, keep the pointer at 1 and
    // leave both marks unset.
    ASSERT_TRUE(r.SfdFindFirst("b", "other"));
    r.SfdPointer(1);
    struct Case {
        bool (Utf8MarcRecordClass::*test)(const std::string&);
        const char* code;
        bool answer;
    } cases[] = {
        {&Utf8MarcRecordClass::SfdTestNext, "b", true},  {&Utf8MarcRecordClass::SfdTestNext, "z", false},
        {&Utf8MarcRecordClass::SfdTestNext, "c", true},  {&Utf8MarcRecordClass::SfdTestPrev, "a", true},
        {&Utf8MarcRecordClass::SfdTestPrev, "c", false}, {&Utf8MarcRecordClass::SfdTestFirst, "c", true},
        {&Utf8MarcRecordClass::SfdTestFirst, "z", false},
    };
    // From slot 1: TestNext c sees the $c at 2, TestPrev a sees the $a at 0, TestPrev c fails
    // because the only $c lies after, and TestFirst looks from the start of the field.
    for (const Case& c : cases) {
        EXPECT_EQ((r.*c.test)(c.code), c.answer) << c.code;
        EXPECT_EQ(r.SfdPointer(), 1) << c.code;
        EXPECT_TRUE(r.SfdWasFound()) << c.code;
        EXPECT_EQ(access.LastSubfieldSearchCodes(), "b") << c.code;
        EXPECT_FALSE(access.SfdAtTop() || access.SfdAtBottom()) << c.code;
    }
    // SfdTestNext keeps the remembered text; SfdTestFirst's search replaces it.
    EXPECT_EQ(access.LastSubfieldSearchText(), "");
}

TEST_F(SubfieldCursorTest, TestNextIgnoresTheRememberedText) {
    access.SetCurrentField(1);
    ASSERT_TRUE(r.SfdFindFirst("b", "Smithsonian"));
    r.SfdPointer(1);
    EXPECT_TRUE(r.SfdTestNext("b"));  // $b "Other" counts although the text differs
    EXPECT_EQ(access.LastSubfieldSearchText(), "SMITHSONIAN");
}

}  // namespace
}  // namespace vendral
