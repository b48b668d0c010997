/*
 * Tests field-level translation between MARC-8 and UTF-8 on Utf8MarcRecordClass. Each case builds
 * a fresh object and notes a record set through RecordClassTestAccess or picks an output set
 * through CharacterSetOut. It then runs one field through TranslateMarc2Utf8OneField or
 * TranslateUtf82MarcOneField. The resulting octets are compared, along with the error flag, the
 * changed flag and, going to MARC-8, the set codes gathered. Untranslatable input is expected as
 * bracketed markers naming its octets in hex, with the error flag raised, not as an exception.
 * Round-trip tests chain both directions on one object, with the output set switched between the
 * steps.
 */
#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Octets.h"

#include <gtest/gtest.h>

#include <string>

namespace vendral {
namespace {

// Failure messages show fields through testing::Escaped, so control and high octets stay legible.
std::string Hex(const std::string& s) { return testing::Escaped(s); }

// One MARC-8 to UTF-8 case: the tag, the field as MARC-8, the field expected in UTF-8, and whether
// the error flag must come up.
struct Marc8Case {
    const char* tag;
    std::string field;
    std::string expected;
    bool error;
};

// MARC-8 text into UTF-8, field by field, record set "M", output set "U".
TEST(Marc8ToUtf8Field, EscapesSetsMarksAndMarkers) {
    // Cases are grouped by the rule each shows. A case whose expected text equals its input, such
    // as the empty field, checks that the changed flag stays down.
    const Marc8Case cases[] = {
        // One-octet designations, wherever the escape stands.
        {"245", "\x1F" "ax\x1B" "b2\x1Bsy", "\x1F" "ax\xE2\x82\x82y", false},
        {"245", "\x1F" "a\x1Bp2\x1Bs", "\x1F" "a\xC2\xB2", false},
        {"245", "\x1F" "a\x1Bgabc\x1B(B!", "\x1F" "a\xCE\xB1\xCE\xB2\xCE\xB3!", false},
        // Non-Latin sets only in 880.
        {"245", "\x1F" "a\x1B(NAB\x1Bs.", "\x1F" "a[MARC+41][MARC+42].", true},
        {"880", "\x1F" "a\x1B(NAB\x1Bs.", "\x1F" "a\xD0\xB0\xD0\xB1.", false},
        {"880", "\x1F" "a\x1B(2\x60 \x61\x1Bs", "\x1F" "a\xD7\x90 \xD7\x91", false},
        {"880", "\x1F" "a\x1B(3\x41\x1Bs", "\x1F" "a\xD8\xA1", false},
        // Extended Cyrillic capitals share octets with the ANSEL marks.
        {"880", "\x1F" "a\x1B(N\xE4\xEF\x1Bs", "\x1F" "a\xD0\x81\xD0\xAA", false},
        // A run ends at the next delimiter; delimiter, code and the rest are Latin.
        {"880", "\x1F" "a\x1B(NA\x1F" "bB", "\x1F" "a\xD0\xB0\x1F" "bB", false},
        {"880", "\x1F" "ax\x1B(N\x1F" "bA", "\x1F" "ax\x1F" "bA", false},
        {"880", "\x1F" "a\x1B(NA\x1F" "bB\x1B(NC\x1Bs", "\x1F" "a\xD0\xB0\x1F" "bB\xD1\x86", false},
        // A designation never reaches across a delimiter.
        {"245", "\x1F" "ax\x1B(\x1F" "by", "\x1F" "ax\x1F" "by", false},
        {"245", "\x1F" "ax\x1B", "\x1F" "ax", false},
        // Stacked marks keep their order; a mark goes behind the next base.
        {"245", "\x1F" "a\xE1\xE2" "a", "\x1F" "aa\xCC\x80\xCC\x81", false},
        {"245", "\x1F" "a\xE2\xF0\xE1" "a", "\x1F" "aa\xCC\x81\xCC\xA7\xCC\x80", false},
        {"245", "\x1F" "ax\xE2\x1F" "by", "\x1F" "ax\xCC\x81\x1F" "by", false},
        {"245", "\x1F" "ax\xE2", "\x1F" "ax\xCC\x81", false},
        {"245", "\x1F" "a\xE2\xFFx", "\x1F" "a[MARC+FF]x\xCC\x81", true},
        // A mark waits across an escape for its base in the other set.
        {"245", "\x1F" "a\xE2\x1Bp8\x1Bs", "\x1F" "a\xE2\x81\xB8\xCC\x81", false},
        {"245", "\x1F" "a\xE2\x1Bp\x1F" "b", "\x1F" "a\xCC\x81\x1F" "b", false},
        // EACC: three octets a character; a partial one is shown.
        {"880", "\x1F" "a\x1B$1\x21\x30\x21\x21\x30\x21\x21", "\x1F" "a\xE4\xB8\x80\xE4\xB8\x80[MARC+21]", false},
        {"880", "\x1F" "a\x1B$1\x21\x30\x21\x1Bs.", "\x1F" "a\xE4\xB8\x80.", false},
        // Unknown designations, stray octets.
        {"245", "\x1F" "a\x1B(XAB", "\x1F" "a[MARC+41][MARC+42]", true},
        {"245", "\x1F" "ax\x7Fy\x80", "\x1F" "ax[MARC+7F]y[MARC+80]", true},
        {"245", "\x1F" "a\x1B" "b!", "\x1F" "a[MARC+21]", true},
        // A delimiter's code passes as it is.
        {"245", "\x1F\xC0x\xC0", "\x1F\xC0x\xC2\xB0", false},
        // Control fields and the non-sort marks.
        {"001", "ab\x1B" "b2", "ab\xE2\x82\x82", false},
        {"245", "\x1F" "a\x88The \x89title", "\x1F" "a\xC2\x98The \xC2\x9Ctitle", false},
        {"245", "", "", false},
    };
    // Record set "M" is noted directly, as after reading a MARC-8 record, while the output set
    // keeps its default.
    for (const Marc8Case& c : cases) {
        Utf8MarcRecordClass r;
        RecordClassTestAccess(r).RecordCharacterSet("M");
        std::string ind = "  ", field = c.field;
        bool changed = false, error = false;
        // The indicators are blank, so the nonfiling rule has nothing to change and they must come
        // back as they went in.
        r.TranslateMarc2Utf8OneField("B", c.tag, ind, field, changed, error);
        EXPECT_EQ(Hex(field), Hex(c.expected)) << c.tag << " " << Hex(c.field);
        EXPECT_EQ(error, c.error) << Hex(c.field);
        // changed is expected exactly when the octets differ, as derived from the case itself.
        EXPECT_EQ(changed, c.field != c.expected) << Hex(c.field);
        EXPECT_EQ(ind, "  ");
    }
}

// TranslateMarc2Utf8Text takes the designation in force as its first argument. The same octet
// under "(S" maps in a 245 field only when the output set is "U". With "M" it becomes a marker and
// raises the error flag.
TEST(Marc8ToUtf8Field, GreekLettersOutside880OnlyInUtf8Mode) {
    for (const char* out : {"U", "M"}) {
        Utf8MarcRecordClass r;
        r.CharacterSetOut(out);
        std::string text = "a";
        bool changed = false, error = false;
        r.TranslateMarc2Utf8Text("(S", "245", text, changed, error);
        if (std::string(out) == "U") {
            EXPECT_EQ(Hex(text), Hex("\xCE\xB1"));
            EXPECT_FALSE(error);
        } else {
            EXPECT_EQ(text, "[MARC+61]");
            EXPECT_TRUE(error);
        }
        // Other Greek letters are refused either way.
        text = "e";  // delta
        // Under designation "8" this octet is unmapped for both output sets, so it comes back as
        // its marker.
        r.TranslateMarc2Utf8Text("8", "245", text, changed, error);
        EXPECT_EQ(text, "[MARC+65]");
    }
}

// The noted record set picks the layout of set 1. "M" and "O" read C0 the same way, while "V"
// reads it as another character. "V" also maps 90, which under "M" gives a marker.
TEST(Marc8ToUtf8Field, RecordSetChoosesTheLayout) {
    struct Case {
        const char* set;
        std::string in, out;
    };
    const Case cases[] = {
        {"M", "\xC0", "\xC2\xB0"}, {"O", "\xC0", "\xC2\xB0"}, {"V", "\xC0", "\xE2\x81\xB0"},
        {"V", "\x90", "\xC2\xB0"}, {"M", "\x90", "[MARC+90]"},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        RecordClassTestAccess(r).RecordCharacterSet(c.set);
        std::string text = c.in;
        bool changed = false, error = false;
        r.TranslateMarc2Utf8Text("s", "245", text, changed, error);
        EXPECT_EQ(Hex(text), Hex(c.out)) << c.set;
    }
}

// The nonfiling count is taken in MARC-8 octets, where a mark precedes its base. After translation
// the mark follows its base, so marks at the end of the counted run drop out of the count. For
// example, 3 over "Le" plus a mark becomes 2, and 2 over two marks alone becomes 0. A count past
// the text end is cut to the text length, so 9 over "ab" becomes 2.
TEST(Marc8ToUtf8Field, NonfilingCountLosesTrailingMarks) {
    struct Case {
        const char* format;
        const char* tag;
        const char* ind;
        std::string field;
        const char* expected;
    };
    // Which indicator is read depends on format and tag. It is the second for B 245 and A 130, and
    // the first for B 630 and B 130. Other pairs and a blank indicator are left alone.
    const Case cases[] = {
        {"B", "245", "14", "\x1F" "aThe \xE2" "Ecole", "14"},
        {"B", "245", "13", "\x1F" "aLe\xE2" "ecole", "12"},
        {"B", "245", "19", "\x1F" "aab", "12"},
        {"B", "245", "1 ", "\x1F" "aLe\xE2" "ecole", "1 "},
        {"B", "630", "3 ", "\x1F" "aLe\xE2" "ecole", "2 "},
        {"B", "130", "30", "\x1F" "aLe\xE2" "ecole", "20"},
        {"A", "130", "03", "\x1F" "aLe\xE2" "ecole", "02"},
        {"A", "630", "30", "\x1F" "aLe\xE2" "ecole", "30"},
        {"H", "245", "13", "\x1F" "aLe\xE2" "ecole", "13"},
        {"B", "500", "13", "\x1F" "aLe\xE2" "ecole", "13"},
        {"B", "245", "12", "\x1F" "a\xE2\xE1" "ecole", "10"},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        std::string ind = c.ind, field = c.field;
        bool changed = false, error = false;
        r.TranslateMarc2Utf8OneField(c.format, c.tag, ind, field, changed, error);
        EXPECT_EQ(ind, c.expected) << c.format << " " << c.tag << " " << Hex(c.field);
        // Each case moves a mark behind its base, so the field always changes even where the
        // indicator stays.
        EXPECT_TRUE(changed);
    }
}

// Both flags are only ever raised, never cleared. True going in stays true after a plain field,
// and false stays false.
TEST(Marc8ToUtf8Field, FlagsAreOnlyRaised) {
    Utf8MarcRecordClass r;
    std::string ind = "  ", field = "\x1F" "aplain";
    bool changed = true, error = true;
    r.TranslateMarc2Utf8OneField("B", "245", ind, field, changed, error);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(error);
    changed = error = false;
    // The same plain field again, now with the flags down, shows that the first call left the text
    // unchanged.
    r.TranslateMarc2Utf8OneField("B", "245", ind, field, changed, error);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(error);
}

// One UTF-8 to MARC-8 case: the output set, the tag, the UTF-8 text, the MARC-8 text expected, the
// error flag, and the set codes the call must append.
struct Utf8Case {
    const char* out;  // output set
    const char* tag;
    std::string field;
    std::string expected;
    bool error;
    const char* codes;
};

// Marks are written before their base in their original order. Under "M", a character outside the
// Latin default set is wrapped in an escape and an escape back to "s". Under "V" or "O" it may be
// one octet of set 1. Codes, for 880 only, name each set entered once, as blank, number, blank, in
// the order met scanning from the field's end: E4B880 gives 9, D0B0 gives 6, "b" gives 1, then
// D790 gives 5.
TEST(Utf8ToMarc8Field, EscapesSetsMarksAndMarkers) {
    const Utf8Case cases[] = {
        {"M", "245", "a\xCC\x81", "\xE2" "a", false, ""},
        {"M", "245", "a\xCC\x81\xCC\x80", "\xE2\xE1" "a", false, ""},
        {"M", "245", "a\xCC\x81\xCC\xA7\xCC\x80", "\xE2\xF0\xE1" "a", false, ""},
        {"M", "245", "x\xE2\x82\x82y", "x\x1B" "b2\x1Bsy", false, ""},
        {"M", "245", "x\xE2\x82\x82", "x\x1B" "b2\x1Bs", false, ""},
        {"M", "245", "\xE2\x82\x82x", "\x1B" "b2\x1Bsx", false, ""},
        {"V", "245", "x\xE2\x82\x82y", "x\xD2y", false, ""},
        {"M", "245", "\xCE\xB1", "\x1Bga\x1Bs", false, ""},
        {"V", "245", "\xCE\xB1", "\xAF", false, ""},
        {"O", "245", "\xE2\x84\x93", "\xBE", false, ""},
        {"M", "245", "\xE2\x84\x93", "\xC1", false, ""},
        // Outside 880 only the Latin sets.
        {"M", "245", "\x1F" "a\xD0\xB0\xD0\xB1", "\x1F" "a[UTF8+D0B0][UTF8+D0B1]", true, ""},
        {"M", "880", "\x1F" "a\xD0\xB0\xD0\xB1", "\x1F" "a\x1B(NAB\x1Bs", false, " 6  1 "},
        {"M", "880", "\x1F" "a\xE4\xB8\x80", "\x1F" "a\x1B$1\x21\x30\x21\x1Bs", false, " 9  1 "},
        // A Cyrillic capital is no mark, though it shares an ANSEL mark's octet.
        {"M", "880", "x\xD0\x81", "x\x1B(N\xE4\x1Bs", false, " 6  1 "},
        {"M", "880", "\xD0\x81x", "\x1B(N\xE4\x1Bsx", false, " 1  6 "},
        // A cedilla moves before its letter in 880 too.
        {"M", "880", "c\xCC\xA7", "\xF0" "c", false, " 1 "},
        // Markers are written in the Latin set.
        {"M", "880", "\xD0\xB0\xC3\xA9\xD0\xB1", "\x1B(NA\x1Bs[UTF8+C3A9]\x1B(NB\x1Bs", true, " 6 "},
        // The sets of an 880 field in the order met from its end.
        {"M", "880", "\x1F" "a\xD7\x90\x1F" "b\xD0\xB0\xE4\xB8\x80",
         "\x1F" "a\x1B(2\x60\x1Bs\x1F" "b\x1B(NA\x1B$1\x21\x30\x21\x1Bs", false, " 9  6  1  5 "},
        // A subfield's own marks stay after its code.
        {"M", "245", "\x1F" "a\xCC\x81y", "\x1F" "a\xE2y", false, ""},
        {"M", "245", "\x1F" "ax\x1F" "b\xE2\x82\x82", "\x1F" "ax\x1F" "b\x1B" "b2\x1Bs", false, ""},
        // Damaged and unmapped UTF-8.
        {"M", "245", "x\xC3", "x[UTF8+C3]", true, ""},
        {"M", "245", "\xC3\xA9\xA9", "[UTF8+C3A9][UTF8+A9]", true, ""},
        {"M", "245", "\xC0\xAF", "[UTF8+C0AF]", true, ""},
        {"M", "245", "\xE0\x80\xAF", "[UTF8+E080AF]", true, ""},
        {"M", "245", "\xF0\x9F\x98\x80!", "[UTF8+F09F9880]!", true, ""},
        {"M", "245", "\xA9", "[UTF8+A9]", true, ""},
        {"M", "245", std::string("a\x7F\0", 3), "a[UTF8+7F][UTF8+00]", true, ""},
        {"M", "245", "\x1F\xC3\xA9", "\x1F\xC3[UTF8+A9]", true, ""},
        {"M", "245", "plain\x1F" "b text", "plain\x1F" "b text", false, ""},
        {"M", "245", "", "", false, ""},
    };
    // codes starts empty, so after the call it holds exactly what was appended.
    for (const Utf8Case& c : cases) {
        Utf8MarcRecordClass r;
        r.CharacterSetOut(c.out);
        std::string text = c.field, codes;
        bool changed = false, error = false;
        // The set codes come first in this call's arguments, the tag second, then the text and the
        // two flags.
        r.TranslateUtf82MarcOneField(codes, c.tag, text, changed, error);
        EXPECT_EQ(Hex(text), Hex(c.expected)) << c.out << " " << c.tag << " " << Hex(c.field);
        EXPECT_EQ(error, c.error) << Hex(c.field);
        EXPECT_EQ(changed, c.field != c.expected) << Hex(c.field);
        EXPECT_EQ(codes, c.codes) << Hex(c.field);
    }
}

// An existing code is not written again, and a new one is appended after it. " 6 " and a text
// needing sets 5 and 6 give " 6  5 ".
TEST(Utf8ToMarc8Field, SetCodesAreOnlyAddedTo) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("M");
    std::string codes = " 6 ", text = "\xD0\xB0\xD7\x90";
    bool changed = false, error = false;
    r.TranslateUtf82MarcOneField(codes, "880", text, changed, error);
    EXPECT_EQ(codes, " 6  5 ");
    int x = 1;
    std::string y = "y";
    // TranslateUtf8Text2Marc leaves both of these arguments as they were.
    r.TranslateUtf8Text2Marc(x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, "y");
}

// MARC-8 -> UTF-8 -> MARC-8 gives the field back, marks and sets included.
TEST(FieldRoundTrip, Marc8FieldsComeBack) {
    // Each field is in the one MARC-8 form the writer produces, so the round trip must give back
    // its exact octets, unlike the corpus test, which allows other forms.
    const std::pair<const char*, std::string> fields[] = {
        {"245", "\x1F" "a\xE1\xE2" "a\xF0" "c\x1F" "bx\x1B" "b2\x1Bs\x1F" "c\xA1\xB2"},
        {"245", "\x1F" "a\xE2\xF0\xE1" "a\xE8\xE5u"},
        {"880", "\x1F" "6245-01\x1F" "a\x1B(NAB\x1Bs \x1B(2\x60\x1Bs\x1F" "b\x1B$1\x21\x30\x21\x1Bs"},
        {"880", "\x1F" "a\x1B(N\xE4\xEF\x1Bs"},
        {"245", "\x1F" "a\xE2\x1Bp8\x1Bs\xF0\xE8\x1B" "b2\x1Bs"},
        {"500", "\x1F" "a\x1Bp12\x1Bsx\x1Bg" "abc\x1Bs"},
    };
    for (const auto& [tag, field] : fields) {
        Utf8MarcRecordClass r;
        // The output set is "U" for the first step, with record set "M", so the field is read as
        // MARC-8. The output set is switched to "M" before the reverse step on the same object.
        r.CharacterSetOut("U");
        RecordClassTestAccess(r).RecordCharacterSet("M");
        std::string ind = "  ", text = field, codes;
        bool changed = false, error = false;
        r.TranslateMarc2Utf8OneField("B", tag, ind, text, changed, error);
        EXPECT_FALSE(error);
        r.CharacterSetOut("M");
        r.TranslateUtf82MarcOneField(codes, tag, text, changed, error);
        EXPECT_FALSE(error);
        EXPECT_EQ(Hex(text), Hex(field)) << tag;
    }
}

// Twelve marks before one base must come out after it in the same order and go back before it
// unchanged. This shows that ordering holds for a long run of marks, not just for two or three.
TEST(FieldRoundTrip, ManyStackedMarksKeepTheirOrder) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");
    const std::string marc = "\x1F" "a\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xF0\xF2\xE8\xE9\xEA" "a";
    std::string ind = "  ", text = marc, codes;
    bool changed = false, error = false;
    r.TranslateMarc2Utf8OneField("B", "245", ind, text, changed, error);
    EXPECT_EQ(Hex(text), Hex("\x1F" "aa\xCC\x80\xCC\x81\xCC\x82\xCC\x83\xCC\x84\xCC\x86\xCC\x87\xCC\xA7\xCC\xA3"
                             "\xCC\x88\xCC\x8C\xCC\x8A"));
    r.CharacterSetOut("M");
    r.TranslateUtf82MarcOneField(codes, "245", text, changed, error);
    EXPECT_EQ(Hex(text), Hex(marc));
}

}  // namespace
}  // namespace vendral
