// MODS documents of real records of every kind, compared with reviewed
// documents in testdata/, and checked well-formed and against the MODS
// schema for only the constructs the document form is known to write
// outside it.
//
// To refresh the documents after a change of the MODS writer:
//   VENDRAL_REWRITE_GOLDEN=1 ./build/xml_tests --gtest_filter='ModsGolden.*'
// then review the difference (git diff testdata/) and commit it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
// GCC 12 warns of an uninitialised std::function inside <regex> when built
// with the sanitizers: a false alarm in the library's own code. Clang has no
// such warning (and would warn of the unknown name).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <set>
#include <string>
#include <vector>

#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Iso2709Fields.h"
#include "testsupport/TestSupport.h"
#include "xml/XmlTestSupport.h"

namespace vendral {
namespace {

using testing::ReadWholeFile;
using testing::TestDataDir;

struct GoldenCase {
    const char* kind;
    const char* record;    // in testdata/, one record
    const char* document;  // in testdata/
    const char* outputSet;
};

const GoldenCase kGoldenCases[] = {
    {"book (MARC-8, exported from the MARC-8 form)", "pymarc-marc8.dat", "mods-book-pymarc-marc8.xml", "M"},
    {"serial", "mods-serial-nature.marc", "mods-serial-nature.xml", "U"},
    {"map", "mods-map-missing-second-date.marc", "mods-map-missing-second-date.xml", "U"},
    {"score", "mods-score-record-set-045-7.mrc", "mods-score-record-set-045-7.xml", "U"},
    {"sound recording", "mods-sound-louis-armstrong.marc", "mods-sound-louis-armstrong.xml", "U"},
    {"computer file", "mods-computer-rec1.mrc", "mods-computer-rec1.xml", "U"},
    {"visual material", "mods-visual-kan1222221.mrc", "mods-visual-kan1222221.xml", "U"},
    {"mixed materials", "mods-mixed-solrmarc-56.mrc", "mods-mixed-solrmarc-56.xml", "U"},
};

bool Rewriting() {
    const char* v = std::getenv("VENDRAL_REWRITE_GOLDEN");
    return v != nullptr && *v != '\0' && std::string(v) != "0";
}

std::string ModsOf(const GoldenCase& c) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut(c.outputSet);
    r.MarcRecordIn(ReadWholeFile(TestDataDir() / c.record));
    return r.XMLRecordOut(1);
}

// What the MODS schema says of the document form itself: each pattern is a
// construct the writer is meant to write although the schema rejects it,
// with the element rule that writes it.
struct KnownSchemaError {
    const char* pattern;
    const char* rule;
};

const KnownSchemaError kKnownSchemaErrors[] = {
    {R"(Element '\{http://www.loc.gov/mods/v3\}namePart', attribute 'type': \[facet 'enumeration'\] The value '(text|code|affiliation)' is not an element of the set \{.*\}\.)",
     "name: the relator text, relator code and affiliation of a name are typed name parts"},
    {R"(Element '\{http://www.loc.gov/mods/v3\}physical': This element is not expected\..*)",
     "location: the 852 location is written as physical inside location"},
    {R"(Element '\{http://www.loc.gov/mods/v3\}(abstract|tableOfContents)', attribute '\{http://www.w3.org/1999/xlink\}simplelink': The attribute '\{http://www.w3.org/1999/xlink\}simplelink' is not allowed\.)",
     "abstract, tableOfContents: the link of $u is spelled xlink:simplelink"},
    {R"(Element '\{http://www.loc.gov/mods/v3\}note', attribute '\{http://www.w3.org/1999/xlink\}simpleLink': The attribute '\{http://www.w3.org/1999/xlink\}simpleLink' is not allowed\.)",
     "note: the link of $u is spelled xlink:simpleLink"},
    {R"(Element '\{http://www.loc.gov/mods/v3\}displayLabel': This element is not expected\..*)",
     "titleInfo: $i is written as a displayLabel element"},
    {R"(Element '\{http://www.loc.gov/mods/v3\}title': Element content is not allowed, because the content type is a simple type definition\.)",
     "titleInfo: the nonfiling characters of a 245 stand as a nonSort element inside title"},
    {R"(Element '\{http://www.loc.gov/mods/v3\}physicalDescription': Missing child element\(s\)\..*)",
     "physicalDescription: a 300 without any of $a $b $c $e still gives an extent line, so the element may stand empty"},
    {R"(Element '\{http://www.loc.gov/mods/v3\}(title|partNumber|partName|namePart|role|internetMediaType)': This element is not expected\..*)",
     "relatedItem and subject: titles, part numbers and names of series, originals, added and linking entries "
     "(440 490 534 7XX 8XX 76X-78X) and of a 630 stand without titleInfo, name parts and roles of 8XX without "
     "name, the 856 $q media type without physicalDescription"},
    {R"(Element '\{http://www.loc.gov/mods/v3\}name': Character content other than whitespace is not allowed because the content type is 'element-only'\.)",
     "relatedItem: the name of a 534, a linking entry or a series added entry is written as text in name"},
    {R"(Element '\{http://www.loc.gov/mods/v3\}role'(, attribute 'type': The attribute 'type' is not allowed|: Character content other than whitespace is not allowed because the content type is 'element-only'|: Missing child element\(s\)\. Expected is \( \{http://www.loc.gov/mods/v3\}roleTerm \))\.)",
     "subject: the relator term and code of a 600 610 611 630 are role elements with a type and a text"},
    {R"(Element '\{http://www.loc.gov/mods/v3\}(topic|termsOfAddress)': This element is not expected\..*)",
     "subject: the subdivisions $v $x and the terms of address of a name entry stand inside name"},
};

const KnownSchemaError* Known(const std::string& message) {
    for (const KnownSchemaError& k : kKnownSchemaErrors)
        if (std::regex_match(message, std::regex(k.pattern))) return &k;
    return nullptr;
}

// xmllint's complaints about one document, without file name and line, so
// that each distinct error is seen once.
std::set<std::string> SchemaErrors(const std::string& complaints) {
    std::set<std::string> errors;
    static const std::regex line(R"(^[^:]*:\d+: element [^:]*: Schemas validity error : (.*)$)");
    size_t from = 0;
    while (from < complaints.size()) {
        size_t to = complaints.find('\n', from);
        if (to == std::string::npos) to = complaints.size();
        const std::string l = complaints.substr(from, to - from);
        std::smatch m;
        errors.insert(std::regex_match(l, m, line) ? m[1].str() : l);
        from = to + 1;
    }
    return errors;
}

TEST(ModsGolden, DocumentsOfRealRecordsAreAsReviewed) {
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.kind);
        const std::string document = ModsOf(c);
        ASSERT_FALSE(document.empty());
        const auto path = TestDataDir() / c.document;
        if (Rewriting()) {
            std::ofstream(path, std::ios::binary) << document;
            continue;
        }
        EXPECT_EQ(document, ReadWholeFile(path)) << "refresh with VENDRAL_REWRITE_GOLDEN=1 and review the diff";
    }
}

