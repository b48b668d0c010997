// The MODS element groups one by one: tables of records made for each rule
// and the lines they must (or must not) give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/Utf8MarcRecordClass.h"
#include "testsupport/RecordBuilder.h"
#include "xml/XmlTestSupport.h"

namespace vendral {
namespace {

using testing::BuildRecord;
using testing::BuiltField;

// Leader of a book used by most cases: position 6 'a' and 7 'm' make it language material at
// monograph level, and 'a' at position 9 marks the record as UTF-8; cases that need another type
// of record pass their own leader instead.
constexpr const char* kBook = "00000nam a2200000 a 4500";
// 008 of a book: place nyu, dates s 1999, no nature of contents, language eng.
const std::string k008 = "990101s1999    nyu           000 0 eng d";

// A copy of k008 with some positions replaced.
std::string With008(std::initializer_list<std::pair<int, std::string>> changes, std::string base = k008) {
    // The base is taken by value, so k008 itself never changes. Each change overwrites text.size()
    // characters starting at its position, so the length stays 40 while the change fits. For
    // example, {{33, "f"}} sets 008/33 to 'f', and {{24, "ib  "}} overwrites 008/24 to 008/27. A
    // position past the end makes std::string::replace throw.
    for (const auto& [at, text] : changes) base.replace(static_cast<size_t>(at), text.size(), text);
    return base;
}

// One table row per rule. what labels any failure, leader and fields build the record, present and
// absent are plain substrings searched anywhere in the output, and edit (if set) changes the
// record after it is read and before the document is made. Rows list five members and leave edit
// null, or add a captureless lambda, which converts to the function pointer.
struct Case {
    const char* what;
    const char* leader;
    std::vector<BuiltField> fields;
    std::vector<std::string> present;  // each must stand in the document (CR LF and TABs spelled out)
    std::vector<std::string> absent;   // none may
    void (*edit)(Utf8MarcRecordClass&) = nullptr;
};

// Builds the record for a case and returns its MODS document. The 001 "control number" always goes
// first, so every document has a recordIdentifier, and the output set "U" is chosen before the
// record is read.
std::string Mods(const Case& c) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");
    std::vector<BuiltField> all = {{"001", "control number"}};
    all.insert(all.end(), c.fields.begin(), c.fields.end());
    r.MarcRecordIn(BuildRecord(c.leader, all));
    // A read error fails the case but does not stop it, so the document is still made and
    // searched.
    EXPECT_EQ(r.IsMarcErrorText(), "") << c.what;
    // Runs after MarcRecordIn, so the deletion cases test that fields and subfields removed from a
    // record already read leave no trace in the output.
    if (c.edit) c.edit(r);
    return r.XMLRecordOut(1);
}

// Each case gets its own SCOPED_TRACE, so a failure names the row. A failed find prints the
// missing or unwanted piece followed by the whole document.
void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string doc = Mods(c);
        for (const std::string& p : c.present) EXPECT_NE(doc.find(p), std::string::npos) << p << "\n" << doc;
        for (const std::string& a : c.absent) EXPECT_EQ(doc.find(a), std::string::npos) << a << "\n" << doc;
    }
}

// A line that is a child of mods.
std::string L(const std::string& element) { return "\r\n\t\t" + element; }
// A line that is a child of originInfo, physicalDescription or recordInfo.
std::string C(const std::string& element) { return "\r\n\t\t\t" + element; }

// The MARC subfield delimiter. Field data in the tables is written as the two indicators followed
// by kSep, the subfield code and its text.
const std::string kSep = "\x1F";

// Pins down the whole document byte for byte. Lines end in CR LF, the XML declaration has a space
// before its line end, each level is indented one TAB more, and nothing follows the closing
// modsCollection. With no 008 a book still gets the biography genre, and the place code, language
// code and creation date come out as empty elements; with no 245 there is no titleInfo.
TEST(ModsFrame, HeadOrderAndCloseOfAnAlmostEmptyRecord) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");
    r.MarcRecordIn(BuildRecord("00000nam a2200000 a 4500", {{"001", "control number"}}));
    EXPECT_EQ(r.XMLRecordOut(1),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \r\n"
              "<modsCollection xmlns:xlink=\"http://www.w3.org/1999/xlink\"\r\n"
              "     xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\r\n"
              "     xmlns=\"http://www.loc.gov/mods/v3\"\r\n"
              "     xsi:schemaLocation=\"http://www.loc.gov/mods/v3 "
              "http://www.loc.gov/standards/mods/v3/mods-3-0.xsd\">\r\n"
              "\t<mods>\r\n"
              "\t\t<typeOfResource>text</typeOfResource>\r\n"
              "\t\t<genre authority=\"marcgt\">biography</genre>\r\n"
              "\t\t<originInfo>\r\n"
              "\t\t\t<place><placeTerm type=\"code\" authority=\"marccountry\"></placeTerm></place>\r\n"
              "\t\t\t<issuance>monographic</issuance>\r\n"
              "\t\t</originInfo>\r\n"
              "\t\t<language><languageTerm type=\"code\" authority=\"iso639-2b\"></languageTerm></language>\r\n"
              "\t\t<recordInfo>\r\n"
              "\t\t\t<recordCreationDate encoding=\"marc\"></recordCreationDate>\r\n"
              "\t\t\t<recordIdentifier>control number</recordIdentifier>\r\n"
              "\t\t</recordInfo>\r\n"
              "\t</mods>\r\n"
              "</modsCollection>");
}

