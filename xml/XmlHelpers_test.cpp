// The text helpers every XML document is built with.
#include <gtest/gtest.h>

#include <string>

#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Octets.h"
#include "testsupport/RecordBuilder.h"

namespace vendral {
namespace {

using testing::Octets;

// AddQuotes wraps the text in the quote character without escaping it, so "<" passes through
// unchanged and an empty string still gets both quotes.
TEST(XmlHelpers, QuotesAndTags) {
    Utf8MarcRecordClass r;
    EXPECT_EQ(r.AddQuotes("a<b"), "\"a<b\"");
    EXPECT_EQ(r.AddQuotes(""), "\"\"");
    EXPECT_EQ(Utf8MarcRecordClass::XmlTags("dc:title", "Cats"), "<dc:title>Cats</dc:title>");
    // Attributes after the name are not repeated in the closing tag.
    EXPECT_EQ(Utf8MarcRecordClass::XmlTags("marc:subfield code=" + r.AddQuotes("a"), "x"),
              "<marc:subfield code=\"a\">x</marc:subfield>");
    // Empty text still gives an opening and a closing tag, never a self-closing element.
    EXPECT_EQ(Utf8MarcRecordClass::XmlTags("name type=\"personal\"", ""), "<name type=\"personal\"></name>");
    // The text goes in as it is given.
    EXPECT_EQ(Utf8MarcRecordClass::XmlTags("a", "<b/>"), "<a><b/></a>");
}

// One input with the output expected in each mode: XmlConditionText passes the record's UTF-8 mode
// on to AppendConditioned, and only that mode checks octets from 80 on.
struct ConditionCase {
    const char* what;
    std::string in;
    std::string utf8;    // in UTF-8 mode
    std::string marc8;   // in a single-octet set
};

// A marker holds the hex of the octets rejected in one step. For example, E2 82 followed by "<" is
// the longest start of a character that could still be valid, so it becomes [UTF8+E282], and
// reading resumes at "<", which is escaped as &lt;.
TEST(XmlHelpers, ConditionTextEscapesAndMarks) {
    const ConditionCase cases[] = {
        {"markup", "a<b&c", "a&lt;b&amp;c", "a&lt;b&amp;c"},
        {"entities are escaped again", "&lt;", "&amp;lt;", "&amp;lt;"},
        {"all five", "<>&\"'", "&lt;&gt;&amp;&quot;&apos;", "&lt;&gt;&amp;&quot;&apos;"},
        {"tab, LF and CR stay", "a\tb\nc\rd", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"other control octets", Octets({'a', 0x00, 0x1F, 0x1B, 0x0B, 'b'}),
         "a[UTF8+00][UTF8+1F][UTF8+1B][UTF8+0B]b", "a[UTF8+00][UTF8+1F][UTF8+1B][UTF8+0B]b"},
        {"DEL is allowed", "\x7F", "\x7F", "\x7F"},
        {"UTF-8 characters", "\xC3\xA9\xE4\xB8\xAD\xF0\x9D\x84\x9E", "\xC3\xA9\xE4\xB8\xAD\xF0\x9D\x84\x9E",
         "\xC3\xA9\xE4\xB8\xAD\xF0\x9D\x84\x9E"},
        {"lone lead octet", "a\xC3", "a[UTF8+C3]", "a\xC3"},
        {"broken sequence resumes at the breaking octet", "\xE2\x82<", "[UTF8+E282]&lt;", "\xE2\x82&lt;"},
        {"stray continuation", "\x80\xBF", "[UTF8+80][UTF8+BF]", "\x80\xBF"},
        {"overlong", "\xC0\xAF", "[UTF8+C0][UTF8+AF]", "\xC0\xAF"},
        {"surrogate", "\xED\xA0\x80", "[UTF8+ED][UTF8+A0][UTF8+80]", "\xED\xA0\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "[UTF8+F4][UTF8+90][UTF8+80][UTF8+80]", "\xF4\x90\x80\x80"},
        {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", "[UTF8+EFBFBE][UTF8+EFBFBF]", "\xEF\xBF\xBE\xEF\xBF\xBF"},
        {"U+FFFD stays", "\xEF\xBF\xBD", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"non-sort marks are characters", "\xC2\x98The \xC2\x9C", "\xC2\x98The \xC2\x9C", "\xC2\x98The \xC2\x9C"},
        {"empty", "", "", ""},
    };
    // The two records differ only in output set: "M" selects the single-octet table, in which
    // octets from 80 on are copied without any check.
    Utf8MarcRecordClass utf8, marc8;
    utf8.CharacterSetOut("U");
    marc8.CharacterSetOut("M");
    for (const ConditionCase& c : cases) {
        EXPECT_EQ(utf8.XmlConditionText(c.in), c.utf8) << c.what;
        EXPECT_EQ(marc8.XmlConditionText(c.in), c.marc8) << c.what;
    }
}

// Each of the 40000 "&" becomes the five octets "&amp;", so the output must hold all 200000 octets
// with nothing cut off.
TEST(XmlHelpers, ConditionTextHasNoLengthLimit) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");
    const std::string text(40000, '&');
    const std::string out = r.XmlConditionText(text);
    EXPECT_EQ(out.size(), 5u * 40000);
    EXPECT_EQ(out.substr(out.size() - 5), "&amp;");
}

// A record with one data field, current, for runs over its subfields.
class SubfieldRun : public ::testing::Test {
protected:
    // Load replaces the whole record, so a fresh Load resets both cursors; runs then start from
    // wherever the subfield cursor stands in the current field.
    void Load(const std::string& fieldContent, const std::string& tag = "245") {
        r.CharacterSetOut("U");
        r.MarcRecordIn(testing::BuildRecord("00000nam a2200000 a 4500",
                                            {{"008", "920219s1993    caua   j      000 0 eng d"},
                                             {tag, fieldContent}}));
        ASSERT_TRUE(r.FldFindFirst(tag));
    }
    // Run reaches the private XmlSubfieldsElement through RecordClassTestAccess. The default
    // separator " " holds no small letter, so it is put whole between every two texts taken.
    std::string Run(const std::string& tags, int nonSort, const std::string& codes,
                    const std::string& stops = "", const std::string& separators = " ") {
        return RecordClassTestAccess(r).XmlSubfieldsElement(tags, nonSort, codes, stops, separators);
    }
    Utf8MarcRecordClass r;
};

// The "2lcsh" subfield has a digit code, which is not among the listed codes, so it is skipped.
// With per-code joints, "b" is not listed in the separators and is preceded by a blank, while "x"
// and "z" each take " -- ".
TEST_F(SubfieldRun, TakesListedCodesWithTheirJoints) {
    Load(" 0\x1F" "aArt\x1F" "bb-text\x1F" "xHistory\x1F" "zFrance\x1F" "2lcsh", "650");
    const std::string all = "abcdefghijklmnopqrstuvwxyz";
    EXPECT_EQ(Run("rdf:value", 0, all, "", "v -- x -- y -- z -- "),
              "<rdf:value>Art b-text -- History -- France</rdf:value>");
    // A run with no stop codes leaves the cursor at the end of the field, so the cursor is put
    // back to the top before the next run.
    r.SfdMoveTop();
    EXPECT_EQ(Run("dc:title", 0, all, "", "; "), "<dc:title>Art; b-text; History; France</dc:title>");
    r.SfdMoveTop();
    // Without tags, the escaped content alone.
    EXPECT_EQ(Run("", 0, "az", "", "&"), "Art&amp;France");
    // Leading "<" and trailing ">" of the tags are dropped.
    r.SfdMoveTop();
    EXPECT_EQ(Run("<x>", 0, "a"), "<x>Art</x>");
}

// ClosingTags splits the tags at each "><" from the right and cuts every name at its first blank,
// which gives </roleTerm></role>.
TEST_F(SubfieldRun, NestedTagsCloseInnermostFirst) {
    Load("1 \x1F" "aSmith\x1F" "eeditor");
    ASSERT_TRUE(r.SfdFindFirst("e"));
    EXPECT_EQ(Run("role><roleTerm type=\"text\"", 0, "e"), "<role><roleTerm type=\"text\">editor</roleTerm></role>");
}

// The count is applied only to the first subfield taken. A count equal to or greater than the
// text's length leaves no nonSort part; with empty tags, the nonSort part is dropped altogether.
TEST_F(SubfieldRun, NonSortPart) {
    struct Case {
        const char* what;
        std::string field;
        int count;
        std::string tags;
        std::string expected;
    };
    const Case cases[] = {
        {"first four characters", "14\x1F" "aThe cat", 4, "title", "<title><nonSort>The </nonSort>cat</title>"},
        {"counted in characters", "12\x1F" "a\xD0\x9C\xD0\xB8\xD1\x80", 2, "title",
         "<title><nonSort>\xD0\x9C\xD0\xB8</nonSort>\xD1\x80</title>"},
        {"escaped", "12\x1F" "a&'x", 2, "title", "<title><nonSort>&amp;&apos;</nonSort>x</title>"},
        {"only the first subfield taken", "14\x1F" "aThe cat\x1F" "bThe dog", 4, "title",
         "<title><nonSort>The </nonSort>cat The dog</title>"},
        {"a count covering the whole text leaves it whole", "19\x1F" "aThe cat", 9, "title", "<title>The cat</title>"},
        {"exactly the whole text", "17\x1F" "aThe cat", 7, "title", "<title>The cat</title>"},
        {"no tags, no nonSort", "14\x1F" "aThe cat", 4, "", "cat"},
        {"none", "10\x1F" "aThe cat", 0, "title", "<title>The cat</title>"},
    };
    // Each case reloads the record, so every run starts on a freshly loaded field.
    for (const Case& c : cases) {
        Load(c.field);
        EXPECT_EQ(Run(c.tags, c.count, "ab"), c.expected) << c.what;
    }
}

// Stop codes are checked only after a move, so the starting subfield never stops a run. On a stop
// the cursor steps back one subfield, so the next SfdMoveNext lands on the stop subfield.
TEST_F(SubfieldRun, StopCodesAndWhereTheCursorIsLeft) {
    Load("10\x1F" "aTitle\x1F" "nPart 1\x1F" "pName\x1F" "nPart 2");
    // A run ends before the next stop code, the cursor on the subfield
    // before it; the subfield it starts on is not tested.
    ASSERT_TRUE(r.SfdFindFirst("a"));
    EXPECT_EQ(Run("title", 0, "adfhgklmor", "np"), "<title>Title</title>");
    EXPECT_EQ(r.SfdCode(), "a");
    ASSERT_TRUE(r.SfdMoveNext());
    EXPECT_EQ(Run("partNumber", 0, "ndfhklmor", "np"), "<partNumber>Part 1</partNumber>");
    EXPECT_EQ(r.SfdCode(), "n");
    // To the end of the field: no subfield current afterwards.
    ASSERT_TRUE(r.SfdFindFirst("p"));
    // With no stop codes, the run goes on until SfdMoveNext fails at the end of the field.
    EXPECT_EQ(Run("partName", 0, "pn"), "<partName>Name Part 2</partName>");
    EXPECT_EQ(r.SfdPointer(), -1);
    // Nothing current: nothing taken.
    EXPECT_EQ(Run("partName", 0, "pn"), "");
}

// Digit codes 2 and 6 are not listed, so the content stays empty and the whole element is dropped
// rather than returned as empty tags.
TEST_F(SubfieldRun, EmptyRunsGiveNothing) {
    Load("10\x1F" "2x\x1F" "6y");
    EXPECT_EQ(Run("dc:title", 0, "abcdefghijklmnopqrstuvwxyz"), "");
    Load("10\x1F" "a\x1F" "bSub");
    // An empty first text is followed by the next without a joint.
    EXPECT_EQ(Run("dc:title", 0, "ab", "", " -- "), "<dc:title>Sub</dc:title>");
}

// A deleted subfield is skipped both for taking and for the stop test; otherwise the deleted "n"
// would end the run after "Kept".
TEST_F(SubfieldRun, DeletedSubfieldsAreNeitherTakenNorStop) {
    Load("10\x1F" "aKept\x1F" "nGone\x1F" "bAlso kept");
    ASSERT_TRUE(r.SfdFindFirst("n"));
    r.SfdDelete();
    // Runs read the current subfield first, so the cursor is put back to the top before each run.
    r.SfdMoveTop();
    EXPECT_EQ(Run("title", 0, "abn", "n"), "<title>Kept Also kept</title>");
    // A deleted subfield where the run starts is not taken either.
    ASSERT_TRUE(r.FldFindFirst("245"));
    ASSERT_TRUE(r.SfdFindFirst("a"));
    r.SfdDelete();
    r.SfdMoveTop();
    EXPECT_EQ(Run("title", 0, "abn", "n"), "<title>Also kept</title>");
}

}  // namespace
}  // namespace vendral
