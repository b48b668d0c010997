// MARCXML, the export frame, and what export leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "record/Utf8MarcRecordClass.h"
#include "testsupport/RecordBuilder.h"
#include "xml/XmlTestSupport.h"

namespace vendral {
namespace {

using testing::BuildRecord;
using testing::Fingerprint;

// The expected opening of every MARCXML export, octet for octet, including the space after the
// declaration and the CRLF line ends; the leader line follows it.
const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \r\n"
    "<marc:collection xmlns:marc=\"http://www.loc.gov/MARC21/slim\"\r\n"
    "     xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\r\n"
    "     xsi:schemaLocation=\"http://www.loc.gov/MARC21/slim "
    "http://www.loc.gov/standards/marcxml/schema/MARC21slim.xsd\">\r\n"
    "\t<marc:record>";
// The expected end, closing the one record and the collection.
const std::string kClose = "\r\n\t</marc:record>\r\n</marc:collection>";
// A 40-character 008; with its field terminator it is the 41 octets counted in the leader
// arithmetic below.
const std::string k008 = "920219s1993    caua   j      000 0 eng d";

// A record read into an object whose output set is UTF-8.
Utf8MarcRecordClass Held(const std::string& leader, const std::vector<testing::BuiltField>& fields) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");
    r.MarcRecordIn(BuildRecord(leader, fields));
    // A read error fails the test, but the object is still returned.
    EXPECT_EQ(r.IsMarcErrorText(), "");
    return r;
}

// The leader line as the document indents it, two tabs under the record.
std::string LeaderLine(const std::string& leader) { return "\r\n\t\t<marc:leader>" + leader + "</marc:leader>"; }
// Uses the held leader, so it fits only records unedited since reading, whose held lengths are
// those they would be written with.
std::string Leader(const Utf8MarcRecordClass& r) { return LeaderLine(r.Leader()); }

TEST(MarcXml, WholeDocument) {
    // Fields come out in record order: control fields as plain text, data fields with indicators
    // and a line per subfield; <, >, &, double and single quotes are escaped in both.
    Utf8MarcRecordClass r = Held("00000nam a2200000 a 4500",
                                 {{"001", "ocm<1>"},
                                  {"008", k008},
                                  {"245", "10\x1F" "aCats & dogs :\x1F" "b\"a\" 'b' <c>."},
                                  {"500", "  \x1F" "aNote."}});
    EXPECT_EQ(r.XMLRecordOut(0),
              kHead + Leader(r) +
                  "\r\n\t\t<marc:controlfield tag=\"001\">ocm&lt;1&gt;</marc:controlfield>"
                  "\r\n\t\t<marc:controlfield tag=\"008\">" + k008 + "</marc:controlfield>"
                  "\r\n\t\t<marc:datafield tag=\"245\" ind1=\"1\" ind2=\"0\">"
                  "\r\n\t\t\t<marc:subfield code=\"a\">Cats &amp; dogs :</marc:subfield>"
                  "\r\n\t\t\t<marc:subfield code=\"b\">&quot;a&quot; &apos;b&apos; &lt;c&gt;.</marc:subfield>"
                  "</marc:datafield>"
                  "\r\n\t\t<marc:datafield tag=\"500\" ind1=\" \" ind2=\" \">"
                  "\r\n\t\t\t<marc:subfield code=\"a\">Note.</marc:subfield></marc:datafield>" +
                  kClose);
}

TEST(MarcXml, DeletedFieldsAndSubfieldsAreLeftOut) {
    Utf8MarcRecordClass r = Held("00000nam a2200000 a 4500",
                                 {{"001", "id"},
                                  {"008", k008},
                                  {"245", "10\x1F" "aKept\x1F" "bGone"},
                                  {"500", "  \x1F" "aAll gone"},
                                  {"650", " 0\x1F" "aField gone"}});
    // The 001 goes entirely.
    ASSERT_TRUE(r.FldFindFirst("001"));
    r.FldDelete();
    ASSERT_TRUE(r.FldFindFirst("245"));
    ASSERT_TRUE(r.SfdFindFirst("b"));
    r.SfdDelete();
    // The 500 loses its only subfield, so the export takes back the field start it had begun and
    // no 500 appears.
    ASSERT_TRUE(r.FldFindFirst("500"));
    ASSERT_TRUE(r.SfdFindFirst("a"));
    r.SfdDelete();
    // The 650 is deleted whole; only 008 and 245 remain to count.
    ASSERT_TRUE(r.FldFindFirst("650"));
    r.FldDelete();
    // The lengths of the record as written now: 41 + 9 octets of data, two
    // directory entries.
    EXPECT_EQ(r.XMLRecordOut(0),
              kHead + LeaderLine("00100nam a2200049 a 4500") + "\r\n\t\t<marc:controlfield tag=\"008\">" + k008 +
                  "</marc:controlfield>" +
                  "\r\n\t\t<marc:datafield tag=\"245\" ind1=\"1\" ind2=\"0\">"
                  "\r\n\t\t\t<marc:subfield code=\"a\">Kept</marc:subfield></marc:datafield>" +
                  kClose);
    // With every field gone, the head, the leader and the close remain.
    ASSERT_TRUE(r.FldFindFirst("008"));
    // With no live field the directory has no entries: base 24 + 1 = 25, and with the record
    // terminator the length is 25 + 1 = 26.
    r.FldDelete();
    ASSERT_TRUE(r.FldFindFirst("245"));
    r.FldDelete();
    EXPECT_EQ(r.XMLRecordOut(0), kHead + LeaderLine("00026nam a2200025 a 4500") + kClose);
}

// Leader positions 17-19 hold <, & and an apostrophe, the 245 has subfield codes " and &, and its
// $a holds a control octet and an octet not valid in UTF-8.
TEST(MarcXml, OddValuesInEveryPlaceAreConditioned) {
    // Leader values and subfield codes that no schema allows still give a
    // well-formed document.
    Utf8MarcRecordClass r = Held("00000nam a2200000<&'4500",
                                 {{"008", k008}, {"245", "<\"\x1F" "\"q\x1F" "&r\x1F" "a\x01\xFFx"}});
    const std::string doc = r.XMLRecordOut(0);
    // The first 17 positions are the held ones, since the record is unedited; only the three odd
    // ones are escaped.
    EXPECT_NE(doc.find("<marc:leader>" + r.Leader().substr(0, 17) + "&lt;&amp;&apos;4500</marc:leader>"),
              std::string::npos) << doc;
    EXPECT_NE(doc.find("<marc:subfield code=\"&quot;\">q</marc:subfield>"), std::string::npos) << doc;
    EXPECT_NE(doc.find("<marc:subfield code=\"&amp;\">r</marc:subfield>"), std::string::npos) << doc;
    // Octets that XML text cannot hold are written as the bracketed markers, and the x after them
    // is kept.
    EXPECT_NE(doc.find("<marc:subfield code=\"a\">[UTF8+01][UTF8+FF]x</marc:subfield>"), std::string::npos) << doc;
}

// The record is read with the MARC-8 set, so export must convert to UTF-8 on the side; the held
// record, its set and its subfield cursor are checked unchanged afterwards.
TEST(MarcXml, Marc8RecordGivesUtf8AndStaysAsItWas) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("M");
    r.MarcRecordIn(BuildRecord("00000nam  2200000 a 4500",
                               {{"001", "id"}, {"008", k008}, {"245", "10\x1F" "aCaf\xE2" "e &\x1F" "cD\xE8" "urer."}}));
    ASSERT_EQ(r.IsMarcErrorText(), "");
    // A cursor on 245 $c, so the checks at the end show export did not move it.
    ASSERT_TRUE(r.FldFindFirst("245"));
    ASSERT_TRUE(r.SfdFindFirst("c"));
    const std::string before = Fingerprint(r);
    const std::string doc = r.XMLRecordOut(0);
    // The MARC-8 mark written before its letter comes out after the letter as a combining
    // character, and & is escaped after conversion.
    EXPECT_NE(doc.find("<marc:subfield code=\"a\">Cafe\xCC\x81 &amp;</marc:subfield>"), std::string::npos) << doc;
    EXPECT_NE(doc.find("<marc:subfield code=\"c\">Du\xCC\x88rer.</marc:subfield>"), std::string::npos) << doc;
    // The UTF-8 form says so in its leader, with the lengths of the record
    // written in UTF-8, two octets longer than in MARC-8.
    const std::string leader = r.Leader();
    // Worked: three fields give a base of 24 + 3 * 12 + 1 = 61, and position 09 is written as a
    // whatever the held leader has there.
    EXPECT_NE(doc.find("<marc:leader>00129" + leader.substr(5, 4) + "a" + leader.substr(10, 2) + "00061" +
                       leader.substr(17)),
              std::string::npos)
        << doc;
    // A copy switched to UTF-8 writes the same 129 octets the XML leader gives, while the original
    // keeps its own set.
    Utf8MarcRecordClass utf8 = r;
    utf8.CharacterSetOut("U");
    EXPECT_EQ(utf8.MarcRecordOut().size(), 129u);
    EXPECT_EQ(Fingerprint(r), before);
    EXPECT_EQ(r.CharacterSetOut(), "M");
    EXPECT_EQ(r.SfdCode(), "c");
}

