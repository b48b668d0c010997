// MODS genre: terms of the MARC genre list that the coded data of 008 (and
// of 007 for maps) imply, then every 655.
#include <span>
#include <string_view>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

// Says how a group's 008 value is matched against a row's code. Under Equals, kMapTypes maps the
// value "b" to "map".
enum class GenreTest {
    Equals,    // alternatives: the first match of the group wins
    Contains,  // each row on its own
    FoundIn,   // the value within the code string; an empty value is found
};

// One code, or a string of accepted codes, together with the genre term it gives.
struct GenreTerm {
    const char* code;
    const char* term;
};

// One 008 range read with one test; the terms are written in this order.
struct GenreGroup {
    // Passed to Get008Value as the start and length of the value to read.
    int16_t position;
    int16_t width;
    GenreTest test;
    std::span<const GenreTerm> terms;
    // When set, the row with this code is skipped. Continuing resources use it to drop "patent"
    // from the shared list.
    const char* skippedCode = nullptr;  // a row of the shared list this format does not use
};

// Shared by books and continuing resources. A four-character value such as "bi  " gives both
// "bibliography" and "index".
const GenreTerm kNatureOfContents[] = {
    {"a", "abstract or summary"},  {"b", "bibliography"},              {"c", "catalog"},
    {"d", "dictionary"},           {"e", "encyclopedia"},              {"f", "handbook"},
    {"g", "legal article"},        {"i", "index"},                     {"j", "patent"},
    {"k", "discography"},          {"l", "legislation"},               {"m", "theses"},
    {"n", "survey of literature"}, {"o", "review"},                    {"p", "programmed text"},
    {"q", "filmography"},          {"r", "directory"},                 {"s", "statistics"},
    {"t", "technical report"},     {"v", "legal case and case notes"}, {"w", "law report or digest"},
    {"z", "treaty"},
};
const GenreTerm kConference[] = {{"1", "conference publication"}};
const GenreTerm kFestschrift[] = {{"1", "festschrift"}};
const GenreTerm kLiteraryForms[] = {
    {"1", "fiction"},       {"c", "comic strip"}, {"d", "drama"},       {"e", "essay"},  {"f", "novel"},
    {"h", "humor, satire"}, {"i", "letter"},      {"j", "short story"}, {"p", "poetry"}, {"s", "speech"},
};
// A single row whose code lists every accepted value. A value of "c" is found in "abcd", but a
// blank is not.
const GenreTerm kBiography[] = {{"abcd", "biography"}};

// Terms are written group by group in this order, so genre order follows the tables and not the
// 008.
const GenreGroup kBooks[] = {
    {24, 4, GenreTest::Contains, kNatureOfContents},
    {29, 1, GenreTest::Equals, kConference},
    {30, 1, GenreTest::Equals, kFestschrift},
    {33, 1, GenreTest::Equals, kLiteraryForms},
    {34, 1, GenreTest::FoundIn, kBiography},
};

const GenreTerm kComputerFileTypes[] = {
    {"a", "numeric data"}, {"e", "database"}, {"f", "font"}, {"g", "game"}, {"h", "sound"},
};
const GenreGroup kComputerFiles[] = {{26, 1, GenreTest::Equals, kComputerFileTypes}};

const GenreTerm kVisualMaterialTypes[] = {
    {"a", "art original"},   {"b", "kit"},     {"c", "art reproduction"}, {"d", "diorama"},
    {"f", "filmstrip"},      {"i", "picture"}, {"k", "graphic"},          {"l", "technical drawing"},
    {"m", "motion picture"}, {"n", "chart"},   {"o", "flash card"},       {"p", "microscope slide"},
    {"q", "model"},          {"r", "realia"},  {"s", "slide"},            {"t", "transparency"},
    {"v", "videorecording"}, {"w", "toy"},
};
const GenreGroup kVisualMaterials[] = {{33, 1, GenreTest::Equals, kVisualMaterialTypes}};

const GenreTerm kLiteraryText[] = {
    {"a", "autobiography"}, {"b", "biography"},   {"c", "conference publication"}, {"d", "drama"},
    {"e", "essay"},         {"f", "fiction"},     {"g", "reporting"},              {"h", "history"},
    {"k", "humor, satire"}, {"i", "instruction"}, {"j", "language instruction"},   {"m", "memoir"},
    {"o", "folktale"},      {"p", "poetry"},      {"r", "rehearsal"},              {"s", "speech"},
    {"t", "interview"},
};
// Terms come out in table order. Both "df" and "fd" give "drama" and then "fiction".
const GenreGroup kMusic[] = {{30, 2, GenreTest::Contains, kLiteraryText}};