// The 100 comes after the 245 in the field list, yet titleInfo must still precede name, which
// shows that the group order is fixed and does not follow the record.
TEST(ModsFrame, GroupsFollowTheFixedOrder) {
    const std::string doc = Mods({"all groups", kBook,
                                  {{"008", k008},
                                   {"040", "  " + kSep + "aDLC"},
                                   {"245", "10" + kSep + "aT" + kSep + "cby me"},
                                   {"100", "1 " + kSep + "aN"},
                                   {"300", "  " + kSep + "a1 v."},
                                   {"500", "  " + kSep + "aA note"},
                                   {"505", "0 " + kSep + "aContents"},
                                   {"506", "  " + kSep + "aOpen"},
                                   {"520", "  " + kSep + "aSummary"},
                                   {"521", "  " + kSep + "aAdults"},
                                   {"655", " 4" + kSep + "aFilms"},
                                   {"852", "  " + kSep + "aDLC"}},
                                  {},
                                  {}});
    // Probes are chosen so the first match is the group itself: "<name " with its space skips
    // namePart, and "<language>" with its bracket skips languageOfCataloging.
    const char* order[] = {"<titleInfo", "<name ", "<typeOfResource", "<genre", "<originInfo", "<language>",
                           "<physicalDescription", "<abstract", "<tableOfContents", "<targetAudience",
                           "<note", "<location", "<accessCondition", "<recordInfo"};
    // Starting at 0 with EXPECT_GT works because the XML head always comes before the first group.
    // ASSERT stops the test at the first missing group, since the positions after it would mean
    // nothing.
    size_t last = 0;
    for (const char* element : order) {
        const size_t at = doc.find(element);
        ASSERT_NE(at, std::string::npos) << element;
        EXPECT_GT(at, last) << element;
        last = at;
    }
}

// Leaders with position 6 'z' or 'x' are not bibliographic, so XMLRecordOut gives an empty string
// even though the record has a name field.
TEST(ModsFrame, OnlyBibliographicFormatsAndTheRecordIsLeftAsItWas) {
    for (const char* leader : {"00000nz  a2200000n  4500", "00000nx  a2200000n  4500"}) {
        Utf8MarcRecordClass r;
        r.MarcRecordIn(BuildRecord(leader, {{"001", "control number"}, {"100", "1 " + kSep + "aN"}}));
        EXPECT_EQ(r.XMLRecordOut(1), "") << leader;
    }
    Utf8MarcRecordClass r;  // a MARC-8 record in a MARC-8 output set: the document is UTF-8, the record unchanged
    r.CharacterSetOut("M");
    // Position 9 is blank, so the record is MARC-8. In the output, the bytes after "Caf" must be
    // converted into the UTF-8 sequence expected below, and "&" must be escaped.
    r.MarcRecordIn(BuildRecord("00000nam  2200000 a 4500", {{"001", "control number"}, {"245", "10" + kSep + "aCaf\xE2" "e & co"}}));
    // Finding 245 and its $a before taking the fingerprint means the output must leave whatever
    // testing::Fingerprint captures exactly as it was, including the found field and subfield.
    ASSERT_TRUE(r.FldFindFirst("245"));
    ASSERT_TRUE(r.SfdFindFirst("a"));
    const std::string before = testing::Fingerprint(r);
    const std::string doc = r.XMLRecordOut(1);
    EXPECT_NE(doc.find("<title>Cafe\xCC\x81 &amp; co</title>"), std::string::npos) << doc;
    EXPECT_EQ(testing::Fingerprint(r), before);
}