// The leader's record length and base address are those of the record as
// MarcRecordOut would write it now, not those it was read with.
TEST(MarcXml, LeaderGivesTheLengthsOfTheRecordAsWrittenNow) {
    // Takes the text between the leader tags, 13 being the length of the opening one; empty if
    // there is no leader element.
    const auto leaderOf = [](const std::string& doc) {
        const size_t at = doc.find("<marc:leader>");
        return at == std::string::npos ? std::string() : doc.substr(at + 13, doc.find("</marc:leader>") - at - 13);
    };
    Utf8MarcRecordClass r;  // a new object's output set
    r.MarcRecordIn(BuildRecord("00000nam a2200000 a 4512", {{"001", "id"}, {"008", k008}, {"245", "10\x1F" "aT"}}));
    const std::string held = r.Leader();
    // After this add, the held leader no longer gives the lengths the record would be written
    // with.
    r.FldAdd("500", "  ", "\x1F" "aAdded.");
    ASSERT_TRUE(r.FldFindFirst("245"));
    ASSERT_TRUE(r.SfdFindFirst("a"));
    // The cursors on 245 $a are part of the fingerprint, so the check after export covers them.
    const std::string before = Fingerprint(r);
    const std::string leader = leaderOf(r.XMLRecordOut(0));
    // Writing in XML changes nothing held, not even Leader/22-23.
    EXPECT_EQ(Fingerprint(r), before);
    EXPECT_EQ(r.Leader(), held);
    // Leader/09 says UTF-8, the set MARCXML is written in.
    EXPECT_EQ(leader.substr(5, 4) + leader.substr(10, 2) + leader.substr(17),
              held.substr(5, 4) + held.substr(10, 2) + held.substr(17));

    const std::string written = r.MarcRecordOut();
    ASSERT_FALSE(written.empty());
    // Worked: 001, 008, 245 and 500 give 3 + 41 + 6 + 11 = 61 octets of data, so 73 + 61 + 1 =
    // 135, and 100135 without its first digit is 00135.
    EXPECT_EQ(leader.substr(0, 5), std::to_string(100000 + written.size()).substr(1));
    EXPECT_EQ(leader.substr(0, 5), written.substr(0, 5));
    EXPECT_EQ(leader.substr(12, 5), written.substr(12, 5));
    EXPECT_EQ(leader.substr(12, 5), "00073");  // 24 + 4 * 12 + 1

    // A record that cannot be written keeps the lengths held.
    r.FldAdd("500", "  ", "\x1F" "aOne\x1DTwo");
    EXPECT_EQ(r.MarcRecordOut(), "");
    // With nothing to write, positions 00-08 and 12-16 are those of the held leader.
    EXPECT_EQ(leaderOf(r.XMLRecordOut(0)).substr(0, 9), r.Leader().substr(0, 9));
    EXPECT_EQ(leaderOf(r.XMLRecordOut(0)).substr(12, 5), r.Leader().substr(12, 5));
    // So does a record without a field.
    Utf8MarcRecordClass empty;
    empty.CharacterSetOut("U");
    empty.MarcRecordIn(BuildRecord("00000nam a2200000 a 4500", {{"001", "id"}, {"008", k008}}));
    // Deletes each field as the walk reaches it.
    for (bool on = empty.FldMoveFirst(); on; on = empty.FldMoveNext()) empty.FldDelete();
    // The expected lengths are those of a directory with no entries: 24 + 1 = 25 and 25 + 1 = 26.
    EXPECT_EQ(leaderOf(empty.XMLRecordOut(0)), "00026nam a2200025 a 4500");
}

