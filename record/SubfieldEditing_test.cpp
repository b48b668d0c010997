/*
 * Exercises subfield loading and editing of Utf8MarcRecordClass through its public calls. It
 * covers cutting a field text into subfields, the normalised forms stored with them, adding and
 * inserting, placing by the order rules, shifting, deleting and changing. Each test builds a fresh
 * record and checks its results with Subfields, which walks the current field, and with
 * ExpectSound, which requires FieldTableFault to report nothing. Settings such as MakeNoChange and
 * TestSubfieldOrder stay on a record until they are turned off, so where they are set within a
 * test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "record/FieldTableTestSupport.h"
#include "record/TextTestSupport.h"

namespace vendral {
namespace {

using testing::D;
using testing::ShowRecord;

void ExpectSound(Utf8MarcRecordClass& r) { EXPECT_EQ(testing::FieldTableFault(r), "") << ShowRecord(r); }

// The current field's subfields in display order, "$a" style, deleted ones
// marked with "*".
std::string Subfields(Utf8MarcRecordClass& r) {
    std::string out;
    const int16_t keep = r.FldPointer();
    const int16_t sfd = r.SfdPointer();
    // MoveTop then MoveNext visits every slot from the first, deleted ones included; restoring
    // both pointers afterwards keeps a check from disturbing the test's cursor.
    if (r.SfdMoveTop())
        while (r.SfdMoveNext()) out += std::string(r.SfdDeleted() ? "*$" : "$") + r.SfdCode() + r.SfdText();
    r.FldPointer(keep);
    r.SfdPointer(sfd);
    return out;
}

TEST(SfdLoad, FieldTextsAreCutIntoSubfields) {
    struct Case {
        const char* tag;
        const char* text;
        const char* subfields;
    };
    // Trimming follows TrimsSubfields: tags from 011 on, in byte order, lose blanks around codes
    // and texts, so 010 keeps "  x1 " while 020 gives x1. The first piece is always stored, even
    // empty, while a later piece needs both a code and a text.
    const Case cases[] = {
        {"100", "$aSmith, John,$d1950-", "$aSmith, John,$d1950-"},
        {"500", "no delimiter", ""},
        {"245", "xyz$aTitle", "$aTitle"},           // what precedes the first delimiter goes
        {"245", "$aABC$b", "$aABC"},                // a final code with nothing after it goes
        {"245", "$a$bX", "$a$bX"},                  // an empty first subfield stays
        {"245", "$aA$b$cC", "$aA$cC"},              // later empty ones go
        {"245", "$aA$ bB", "$aA"},                  // a blank code trims to nothing
        {"245", "$a  A  $b  B  ", "$aA$bB"},
        {"010", "$a  x1 ", "$a  x1 "},              // 001 to 010 keep their blanks
        {"020", "$a  x1 ", "$ax1"},
        {"245", "$", "$ "},                         // no code: a blank
    };
    for (const Case& c : cases) {
        // FldChange loads the text as it is, where FldAdd would put "$a" in front.
        Utf8MarcRecordClass r;
        r.FldAdd(c.tag, "  ", "");
        r.FldChange(c.tag, "  ", D(c.text));
        EXPECT_EQ(Subfields(r), c.subfields) << c.tag << " " << c.text;
        ExpectSound(r);
    }
}

TEST(SfdLoad, TheNormalisedFormsOfTheFirstSubfield) {
    Utf8MarcRecordClass r;
    r.FldAdd("100", "1 ", D("$aSmith, John,$d1950-"));
    ASSERT_TRUE(r.SfdFindFirst("a"));
    EXPECT_EQ(r.SfdNorm(), r.NormString("Smith, John,"));
    // For $a the NACO form splits at the first comma, normalises each side and joins them with ",
    // ": "Smith, John," gives NormString("Smith"), then ", ", then NormString(" John,").
    EXPECT_EQ(r.SfdNormNaco(), r.NormString("Smith") + ", " + r.NormString(" John,"));
    ASSERT_TRUE(r.SfdFindFirst("d"));
    // A code other than a shares one form for both.
    EXPECT_EQ(r.SfdNormNaco(), r.SfdNorm());
    EXPECT_EQ(r.NormalizationScheme(), "V");
    r.NormalizationScheme("P");
    r.FldAdd("700", "1 ", D("$aJones, Ann"));
    ASSERT_TRUE(r.SfdFindFirst("a"));
    EXPECT_EQ(r.NormalizationScheme(), "P") << "the scheme is given back";
    r.NormalizationScheme("V");
    EXPECT_EQ(r.SfdNormNaco(), r.NormString("Jones") + ", " + r.NormString(" Ann"));
}

// The forms are those of the scheme in force when the text was stored, even
// when they are first asked for after the scheme has changed.
TEST(SfdLoad, TheNormalisedFormsFollowTheSchemeOfTheirStoring) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");
    const std::string text = D("ab$cd");  // scheme "P" keeps the delimiter in UTF-8
    r.NormalizationScheme("V");
    const std::string underV = r.NormString(text);
    r.NormalizationScheme("P");
    const std::string underP = r.NormString(text);
    ASSERT_NE(underV, underP);

    r.FldAdd("009", "", text);  // a field's first text: one form per scheme
    r.FldAdd("008", "", text);
    r.NormalizationScheme("V");
    r.Change008Value(0, text);  // stored again, under "V"
    r.NormalizationScheme("P");
    ASSERT_TRUE(r.FldFindFirst("009"));
    // The 009's first text has Norm as under V and NacoNorm as under P, although the record's
    // scheme was P when the text was stored.
    EXPECT_EQ(r.SfdNorm(), underV);
    EXPECT_EQ(r.SfdNormNaco(), underP);
    ASSERT_TRUE(r.FldFindFirst("008"));
    EXPECT_EQ(r.SfdNorm(), underV);  // the 008's padding trimmed away
    EXPECT_EQ(r.SfdNormNaco(), r.SfdNorm());
    EXPECT_EQ(r.NormalizationScheme(), "P") << "reading the forms leaves the scheme alone";
}

TEST(SfdLoad, AControlFieldHoldsOneSubfield) {
    Utf8MarcRecordClass r;
    r.FldAdd("001", "", "abc");
    // On a control field SfdAdd replaces the one subfield's text and ignores the code; the insert
    // and the change below leave control fields alone.
    r.SfdAdd("x", "def");
    r.SfdAdd("y", "ghi");
    EXPECT_EQ(r.FldText(), "ghi");
    r.SfdInsertAfter("a", "no");
    r.SfdChange("a", "no");
    EXPECT_EQ(r.FldText(), "ghi");
    ExpectSound(r);
}

TEST(SfdAdd, EmptyCodesAndTextsAddNothingOnceTheFieldHasSubfields) {
    Utf8MarcRecordClass r;
    r.FldAdd("245", "10", "");
    // With an empty field text, the insert stores slot 0 and makes it current.
    r.SfdInsertAfter("a", "Title");
    EXPECT_EQ(r.SfdPointer(), 0) << "the first subfield is current";
    // Each of these has an empty code or text and is dropped.
    r.SfdAdd("b", "");
    r.SfdInsertBefore("", "x");
    r.SfdInsertAfter("c", "");
    EXPECT_EQ(Subfields(r), "$aTitle");
    // Inserted texts lose their leading and trailing blanks.
    r.SfdAdd("c", "  by me.  ");
    EXPECT_EQ(Subfields(r), "$aTitle$cby me.");
    r.FldPointer(-1);
    // With no current field the add does nothing, and the table must still pass the check.
    r.SfdAdd("a", "no field");
    ExpectSound(r);
}

TEST(SfdInsert, ARuleMovesTheNewSubfieldOrOnlyReportsIt) {
    Utf8MarcRecordClass r;
    r.FldAdd("245", "10", D("$aTitle"));
    r.SfdMoveFirst();
    // Inserted before $a, the $b is carried past it by the order rules; the move sets
    // SfdOrderChanged but does not count as out of order.
    r.SfdInsertBefore("b", "sub");
    EXPECT_EQ(Subfields(r), "$aTitle$bsub");
    EXPECT_EQ(r.SfdCode(), "b") << "the moved subfield stays current";
    EXPECT_TRUE(r.SfdOrderChanged());
    EXPECT_FALSE(r.SubfieldsOutOfOrder());

    // With MakeNoChange on, placing stops at the first needed move and only reports the field, so
    // each $c stays where it was inserted, "you" before "me".
    r.MakeNoChange(true);
    r.SfdMoveFirst();
    r.SfdInsertBefore("c", "me");
    r.SfdMoveFirst();
    r.SfdInsertBefore("c", "you");
    EXPECT_EQ(Subfields(r), "$cyou$cme$aTitle$bsub");
    EXPECT_TRUE(r.SubfieldsOutOfOrder());
    EXPECT_EQ(r.FldsWithSfdsOutOfOrder(), " 245");
    r.MakeNoChange(false);
    // With order testing off, the 650 keeps $x before $a and is listed after the 245.
    r.TestSubfieldOrder(false);
    r.FldAdd("650", " 0", D("$xHistory$aCats"));
    EXPECT_EQ(Subfields(r), "$xHistory$aCats");
    EXPECT_EQ(r.FldsWithSfdsOutOfOrder(), " 245 650");
    ExpectSound(r);
}

// Name-title headings whose rules send $l round: "k before l" puts it before
// the $k, where the group test sends it back. The placing ends and reports.
TEST(SfdInsert, APlacingThatGoesRoundInACircleEndsAndReports) {
    const std::string heading = "$aShakespeare, William,$d1564-1616.$tWorks.$kSelections.$lGerman.";
    struct Case {
        const char* format;
        const char* tag;
    };
    for (const Case& c : {Case{"B", "700"}, Case{"A", "100"}, Case{"A", "400"}, Case{"A", "500"}}) {
        Utf8MarcRecordClass r;
        RecordClassTestAccess(r).UseMarcRecordFormat(c.format);
        // Loading places each later piece as it is added; the $l comes back to where it started,
        // so the text is unchanged and the $l is current.
        r.FldAdd(c.tag, "1 ", D(heading));
        EXPECT_EQ(r.FldText(), D(heading)) << c.format << c.tag;
        EXPECT_TRUE(r.SubfieldsOutOfOrder()) << c.format << c.tag;
        EXPECT_EQ(r.FldsWithSfdsOutOfOrder(), std::string(" ") + c.tag);
        EXPECT_EQ(r.SfdCode(), "l");
        ExpectSound(r);
    }
}

TEST(SfdShift, NeighboursSwapAndTheRulesUndoAContradictedShift) {
    Utf8MarcRecordClass r;
    r.FldAdd("100", "1 ", D("$aSmith$d1950-"));
    r.SfdMoveFirst();
    // A shift with no neighbour on that side does nothing.
    r.SfdShiftLeft();  // first already
    r.SfdMoveLast();
    r.SfdShiftRight();  // last already
    EXPECT_EQ(Subfields(r), "$aSmith$d1950-");
    r.SfdShiftLeft();  // $d may not lead: the re-check sends it back
    EXPECT_EQ(Subfields(r), "$aSmith$d1950-");
    EXPECT_EQ(r.SfdCode(), "d");
    // The guard is set only around a nested shift and must be clear again afterwards.
    EXPECT_FALSE(RecordClassTestAccess(r).SubfieldShiftGuard());
    r.FldAdd("500", "  ", D("$aNote$5DLC"));
    r.SfdMoveLast();
    r.SfdShiftLeft();  // no rule orders $a and $5 of a 500 but by its groups
    ExpectSound(r);
}

TEST(SfdShift, AShiftTowardTheRuleOrderGoesOnUntilInPlace) {
    Utf8MarcRecordClass r;
    r.MakeNoChange(true);
    // MakeNoChange lets the $6 load last without being placed.
    r.FldAdd("245", "10", D("$aTitle$bsub$cme$6880-01"));
    EXPECT_EQ(Subfields(r), "$aTitle$bsub$cme$6880-01");
    r.MakeNoChange(false);
    r.SfdMoveLast();
    // One left shift goes on past $c and $b while the rules ask for it.
    r.SfdShiftLeft();
    // Group 0 does not order its own codes, so $6 stops after $a.
    EXPECT_EQ(Subfields(r), "$aTitle$6880-01$bsub$cme");
    EXPECT_EQ(r.SfdCode(), "6");
    ExpectSound(r);
}

TEST(SfdDelete, MarksAndClears) {
    Utf8MarcRecordClass r;
    r.FldAdd("245", "10", D("$aTitle$bsub"));
    r.SfdMoveLast();
    // Deleting only marks the slot, and FldText leaves the $b out.
    r.SfdDelete();
    EXPECT_TRUE(r.SfdDeleted());
    EXPECT_EQ(r.FldText(), D("$aTitle"));
    r.SfdUndelete();
    EXPECT_FALSE(r.SfdDeleted());
    r.SfdPointer(-1);
    // With no current subfield SfdDeleted answers true and SfdDelete does nothing, as the full
    // text read back at field 0 shows.
    EXPECT_TRUE(r.SfdDeleted());
    r.SfdDelete();
    r.FldPointer(-1);
    EXPECT_TRUE(r.SfdDeleted());
    r.FldPointer(0);
    EXPECT_EQ(r.FldText(), D("$aTitle$bsub"));
}

TEST(SfdChange, DeletedSubfieldsGoAndTheChangedOneStaysCurrent) {
    Utf8MarcRecordClass r;
    r.FldAdd("245", "10", D("$aTitle$bsub$cme"));
    r.SfdMoveFirst();
    r.SfdDelete();
    r.SfdMoveLast();
    // SfdChange rebuilds the field from its live subfields and reloads it; the deleted $a drops
    // out, so the changed $c lands at index 1 with its text trimmed.
    r.SfdChange("c", "  you  ");
    EXPECT_EQ(Subfields(r), "$bsub$cyou");
    EXPECT_EQ(r.SfdPointer(), 1);
    EXPECT_EQ(r.SfdText(), "you");
    ExpectSound(r);
}

TEST(SfdChange, AReloadWithFewerSubfieldsNeverLeavesThePointerPastTheTable) {
    Utf8MarcRecordClass r;
    r.FldAdd("245", "10", D("$aTitle$bsub$cme"));
    r.SfdMoveFirst();
    r.SfdDelete();
    r.SfdMoveNext();
    r.SfdDelete();
    r.SfdMoveNext();
    ASSERT_EQ(r.SfdPointer(), 2);
    // Only $c is live, so after the reload the changed subfield is index 0, not its old slot 2.
    r.SfdChange("c", "X");
    EXPECT_EQ(r.SfdPointer(), 0);
    EXPECT_EQ(r.SfdCode() + r.SfdText(), "cX");
    ExpectSound(r);
    r.SfdAdd("b", "Y");
    r.SfdAdd("n", "Z");
    r.SfdMoveLast();
    ASSERT_EQ(r.SfdPointer(), 2);
    r.FldText(D("$aOne"));
    EXPECT_EQ(r.SfdPointer(), -1) << "the old index is past the reloaded field";
    EXPECT_FALSE(r.SfdWasFound());
    ExpectSound(r);
}

TEST(SfdChange, AChangeThatMovesTheFieldKeepsTheChangedSubfieldCurrent) {
    Utf8MarcRecordClass r;
    r.FldAdd("650", " 7", D("$aCats.$2lcsh"));
    const int16_t cats = r.FldPointer();
    r.FldAdd("650", " 7", D("$aDogs.$2lcsh"));
    r.FldPointer(cats);
    ASSERT_TRUE(r.SfdFindFirst("2"));
    // The changed field is stored as a new field 2 while the old one stays listed at 0 with an
    // asterisk; the cursor follows to field 2 and its $2 at index 1.
    r.SfdChange("2", "fast");
    EXPECT_EQ(ShowRecord(r), "650*  7 $aCats.$2lcsh\n650  7 $aDogs.$2lcsh\n650  7 $aCats.$2fast\n");
    EXPECT_EQ(r.FldPointer(), 2);
    EXPECT_EQ(r.SfdCode() + r.SfdText(), "2fast");
    ExpectSound(r);
}

TEST(SfdChange, TheSettersGoThroughIt) {
    Utf8MarcRecordClass r;
    r.FldAdd("245", "10", D("$aTitle$bsub"));
    r.SfdMoveLast();
    // The SfdText setter reads a value that starts with the delimiter as a code octet followed by
    // text; any other value keeps the current code.
    r.SfdText(D("$cNew text"));
    EXPECT_EQ(Subfields(r), "$aTitle$cNew text");
    r.SfdText("plain");
    EXPECT_EQ(Subfields(r), "$aTitle$cplain");
    // SfdCode keeps the current text, and both setters go through SfdChange, which keeps the tag
    // and indicators.
    r.SfdCode("b");
    EXPECT_EQ(Subfields(r), "$aTitle$bplain");
    EXPECT_EQ(r.FldInd(), "10");
    // With no current subfield both setters do nothing.
    r.SfdPointer(-1);
    r.SfdText("nothing");
    r.SfdCode("x");
    EXPECT_EQ(Subfields(r), "$aTitle$bplain");
    ExpectSound(r);
}

}  // namespace
}  // namespace vendral
