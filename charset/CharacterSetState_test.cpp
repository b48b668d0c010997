/*
 * Tests for the input and output set properties of Utf8MarcRecordClass. They check what each
 * setter stores or refuses and the error it throws. They also check that setting one set never
 * changes the other. RecordClassTestAccess reaches the record's noted set and the stored default,
 * so the last test can show that a noted set hides the default until it is cleared.
 */
#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"

#include <gtest/gtest.h>

#include <string>

namespace vendral {
namespace {

// Only the first octet is checked and stored, with no trimming or case folding. So lower case, a
// leading blank, a zero octet and unlisted letters are all refused. "L" is accepted here, though
// the output setter refuses it.
TEST(CharacterSetState, InputSetTakesTheFirstOctetExactly) {
    struct Case {
        std::string value;
        const char* stored;  // nullptr: refused
    };
    const Case cases[] = {
        {"V", "V"}, {"O", "O"}, {"M", "M"}, {"U", "U"}, {"L", "L"},
        {"Voyager", "V"}, {"MARC-8", "M"}, {"Unicode", "U"}, {"L2M", "L"},
        {"u", nullptr}, {"v", nullptr}, {"m", nullptr}, {"", nullptr}, {" V", nullptr},
        {"X", nullptr}, {"Y", nullptr}, {"A", nullptr}, {std::string(1, '\0'), nullptr}, {"\xC3\x9C", nullptr},
    };
    // Each case gets a fresh object, so a refused value can be checked against the "O" stored just
    // before it.
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        r.CharacterSetIn("O");  // something other than the default, to see it kept
        if (c.stored) {
            r.CharacterSetIn(c.value);
            EXPECT_EQ(r.CharacterSetIn(), c.stored) << "'" << c.value << "'";
        } else {
            // On refusal the setter must throw MarcClassError with code 380 and source
            // "MarcClass", and keep the set it held.
            try {
                r.CharacterSetIn(c.value);
                ADD_FAILURE() << "'" << c.value << "' was accepted";
            } catch (const MarcClassError& e) {
                EXPECT_EQ(e.code(), 380);
                EXPECT_STREQ(e.source(), "MarcClass");
                EXPECT_STREQ(e.what(), "Invalid value for CharacterSetIn property");
            }
            EXPECT_EQ(r.CharacterSetIn(), "O") << "'" << c.value << "'";
        }
        // The input set never touches the output set.
        EXPECT_EQ(r.CharacterSetOut(), "V");
        // Utf8Mode follows only the output set, so it stays off whatever the input set becomes.
        EXPECT_FALSE(r.Utf8Mode());
    }
}

// Unlike the input setter, this one trims blanks around the value and upper-cases its first octet
// before the check, so " u " stores "U". A tab is not a blank, and "L" is no output set.
TEST(CharacterSetState, OutputSetIsTrimmedAndUpperCased) {
    struct Case {
        std::string value;
        const char* stored;  // nullptr: refused
    };
    const Case cases[] = {
        {"V", "V"}, {"O", "O"}, {"M", "M"}, {"U", "U"},
        {"v", "V"}, {"o", "O"}, {"m", "M"}, {"u", "U"},
        {" u ", "U"}, {"   marc", "M"}, {"marc", "M"}, {"Voyager", "V"}, {"OCLC ", "O"}, {"utf-8", "U"},
        {"", nullptr}, {"   ", nullptr}, {"L", nullptr}, {"l", nullptr}, {"X", nullptr},
        {"\tU", nullptr},  // only blanks are trimmed
        {"1", nullptr}, {"\xC3\xBC", nullptr},
    };
    for (const Case& c : cases) {
        // Each case runs from a non-UTF-8 and from a UTF-8 starting set, so a refused value is
        // seen to keep Utf8Mode as it was either way.
        for (const char* before : {"V", "U"}) {
            Utf8MarcRecordClass r;
            r.CharacterSetOut(before);
            if (c.stored) {
                r.CharacterSetOut(c.value);
                EXPECT_EQ(r.CharacterSetOut(), c.stored) << "'" << c.value << "'";
                EXPECT_EQ(r.Utf8Mode(), std::string(c.stored) == "U") << "'" << c.value << "'";
            } else {
                try {
                    r.CharacterSetOut(c.value);
                    ADD_FAILURE() << "'" << c.value << "' was accepted";
                } catch (const MarcClassError& e) {
                    EXPECT_EQ(e.code(), 380);
                    EXPECT_STREQ(e.source(), "MarcClass");
                    EXPECT_STREQ(e.what(), "Invalid value for CharacterSetOut property");
                }
                EXPECT_EQ(r.CharacterSetOut(), before) << "'" << c.value << "'";
                EXPECT_EQ(r.Utf8Mode(), std::string(before) == "U") << "'" << c.value << "'";
            }
            // The output set never touches the input set.
            EXPECT_EQ(r.CharacterSetIn(), "V");
            // No record is held, so changing the output set translates nothing.
            EXPECT_FALSE(r.MarcRecordTranslated());
        }
    }
}

// CharacterSetIn reports the set noted for the current record whenever one is noted, and the
// default otherwise. Setting the property changes only the default, and changing the output set
// puts the noted set back after translating.
TEST(CharacterSetState, RecordSetWinsOverTheDefault) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    r.CharacterSetIn("M");
    EXPECT_EQ(r.CharacterSetIn(), "M");
    // As after reading a record: its set is reported until another is read.
    a.RecordCharacterSet("X");
    EXPECT_EQ(r.CharacterSetIn(), "X");
    r.CharacterSetIn("O");
    EXPECT_EQ(r.CharacterSetIn(), "X");
    EXPECT_EQ(a.DefaultCharacterSetIn(), "O");
    r.CharacterSetOut("U");
    EXPECT_EQ(a.RecordCharacterSet(), "X");
    // Clearing the noted set brings back the default, which took the "O" while "X" was being
    // reported.
    a.RecordCharacterSet("");
    EXPECT_EQ(r.CharacterSetIn(), "O");
}

}  // namespace
}  // namespace vendral
