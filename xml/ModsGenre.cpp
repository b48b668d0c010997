// MODS genre: terms of the MARC genre list that the coded data of 008 (and
// of 007 for maps) imply, then every 655.
#include <span>
#include <string_view>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

enum class GenreTest {
    Equals,    // alternatives: the first match of a run of these wins
    Contains,  // each row on its own
    FoundIn,   // the value within the code string; an empty value is found
};

struct GenreRule {
    int16_t position;
    int16_t width;
    GenreTest test;
    const char* code;
    const char* term;
};

#define NATURE_OF_CONTENTS(PATENT_ROW)                                                                   \
    {24, 4, GenreTest::Contains, "a", "abstract or summary"},                                           \
        {24, 4, GenreTest::Contains, "b", "bibliography"}, {24, 4, GenreTest::Contains, "c", "catalog"}, \
        {24, 4, GenreTest::Contains, "d", "dictionary"},                                                \
        {24, 4, GenreTest::Contains, "e", "encyclopedia"},                                              \
        {24, 4, GenreTest::Contains, "f", "handbook"},                                                  \
        {24, 4, GenreTest::Contains, "g", "legal article"}, {24, 4, GenreTest::Contains, "i", "index"}, \
        PATENT_ROW{24, 4, GenreTest::Contains, "k", "discography"},                                     \
        {24, 4, GenreTest::Contains, "l", "legislation"}, {24, 4, GenreTest::Contains, "m", "theses"},  \
        {24, 4, GenreTest::Contains, "n", "survey of literature"},                                      \
        {24, 4, GenreTest::Contains, "o", "review"},                                                    \
        {24, 4, GenreTest::Contains, "p", "programmed text"},                                           \
        {24, 4, GenreTest::Contains, "q", "filmography"},                                               \
        {24, 4, GenreTest::Contains, "r", "directory"}, {24, 4, GenreTest::Contains, "s", "statistics"},\
        {24, 4, GenreTest::Contains, "t", "technical report"},                                          \
        {24, 4, GenreTest::Contains, "v", "legal case and case notes"},                                 \
        {24, 4, GenreTest::Contains, "w", "law report or digest"},                                      \
        {24, 4, GenreTest::Contains, "z", "treaty"}

#define PATENT {24, 4, GenreTest::Contains, "j", "patent"},
#define NO_PATENT

const GenreRule kBooks[] = {
    NATURE_OF_CONTENTS(PATENT),
    {29, 1, GenreTest::Equals, "1", "conference publication"},
    {30, 1, GenreTest::Equals, "1", "festschrift"},
    {33, 1, GenreTest::Equals, "1", "fiction"},
    {33, 1, GenreTest::Equals, "c", "comic strip"},
    {33, 1, GenreTest::Equals, "d", "drama"},
    {33, 1, GenreTest::Equals, "e", "essay"},
    {33, 1, GenreTest::Equals, "f", "novel"},
    {33, 1, GenreTest::Equals, "h", "humor, satire"},
    {33, 1, GenreTest::Equals, "i", "letter"},
    {33, 1, GenreTest::Equals, "j", "short story"},
    {33, 1, GenreTest::Equals, "p", "poetry"},
    {33, 1, GenreTest::Equals, "s", "speech"},
    {34, 1, GenreTest::FoundIn, "abcd", "biography"},
};

const GenreRule kComputerFiles[] = {
    {26, 1, GenreTest::Equals, "a", "numeric data"}, {26, 1, GenreTest::Equals, "e", "database"},
    {26, 1, GenreTest::Equals, "f", "font"},         {26, 1, GenreTest::Equals, "g", "game"},
    {26, 1, GenreTest::Equals, "h", "sound"},
};

const GenreRule kVisualMaterials[] = {
    {33, 1, GenreTest::Equals, "a", "art original"},       {33, 1, GenreTest::Equals, "b", "kit"},
    {33, 1, GenreTest::Equals, "c", "art reproduction"},   {33, 1, GenreTest::Equals, "d", "diorama"},
    {33, 1, GenreTest::Equals, "f", "filmstrip"},          {33, 1, GenreTest::Equals, "i", "picture"},
    {33, 1, GenreTest::Equals, "k", "graphic"},            {33, 1, GenreTest::Equals, "l", "technical drawing"},
    {33, 1, GenreTest::Equals, "m", "motion picture"},     {33, 1, GenreTest::Equals, "n", "chart"},
    {33, 1, GenreTest::Equals, "o", "flash card"},         {33, 1, GenreTest::Equals, "p", "microscope slide"},
    {33, 1, GenreTest::Equals, "q", "model"},              {33, 1, GenreTest::Equals, "r", "realia"},
    {33, 1, GenreTest::Equals, "s", "slide"},              {33, 1, GenreTest::Equals, "t", "transparency"},
    {33, 1, GenreTest::Equals, "v", "videorecording"},     {33, 1, GenreTest::Equals, "w", "toy"},
};