TEST(ModsTitleInfo, TitleFields) {
    // The 245 second indicator counts nonfiling characters moved into nonSort: a count of 4 on
    // "The cat" gives "The ". A blank count gives none, and a count covering the whole title keeps
    // it whole. $n and $p follow subfield order, and $h is added to both title and subTitle. For
    // 246, $i becomes displayLabel, and second indicator 1 gives translated while 3 gives
    // alternative. A 245 with only $b still gives titleInfo, but one with only $c gives none.
    Check({
        {"245 with nonfiling 4", kBook, {{"245", "14" + kSep + "aThe cat"}},
         {L("<titleInfo><title><nonSort>The </nonSort>cat</title></titleInfo>")}, {}},
        {"245 with nonfiling blank", kBook, {{"245", "1 " + kSep + "aThe cat"}},
         {L("<titleInfo><title>The cat</title></titleInfo>")}, {"nonSort"}},
        {"nonfiling count covering the whole title keeps it", kBook, {{"245", "13" + kSep + "aThe"}},
         {L("<titleInfo><title>The</title></titleInfo>")}, {"nonSort"}},
        {"parts in subfield order", kBook,
         {{"245", "10" + kSep + "aMain" + kSep + "nPart 1" + kSep + "pName" + kSep + "nPart 2"}},
         {L("<titleInfo><title>Main</title><partNumber>Part 1</partNumber><partName>Name</partName>"
            "<partNumber>Part 2</partNumber></titleInfo>")},
         {}},
        {"subtitle and the code taken twice", kBook, {{"245", "10" + kSep + "aT" + kSep + "bsub" + kSep + "h[map]"}},
         {L("<titleInfo><title>T [map]</title><subTitle>sub [map]</subTitle></titleInfo>")}, {}},
        {"display label from $i", kBook, {{"246", "1 " + kSep + "iCover:" + kSep + "aOther"}},
         {L("<titleInfo type=\"alternative\"><title>Other</title><displayLabel>Cover:</displayLabel></titleInfo>")},
         {}},
        {"246 second indicator 1 is translated", kBook, {{"246", "11" + kSep + "aT"}},
         {L("<titleInfo type=\"translated\"><title>T</title></titleInfo>")}, {}},
        {"246 second indicator 3 is alternative", kBook, {{"246", "13" + kSep + "aT"}},
         {L("<titleInfo type=\"alternative\"><title>T</title></titleInfo>")}, {}},
        {"types of 130 210 240 242 730", kBook,
         {{"130", "0 " + kSep + "aU1"}, {"210", "0 " + kSep + "aAb"}, {"240", "10" + kSep + "aU2"},
          {"242", "10" + kSep + "aTr"}, {"730", "0 " + kSep + "aU3"}},
         {L("<titleInfo type=\"uniform\"><title>U1</title></titleInfo>"),
          L("<titleInfo type=\"abbreviated\"><title>Ab</title></titleInfo>"),
          L("<titleInfo type=\"uniform\"><title>U2</title></titleInfo>"),
          L("<titleInfo type=\"translated\"><title>Tr</title></titleInfo>"),
          L("<titleInfo type=\"uniform\"><title>U3</title></titleInfo>")},
         {}},
        {"740 and 730 with second indicator 2 give nothing", kBook,
         {{"740", "02" + kSep + "aAnalytic"}, {"730", "02" + kSep + "aAnalytic"}}, {}, {"<titleInfo"}},
        {"245 with only $b", kBook, {{"245", "10" + kSep + "bsub only"}},
         {L("<titleInfo><subTitle>sub only</subTitle></titleInfo>")}, {"<title>"}},
        {"245 with only $c", kBook, {{"245", "10" + kSep + "cby someone"}}, {}, {"<titleInfo"}},
        {"markup in a title is escaped", kBook, {{"245", "10" + kSep + "aA <b> & c"}},
         {"<title>A &lt;b&gt; &amp; c</title>"}, {}},
        {"a deleted field gives nothing", kBook, {{"245", "10" + kSep + "aMain"}, {"246", "13" + kSep + "aGone"}},
         {"<title>Main</title>"}, {"Gone"},
         [](Utf8MarcRecordClass& r) {
             // Removes the 246 after the record is read, so "Gone" must not reach the document.
             if (r.FldFindFirst("246")) r.FldDelete();
         }},
        {"a deleted subfield gives nothing", kBook, {{"245", "10" + kSep + "aMain" + kSep + "nGone"}},
         {"<titleInfo><title>Main</title></titleInfo>"}, {"Gone"},
         [](Utf8MarcRecordClass& r) {
             // Removes only $n, so titleInfo must close right after the title.
             if (r.FldFindFirst("245") && r.SfdFindFirst("n")) r.SfdDelete();
         }},
    });
}

