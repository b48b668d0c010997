/*
 * Tests that a new record object starts with the defaults its initialization sets and that its
 * boolean switches read back what was written. Also checks that the list of tags with subfields
 * out of order holds each tag once, that the structural characters never follow the output set,
 * and that DumpArray leaves state alone. RecordClassTestAccess wraps a record to read members that
 * the public interface does not expose.
 */
#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendral {

namespace {

// Each check reads a fresh object, so the values are those left by construction alone, before any
// record is read.
TEST(RecordState, NewObjectDefaults) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    EXPECT_EQ(r.MarcRecordIn(), "");
    EXPECT_EQ(r.CharacterEncodingScheme(), "");
    EXPECT_TRUE(r.TestFieldOrder());
    EXPECT_TRUE(r.TestSubfieldOrder());
    EXPECT_FALSE(r.MakeNoChange());
    EXPECT_FALSE(r.AustralianSubdivisionPractice());
    EXPECT_FALSE(r.FldsOutOfOrder());
    EXPECT_FALSE(r.SubfieldsOutOfOrder());
    EXPECT_EQ(r.FldsWithSfdsOutOfOrder(), "");
    EXPECT_FALSE(r.MarcRecordModified());
    EXPECT_FALSE(r.FldOrderChanged());
    EXPECT_FALSE(r.SfdOrderChanged());
    EXPECT_EQ(r.CharacterSetIn(), "V");
    EXPECT_EQ(r.CharacterSetOut(), "V");
    EXPECT_FALSE(r.Utf8Mode());
    EXPECT_FALSE(r.MarcRecordTranslated());
    EXPECT_EQ(r.NormalizationScheme(), "V");
    EXPECT_EQ(a.CharHelperScheme(), "V");
    EXPECT_EQ(a.MarcRecordFormat(), "B");
    EXPECT_EQ(a.Nuc(), "");
    // The NUC subfield is the subfield delimiter, octet 1F, followed by "5---".
    EXPECT_EQ(a.NucSubfield(), "\x1F" "5---");
    EXPECT_EQ(a.SortingIndicatorFor653Field(), "9");
    EXPECT_EQ(a.DefaultSingleByteSetOut(), "V");
    EXPECT_EQ(a.Leader(), "");
    // No record, no fields, nothing current.
    EXPECT_TRUE(a.TableEmpty());
    EXPECT_EQ(a.FieldCount(), 0);
    // A position of -1 means no field is first, last, the 008 field or current.
    EXPECT_EQ(a.FirstField(), -1);
    EXPECT_EQ(a.LastField(), -1);
    EXPECT_EQ(a.Fld008Index(), -1);
    EXPECT_EQ(a.FldPointer(), -1);
    EXPECT_EQ(a.SfdPointer(), -1);
}

// Construction ends by loading the built-in order rules, which marks them
// stale so that the first record read completes its family.
TEST(RecordState, ConstructionEndsWithTheBuiltInOrderRules) {
    Utf8MarcRecordClass r;
    EXPECT_TRUE(RecordClassTestAccess(r).OrderRulesStale());
    // 167 and the summary text come from the built-in rules; the summary for "H" lists three tag
    // ranges, the middle one in generic order.
    EXPECT_EQ(r.SfdMax(), 167);
    EXPECT_EQ(r.SummarizeFieldOrderInstructions("H"),
              "001-852 by tag\r\n853-869 in generic order\r\n870-999 by tag");
}

TEST(RecordState, SwitchesReadBackWhatWasWritten) {
    // Getter and setter are overloads sharing one name, so each entry names the member twice and
    // the pointer types pick which overload is meant.
    struct Switch {
        const char* name;
        bool (Utf8MarcRecordClass::*get)() const;
        void (Utf8MarcRecordClass::*set)(bool);
    };
    const Switch switches[] = {
        {"TestFieldOrder", &Utf8MarcRecordClass::TestFieldOrder, &Utf8MarcRecordClass::TestFieldOrder},
        {"TestSubfieldOrder", &Utf8MarcRecordClass::TestSubfieldOrder, &Utf8MarcRecordClass::TestSubfieldOrder},
        {"MakeNoChange", &Utf8MarcRecordClass::MakeNoChange, &Utf8MarcRecordClass::MakeNoChange},
        {"AustralianSubdivisionPractice", &Utf8MarcRecordClass::AustralianSubdivisionPractice,
         &Utf8MarcRecordClass::AustralianSubdivisionPractice},
    };
    for (const Switch& s : switches) {
        Utf8MarcRecordClass r;
        // Writing each value twice in a row and moving both ways checks that a repeated write and
        // a change back both read as set.
        for (bool value : {false, true, true, false}) {
            (r.*s.set)(value);
            EXPECT_EQ((r.*s.get)(), value) << s.name;
        }
    }
    // The switches are independent of one another.
    Utf8MarcRecordClass r;
    r.TestFieldOrder(false);
    EXPECT_TRUE(r.TestSubfieldOrder());
    EXPECT_FALSE(r.MakeNoChange());
}

TEST(RecordState, FieldsWithSubfieldsOutOfOrderListEachTagOnce) {
    struct Case {
        std::vector<std::string> tags;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""},
        {{"245"}, " 245"},
        {{"650", "650", "245"}, " 650 245"},
        {{"245", "650"}, " 245 650"},
        {{"245", "650", "245", "650"}, " 245 650"},
        {{"24", "245"}, " 24  245"},  // tags are taken as three characters
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        // A new access wrapper per tag reaches the same record, so the list grows across the
        // calls.
        for (const std::string& tag : c.tags) RecordClassTestAccess(r).NoteOutOfOrder(tag);
        EXPECT_EQ(r.FldsWithSfdsOutOfOrder(), c.text);
    }
}

TEST(RecordState, StructuralCharactersIgnoreTheOutputSet) {
    // Each output set is tried on a fresh object. The escape, delimiter, end-of-field,
    // end-of-record and fill characters stay the same under all four.
    for (const char* out : {"V", "U", "M", "O"}) {
        Utf8MarcRecordClass r;
        r.CharacterSetOut(out);
        EXPECT_EQ(r.MarcEscape(), "\x1B") << out;
        EXPECT_EQ(r.MarcDelimiter(), "\x1F") << out;
        EXPECT_EQ(r.MarcEndOfField(), "\x1E") << out;
        EXPECT_EQ(r.MarcEndOfRecord(), "\x1D") << out;
        EXPECT_EQ(r.MarcFill(), "|") << out;
    }
}

TEST(RecordState, DumpArrayChangesNothing) {
    Utf8MarcRecordClass r;
    r.TestFieldOrder(false);
    // DumpArray has an empty body. A call with no text and a call with a tag list must both leave
    // the switch, the record text and the field count as they were.
    r.DumpArray();
    r.DumpArray("245 650");
    EXPECT_FALSE(r.TestFieldOrder());
    EXPECT_EQ(r.MarcRecordIn(), "");
    EXPECT_EQ(RecordClassTestAccess(r).FieldCount(), 0);
}

}  // namespace
}  // namespace vendral