// Edits of every kind that change what is written, or whether it can be.
TEST(MarcXml, LeaderLengthsFollowWhatWouldBeWrittenAfterAnyEdit) {
    // One edit applied to a fresh read of the same record, and whether MarcRecordOut is then
    // expected to give a record.
    struct Case {
        const char* what;
        std::function<void(Utf8MarcRecordClass&)> edit;
        bool written;
    };
    // Makes an edit that appends one field; the arguments are captured by value, so the edit
    // outlives them.
    const auto add = [](const std::string& tag, const std::string& ind, const std::string& text) {
        return [=](Utf8MarcRecordClass& r) { r.FldAdd(tag, ind, text); };
    };
    // A trailing field terminator and an empty control field still give a record; a terminator
    // inside text, as a subfield code, in a control field or in an indicator gives none.
    const std::vector<Case> cases = {
        {"nothing", [](Utf8MarcRecordClass&) {}, true},
        {"a field added", add("500", "  ", "\x1F" "aA note."), true},
        {"a field ending with its terminator", add("500", "  ", "\x1F" "aA note.\x1E"), true},
        {"an empty control field", add("003", "", ""), true},
        {"a non-ASCII text", add("500", "  ", "\x1F" "aCaf\xC3\xA9"), true},
        {"a subfield deleted", [](Utf8MarcRecordClass& r) {
             ASSERT_TRUE(r.FldFindFirst("245"));
             ASSERT_TRUE(r.SfdFindFirst("b"));
             r.SfdDelete();
         }, true},
        {"every subfield of a field deleted", [](Utf8MarcRecordClass& r) {
             ASSERT_TRUE(r.FldFindFirst("245"));
             // Deletes every subfield while walking, leaving a field with nothing live, which is
             // still expected to be writable.
             for (bool on = r.SfdMoveFirst(); on; on = r.SfdMoveNext()) r.SfdDelete();
         }, true},
        {"a field terminator inside", add("500", "  ", "\x1F" "aOne\x1ETwo"), false},
        {"a record terminator last", add("500", "  ", "\x1F" "aOne\x1D"), false},
        {"a terminator as a code", add("500", "  ", "\x1F" "a\x1F\x1E" "two"), false},
        {"a terminator in a control field", add("003", "", "Dl\x1D" "C"), false},
        {"a terminator in an indicator", [](Utf8MarcRecordClass& r) {
             ASSERT_TRUE(r.FldFindFirst("245"));
             // Gives 245 an indicator pair whose second one is a field terminator.
             r.FldChange("245", "1\x1E", "\x1F" "aTitle");
         }, false},
    };
    const std::string read = BuildRecord("00000nam a2200000 a 4500",
                                         {{"001", "id"}, {"008", k008}, {"245", "10\x1F" "aTitle :\x1F" "bsub."}});
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        r.CharacterSetOut("U");
        r.MarcRecordIn(read);
        c.edit(r);
        const std::string doc = r.XMLRecordOut(0);
        // Skips the opening tag, so at indexes the record length and at + 12 the base address.
        const size_t at = doc.find("<marc:leader>") + 13;
        const std::string held = r.Leader();
        const std::string written = r.MarcRecordOut();
        EXPECT_EQ(!written.empty(), c.written) << c.what;
        // An unwritable record falls back to the held leader, as in the test before.
        const std::string& expected = written.empty() ? held : written;
        EXPECT_EQ(doc.substr(at, 5), expected.substr(0, 5)) << c.what;
        EXPECT_EQ(doc.substr(at + 12, 5), expected.substr(12, 5)) << c.what;
    }
}