TEST(ModsName, NameFields) {
    // Only the 1XX cases expect this role. The 700 cases show it missing.
    const std::string creator = "<role><roleTerm type=\"text\">creator</roleTerm></role>";
    // In the 100, $a and $q are joined with a space into one untyped namePart. The typed parts
    // then follow a fixed order (date, termsOfAddress, text, code, affiliation), even though $c
    // comes before $d in the field. Each $b of a 110 is its own namePart, while a 111 joins $a, $n
    // and $d into one. A 700 with $t gives no name at the mods level, and a name without $a gives
    // nothing.
    Check({
        {"100: creator with all parts", kBook,
         {{"100", "1 " + kSep + "aSmith, J.," + kSep + "qJohn" + kSep + "cSir," + kSep + "d1900-" + kSep +
                      "eauthor." + kSep + "4aut" + kSep + "uUniv."}},
         {L("<name type=\"personal\">" + creator +
            "<namePart>Smith, J., John</namePart><namePart type=\"date\">1900-</namePart>"
            "<namePart type=\"termsOfAddress\">Sir,</namePart><namePart type=\"text\">author.</namePart>"
            "<namePart type=\"code\">aut</namePart><namePart type=\"affiliation\">Univ.</namePart></name>")},
         {}},
        {"110 with three $b", kBook,
         {{"110", "2 " + kSep + "aBody." + kSep + "bOne." + kSep + "bTwo." + kSep + "bThree."}},
         {L("<name type=\"corporate\">" + creator +
            "<namePart>Body.</namePart><namePart>One.</namePart><namePart>Two.</namePart>"
            "<namePart>Three.</namePart></name>")},
         {}},
        {"111 conference", kBook, {{"111", "2 " + kSep + "aMeeting" + kSep + "n(1st :" + kSep + "d1990)"}},
         {L("<name type=\"conference\">" + creator + "<namePart>Meeting (1st : 1990)</namePart></name>")}, {}},
        {"700 without role", kBook, {{"700", "1 " + kSep + "aDoe, J."}},
         {L("<name type=\"personal\"><namePart>Doe, J.</namePart></name>")}, {"creator"}},
        {"700 with $t gives no name of its own (its related item holds one)", kBook,
         {{"700", "12" + kSep + "aDoe, J." + kSep + "tWork."}}, {}, {"\t\t<name"}},
        {"720 first indicator 1 personal, 2 untyped", kBook,
         {{"720", "1 " + kSep + "aOne"}, {"720", "2 " + kSep + "aTwo"}},
         {L("<name type=\"personal\"><namePart>One</namePart></name>"), L("<name><namePart>Two</namePart></name>")},
         {}},
        {"a name without $a gives nothing", kBook, {{"100", "1 " + kSep + "d1900-"}}, {}, {"<name"}},
        {"a deleted name gives nothing", kBook, {{"100", "1 " + kSep + "aGone"}}, {}, {"<name"},
         [](Utf8MarcRecordClass& r) {
             // The 100 is deleted after reading, so no name element of any kind may appear.
             if (r.FldFindFirst("100")) r.FldDelete();
         }},
    });
}

TEST(ModsTypeOfResource, LeaderCodes) {
    // Leader 06 picks the term and leader 07 'c' adds collection="yes". Leader 06 'o' gives no
    // typeOfResource at all, and the manuscript codes 't' and 'd' add manuscript="yes".
    Check({
        {"kit has none", "00000nom a2200000 a 4500", {}, {}, {"<typeOfResource"}},
        {"archival collection of text", "00000ntc a2200000 a 4500", {},
         {L("<typeOfResource collection=\"yes\" manuscript=\"yes\">text</typeOfResource>")}, {}},
        {"manuscript music", "00000ndm a2200000 a 4500", {},
         {L("<typeOfResource manuscript=\"yes\">notated music</typeOfResource>")}, {}},
        {"musical recording", "00000njm a2200000 a 4500", {},
         {L("<typeOfResource>sound recording - musical</typeOfResource>")}, {}},
        {"realia", "00000nrm a2200000 a 4500", {},
         {L("<typeOfResource>three dimensional object</typeOfResource>")}, {}},
    });
}