// Three different codes give the same term "map".
const GenreTerm kMapTypes[] = {
    {"a", "map"}, {"b", "map"}, {"c", "map"}, {"d", "globe"}, {"e", "atlas"},
};
const GenreGroup kMaps[] = {{25, 1, GenreTest::Equals, kMapTypes}};

const GenreTerm kContinuingResourceTypes[] = {
    {"d", "database"},  {"l", "looseleaf"},  {"m", "series"},
    {"n", "newspaper"}, {"p", "periodical"}, {"w", "web site"},
};
const GenreGroup kContinuingResources[] = {
    {21, 1, GenreTest::Equals, kContinuingResourceTypes},
    {24, 4, GenreTest::Contains, kNatureOfContents, "j"},
    {29, 1, GenreTest::Equals, kConference},
};

// Read from the first two characters of a 007, not from 008.
const GenreTerm kMapMaterials[] = {
    {"ad", "atlas"}, {"aj", "map"}, {"aq", "model"}, {"ar", "remote sensing image"}};

// Any other format letter gives an empty span, so no coded genre is written.
std::span<const GenreGroup> GroupsOfFormat(const std::string& sFormat) {
    if (sFormat == "B") return kBooks;
    if (sFormat == "D") return kComputerFiles;
    if (sFormat == "F") return kVisualMaterials;
    if (sFormat == "M") return kMusic;
    if (sFormat == "P") return kMaps;
    if (sFormat == "S") return kContinuingResources;
    return {};
}

// The authority of a 655 by its second indicator; "7" names it in $2.
const char* ThesaurusOf(const std::string& sInd2) {
    if (sInd2 == "0") return "lcsh";
    if (sInd2 == "1") return "lcshac";
    if (sInd2 == "2") return "mesh";
    if (sInd2 == "3") return "csh";
    if (sInd2 == "5") return "nal";
    if (sInd2 == "6") return "rvm";
    // Any other value, including the empty one read when the indicators are not two characters,
    // gets no fixed authority.
    return nullptr;
}

}  // namespace

void Utf8MarcRecordClass::ModsGenre(std::string& sDocument) {
    const std::string genreTag = "genre authority=" + AddQuotes("marcgt");
    const std::string format = MarcRecordFormat();
    bool wroteCoded = false;
    // Each group's value is read once, and its rows are then tested in order.
    for (const GenreGroup& group : GroupsOfFormat(format)) {
        const std::string value = Get008Value(group.position, group.width);
        for (const GenreTerm& row : group.terms) {
            const std::string_view code = row.code;
            if (group.skippedCode && code == group.skippedCode) continue;
            bool holds = false;
            switch (group.test) {
            case GenreTest::Equals: holds = value == code; break;
            case GenreTest::Contains: holds = value.find(code) != std::string::npos; break;
            case GenreTest::FoundIn: holds = code.find(value) != std::string_view::npos; break;
            }
            if (!holds) continue;
            ModsAppendLine(sDocument, XmlTags(genreTag, row.term));
            wroteCoded = true;
            // Contains and FoundIn keep testing, so one value can give several terms.
            if (group.test == GenreTest::Equals) break;
        }
    }
    // A map whose 008 names no kind of map is told by its 007 fields.
    if (format == "P" && !wroteCoded) {
        FldMoveTop();
        // Every 007 whose first two characters match adds a term, so two 007s starting "aj" give
        // two "map" lines. A shorter 007 matches nothing.
        while (FldFindNext("007")) {
            const std::string start = FldText().substr(0, 2);
            for (const GenreTerm& m : kMapMaterials)
                if (start == m.code) ModsAppendLine(sDocument, XmlTags(genreTag, m.term));
        }
    }

    // Every 655 is written, whether or not coded genres were written above.
    FldMoveTop();
    while (FldFindNext("655")) {
        const std::string ind = FldInd();
        const std::string ind2 = ind.size() == 2 ? ind.substr(1) : "";
        std::string tags = "genre";
        if (const char* thesaurus = ThesaurusOf(ind2)) {
            tags += ModsAttribute("authority", thesaurus);
        } else if (ind2 == "7") {
            if (SfdFindFirst("2")) tags += ModsAttribute("authority", SfdText());
            // Returns the subfield cursor to the top, because the $2 search moved it.
            SfdMoveTop();
        }
        // Subfields are joined with " - ", so $aMaps$zOhio gives "Maps - Ohio". A 655 with none of
        // these codes writes nothing.
        const std::string element = XmlSubfieldsElement(tags, 0, "abvxyz", "", " - ");
        if (!element.empty()) ModsAppendLine(sDocument, element);
    }
}

}  // namespace vendral