// Only forms 0, 1 and 2 give a document; an authority record gets only form 0.
TEST(XmlExport, FormsAndFormats) {
    Utf8MarcRecordClass bib, authority;
    bib.CharacterSetOut("U");
    authority.CharacterSetOut("U");
    bib.MarcRecordIn(BuildRecord("00000nam a2200000 a 4500", {{"008", k008}, {"245", "10\x1F" "aT"}}));
    authority.MarcRecordIn(BuildRecord("00000nz  a2200000n  4500",
                                       {{"008", "920219n| acannaabn          |a aaa      "},
                                        {"100", "1 \x1F" "aSmith, J."}}));
    ASSERT_EQ(bib.IsMarcErrorText(), "");
    ASSERT_EQ(authority.IsMarcErrorText(), "");
    ASSERT_TRUE(bib.FldFindFirst("245"));
    const std::string before = Fingerprint(bib);
    // Forms below and above the accepted range give an empty document and leave the record and its
    // cursor on 245 as they were.
    for (int32_t form : {3, -1, 100}) {
        EXPECT_EQ(bib.XMLRecordOut(form), "") << form;
        EXPECT_EQ(Fingerprint(bib), before) << form;
    }
    EXPECT_NE(bib.XMLRecordOut(2), "");
    // Every format has MARCXML; MODS and Dublin Core are bibliographic only.
    EXPECT_NE(authority.XMLRecordOut(0).find("<marc:datafield tag=\"100\""), std::string::npos);
    EXPECT_EQ(authority.XMLRecordOut(1), "");
    EXPECT_EQ(authority.XMLRecordOut(2), "");
}

