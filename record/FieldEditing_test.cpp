/*
 * Exercises the field-editing calls of Utf8MarcRecordClass on small records: adding, inserting,
 * retagging, re-indicating, deleting and shifting fields. Each test builds a fresh record, edits
 * it, then checks the current field, the field count or the whole record as ShowRecord prints it,
 * where a * after the tag marks a deleted entry. Most tests end by asking FieldTableFault to find
 * nothing wrong with the record's field table, so an edit that leaves the table inconsistent fails
 * even when the printed text looks right.
 */
#include <gtest/gtest.h>

#include <string>

#include "record/FieldTableTestSupport.h"
#include "record/TextTestSupport.h"

namespace vendral {
namespace {

using testing::D;
using testing::ShowRecord;

// Passes only when FieldTableFault returns an empty string; on failure the printed record is shown
// beside the message.
void ExpectSound(Utf8MarcRecordClass& r) { EXPECT_EQ(testing::FieldTableFault(r), "") << ShowRecord(r); }

std::string Shown(Utf8MarcRecordClass& r) { return ShowRecord(r); }

TEST(FldAdd, DataFieldsGetASubfieldAndCleanIndicators) {
    struct Case {
        const char* indicators;
        const char* stored;
    };
    // Indicators are kept as two characters: an unknown character such as x or # becomes a blank,
    // a short value is padded with blanks and a long one is cut, so "123" stores "12" and "#9"
    // stores " 9".
    const Case cases[] = {{"10", "10"}, {"1x", "1 "}, {"1", "1 "}, {"", "  "}, {"123", "12"}, {"#9", " 9"}};
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        r.FldAdd("245", c.indicators, "Title");
        EXPECT_EQ(r.FldInd(), c.stored) << c.indicators;
        // A data-field text given without any subfield gets a leading $a.
        EXPECT_EQ(r.FldText(), D("$aTitle"));
        EXPECT_FALSE(r.FldIsControl());
        ExpectSound(r);
    }
}

TEST(FldAdd, TagsThatAreNotThreeDigitsAddNothing) {
    Utf8MarcRecordClass r;
    r.FldAdd("100", "1 ", D("$aSmith"));
    const int16_t before = r.FldPointer();
    // Each bad tag is tried with both FldAdd and FldInsertAfter; neither may add an entry or move
    // the current field away from the 100.
    for (const char* tag : {"24A", "2450", "24", "", " 245", "-45"}) {
        r.FldAdd(tag, "10", D("$aTitle"));
        r.FldInsertAfter(tag, "10", D("$aTitle"));
        EXPECT_EQ(RecordClassTestAccess(r).FieldCount(), 1) << tag;
        EXPECT_EQ(r.FldPointer(), before) << tag;
    }
}

TEST(FldAdd, ControlFieldsLoseIndicatorsAndALeadingSubfield) {
    Utf8MarcRecordClass r;
    r.FldAdd("001", "12", D("$a123"));
    EXPECT_TRUE(r.FldIsControl());
    EXPECT_EQ(r.FldInd(), "");
    EXPECT_EQ(r.FldInd1(), "");
    EXPECT_EQ(r.FldText(), "123");
    // The stored indicators of a control field are still two blanks, even though FldInd and
    // FldInd1 report none.
    EXPECT_EQ(RecordClassTestAccess(r).FieldTable()[0].Indicators, "  ");
    r.FldAdd("003", "", "");
    // Unlike FldInsertBefore in a later test, where an empty control field still gets one
    // subfield.
    EXPECT_EQ(RecordClassTestAccess(r).FieldTable()[1].LastSubfieldIndex, -1) << "an empty text, no subfield";
    EXPECT_EQ(r.FldText(), "");
    ExpectSound(r);
}

TEST(FldAdd, An008IsPaddedToItsFormatsLengthAndASecondChangesTheFirst) {
    for (const char* format : {"B", "H"}) {
        Utf8MarcRecordClass r;
        RecordClassTestAccess(r).UseMarcRecordFormat(format);
        r.FldAdd("008", "", "850101");
        // The 008 is padded with blanks to 40 characters in the bibliographic format and 32 in
        // holdings, so "850101" gains 34 or 26 blanks.
        const size_t want = std::string(format) == "H" ? 32 : 40;
        EXPECT_EQ(r.FldText(), "850101" + std::string(want - 6, ' ')) << format;
        EXPECT_EQ(RecordClassTestAccess(r).Fld008Index(), 0);
        // A second 008 adds no entry: its text is written over the start of the first, so "99"
        // turns "850101" into "990101" and the padding stays.
        r.FldAdd("008", "", "99");
        EXPECT_EQ(RecordClassTestAccess(r).FieldCount(), 1);
        r.FldPointer(0);
        EXPECT_EQ(r.FldText().substr(0, 6), "990101") << format;
    }
}

TEST(FldAdd, TheRulesPlaceFieldsUnlessToldOnlyToReport) {
    struct Case {
        bool testOrder;
        bool makeNoChange;
        const char* order;
        bool modified, outOfOrder;
    };
    // With order testing on, the three fields are sorted and the record counts as modified; with
    // it off they stay in the order added and are reported out of order; MakeNoChange keeps the
    // order added but still reports it.
    const Case cases[] = {
        {true, false, "100 245 650 ", true, false},
        {false, false, "650 100 245 ", false, true},
        {true, true, "650 100 245 ", false, true},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        r.TestFieldOrder(c.testOrder);
        r.MakeNoChange(c.makeNoChange);
        r.FldAdd("650", " 0", D("$aCats."));
        r.FldAdd("100", "1 ", D("$aSmith."));
        r.FldAdd("245", "10", D("$aTitle."));
        std::string order;
        r.FldMoveTop();
        while (r.FldMoveNext()) order += r.FldTag() + " ";
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(r.MarcRecordModified(), c.modified);
        EXPECT_EQ(r.FldsOutOfOrder(), c.outOfOrder);
        ExpectSound(r);
    }
}

TEST(FldAdd, EqualKeysKeepTheOrderAddedUnlessForcedFirst) {
    Utf8MarcRecordClass r;
    r.FldAdd("500", "  ", D("$aOne."));
    r.FldAdd("500", "  ", D("$aTwo."));
    // The true argument forces Zero before the first field with an equal key, while the plain adds
    // went after their equals.
    r.FldAdd("500", "  ", D("$aZero."), true);
    r.FldAdd("999", "  ", D("$aLast."), true);  // forced, but its key sorts after all
    EXPECT_EQ(Shown(r),
              "500    $aZero.\n"
              "500    $aOne.\n"
              "500    $aTwo.\n"
              "999    $aLast.\n");
}

TEST(FldAdd, DeletedFieldsDoNotStopTheWalkButForcedEqualKeysDo) {
    Utf8MarcRecordClass r;
    r.FldAdd("650", " 0", D("$aCats."));
    r.FldDelete();
    r.FldAdd("600", "10", D("$aSmith."));
    // The deleted 650 does not stop the place-finding walk, so the 600 lands after it, and the
    // record is not counted as modified.
    EXPECT_EQ(Shown(r), "650*  0 $aCats.\n600 10 $aSmith.\n");
    EXPECT_FALSE(r.MarcRecordModified());
    r.FldAdd("650", " 0", D("$aDogs."), true);
    // Forced first, the new 650 stops at the deleted 650 of equal key and goes before it, at the
    // very top.
    EXPECT_EQ(Shown(r), "650  0 $aDogs.\n650*  0 $aCats.\n600 10 $aSmith.\n");
    ExpectSound(r);
}

TEST(FldInsert, NextToTheCurrentFieldWhenTheKeysAllowElseByTheRules) {
    Utf8MarcRecordClass r;
    r.FldAdd("100", "1 ", D("$aSmith."));
    r.FldAdd("650", " 0", D("$aCats."));
    const int16_t firstCats = r.FldPointer();
    r.FldAdd("650", " 0", D("$aDogs."));
    r.FldPointer(firstCats);
    // Birds shares the current Cats's key, so it stands right after Cats and before Dogs.
    r.FldInsertAfter("650", " 0", D("$aBirds."));
    r.FldInsertAfter("500", "  ", "Note.");  // falls back to the rules
    EXPECT_EQ(r.FldTag(), "500");
    // The fall-back left the 500 current, so Cats is made current again before inserting.
    r.FldPointer(firstCats);
    // Ants shares Cats's key, so it goes right before Cats.
    r.FldInsertBefore("650", " 0", D("$aAnts."));
    r.FldInsertBefore("245", "10", D("$aTitle."));  // 245 may not stand after 500
    EXPECT_EQ(Shown(r),
              "100 1  $aSmith.\n"
              "245 10 $aTitle.\n"
              "500    $aNote.\n"
              "650  0 $aAnts.\n"
              "650  0 $aCats.\n"
              "650  0 $aBirds.\n"
              "650  0 $aDogs.\n");
    EXPECT_EQ(RecordClassTestAccess(r).FieldCount(), 7) << "a fall-back leaves no entry behind";
    ExpectSound(r);
}

TEST(FldInsert, RefusesUncleanIndicatorsAndStartsAnEmptyRecordByTheRules) {
    Utf8MarcRecordClass r;
    r.FldInsertBefore("245", "1x", D("$aTitle."));  // no field yet: FldAdd cleans them
    EXPECT_EQ(r.FldInd(), "1 ");
    for (const char* ind : {"1x", "1", "", "123"}) {
        // With a current field, FldInsertAfter refuses indicators that are not two clean
        // characters instead of cleaning them as FldAdd does.
        r.FldInsertAfter("246", ind, D("$aOther."));
        EXPECT_EQ(RecordClassTestAccess(r).FieldCount(), 1) << ind;
    }
    r.FldPointer(-1);  // none current: placed by the rules
    r.FldInsertAfter("100", "1 ", D("$aSmith."));
    EXPECT_EQ(Shown(r), "100 1  $aSmith.\n245 1  $aTitle.\n");
    r.FldMoveFirst();
    // The 005 may stand before the current 100, so it is inserted there and becomes current.
    r.FldInsertBefore("005", "", "");
    EXPECT_EQ(r.FldTag(), "005");
    EXPECT_EQ(r.SfdPointer(), 0) << "an inserted control field has its one subfield";
    EXPECT_EQ(r.FldText(), "");
    ExpectSound(r);
}

// A record of a 100, a 245 with two subfields and a 650, with the 245 current at index i245.
struct ThreeFields : ::testing::Test {
    Utf8MarcRecordClass r;
    int16_t i245 = -1;
    void SetUp() override {
        r.FldAdd("100", "1 ", D("$aSmith."));
        r.FldAdd("245", "10", D("$aTitle /$cby me."));
        i245 = r.FldPointer();
        r.FldAdd("650", " 0", D("$aCats."));
        r.FldPointer(i245);
    }
};

TEST_F(ThreeFields, ATagThatStillFitsIsRewrittenInPlace) {
    // 246 still sorts between the 100 and the 650, so the tag is rewritten in the same entry and
    // no entry is added.
    r.FldTag("246");
    EXPECT_EQ(r.FldPointer(), i245);
    EXPECT_EQ(Shown(r), "100 1  $aSmith.\n246 10 $aTitle /$cby me.\n650  0 $aCats.\n");
    EXPECT_EQ(RecordClassTestAccess(r).FieldCount(), 3);
}

TEST_F(ThreeFields, ATagThatNoLongerFitsMovesAndLeavesItsOldEntryDeleted) {
    // 700 cannot stand before the 650, so a new entry is appended at index 3 carrying the old
    // indicators and text, the 245 entry is marked deleted, and the new one becomes current.
    r.FldTag("700");
    EXPECT_EQ(Shown(r), "100 1  $aSmith.\n245* 10 $aTitle /$cby me.\n650  0 $aCats.\n700 10 $aTitle /$cby me.\n");
    EXPECT_EQ(r.FldTag(), "700");
    EXPECT_EQ(r.FldPointer(), 3);
    EXPECT_FALSE(r.MarcRecordModified());
    EXPECT_FALSE(r.FldDeleted());
    ExpectSound(r);
}

TEST_F(ThreeFields, ADeletedFieldStaysDeletedWhereverItIsRewritten) {
    r.FldDelete();
    // The deletion mark travels with both rewrites: the in-place 246 stays deleted and the moved
    // 700 is created deleted, so FldFindFirst finds neither.
    r.FldTag("246");
    EXPECT_TRUE(r.FldDeleted());
    r.FldTag("700");
    EXPECT_TRUE(r.FldDeleted());
    EXPECT_EQ(Shown(r), "100 1  $aSmith.\n246* 10 $aTitle /$cby me.\n650  0 $aCats.\n700* 10 $aTitle /$cby me.\n");
    EXPECT_FALSE(r.FldFindFirst("700 246"));
}

TEST_F(ThreeFields, AReplacementTheRulesCannotAddKeepsTheFieldAsItWas) {
    // A letter in the tag, four digits or one digit are refused, leaving pointer, text, deletion
    // mark and count unchanged.
    for (const char* tag : {"7A0", "7000", "7"}) {
        r.FldPointer(i245);
        r.FldTag(tag);
        EXPECT_EQ(r.FldPointer(), i245) << tag;
        EXPECT_FALSE(r.FldDeleted()) << tag;
        EXPECT_EQ(r.FldText(), D("$aTitle /$cby me.")) << tag;
        EXPECT_EQ(RecordClassTestAccess(r).FieldCount(), 3) << tag;
    }
}

TEST_F(ThreeFields, IndicatorsAndTextAreRewritten) {
    r.FldInd("14");
    EXPECT_EQ(r.FldInd(), "14");
    EXPECT_EQ(r.FldPointer(), i245);
    // An empty first indicator becomes a blank; FldInd2 with "07" keeps only its first character.
    r.FldInd1("");
    EXPECT_EQ(r.FldInd(), " 4");
    r.FldInd2("07");
    EXPECT_EQ(r.FldInd(), " 0");
    EXPECT_EQ(r.FldInd1(), " ");
    EXPECT_EQ(r.FldInd2(), "0");
    r.FldText("New title");
    EXPECT_EQ(r.FldText(), D("$aNew title"));
    // An empty text still leaves one empty $a subfield, so LastSubfieldIndex is 0 rather than -1.
    r.FldText("");
    EXPECT_EQ(r.FldText(), D("$a"));
    EXPECT_EQ(RecordClassTestAccess(r).FieldTable()[i245].LastSubfieldIndex, 0) << "one empty $a";
    std::string tag, ind, text;
    r.FldGetInfo(tag, ind, text);
    EXPECT_EQ(tag + "|" + ind + "|" + text, "245| 0|" + D("$a"));
    // With no current field, FldLoadInfo gives three empty strings, and the text change and delete
    // that follow leave the three fields as they were.
    r.FldPointer(-1);
    r.FldLoadInfo(tag, ind, text);
    EXPECT_EQ(tag + "|" + ind + "|" + text, "||");
    r.FldText("ignored");
    r.FldDelete();
    EXPECT_EQ(RecordClassTestAccess(r).FieldCount(), 3);
}

TEST_F(ThreeFields, ChangeAndResetReplaceAllThree) {
    r.FldChange("246", "3 ", D("$aOther title"));
    EXPECT_EQ(Shown(r), "100 1  $aSmith.\n246 3  $aOther title\n650  0 $aCats.\n");
    r.FldReset("", "00", D("$aKept tag"));  // an empty tag keeps tag and indicators
    EXPECT_EQ(r.FldTag() + r.FldInd() + r.FldText(), "2463 " + D("$aKept tag"));
}

TEST_F(ThreeFields, DeletedFieldsKeepTheirTextAndComeBack) {
    r.FldDelete();
    EXPECT_TRUE(r.FldDeleted());
    EXPECT_EQ(r.FldText(), D("$aTitle /$cby me."));
    r.FldUndelete();
    EXPECT_FALSE(r.FldDeleted());
    // With no current field the flag queries answer false and FldDirectory gives an empty string.
    r.FldPointer(-1);
    EXPECT_FALSE(r.FldDeleted());
    EXPECT_FALSE(r.FldIsControl());
    EXPECT_EQ(r.FldDirectory(), "");
}

TEST(FldShift, OnlyPastANeighbourOfTheSameKey) {
    Utf8MarcRecordClass r;
    r.FldAdd("650", " 0", D("$aCats."));
    r.FldAdd("650", " 0", D("$aDogs."));
    const int16_t dogs = r.FldPointer();
    // Dogs and Cats share a key, so Dogs may move above Cats; it becomes the record's first field
    // and stays current.
    r.FldShiftUp();
    EXPECT_EQ(RecordClassTestAccess(r).FirstField(), dogs);
    EXPECT_EQ(r.FldPointer(), dogs);
    r.FldShiftUp();  // already first
    EXPECT_EQ(RecordClassTestAccess(r).FirstField(), dogs);
    r.FldAdd("245", "10", D("$aTitle."));
    r.FldShiftDown();  // the next field, a 650, has another key
    // The 245 is already first, so shifting it up changes nothing.
    r.FldShiftUp();
    EXPECT_EQ(Shown(r), "245 10 $aTitle.\n650  0 $aDogs.\n650  0 $aCats.\n");
    r.FldPointer(dogs);
    r.SfdPointer(-1);
    // Shifting keeps Dogs current and turns a subfield pointer of -1 into 0.
    r.FldShiftDown();
    EXPECT_EQ(r.FldPointer(), dogs);
    EXPECT_EQ(r.SfdPointer(), 0);
    EXPECT_EQ(Shown(r), "245 10 $aTitle.\n650  0 $aCats.\n650  0 $aDogs.\n");
    r.FldShiftDown();  // last already
    EXPECT_EQ(RecordClassTestAccess(r).LastField(), dogs);
    ExpectSound(r);
}

TEST(ReplaceCurrentField, The008IndexFollowsTheTag) {
    Utf8MarcRecordClass r;
    r.FldAdd("008", "", "850101");
    r.FldTag("006");  // stays in place and is no longer the 008
    EXPECT_EQ(RecordClassTestAccess(r).Fld008Index(), -1);
    // The new 008 gets its own entry after the 006, and Fld008Index now points at it.
    r.FldAdd("008", "", "990101");
    EXPECT_EQ(RecordClassTestAccess(r).FieldCount(), 2);
    EXPECT_EQ(RecordClassTestAccess(r).Fld008Index(), 1);
}

// A session of edits, shown as the record stands after it.
TEST(FieldEditing, ASessionOfEdits) {
    Utf8MarcRecordClass r;
    r.FldAdd("245", "10", D("$aTitle."));
    // The 001 is added after the 245 but the rules put it first.
    r.FldAdd("001", "", "ocm123");
    r.FldAdd("650", " 0", D("$aCats."));
    r.FldAdd("100", "1 ", D("$aSmith."));
    r.FldInsertBefore("650", " 0", D("$aBirds."));
    r.FldFindFirst("245");
    // Only the second indicator changes, so 10 becomes 14.
    r.FldInd2("4");
    // The lower-case search text still finds the Cats field, as its deleted line in the expected
    // record shows.
    r.FldFindFirst("650", "cats");
    r.FldDelete();
    // The pattern 1XX finds the 100.
    r.FldFindFirst("1XX");
    // 700 cannot stay where the 100 stands, so a new 700 is appended after Birds and the 100 entry
    // is left deleted.
    r.FldTag("700");
    r.FldAdd("008", "", "x");
    // The second 008 writes y over the x of the first, keeping its 39 blanks of padding.
    r.FldAdd("008", "", "y");
    // The 008 passes over the deleted 100 to stand before the first live
    // field that sorts after it; Birds could not stand before the 100 that
    // was current and went after Cats.
    EXPECT_EQ(Shown(r),
              "001 ocm123\n"
              "100* 1  $aSmith.\n"
              "008 y                                       \n"
              "245 14 $aTitle.\n"
              "650*  0 $aCats.\n"
              "650  0 $aBirds.\n"
              "700 1  $aSmith.\n");
    ExpectSound(r);
}

}  // namespace
}  // namespace vendral