std::filesystem::path ModsSchema() { return testing::SharedDir() / "data" / "mods" / "mods-3-7.xsd"; }

// Every document well-formed, and every schema error one the form is known
// to cause; each known error is printed once.
void ExpectOnlyKnownSchemaErrors(const std::vector<std::string>& documents, const std::vector<std::string>& where) {
    const auto formed = testing::LintDocuments(documents);
    for (size_t i = 0; i < documents.size(); ++i)
        ASSERT_TRUE(formed[i].wellFormed) << where[i] << "\n" << formed[i].complaints;
    if (!std::filesystem::exists(ModsSchema())) GTEST_SKIP() << "the MODS schema is not present";
    const auto verdicts = testing::LintDocuments(documents, ModsSchema().string());
    std::set<std::string> seen;
    for (size_t i = 0; i < documents.size(); ++i) {
        for (const std::string& error : SchemaErrors(verdicts[i].complaints)) {
            const KnownSchemaError* known = Known(error);
            EXPECT_NE(known, nullptr) << where[i] << ": " << error;
            if (known != nullptr && seen.insert(known->rule).second)
                std::printf("known schema error (%s): %s\n", known->rule, error.c_str());
        }
    }
}

TEST(ModsGolden, DocumentsAreWellFormedAndBreakTheSchemaOnlyWhereTheFormDoes) {
    VENDRAL_REQUIRE_PROGRAM("xmllint");
    std::vector<std::string> documents, where;
    for (const GoldenCase& c : kGoldenCases) {
        documents.push_back(ModsOf(c));
        where.push_back(c.kind);
    }
    ExpectOnlyKnownSchemaErrors(documents, where);
}

TEST(ModsCorpus, EveryDocumentBreaksTheSchemaOnlyWhereTheFormDoes) {
    VENDRAL_REQUIRE_SHARED();
    VENDRAL_REQUIRE_PROGRAM("xmllint");
    const auto corpus = testing::SharedDir() / "corpus";
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus";
    std::vector<std::string> documents, where;
    testing::ForEachCorpusRecord([&](Utf8MarcRecordClass& r, const std::string& at) {
        std::string document = r.XMLRecordOut(1);
        if (document.empty()) return;
        documents.push_back(std::move(document));
        where.push_back(at);
    });
    ASSERT_GT(documents.size(), 1000u);
    ExpectOnlyKnownSchemaErrors(documents, where);
}

}  // namespace
}  // namespace vendral