TEST(ModsGenre, CodedTermsAndGenreFields) {
    // Builds the expected line for a genre with the marcgt authority.
    const auto g = [](const std::string& term) { return L("<genre authority=\"marcgt\">" + term + "</genre>"); };
    // Coded genres come out in the order of the code table, not the order of the codes in 008:
    // "ib" at 008/24 gives bibliography before index. For a book, 008/33 '0' gives no literary
    // form, and 008/34 blank gives no biography. A serial with 008/21 'p' gives periodical and
    // ignores the patent code at 008/24. For a map, 008/25 gives map without atlas, and with
    // 008/25 blank the 007 codes 'aj' and 'ad' give map and atlas, while 'ag' gives no genre.
    Check({
        {"book: table order, not record order", kBook, {{"008", With008({{24, "ib  "}})}},
         {g("bibliography") + g("index")}, {}},
        {"book: fiction and novel", kBook, {{"008", With008({{33, "1"}})}}, {g("fiction")}, {}},
        {"book: novel", kBook, {{"008", With008({{33, "f"}})}}, {g("novel")}, {"fiction"}},
        {"book: 0 is no literary form", kBook, {{"008", With008({{33, "0"}})}}, {}, {"fiction", "novel"}},
        {"book without 008: only biography", kBook, {}, {g("biography")}, {"bibliography"}},
        // (A short 008 is filled out with blanks when the record is read, so
        // its missing 008/34 never reaches the biography rule.)
        {"book with 008/34 blank", kBook, {{"008", With008({{34, " "}})}}, {}, {"biography"}},
        {"book: patent", kBook, {{"008", With008({{24, "j   "}})}}, {g("patent")}, {}},
        {"serial: no patent", "00000nas a2200000 a 4500", {{"008", With008({{24, "j   "}, {21, "p"}})}},
         {g("periodical")}, {"patent"}},
        {"map from 008", "00000nem a2200000 a 4500",
         {{"007", "aj canzn"}, {"008", With008({{25, "a"}})}}, {g("map")}, {"atlas"}},
        {"map from 007s", "00000nem a2200000 a 4500",
         {{"007", "aj canzn"}, {"007", "ad canzn"}, {"008", With008({{25, " "}})}}, {g("map") + g("atlas")}, {}},
        {"map: other 007", "00000nem a2200000 a 4500", {{"007", "ag canzn"}, {"008", With008({{25, " "}})}},
         {}, {"marcgt"}},
        {"music: ka", "00000ncm a2200000 a 4500", {{"008", With008({{30, "ka"}})}},
         {g("autobiography") + g("humor, satire")}, {}},
        {"computer file", "00000nmm a2200000 a 4500", {{"008", With008({{26, "g"}})}}, {g("game")}, {}},
        {"visual", "00000ngm a2200000 a 4500", {{"008", With008({{33, "v"}})}}, {g("videorecording")}, {}},
        {"655 indicators", kBook,
         {{"008", With008({{34, " "}})},
          {"655", " 0" + kSep + "aA" + kSep + "zB"},
          {"655", " 4" + kSep + "aC"},
          {"655", "  " + kSep + "aD"},
          {"655", " 7" + kSep + "aWesterns." + kSep + "2lcgft"},
          {"655", " 7" + kSep + "aE"},
          {"655", " 2" + kSep + "2x"}},
         {L("<genre authority=\"lcsh\">A - B</genre>"), L("<genre>C</genre>"), L("<genre>D</genre>"),
          L("<genre authority=\"lcgft\">Westerns.</genre>"), L("<genre>E</genre>")},
         {"mesh"}},
        {"655 escapes its text and its $2", kBook,
         {{"655", " 7" + kSep + "aA & B" + kSep + "2x\"y"}},
         {L("<genre authority=\"x&quot;y\">A &amp; B</genre>")}, {}},
    });
}

TEST(ModsOriginInfo, ChildrenInOrder) {
    // The first case fixes the child order: place code from 008/15-17, places from 260 $a,
    // publisher, dateIssued from $c, dateIssued from 008, and issuance. The place code keeps its
    // trailing blank ("fr "), and an all-fill code gives no code place. 044 gives a text place
    // from its first $a only, each 260 $a gives its own place, and 260 $g gives dateCreated.
    Check({
        {"book with 260", kBook,
         {{"008", k008}, {"260", "  " + kSep + "aNew York :" + kSep + "bExample Press," + kSep + "c1999."}},
         {"<originInfo>" + C("<place><placeTerm type=\"code\" authority=\"marccountry\">nyu</placeTerm></place>") +
          C("<place><placeTerm type=\"text\" authority=\"marccountry\">New York :</placeTerm></place>") +
          C("<publisher>Example Press,</publisher>") + C("<dateIssued>1999.</dateIssued>") +
          C("<dateIssued encoding=\"marc\">1999</dateIssued>") + C("<issuance>monographic</issuance>") +
          "\r\n\t\t</originInfo>"},
         {}},
        {"place code keeps its blank; fill gives none", kBook, {{"008", With008({{15, "fr "}})}},
         {">fr </placeTerm>"}, {}},
        {"fill in place code", kBook, {{"008", With008({{15, "|||"}})}}, {}, {"type=\"code\" authority=\"marccountry\""}},
        {"044 and two 260", kBook,
         {{"008", k008}, {"044", "  " + kSep + "aenk" + kSep + "afr"},
          {"260", "  " + kSep + "aA"}, {"260", "  " + kSep + "aB" + kSep + "gC"}},
         {C("<place><placeTerm type=\"text\" authority=\"marccountry\">enk</placeTerm></place>") +
          C("<place><placeTerm type=\"text\" authority=\"marccountry\">A</placeTerm></place>") +
          C("<place><placeTerm type=\"text\" authority=\"marccountry\">B</placeTerm></place>") +
          C("<dateCreated>C</dateCreated>")},
         {">fr<"}},
        {"008 range dates", kBook, {{"008", With008({{6, "m19009999"}})}},
         {C("<dateIssued encoding=\"marc\" point=\"start\">1900</dateIssued>") +
          C("<dateIssued encoding=\"marc\" point=\"end\">9999</dateIssued>")},
         {}},
        {"008 questionable dates", kBook, {{"008", With008({{6, "q18001899"}})}},
         {C("<dateIssued qualifier=\"questionable\" encoding=\"marc\" point=\"start\">1800</dateIssued>") +
          C("<dateIssued qualifier=\"questionable\" encoding=\"marc\" point=\"end\">1899</dateIssued>")},
         {}},
        {"008 copyright date", kBook, {{"008", With008({{6, "t19992000"}})}},
         {C("<dateIssued encoding=\"marc\">1999</dateIssued>") + C("<copyrightDate>2000</copyrightDate>")}, {}},
        {"008 no dates", kBook, {{"008", With008({{6, "n1999"}})}}, {}, {"encoding=\"marc\">1999"}},
        {"033 captured dates", kBook,
         {{"033", "2 " + kSep + "a1935" + kSep + "a1944"}, {"033", "1 " + kSep + "a1950" + kSep + "a1951"}},
         {C("<dateCaptured encoding=\"iso8601\" point=\"start\">1935</dateCaptured>") +
              C("<dateCaptured encoding=\"iso8601\" point=\"end\">1944</dateCaptured>") +
              C("<dateCaptured encoding=\"iso8601\" point=\"start\">1950</dateCaptured>"),
          },
         {"1951"}},
        {"046 dates", kBook, {{"046", "  " + kSep + "k1900" + kSep + "l1910" + kSep + "j2001"}},
         {C("<dateModified>2001</dateModified>") + C("<dateCreated point=\"start\">1900</dateCreated>") +
          C("<dateCreated point=\"end\">1910</dateCreated>")},
         {}},
        {"edition, continuing, frequencies", "00000nas a2200000 a 4500",
         {{"250", "  " + kSep + "a2nd ed."}, {"310", "  " + kSep + "bsince 1990" + kSep + "aWeekly"},
          {"321", "  " + kSep + "aMonthly," + kSep + "b1980-1989"}, {"321", "  " + kSep + "a"}},
         {C("<edition>2nd ed.</edition>") + C("<issuance>continuing</issuance>") +
          C("<frequency>Weekly</frequency>") + C("<frequency>Monthly, 1980-1989</frequency>") + "\r\n\t\t\t\r\n"},
         {"since 1990"}},
    });
}