const GenreRule kMusic[] = {
    {30, 2, GenreTest::Contains, "a", "autobiography"}, {30, 2, GenreTest::Contains, "b", "biography"},
    {30, 2, GenreTest::Contains, "c", "conference publication"},
    {30, 2, GenreTest::Contains, "d", "drama"},         {30, 2, GenreTest::Contains, "e", "essay"},
    {30, 2, GenreTest::Contains, "f", "fiction"},       {30, 2, GenreTest::Contains, "g", "reporting"},
    {30, 2, GenreTest::Contains, "h", "history"},       {30, 2, GenreTest::Contains, "k", "humor, satire"},
    {30, 2, GenreTest::Contains, "i", "instruction"},   {30, 2, GenreTest::Contains, "j", "language instruction"},
    {30, 2, GenreTest::Contains, "m", "memoir"},        {30, 2, GenreTest::Contains, "o", "folktale"},
    {30, 2, GenreTest::Contains, "p", "poetry"},        {30, 2, GenreTest::Contains, "r", "rehearsal"},
    {30, 2, GenreTest::Contains, "s", "speech"},        {30, 2, GenreTest::Contains, "t", "interview"},
};

const GenreRule kMaps[] = {
    {25, 1, GenreTest::Equals, "a", "map"},   {25, 1, GenreTest::Equals, "b", "map"},
    {25, 1, GenreTest::Equals, "c", "map"},   {25, 1, GenreTest::Equals, "d", "globe"},
    {25, 1, GenreTest::Equals, "e", "atlas"},
};

const GenreRule kContinuingResources[] = {
    {21, 1, GenreTest::Equals, "d", "database"},  {21, 1, GenreTest::Equals, "l", "looseleaf"},
    {21, 1, GenreTest::Equals, "m", "series"},    {21, 1, GenreTest::Equals, "n", "newspaper"},
    {21, 1, GenreTest::Equals, "p", "periodical"}, {21, 1, GenreTest::Equals, "w", "web site"},
    NATURE_OF_CONTENTS(NO_PATENT),
    {29, 1, GenreTest::Equals, "1", "conference publication"},
};

#undef NATURE_OF_CONTENTS
#undef PATENT
#undef NO_PATENT

struct MapMaterial {
    const char* start;
    const char* term;
};

const MapMaterial kMapMaterials[] = {
    {"ad", "atlas"}, {"aj", "map"}, {"aq", "model"}, {"ar", "remote sensing image"}};

std::span<const GenreRule> RulesOfFormat(const std::string& sFormat) {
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
    return nullptr;
}

}  // namespace

void Utf8MarcRecordClass::ModsGenre(std::string& sDocument) {
    const std::string genreTag = "genre authority=" + AddQuotes("marcgt");
    const std::string format = MarcRecordFormat();
    const std::span<const GenreRule> rules = RulesOfFormat(format);
    bool wroteCoded = false;
    bool matchedInRun = false;  // within a run of equality rules on one position
    for (size_t i = 0; i < rules.size(); ++i) {
        const GenreRule& rule = rules[i];
        if (i > 0 && (rules[i - 1].position != rule.position || rules[i - 1].test != rule.test))
            matchedInRun = false;
        const std::string value = Get008Value(rule.position, rule.width);
        const std::string_view code = rule.code;
        bool holds = false;
        switch (rule.test) {
        case GenreTest::Equals: holds = !matchedInRun && value == code; break;
        case GenreTest::Contains: holds = value.find(code) != std::string::npos; break;
        case GenreTest::FoundIn: holds = code.find(value) != std::string_view::npos; break;
        }
        if (!holds) continue;
        if (rule.test == GenreTest::Equals) matchedInRun = true;
        ModsAppendLine(sDocument, XmlTags(genreTag, rule.term));
        wroteCoded = true;
    }
    // A map whose 008 names no kind of map is told by its 007 fields.
    if (format == "P" && !wroteCoded) {
        FldMoveTop();
        while (FldFindNext("007")) {
            const std::string start = FldText().substr(0, 2);
            for (const MapMaterial& m : kMapMaterials)
                if (start == m.start) ModsAppendLine(sDocument, XmlTags(genreTag, m.term));
        }
    }

    FldMoveTop();
    while (FldFindNext("655")) {
        const std::string ind = FldInd();
        const std::string ind2 = ind.size() == 2 ? ind.substr(1) : "";
        std::string tags = "genre";
        if (const char* thesaurus = ThesaurusOf(ind2)) {
            tags += ModsAttribute("authority", thesaurus);
        } else if (ind2 == "7") {
            if (SfdFindFirst("2")) tags += ModsAttribute("authority", SfdText());
            SfdMoveTop();
        }
        const std::string element = XmlSubfieldsElement(tags, 0, "abvxyz", "", " - ");
        if (!element.empty()) ModsAppendLine(sDocument, element);
    }
}

}  // namespace vendral
