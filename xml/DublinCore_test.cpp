// Dublin Core in RDF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/Utf8MarcRecordClass.h"
#include "testsupport/RecordBuilder.h"

namespace vendral {
namespace {

using testing::BuildRecord;
using testing::BuiltField;

// Positions 07-10 of this 008 hold 1993 and positions 35-37 hold eng; the expected documents show
// both, as the last dc:date and the last dc:language.
const std::string k008 = "920219s1993    enka   j      000 0 eng d";

// Reads one record built from the leader and fields, lets a test edit it, and returns its export
// in form 2, the Dublin Core RDF document; edit may be null.
std::string DublinCore(const std::string& leader, const std::vector<BuiltField>& fields,
                       void (*edit)(Utf8MarcRecordClass&) = nullptr) {
    Utf8MarcRecordClass r;
    // The output set is chosen before the record is read, and the Dublin Core text is expected in
    // UTF-8.
    r.CharacterSetOut("U");
    // Every record gets a control number, so that none is too short to read.
    std::vector<BuiltField> all = {{"001", "control number"}};
    // The caller's fields follow the 001 in the order given.
    all.insert(all.end(), fields.begin(), fields.end());
    r.MarcRecordIn(BuildRecord(leader, all));
    // A read error fails the test but the export still runs, so the printed document can show what
    // went wrong.
    EXPECT_EQ(r.IsMarcErrorText(), "");
    // The edit acts on the record as read, just before export, so deletions made through the
    // cursors are what the export must honour.
    if (edit) edit(r);
    return r.XMLRecordOut(2);
}

// Elements come grouped by kind, not in field order, and within a kind in the order shown, such as
// 260 $c before the 008 date and 041 codes before the 008 language.
TEST(DublinCore, WholeDocument) {
    const std::string doc = DublinCore(
        "00000nam a2200000 a 4500",
        {{"008", k008},
         {"041", "0 \x1F" "aengfre\x1F" "bger"},
         {"050", " 0\x1F" "aQA76\x1F" "b.S6"},
         {"082", "04\x1F" "a005.1\x1F" "222"},
         {"100", "1 \x1F" "aSmith, John,\x1F" "d1950-"},
         {"245", "14\x1F" "aThe cats & dogs :\x1F" "ba <story> /\x1F" "cby John Smith."},
         {"246", "3 \x1F" "aCats and dogs"},
         {"260", "  \x1F" "aLondon :\x1F" "bPub & Co.,\x1F" "c2001."},
         {"300", "  \x1F" "a123 p. ;\x1F" "c24 cm."},
         {"500", "  \x1F" "aA note."},
         {"506", "  \x1F" "aRestricted."},
         {"520", "  \x1F" "aSummary."},
         {"546", "  \x1F" "bLatin script."},
         {"600", "10\x1F" "aSmith, Jane\x1F" "xCriticism."},
         {"650", " 0\x1F" "aArt\x1F" "xHistory\x1F" "zFrance\x1F" "2lcsh"},
         {"655", " 7\x1F" "aFiction"},
         {"700", "1 \x1F" "aDoe, Jane,\x1F" "eed."},
         {"786", "0 \x1F" "tSource title\x1F" "oid"},
         {"856", "40\x1F" "uhttp://x.org/?a=1&b=2\x1F" "qtext/html"}});
    // Worked: & becomes &amp; and < becomes &lt; everywhere; 041 $a engfre is cut into eng and
    // fre, then $b ger, then eng from the 008; subject subfields are joined by " -- " and 650 $2
    // is dropped; 506, 655, 300 $c and 082 $2 give nothing; 245 and 100 subfields are joined with
    // single spaces; 786 $t and $o form one source.
    EXPECT_EQ(doc,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \r\n"
              "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"\r\n"
              "     xmlns:dc=\"http://purl.org/dc/elements/1.0/\"\r\n"
              "     xmlns:dcq=\"http://purl.org/dc/qualifiers/1.0/\">\r\n"
              "<rdf:Description rdf:about=\"http://vendral.invalid/record\">\r\n"
              "<dc:title>The cats &amp; dogs : a &lt;story&gt; / by John Smith.</dc:title>\r\n"
              "<dc:title>Cats and dogs</dc:title>\r\n"
              "<dc:creator>Smith, John, 1950-</dc:creator>\r\n"
              "<dc:contributor>Doe, Jane, ed.</dc:contributor>\r\n"
              "<dc:subject><rdf:Description><dcq:subjectQualifier>class</dcq:subjectQualifier>"
              "<rdf:value>QA76 .S6</rdf:value></rdf:Description></dc:subject>\r\n"
              "<dc:subject><rdf:Description><dcq:subjectQualifier>class</dcq:subjectQualifier>"
              "<rdf:value>005.1</rdf:value></rdf:Description></dc:subject>\r\n"
              "<dc:subject><rdf:Description><dcq:subjectQualifier>namePersonal</dcq:subjectQualifier>"
              "<rdf:value>Smith, Jane -- Criticism.</rdf:value></rdf:Description></dc:subject>\r\n"
              "<dc:subject><rdf:Description><dcq:subjectQualifier>topical</dcq:subjectQualifier>"
              "<rdf:value>Art -- History -- France</rdf:value></rdf:Description></dc:subject>\r\n"
              "<dc:description>A note.</dc:description>\r\n"
              "<dc:description>Summary.</dc:description>\r\n"
              "<dc:publisher>London :</dc:publisher>\r\n"
              "<dc:publisher>Pub &amp; Co.,</dc:publisher>\r\n"
              "<dc:date>2001.</dc:date>\r\n"
              "<dc:date>1993</dc:date>\r\n"
              "<dc:type>Text data</dc:type>\r\n"
              "<dc:format>text/html</dc:format>\r\n"
              "<dc:identifier>http://x.org/?a=1&amp;b=2</dc:identifier>\r\n"
              "<dc:format>123 p. ;</dc:format>\r\n"
              "<dc:source>Source title id</dc:source>\r\n"
              "<dc:language>Latin script.</dc:language>\r\n"
              "<dc:language>eng</dc:language>\r\n"
              "<dc:language>fre</dc:language>\r\n"
              "<dc:language>ger</dc:language>\r\n"
              "<dc:language>eng</dc:language>\r\n"
              "</rdf:Description>\r\n"
              "</rdf:RDF>");
}

// One behaviour of the Dublin Core export: a record from a leader and fields, an optional edit
// after reading, and strings the document must or must not contain.
struct DcCase {
    const char* what;
    std::string leader;
    std::vector<BuiltField> fields;
    std::vector<std::string> present;  // each must occur
    std::vector<std::string> absent;   // none may occur
    // Runs after reading and before export; null in most cases.
    void (*edit)(Utf8MarcRecordClass&) = nullptr;
};

// Checks by substring, so each case fixes only the parts it names and leaves the rest of the
// document free.
TEST(DublinCore, Cases) {
    // The leader for text records; the cases that test dc:type bring their own.
    const std::string book = "00000nam a2200000 a 4500";
    // Worked: 260 $c1999 $g2001 gives 2001, 1999, then 1993 from the 008; 041 $a a&b is escaped
    // after cutting, and a $a of five two-octet characters keeps its first three whole; a 245 of
    // only $6 and $8 leaves an empty line between the description head and the first date; type k
    // with level c gives image and collection, j gives sound, m gives no dc:type.
    const DcCase cases[] = {
        {"a 533 $e is the format before 300 $a; its $d a date",
         book,
         {{"008", k008}, {"300", "  \x1F" "a200 p."}, {"533", "  \x1F" "aMicrofilm.\x1F" "d1990.\x1F" "e2 reels & a box."}},
         {"<dc:date>1990.</dc:date>", "<dc:format>2 reels &amp; a box.</dc:format>"},
         {"200 p."}},
        {"260 with $g and $c: two dates, $g first",
         book,
         {{"008", k008}, {"260", "  \x1F" "c1999\x1F" "g2001"}},
         {"<dc:date>2001</dc:date>\r\n<dc:date>1999</dc:date>\r\n<dc:date>1993</dc:date>"},
         {"dc:publisher"}},
        {"language codes are cut on characters, then escaped",
         book,
         {{"008", k008}, {"041", "0 \x1F" "aa&b\x1F" "ben\x1F" "a\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3\xD0\xB4"}},
         {"<dc:language>a&amp;b</dc:language>\r\n<dc:language>\xD0\xB0\xD0\xB1\xD0\xB2</dc:language>\r\n"
          "<dc:language>en</dc:language>\r\n<dc:language>eng</dc:language>"},
         {"\xD0\xB3\xD0\xB4<"}},
        {"a title of digit subfields leaves an empty line",
         book,
         {{"008", k008}, {"245", "10\x1F" "6880-01\x1F" "8x"}},
         {"record\">\r\n\r\n<dc:date>"},
         {"dc:title"}},
        {"630 and 651 take the subject separators; 080 is a class",
         book,
         {{"008", k008},
          {"080", "  \x1F" "a821"},
          {"630", "00\x1F" "aBible.\x1F" "xCriticism\x1F" "zEngland"},
          {"651", " 0\x1F" "aParis (France)\x1F" "vMaps."}},
         {"<dcq:subjectQualifier>class</dcq:subjectQualifier><rdf:value>821</rdf:value>",
          "<dcq:subjectQualifier>titleUniform</dcq:subjectQualifier><rdf:value>Bible. -- Criticism -- England</rdf:value>",
          "<dcq:subjectQualifier>geographic</dcq:subjectQualifier><rdf:value>Paris (France) -- Maps.</rdf:value>"},
         {}},
        {"546 with $a takes $a and $b; 340 $a is a format; other titles",
         book,
         {{"008", k008},
          {"130", "0 \x1F" "aUniform."},
          {"340", "  \x1F" "aPaper."},
          {"546", "  \x1F" "aIn English\x1F" "bLatin."},
          {"730", "02\x1F" "aAdded."}},
         {"<dc:title>Uniform.</dc:title>", "<dc:title>Added.</dc:title>", "<dc:format>Paper.</dc:format>",
          "<dc:language>In English Latin.</dc:language>"},
         {}},
        {"an image collection", "00000nkc a2200000 a 4500", {{"008", k008}},
         {"<dc:type>image</dc:type>\r\n<dc:type>collection</dc:type>"}, {"Text data"}},
        {"a sound recording", "00000njm a2200000 a 4500", {{"008", k008}}, {"<dc:type>sound</dc:type>"}, {"collection"}},
        {"a computer file has no type", "00000nmm a2200000 a 4500", {{"008", k008}}, {}, {"dc:type"}},
        {"no 008: an empty date and language",
         book,
         {{"245", "10\x1F" "aT"}},
         {"<dc:date></dc:date>", "<dc:language></dc:language>"},
         {},
         [](Utf8MarcRecordClass& r) {
             // This case builds no 008, so the guard finds nothing and both elements are still
             // written, empty.
             if (r.FldFindFirst("008")) r.FldDelete();
         }},
        {"fields marked deleted give nothing, walked or searched",
         book,
         {{"008", k008},
          {"100", "1 \x1F" "aGone creator"},
          {"245", "10\x1F" "aKept title\x1F" "bgone part"},
          {"500", "  \x1F" "aGone note"},
          {"700", "1 \x1F" "aGone contributor"}},
         {"<dc:title>Kept title</dc:title>"},
         {"Gone", "gone"},
         [](Utf8MarcRecordClass& r) {
             // Deletes whole fields through the search cursor, so the export must pass over
             // entries that are marked deleted.
             for (const char* tag : {"100", "500", "700"})
                 if (r.FldFindFirst(tag)) r.FldDelete();
             // Deletes only $b of 245, leaving $a, so the title gives its live subfield and
             // nothing of the marked one.
             if (r.FldFindFirst("245") && r.SfdFindFirst("b")) r.SfdDelete();
         }},
    };
    // Each case runs on a fresh object through the same helper, so no edit carries over to the
    // next case.
    for (const DcCase& c : cases) {
        const std::string doc = DublinCore(c.leader, c.fields, c.edit);
        // On failure, the case label and the whole document are printed.
        for (const std::string& p : c.present) EXPECT_NE(doc.find(p), std::string::npos) << c.what << "\n" << doc;
        for (const std::string& a : c.absent) EXPECT_EQ(doc.find(a), std::string::npos) << c.what << "\n" << doc;
    }
}

}  // namespace
}  // namespace vendral