TEST(ModsLanguage, CodesFrom008And041) {
    // Builds the expected language line. The authority defaults to iso639-2b.
    const auto lang = [](const std::string& code, const std::string& authority = "iso639-2b") {
        return L("<language><languageTerm type=\"code\" authority=\"" + authority + "\">" + code +
                 "</languageTerm></language>");
    };
    // 041 subfields are cut into three-character codes. "engfre" gives eng and fre, the trailing
    // "fr" of "engfr" is not written, yet a $e of just "en" is. With second indicator 7, $2
    // rfc3066 keeps the rfc3066 authority and cuts "en-US" to "en-", while any other $2 source
    // gives nothing. The cut counts "&" as one character before escaping, and it counts multi-byte
    // UTF-8 characters whole.
    Check({
        {"041 pieces", kBook,
         {{"008", With008({{35, "   "}})},
          {"041", "0 " + kSep + "aengfre" + kSep + "dengfr" + kSep + "een"}},
         {lang("eng") + lang("fre") + lang("eng") + lang("en")}, {"fr<"}},
        {"rfc3066 and other sources", kBook,
         {{"008", k008}, {"041", "07" + kSep + "aen-US" + kSep + "2rfc3066"}, {"041", "07" + kSep + "ax" + kSep + "2iso639-3"}},
         {lang("eng") + lang("en-", "rfc3066")}, {">x<"}},
        {"a code with markup is cut before it is escaped", kBook,
         {{"008", With008({{35, "|||"}})}, {"041", "0 " + kSep + "aa&bcde"}},
         {lang("a&amp;b") + lang("cde")}, {}},
        {"a code in UTF-8 is cut by characters", kBook,
         {{"008", With008({{35, "|||"}})}, {"041", "0 " + kSep + "a\xD0\xB6\xD0\xB6\xD0\xB6xyz"}},
         {lang("\xD0\xB6\xD0\xB6\xD0\xB6") + lang("xyz")}, {}},
    });
}

