// MODS documents of records with subjects, classification, related items
// and identifiers of every kind: always well-formed, and against the MODS
// schema only the errors that the element mapping itself makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/Iso2709Fields.h"
#include "xml/ModsTestSupport.h"
#include "xml/XmlTestSupport.h"

namespace vendral {
namespace {

using testing::BuiltField;

// The schema is looked up under the shared data directory. Each test that uses it first checks
// that it exists, and either skips or falls back to a well-formedness check when it is missing.
std::filesystem::path ModsSchema() { return testing::SharedDir() / "data" / "mods" / "mods-3-7.xsd"; }

// Records of one field each, and one that holds them all.
std::vector<std::vector<BuiltField>> RecordsOfEveryKind() {
    // One field per mapping branch of the subject, classification, related-item and identifier
    // groups. Tags repeat where indicators or subfields pick a different branch, such as 024 with
    // four first indicators, 045 with indicators 2 and 1, 760 and 811 with and without $t, and 856
    // with three kinds of $u.
    const std::vector<BuiltField> fields = {
        DollarField("010", "  $a  93001234 $z  92000001 "), DollarField("020", "  $a0123456789 (pbk.)$z9999999999"),
        DollarField("022", "0 $a1234-5678$z8765-4321"), DollarField("024", "1 $a012345678905$z1"),
        DollarField("024", "4 $aS1$bS2"), DollarField("024", "0 $aISRC"), DollarField("024", "2 $aM1"),
        DollarField("028", "20$a1234$bLabel"), DollarField("037", "  $aSN1$bSupplier"),
        DollarField("034", "1 $aa$dW0950000$eW0940000$fN0480000$gN0470000"),
        DollarField("043", "  $an-us---$cus"), DollarField("045", "2 $bd1990$bd2000"),
        DollarField("045", "1 $bd1990$bd2000"), DollarField("050", "00$aQA76$b.S6"), DollarField("060", "00$aW1"),
        DollarField("080", "  $a821$x(075)"), DollarField("082", "04$a813/.54$221"),
        DollarField("084", "  $aKB 1$2rvk"), DollarField("086", "0 $aA 1.2"), DollarField("086", "  $aX$2y"),
        DollarField("255", "  $aScale 1:100,000$bproj.$c(W 95)"), DollarField("440", " 0$aSeries ;$v3"),
        DollarField("490", "0 $aX$v1"), DollarField("534", "  $pOriginal:$aAuthor$tTitle$cPub$bEd.$vV$xX$zZ"),
        DollarField("600", "10$aSmith, Jane,$cDame$d1900-$eauthor$4aut$uAff$xCriticism$zEngland$y1900"),
        DollarField("610", "20$aBody.$bUnit.$cParis$eissuer$vPeriodicals"), DollarField("611", "20$aMeeting$4orm"),
        DollarField("630", "00$aBible.$nN.T.$pJohn$4aut$vCommentaries"), DollarField("630", "00$nN.T."),
        DollarField("650", " 7$aArt$bB$zZ$yY$2local"), DollarField("651", " 0$aFrance$zZ"),
        DollarField("653", "  $aCats"), DollarField("656", " 7$aLibrarians$2itoamc"),
        DollarField("700", "12$aDoe, Jane,$cDame$d1900-$tWorks.$n2$pPart$eed.$4edt$hsound$x1234"),
        DollarField("710", "22$aBody.$bOne.$cParis$tWorks."), DollarField("711", "22$aMeeting$tProc.$4orm"),
        DollarField("730", "02$aBible.$pJohn.$hform"), DollarField("740", "02$aOther$nn2"),
        DollarField("752", "  $aUS$bOhio$cCounty$dAthens"), DollarField("760", "0 $aName$tS$v1$oO"),
        DollarField("760", "0 $aName"), DollarField("765", "0 $iTr:$tOrig"),
        DollarField("773", "0 $3Part$tJournal$gVol. 2$q2:3<4$w(DLC)1"), DollarField("773", "0 $gVol. 2$q1:2:3:4:5"),
        DollarField("775", "0 $fFR$efre$dParis$bEd. 2$hvol.$nNote$xX$zZ"),
        DollarField("776", "08$iOnline:$x1234-5678$z0123456789"), DollarField("780", "00$pAbbr.$gv. 1"),
        DollarField("780", "00$tFull$sUniform$pAbbr.$gv. 1"), DollarField("786", "0 $tSource$j1990"),
        DollarField("800", "1 $aSmith, J.$cSir$d1900$tSeries$v2"), DollarField("810", "2 $aBody.$bU.$cParis$d1990"),
        DollarField("811", "2 $aM$tS3$4orm"), DollarField("811", "2 $aM$4orm"),
        DollarField("830", " 0$aSeries.$vv. 2$hform$xissn"),
        DollarField("856", "40$udoi:10.1000/182"), DollarField("856", "40$uurn:hdl:2027/x"),
        DollarField("856", "42$uhttp://x$qtext/html")};
    // Each field alone keeps an error traceable to one tag. The final record, holding every field,
    // also checks that they render together in one document, so the result has fields.size() + 1
    // entries.
    std::vector<std::vector<BuiltField>> records;
    for (const BuiltField& f : fields) records.push_back({f});
    records.push_back(fields);
    return records;
}

// Each schema error the mapping makes, as "element: message" with the
// MODS namespace and the list of expected elements taken out.
const std::set<std::string> kMappingErrors = {
    // A title, part number, name part, role or media type standing directly
    // in relatedItem (series, originals, added and linking entries, 856).
    "title: Element 'title': This element is not expected.",
    "partNumber: Element 'partNumber': This element is not expected.",
    "namePart: Element 'namePart': This element is not expected.",
    "role: Element 'role': This element is not expected.",
    "internetMediaType: Element 'internetMediaType': This element is not expected.",
    // A name written as text (534 $a, linking entries $a, 800/810/811).
    "name: Element 'name': Character content other than whitespace is not allowed because the content type is "
    "'element-only'.",
    // A subject name's relator as role with a type attribute and text.
    "role: Element 'role', attribute 'type': The attribute 'type' is not allowed.",
    "role: Element 'role': Character content other than whitespace is not allowed because the content type is "
    "'element-only'.",
    "role: Element 'role': Missing child element(s). Expected is ( roleTerm ).",
    // Subdivisions and terms of address inside a subject's name element.
    "topic: Element 'topic': This element is not expected.",
    "termsOfAddress: Element 'termsOfAddress': This element is not expected.",
};

// xmllint's complaint lines, each reduced to "element: message".
std::vector<std::string> SchemaErrors(const std::string& complaints) {
    // Lines without the element marker are kept whole; such a line never matches kMappingErrors,
    // so any other complaint fails the calling test.
    std::vector<std::string> errors;
    std::istringstream lines(complaints);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t element = line.find(": element ");
        if (element == std::string::npos) {
            errors.push_back(line);
            continue;
        }
        // 10 is the length of ": element ", so rest starts at the element name.
        std::string rest = line.substr(element + 10);
        // Strips every namespace prefix, 28 characters each, and the search restarts from the
        // beginning after each erase. A complaint about an unexpected title thus ends as "title:
        // Element 'title': This element is not expected." once the next two steps drop the error
        // prefix and the expected list.
        for (size_t at; (at = rest.find("{http://www.loc.gov/mods/v3}")) != std::string::npos;) rest.erase(at, 28);
        const std::string noise = "Schemas validity error : ";
        if (const size_t at = rest.find(noise); at != std::string::npos) rest.erase(at, noise.size());
        // Cuts the line at the list of expected elements, so the message matches its entry in
        // kMappingErrors.
        if (const size_t at = rest.find(" Expected is one of"); at != std::string::npos) rest.erase(at);
        errors.push_back(rest);
    }
    return errors;
}

// Checks both directions against kMappingErrors: each error met must be listed, and, when the
// schema is present, each listed one must be met.
TEST(ModsSchema, RecordsOfEveryKindGiveOnlyTheMappingsErrors) {
    VENDRAL_REQUIRE_PROGRAM("xmllint");
    std::vector<std::string> documents;
    for (const auto& fields : RecordsOfEveryKind()) {
        Utf8MarcRecordClass r = testing::ModsRecord(fields);
        // Setting a NUC lets the $w of linking fields such as 773 produce local identifiers, so
        // those elements are validated too.
        r.Nuc("DLC");
        documents.push_back(r.XMLRecordOut(1));
        // An empty document would pass both checks trivially, so it stops the test.
        ASSERT_FALSE(documents.back().empty());
    }
    // Without the schema file, LintDocuments gets an empty schema path, and the loop below still
    // asserts well-formedness before the test skips.
    const bool schema = std::filesystem::exists(ModsSchema());
    const auto verdicts = testing::LintDocuments(documents, schema ? ModsSchema().string() : "");
    std::set<std::string> seen;
    for (size_t d = 0; d < documents.size(); ++d) {
        // The ASSERT ends the test at the first malformed document and prints its complaints and
        // text.
        ASSERT_TRUE(verdicts[d].wellFormed) << verdicts[d].complaints << documents[d];
        for (const std::string& error : SchemaErrors(verdicts[d].complaints)) {
            EXPECT_TRUE(kMappingErrors.count(error)) << error << "\n" << documents[d];
            seen.insert(error);
        }
    }
    // The reverse check needs schema errors to have been met, so it runs only when the schema
    // exists.
    if (!schema) GTEST_SKIP() << "no MODS schema";
    // The list holds no error that no longer happens.
    for (const std::string& error : kMappingErrors) EXPECT_TRUE(seen.count(error)) << error;
}

// Combines fields whose output avoids every cause listed in kMappingErrors, so the full document
// must validate, not just be well-formed. For instance, the 773 and 780 carry no $t, and the 600
// has no $c, $e, $4, $v or $x.
TEST(ModsSchema, FieldsOutsideTheFaultyMappingsValidate) {
    VENDRAL_REQUIRE_PROGRAM("xmllint");
    if (!std::filesystem::exists(ModsSchema())) GTEST_SKIP() << "no MODS schema";
    Utf8MarcRecordClass r = testing::ModsRecord(
        {DollarField("020", "  $a0123456789$z1"), DollarField("024", "4 $aS1$bS2"), DollarField("028", "20$a1$bL"),
         DollarField("034", "1 $dW$eE"), DollarField("043", "  $an-us---$cus"), DollarField("045", "2 $bd1$bd2"),
         DollarField("050", "00$aQA76$b.S6"), DollarField("082", "04$a813$221"), DollarField("255", "  $aS$bP$cC"),
         DollarField("600", "10$aSmith$d1900$zEngland$y1900"), DollarField("650", " 7$aArt$2local"),
         DollarField("651", " 0$aFrance"), DollarField("653", "  $aCats"), DollarField("656", " 7$aO"),
         DollarField("752", "  $aUS$dAthens"), DollarField("773", "0 $gVol. 2$q1:2:3:4:5"),
         DollarField("775", "0 $fFR$efre$dParis$bEd.$hvol.$nNote$xX$zZ"), DollarField("780", "00$pAbbr.$gv. 1"),
         DollarField("856", "40$udoi:10.1000/182")});
    // The complaints are printed if the schema rejects the document.
    const auto verdicts = testing::LintDocuments({r.XMLRecordOut(1)}, ModsSchema().string());
    EXPECT_TRUE(verdicts[0].valid) << verdicts[0].complaints;
}

// The document with only the subject, classification, relatedItem and
// identifier elements of its record element; "" when it has none, as a
// record element without children is not MODS.
std::string OnlyTheseGroups(const std::string& document) {
    // The search relies on direct children of <mods> starting on a new line indented by two tabs.
    // Deeper descendants have a third tab before '<', so this marker never matches inside a child,
    // and each child runs up to the next sibling or the closing line.
    static const std::string child = "\r\n\t\t<";
    // open is just past "<mods>" (6 characters); close is where the line holding </mods> begins,
    // which is also where the last child ends.
    const size_t open = document.find("<mods>") + 6, close = document.rfind("\r\n\t</mods>");
    // kept begins with everything up to and including <mods>, so whatever precedes the children
    // stays as written.
    std::string kept = document.substr(0, open);
    for (size_t at = document.find(child, open); at != std::string::npos && at < close;) {
        size_t next = document.find(child, at + child.size());
        if (next == std::string::npos || next > close) next = close;
        const std::string_view element(document.data() + at + child.size(), next - at - child.size());
        for (const char* name : {"subject", "classification", "relatedItem", "identifier"}) {
            const size_t n = std::char_traits<char>::length(name);
            // The name must be followed by '>' or a space, so a longer name sharing the prefix is
            // not kept; the size test keeps element[n] in range.
            if (element.size() > n && element.substr(0, n) == name && (element[n] == '>' || element[n] == ' '))
                kept += document.substr(at, next - at);
        }
        at = next;
    }
    // kept still equal to the header means no child was kept; for example, a record with only
    // title and name children gives "".
    if (kept.size() == open) return {};
    // The tail from close on restores the </mods> line and the closing tags after it.
    return kept + document.substr(close);
}

// Runs over every corpus record that loads without MARC errors, validating only its subject,
// classification, relatedItem and identifier elements, so errors from other groups do not count.
// Unlike the synthetic test, it does not require every listed error to appear.
TEST(ModsSchema, CorpusRecordsGiveOnlyTheMappingsErrors) {
    VENDRAL_REQUIRE_SHARED();
    VENDRAL_REQUIRE_PROGRAM("xmllint");
    if (!std::filesystem::exists(ModsSchema())) GTEST_SKIP() << "no MODS schema";
    std::vector<std::string> documents, where;
    testing::ForEachCorpusRecord([&](Utf8MarcRecordClass& r, const std::string& at) {
        const std::string document = r.IsMarcErrorText().empty() ? r.XMLRecordOut(1) : std::string();
        if (document.empty()) return;
        std::string ours = OnlyTheseGroups(document);
        if (ours.empty()) return;
        // where keeps each document's corpus location at the same index, for the failure messages.
        documents.push_back(std::move(ours));
        where.push_back(at);
    });
    // Guards against an empty corpus turning the test into a pass with nothing checked.
    ASSERT_FALSE(documents.empty());
    const auto verdicts = testing::LintDocuments(documents, ModsSchema().string());
    for (size_t d = 0; d < documents.size(); ++d) {
        ASSERT_TRUE(verdicts[d].wellFormed) << where[d] << "\n" << verdicts[d].complaints;
        for (const std::string& error : SchemaErrors(verdicts[d].complaints))
            EXPECT_TRUE(kMappingErrors.count(error)) << where[d] << ": " << error;
    }
}

// Markup characters, control octets and broken UTF-8 in every value these
// groups write, attribute values included.
TEST(ModsSchema, HostileValuesStayWellFormed) {
    VENDRAL_REQUIRE_PROGRAM("xmllint");
    const std::string bad = "<&\"'>\x01\x0B\xC3";
    // Builds content as the indicators followed by one subfield per code, using the 0x1F
    // delimiter, with each value being bad plus its own code letter. The trailing letter shows in
    // the output which subfield a value came from; code 3, for example, gives a value ending in
    // "3".
    const auto f = [&](const std::string& tag, const std::string& ind, const std::string& codes) {
        std::string content = ind;
        for (char c : codes) content += std::string("\x1F") + c + bad + c;
        return BuiltField{tag, content};
    };
    // Covers tags from all four groups. The last 856 puts the bad text after a doi: prefix in $u,
    // so the prefix handling sees it too.
    Utf8MarcRecordClass r = testing::ModsRecord(
        {f("020", "  ", "az"), f("024", "1 ", "abz"), f("028", "0 ", "ab"), f("034", "1 ", "defg"),
         f("043", "  ", "ac"), f("045", "0 ", "b"), f("050", "00", "ab"), f("082", "04", "a2"), f("084", "  ", "a2"),
         f("255", "  ", "abc"), f("490", "0 ", "av"), f("534", "  ", "tvacbxz"), f("600", "17", "abcdeuxyz42"),
         f("630", "07", "anpvx2"), f("653", "  ", "a"), f("656", " 7", "a"), f("700", "12", "atnpe4hx"),
         f("752", "  ", "abcd"), f("773", "0 ", "3itgqw"), f("775", "0 ", "ifedbhn"), f("786", "0 ", "tj"),
         f("810", "2 ", "abcdt"), f("856", "42", "uq"), BuiltField{"856", std::string("40\x1Fu") + "doi:" + bad}});
    // The NUC value carries markup characters as well, and being set it lets 773 $w reach its
    // identifier output.
    r.Nuc("<&\"");
    // A fingerprint is taken before and after rendering, because writing the document must leave
    // the record unchanged.
    const std::string before = testing::Fingerprint(r);
    const std::string document = r.XMLRecordOut(1);
    EXPECT_EQ(testing::Fingerprint(r), before);
    // Called without a schema path, so only well-formedness is judged here.
    const auto verdicts = testing::LintDocuments({document});
    EXPECT_TRUE(verdicts[0].wellFormed) << verdicts[0].complaints << document;
    // Markup characters must come out as entities, and the control octets and the lone 0xC3 byte
    // as the bracketed markers shown, in attribute values as in text. The $3 text lands in
    // displayLabel and a $2 text in edition, and the doi identifier keeps only what follows the
    // doi prefix, colon included.
    for (const char* expected : {R"(displayLabel="&lt;&amp;&quot;&apos;&gt;[UTF8+01][UTF8+0B][UTF8+C3]3")",
                                 R"(edition="&lt;&amp;&quot;&apos;&gt;[UTF8+01][UTF8+0B][UTF8+C3]2")",
                                 R"(<identifier type="doi">:&lt;&amp;&quot;&apos;&gt;[UTF8+01][UTF8+0B][UTF8+C3]<)"})
        EXPECT_NE(document.find(expected), std::string::npos) << expected << "\n" << document;
}

}  // namespace
}  // namespace vendral
