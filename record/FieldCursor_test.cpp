/*
 * Tests the field cursor, its neighbour tags, tag-list matching, field searches and normalisation
 * on a small record. The fixture keeps the table index of each field so tests can check where
 * moves and finds land, and Tags() lists the display order with deleted fields marked by an
 * asterisk. The last test counts calls through the pending-events hook to show which searches let
 * events run.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/PendingEvents.h"
#include "record/FieldTableTestSupport.h"
#include "record/TextTestSupport.h"

namespace vendral {
namespace {

using testing::D;

// 100, 245, 650, 650 in display order, added in another order, so that the
// indexes differ from the places.
struct SmallRecord : ::testing::Test {
    Utf8MarcRecordClass r;
    // Table indexes of the fields, read right after each FldAdd has made the new field current.
    int i650a = -1, i245 = -1, i100 = -1, i650b = -1;
    void SetUp() override {
        r.FldAdd("650", " 0", D("$aSmith, John$xHistory."));
        i650a = r.FldPointer();
        r.FldAdd("245", "10", D("$aTitle /$cby me."));
        i245 = r.FldPointer();
        r.FldAdd("100", "1 ", D("$aSmith, John,$d1950-$eauthor."));
        i100 = r.FldPointer();
        r.FldAdd("650", " 0", D("$aJones, Ann."));
        i650b = r.FldPointer();
        // The record must report no table fault before any test runs.
        ASSERT_EQ(testing::FieldTableFault(r), "");
    }
    std::string Tags() {
        std::string out;
        // Top then Next visits the first field too, so the string starts with the first tag in
        // display order.
        r.FldMoveTop();
        while (r.FldMoveNext()) out += r.FldTag() + (r.FldDeleted() ? "* " : " ");
        return out;
    }
};

// Covers the step off the end: after the last field, Next clears the cursor to -1 and a further
// Next stays there.
TEST_F(SmallRecord, TopThenNextVisitsEveryFieldOnceAndStopsPastTheEnd) {
    EXPECT_EQ(Tags(), "100 245 650 650 ");
    ASSERT_TRUE(r.FldMoveTop());
    EXPECT_TRUE(RecordClassTestAccess(r).FldAtTop());
    EXPECT_TRUE(r.FldMoveNext());
    // The first Next after Top lands on the first field in display order, not on the second.
    EXPECT_EQ(r.FldPointer(), i100);
    EXPECT_TRUE(r.FldMoveNext());
    EXPECT_EQ(r.FldPointer(), i245);
    ASSERT_TRUE(r.FldMoveLast());
    EXPECT_FALSE(r.FldMoveNext());
    EXPECT_EQ(r.FldPointer(), -1);
    EXPECT_FALSE(r.FldWasFound());
    EXPECT_FALSE(r.FldMoveNext());
    EXPECT_EQ(r.FldPointer(), -1);
}

// Mirror of the forward case; the Bottom mark is cleared by the move it affects.
TEST_F(SmallRecord, BottomThenPrevStartsAtTheLastField) {
    ASSERT_TRUE(r.FldMoveBottom());
    EXPECT_TRUE(RecordClassTestAccess(r).FldAtBottom());
    EXPECT_TRUE(r.FldMovePrev());
    EXPECT_EQ(r.FldPointer(), i650b);
    EXPECT_FALSE(RecordClassTestAccess(r).FldAtBottom());
    EXPECT_TRUE(r.FldMovePrev());
    EXPECT_EQ(r.FldPointer(), i650a);
    r.FldMoveFirst();
    EXPECT_FALSE(r.FldMovePrev());
    EXPECT_EQ(r.FldPointer(), -1);
}

// On an empty record the marks stay false, so the steps that follow also fail.
TEST(FieldCursor, TopAndBottomOfAnEmptyRecordFindNothing) {
    Utf8MarcRecordClass r;
    EXPECT_FALSE(r.FldMoveTop());
    EXPECT_FALSE(RecordClassTestAccess(r).FldAtTop());
    EXPECT_FALSE(r.FldMoveNext());
    EXPECT_FALSE(r.FldMoveBottom());
    EXPECT_FALSE(RecordClassTestAccess(r).FldAtBottom());
    EXPECT_FALSE(r.FldMovePrev());
    EXPECT_EQ(r.FldNextTag(), "");
    EXPECT_FALSE(r.FldFindFirst("245"));
}

// Index 0 is the 650 added first; setting a field resets the subfield cursor to 0 even after
// SfdPointer(1).
TEST_F(SmallRecord, PointerTakesTableIndexesAndMakesTheFirstSubfieldCurrent) {
    r.FldPointer(0);
    EXPECT_EQ(r.FldTag(), "650");  // the first added, though it stands third
    EXPECT_TRUE(r.FldWasFound());
    r.SfdPointer(1);
    r.FldPointer(static_cast<int16_t>(i100));
    EXPECT_EQ(r.SfdPointer(), 0);
    r.FldPointer(4);  // one past the table
    EXPECT_EQ(r.FldPointer(), -1);
    EXPECT_FALSE(r.FldWasFound());
    EXPECT_EQ(r.SfdPointer(), -1);
    EXPECT_EQ(r.FldTag(), "");
    // Negative indexes other than -1 also clear the cursor.
    r.FldPointer(-7);
    EXPECT_EQ(r.FldPointer(), -1);
}

// The 245 stands between the 100 and the first 650 in display order.
TEST_F(SmallRecord, NeighbourTagsAreEmptyAtTheEnds) {
    r.FldPointer(static_cast<int16_t>(i245));
    EXPECT_EQ(r.FldPrevTag(), "100");
    EXPECT_EQ(r.FldNextTag(), "650");
    r.FldMoveFirst();
    EXPECT_EQ(r.FldPrevTag(), "");
    r.FldMoveLast();
    EXPECT_EQ(r.FldNextTag(), "");
    r.FldPointer(-1);
    EXPECT_EQ(r.FldNextTag(), "");
    EXPECT_EQ(r.FldPrevTag(), "");
}

// Calls TagCompare as a static member, so only its two strings decide.
TEST(TagCompare, ListsPrefixesAndTheWildcard) {
    struct Case {
        const char* list;
        const char* tag;
        bool match;
    };
    const Case cases[] = {
        {"6XX", "650", true},      {"6xx", "650", false},   // only upper-case X is a wildcard
        {"100 700", "700", true},  {"100 700", "710", false},
        {"24", "245", true},       {"6", "600", true},      // a shorter piece is a prefix
        {"2450", "245", false},    {"245X", "245", true},   // extra positions need X
        {"1XX", "1", true},        {"", "245", false},
        {" ", "245", false},       {" 100", "100", true},   // a leading blank is an empty piece
        {"100   700 ", "700", true}, {"245", "2X5", true},  // X in the tag matches too
        {"X5", "650", true},       {"X5", "600", false},
        {"100\t700", "700", false},  // only blanks separate
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8MarcRecordClass::TagCompare(c.list, c.tag), c.match) << '"' << c.list << "\" vs " << c.tag;
}

// Find lists are upper-cased before use, so "6xx" matches here unlike in TagCompare itself; a
// failed find leaves -1, and FldFindPrev with no arguments goes on with the list "6".
TEST_F(SmallRecord, FindTakesUpperCasedListsAndPrefixes) {
    EXPECT_TRUE(r.FldFindFirst("6xx"));
    EXPECT_EQ(r.FldPointer(), i650a);
    EXPECT_TRUE(r.FldFindFirst("700 100"));
    EXPECT_EQ(r.FldPointer(), i100);
    EXPECT_TRUE(r.FldFindFirst("24"));
    EXPECT_EQ(r.FldPointer(), i245);
    EXPECT_FALSE(r.FldFindFirst("7"));
    EXPECT_EQ(r.FldPointer(), -1);
    EXPECT_TRUE(r.FldFindLast("6"));
    EXPECT_EQ(r.FldPointer(), i650b);
    EXPECT_TRUE(r.FldFindPrev());
    EXPECT_EQ(r.FldPointer(), i650a);
    EXPECT_FALSE(r.FldFindPrev());
    EXPECT_EQ(r.FldPointer(), -1);
}

// Deleting the 245 hides it from finds only: the Tags() walk and FldMoveNext still reach it,
// marked with an asterisk.
TEST_F(SmallRecord, FindsPassOverDeletedFieldsWhichMovesVisit) {
    r.FldPointer(static_cast<int16_t>(i245));
    r.FldDelete();
    EXPECT_FALSE(r.FldFindFirst("245"));
    EXPECT_EQ(Tags(), "100 245* 650 650 ");
    r.FldMoveFirst();
    EXPECT_TRUE(r.FldMoveNext());
    EXPECT_EQ(r.FldPointer(), i245);
    EXPECT_TRUE(r.FldDeleted());
    // From the Bottom mark, FldFindPrev examines the last field first, which is a 650.
    r.FldMoveBottom();
    EXPECT_TRUE(r.FldFindPrev("245 650"));
    EXPECT_EQ(r.FldPointer(), i650b);
    EXPECT_TRUE(r.FldFindPrev());
    EXPECT_EQ(r.FldPointer(), i650a);
    EXPECT_FALSE(r.FldFindPrev());
}

TEST_F(SmallRecord, ARememberedTextPrefixGoesOnUntilAFirstSearchForgetsIt) {
    // The text is matched in normalised form against the start of each 650, so only the Jones
    // heading qualifies.
    EXPECT_TRUE(r.FldFindFirst("650", "jones"));
    EXPECT_EQ(r.FldPointer(), i650b);
    // Moving to the first field and continuing still applies both the 650 list and the text.
    r.FldMoveFirst();
    EXPECT_TRUE(r.FldFindNext());  // tag 650 and "JONES" still in force
    EXPECT_EQ(r.FldPointer(), i650b);
    EXPECT_FALSE(r.FldFindNext());
    // Empty arguments keep the 650 list but clear the text, so the first 650 matches.
    EXPECT_TRUE(r.FldFindFirst("", ""));  // 650 again, without the text
    EXPECT_EQ(r.FldPointer(), i650a);
    EXPECT_FALSE(r.FldFindNext("", "Smith")) << "a continued search steps before it looks";
}

// Renaming the 100 to 245 puts a 245 first, so a continued search from Top must examine that first
// field rather than step past it.
TEST_F(SmallRecord, ContinuedSearchesLookAtTheFieldUnderTopOrBottomFirst) {
    r.FldPointer(static_cast<int16_t>(i100));
    r.FldTag("245");  // now two 245s; the first field is a 245
    ASSERT_EQ(r.FldTag(), "245");
    ASSERT_TRUE(r.FldMoveTop());
    EXPECT_TRUE(r.FldFindNext("245"));
    EXPECT_EQ(r.FldPointer(), i100);
    ASSERT_TRUE(r.FldMoveBottom());
    EXPECT_TRUE(r.FldFindPrev("650"));
    EXPECT_EQ(r.FldPointer(), i650b);
    // After the last 650 is deleted, the backward search from Bottom passes over it and finds the
    // earlier one.
    r.FldMoveBottom();
    r.FldDelete();
    r.FldMoveBottom();
    EXPECT_TRUE(r.FldFindPrev("650"));
    EXPECT_EQ(r.FldPointer(), i650a);
}

// A fresh record has no remembered list, so even an empty argument finds nothing.
TEST_F(SmallRecord, ContinuedSearchWithNoCurrentFieldFindsNothing) {
    r.FldPointer(-1);
    EXPECT_FALSE(r.FldFindNext("245"));
    EXPECT_EQ(r.FldPointer(), -1);
    EXPECT_FALSE(r.FldFindPrev("245"));
    Utf8MarcRecordClass empty;
    EXPECT_FALSE(empty.FldFindNext(""));  // no list remembered
}

// A test run finds a 650 after the 100 but leaves the cursor on the 100 with its first subfield
// current.
TEST_F(SmallRecord, TestsLeaveTheCursorOnTheFieldAndItsFirstSubfield) {
    r.FldPointer(static_cast<int16_t>(i100));
    r.SfdPointer(2);
    ASSERT_TRUE(r.FldFindFirst("100"));
    r.SfdPointer(2);
    EXPECT_TRUE(r.FldTestNext("650"));
    EXPECT_EQ(r.FldPointer(), i100);
    EXPECT_EQ(r.SfdPointer(), 0);
    EXPECT_TRUE(r.FldWasFound());
    EXPECT_FALSE(r.FldTestPrev("650"));
    EXPECT_TRUE(r.FldTestLast("245"));
    EXPECT_FALSE(r.FldTestFirst("7XX"));
    EXPECT_EQ(r.FldPointer(), i100);
    // The remembered list is the one before the tests.
    EXPECT_FALSE(r.FldFindNext()) << "no 100 after the only one";
    // With no field current, a test still reports a match, and the cursor stays cleared.
    r.FldPointer(-1);
    EXPECT_TRUE(r.FldTestFirst("245"));
    EXPECT_EQ(r.FldPointer(), -1);
    EXPECT_FALSE(r.FldWasFound());
}

// The default record's format is passed as "B"; the two schemes must give different results for
// this field.
TEST_F(SmallRecord, FieldNormalisationIsTheWholeFieldFormOfTheCurrentField) {
    r.FldPointer(static_cast<int16_t>(i100));
    const std::string text = r.FldText();
    EXPECT_EQ(r.FldNorm(), r.NormalizeWholeField("V", "B", "100", "1 ", text));
    EXPECT_EQ(r.FldNormNACO(), r.NormalizeWholeField("P", "B", "100", "1 ", text));
    EXPECT_NE(r.FldNorm(), r.FldNormNACO());
    EXPECT_EQ(r.NormalizationScheme(), "V");
    r.FldPointer(-1);
    EXPECT_EQ(r.FldNorm(), "");
    EXPECT_EQ(r.FldNormNACO(), "");
}

// Counts calls made through the installed pending-events hook.
int hookRuns = 0;
void CountRun() { ++hookRuns; }

// Only FldFindFirst lets events run, also when FldTestFirst calls it; with the hook removed,
// nothing is counted.
TEST_F(SmallRecord, OnlyTheFirstFindLetsPendingEventsRun) {
    hookRuns = 0;
    text::InstallPendingEventsHook(&CountRun);
    r.FldFindFirst("245");
    r.FldFindNext("245");
    r.FldFindLast("245");
    r.FldFindPrev("245");
    EXPECT_EQ(hookRuns, 1);
    r.FldTestFirst("650");
    EXPECT_EQ(hookRuns, 2);
    text::InstallPendingEventsHook(nullptr);
    r.FldFindFirst("245");
    EXPECT_EQ(hookRuns, 2);
}

}  // namespace
}  // namespace vendral