// Exports of every form, under each output set, from the middle of field and subfield searches,
// must leave the fingerprint and the remembered searches as they were.
TEST(XmlExport, ChangesNothingWhateverTheCursorsAndSet) {
    const std::string record = BuildRecord("00000nam  2200000 a 4500",
                                           {{"001", "id"},
                                            {"008", k008},
                                            {"041", "0 \x1F" "aengfre"},
                                            {"245", "14\x1F" "aThe title\x1F" "nPart"},
                                            {"260", "  \x1F" "aPlace :\x1F" "bPub,\x1F" "c2001."},
                                            {"650", " 0\x1F" "aOne\x1F" "xTwo"},
                                            {"650", " 0\x1F" "aThree\x1F" "xFour\x1F" "xFive"},
                                            {"700", "1 \x1F" "aSomeone"}});
    // Each of four output sets, chosen before reading.
    for (const char* set : {"U", "M", "O", "V"}) {
        Utf8MarcRecordClass r;
        r.CharacterSetOut(set);
        r.MarcRecordIn(record);
        ASSERT_EQ(r.IsMarcErrorText(), "") << set;
        // In the middle of a field search and a subfield search.
        ASSERT_TRUE(r.FldFindFirst("650"));
        ASSERT_TRUE(r.SfdFindFirst("x"));
        ASSERT_TRUE(r.FldFindNext());
        ASSERT_TRUE(r.SfdFindFirst("x"));
        // Finds the first 650, the only fields here whose tags begin with 65.
        ASSERT_TRUE(r.FldFindFirst("65"));
        ASSERT_TRUE(r.SfdFindFirst("x"));
        ASSERT_TRUE(r.FldFindFirst("700"));
        // Leaves a field marked deleted in the table, which every export must pass over.
        r.FldDelete();
        ASSERT_TRUE(r.FldFindFirst("650"));
        ASSERT_TRUE(r.SfdFindFirst("x"));
        std::string before = Fingerprint(r);
        for (int32_t form : {0, 1, 2}) {
            r.XMLRecordOut(form);
            EXPECT_EQ(Fingerprint(r), before) << set << " " << form;
        }
        // The remembered searches go on where they were.
        ASSERT_TRUE(r.FldFindNext());
        // The field search resumes at the second 650.
        EXPECT_EQ(r.FldText(), std::string("\x1F" "aThree\x1F" "xFour\x1F" "xFive"));
        ASSERT_TRUE(r.SfdFindFirst("x"));
        before = Fingerprint(r);
        for (int32_t form : {0, 1, 2}) {
            r.XMLRecordOut(form);
            EXPECT_EQ(Fingerprint(r), before) << set << " " << form;
        }
        ASSERT_TRUE(r.SfdFindNext());
        // The subfield search goes on from the first x, Four, to the second, Five.
        EXPECT_EQ(r.SfdText(), "Five");
        // There is no third 650.
        EXPECT_FALSE(r.FldFindNext());
    }
}

// Exports work on a copy that is kept between exports; each document must
// still describe the record held at the time, also in a copy of a record
// that has exported before.
TEST(XmlExport, EachExportDescribesTheRecordOfTheMoment) {
    const std::string first = BuildRecord("00000nam  2200000 a 4500", {{"008", k008}, {"245", "10\x1F" "aFirst"}});
    const std::string second = BuildRecord("00000nam  2200000 a 4500", {{"008", k008}, {"245", "10\x1F" "aSecond"}});
    Utf8MarcRecordClass r;
    r.CharacterSetOut("M");
    r.MarcRecordIn(first);
    const std::string firstDoc = r.XMLRecordOut(0);
    ASSERT_NE(firstDoc.find(">First<"), std::string::npos) << firstDoc;

    // The copy is taken from an object that has already exported; reading a new record into it
    // must change what its next export describes.
    Utf8MarcRecordClass copy(r);
    copy.MarcRecordIn(second);
    // Changing the set between exports must not change r's MARCXML.
    r.CharacterSetOut("O");  // a change of set between exports
    EXPECT_EQ(r.XMLRecordOut(0), firstDoc);
    const std::string secondDoc = copy.XMLRecordOut(0);
    EXPECT_NE(secondDoc.find(">Second<"), std::string::npos) << secondDoc;
    // Nothing of r's record appears in the copy's document.
    EXPECT_EQ(secondDoc.find(">First<"), std::string::npos) << secondDoc;

    // After assignment r describes the copy's record, and the copy still exports in form 1.
    r = copy;
    EXPECT_EQ(r.XMLRecordOut(0), secondDoc);
    EXPECT_NE(copy.XMLRecordOut(1).find("Second"), std::string::npos);
}

}  // namespace
}  // namespace vendral