TEST(ModsPhysicalDescription, FormsExtentsAndQuality) {
    // Builds the expected marcform line as a child of physicalDescription.
    const auto form = [](const std::string& term) { return C("<form authority=\"marcform\">" + term + "</form>"); };
    // For a book, 008/23 blank gives "print", and 'd' gives no marcform. A score (leader 'c')
    // prints with 008/23 blank, but a recording (leader 'j') does not unless 008/23 is 'f'. A map
    // reads its form from 008/29 rather than 008/23. The gmd form comes from the first $h of each
    // 242, 245 and 246 only, and it is escaped. In the 300, $a and $c are joined with a space into
    // one extent.
    Check({
        {"book with gmd and extent", kBook,
         {{"008", With008({{23, " "}})},
          {"245", "10" + kSep + "aT" + kSep + "h[electronic resource]"},
          {"300", "  " + kSep + "a1 v." + kSep + "c24 cm."}},
         {"<physicalDescription>" + form("print") + C("<form authority=\"gmd\">[electronic resource]</form>") +
          C("<extent>1 v. 24 cm.</extent>") + "\r\n\t\t</physicalDescription>"},
         {}},
        {"book 008/23 d", kBook, {{"008", With008({{23, "d"}})}}, {}, {"marcform"}},
        {"score prints, recording does not", "00000ncm a2200000 a 4500", {{"008", With008({{23, " "}})}},
         {form("print")}, {}},
        {"recording", "00000njm a2200000 a 4500", {{"008", With008({{23, " "}})}}, {}, {"marcform"}},
        {"recording in braille", "00000njm a2200000 a 4500", {{"008", With008({{23, "f"}})}}, {form("braille")}, {}},
        {"map reads 008/29", "00000nem a2200000 a 4500", {{"008", With008({{23, "a"}, {29, "b"}})}},
         {form("microfiche")}, {"microfilm"}},
        {"computer file electronic twice", "00000nmm a2200000 a 4500",
         {{"007", "m    a     a"}, {"008", With008({{23, "s"}})}},
         {"<physicalDescription>" + C("<digitalOrigin>reformatted digital</digitalOrigin>") + form("electronic") +
          form("electronic")},
         {}},
        {"computer file without 008", "00000nmm a2200000 a 4500", {{"007", "cr"}},
         {"<physicalDescription>" + form("electronic") + "\r\n\t\t</physicalDescription>"}, {"digitalOrigin"}},
        {"gmd only from 242 245 246, first $h", kBook,
         {{"240", "10" + kSep + "aU" + kSep + "hx"},
          {"245", "10" + kSep + "aT" + kSep + "h[one]" + kSep + "h[two]"},
          {"246", "13" + kSep + "aT" + kSep + "h<b>"}},
         {C("<form authority=\"gmd\">[one]</form>") + C("<form authority=\"gmd\">&lt;b&gt;</form>")},
         {">x<", "gmd\">[two]"}},
        {"256, every 300, 856 $q, 007 quality", "00000nas a2200000 a 4500",
         {{"007", "cr una---unuup"}, {"007", "cr una---unuuu"},
          {"256", "  " + kSep + "aComputer data"}, {"256", "  " + kSep + "aSecond"},
          {"300", "  " + kSep + "3x"}, {"300", "  " + kSep + "a2 v."},
          {"856", "40" + kSep + "uhttp://a" + kSep + "qtext/html"}},
         {C("<form>Computer data</form>") + C("") + C("<extent>2 v.</extent>") +
          C("<internetMediaType>text/html</internetMediaType>") + C("<reformattingQuality>preservation</reformattingQuality>") +
          "\r\n\t\t</physicalDescription>"},
         {"Second", "marcform"}},
    });
}

TEST(ModsNotes, AbstractsContentsAudiencesNotes) {
    // 520 $u becomes xlink:simplelink with "&" escaped. 505 subfields are joined in field order. A
    // 520 with neither $a nor $b leaves an empty line where the abstract would be. The 521 text
    // comes before the coded audience from 008/22, which is left out for a serial. For a computer
    // file, 008/22 'g' gives "general".
    Check({
        {"abstract with link", kBook, {{"520", "  " + kSep + "aSummary." + kSep + "uhttp://x/?a=1&b=2"}},
         {L("<abstract xlink:simplelink=\"http://x/?a=1&amp;b=2\">Summary.</abstract>")}, {}},
        {"contents joined in field order", kBook,
         {{"505", "00" + kSep + "g1." + kSep + "tFirst /" + kSep + "rA. --" + kSep + "tSecond"}},
         {L("<tableOfContents>1. First / A. -- Second</tableOfContents>")}, {}},
        {"an abstract without $a and $b leaves an empty line", kBook, {{"520", "  " + kSep + "3x"}},
         {"</language>\r\n\t\t\r\n\t\t<recordInfo>"}, {"<abstract"}},
        {"audiences", kBook, {{"008", With008({{22, "j"}})}, {"521", "  " + kSep + "aAdults" + kSep + "bSource"}},
         {L("<targetAudience>Adults Source</targetAudience>") +
          L("<targetAudience authority=\"marctarget\">juvenile</targetAudience>")},
         {}},
        {"no coded audience for a serial", "00000nas a2200000 a 4500", {{"008", With008({{22, "j"}})}}, {},
         {"marctarget"}},
        {"computer file audience", "00000nmm a2200000 a 4500", {{"008", With008({{22, "g"}})}},
         {L("<targetAudience authority=\"marctarget\">general</targetAudience>")}, {}},
        {"notes in record order; other elements' notes left out", kBook,
         {{"500", "  " + kSep + "aPlain" + kSep + "5DLC"},
          {"504", "  " + kSep + "aBibl." + kSep + "b12"},
          {"506", "  " + kSep + "aR"}, {"510", "  " + kSep + "aI"}, {"539", "  " + kSep + "aX"},
          {"540", "  " + kSep + "aU"},
          {"511", "0 " + kSep + "aCast"},
          {"518", "  " + kSep + "aRecorded" + kSep + "uhttp://v"},
          {"546", "  " + kSep + "aIn English"},
          {"590", "  " + kSep + "6x" + kSep + "8y"},
          {"245", "10" + kSep + "aT" + kSep + "cby A & B"}},
         {L("<note>Plain</note>") + L("<note>Bibl. 12</note>") + L("<note type=\"performers\">Cast</note>") +
          L("<note xlink:simpleLink=\"http://v\" type=\"venue\">Recorded</note>") +
          L("<note>In English</note>") + L("") +
          L("<note type=\"statement of responsibility\">by A &amp; B</note>")},
         {"DLC", "<note>R</note>", "<note>I</note>", "<note>X</note>", "<note>U</note>"}},
    });
}

TEST(ModsRecordInfo, LocationAccessAndRecordInfo) {
    // Only the first 852 is used: its $a, $b and $j are joined, and $3 becomes displayLabel. An
    // 852 with only $3 leaves an empty line before recordInfo. For an 856, only the first $u is
    // written, $y and $3 are joined into displayLabel, and a field without $u gives nothing. The
    // 506 condition keeps its $5 and comes before both 540s, even though a 540 comes first in the
    // record.
    Check({
        {"first 852 only, with label", kBook,
         {{"852", "  " + kSep + "3v. 1" + kSep + "aDLC" + kSep + "bMain" + kSep + "jQA1"}, {"852", "  " + kSep + "aX"}},
         {L("<location><physical displayLabel=\"v. 1\">DLC Main QA1</physical></location>")}, {">X<"}},
        {"852 without $3 or codes", kBook, {{"852", "  " + kSep + "3only"}},
         {"\r\n\t\t\r\n\t\t<recordInfo>"}, {"<physical"}},
        {"856 urls", kBook,
         {{"856", "40" + kSep + "uhttp://a/?x=1&y=2" + kSep + "uhttp://second" + kSep + "yLink" + kSep + "3Part"},
          {"856", "40" + kSep + "yNo url"}, {"856", "40" + kSep + "uhttp://b"}},
         {L("<location><url displayLabel=\"Link Part\">http://a/?x=1&amp;y=2</url></location>") +
          L("<location><url>http://b</url></location>")},
         {"second", "No url"}},
        {"access conditions", kBook,
         {{"540", "  " + kSep + "aUse 1"}, {"506", "  " + kSep + "aClosed" + kSep + "5DLC"}, {"540", "  " + kSep + "aUse 2"}},
         {L("<accessCondition type=\"restrictionOnAccess\">Closed DLC</accessCondition>") +
          L("<accessCondition type=\"useAndReproduction\">Use 1</accessCondition>") +
          L("<accessCondition type=\"useAndReproduction\">Use 2</accessCondition>")},
         {}},
        {"record information in table order", kBook,
         {{"003", "DLC"}, {"005", "20240101120000.0"}, {"008", k008},
          {"040", "  " + kSep + "aA&B" + kSep + "beng" + kSep + "bfre"}},
         {"<recordInfo>" + C("<recordContentSource authority=\"marcorg\">A&amp;B</recordContentSource>") +
          C("<recordCreationDate encoding=\"marc\">990101</recordCreationDate>") +
          C("<recordChangeDate encoding=\"iso8601\">20240101120000.0</recordChangeDate>") +
          C("<recordIdentifier source=\"DLC\">control number</recordIdentifier>") +
          C("<languageOfCataloging><languageTerm authority=\"iso639-2b\">eng</languageTerm></languageOfCataloging>") +
          "\r\n\t\t</recordInfo>"},
         {"fre"}},
        {"040 without $a", kBook, {{"040", "  " + kSep + "cDLC"}},
         {"<recordInfo>\r\n\t\t\t<recordCreationDate"}, {"recordContentSource"}},
    });
}

// Markup goes into values whose cases show no escaping: 003, 005, 008 positions, link subfields,
// $2 and $3. The whole document must still be well-formed.
TEST(ModsRecordInfo, ValuesWrittenAsHeldAreStillWellFormed) {
    // The check needs the xmllint program.
    VENDRAL_REQUIRE_PROGRAM("xmllint");
    const std::string doc = Mods({"markup in unescaped places", kBook,
                                  {{"003", "a\"<&"},
                                   {"005", "<x>"},
                                   {"008", With008({{0, "<&\"'>\x01"}, {15, "<&>"}, {35, "&&&"}})},
                                   {"520", "  " + kSep + "aA" + kSep + "u\"&<"},
                                   {"500", "  " + kSep + "aB" + kSep + "u\"&<"},
                                   {"655", " 7" + kSep + "aC" + kSep + "2\"&<"},
                                   {"852", "  " + kSep + "3\"&<" + kSep + "aD"}},
                                  {},
                                  {}});
    // One document is linted, so its verdict is the first entry. On failure, its complaints are
    // printed with the document.
    const auto verdict = testing::LintDocuments({doc});
    EXPECT_TRUE(verdict[0].wellFormed) << verdict[0].complaints << doc;
    // The only control byte put in is the 0x01 in 008/05, so the document must hold this bracketed
    // marker.
    EXPECT_NE(doc.find("[UTF8+01]"), std::string::npos);
}

}  // namespace
}  // namespace vendral
