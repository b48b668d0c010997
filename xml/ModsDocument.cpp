// The MODS document: its head and close around the element groups in their
// fixed order, the title, name and type-of-resource groups, and the small
// helpers every group shares.
#include <string_view>

#include "record/Utf8MarcRecordClass.h"
#include "text/StringHelpers.h"

namespace vendral {
namespace {

// One character among the letters of a list; an empty value is not.
bool OneOf(const std::string& sValue, std::string_view letters) {
    // Exactly one character, and that character is in the list. OneOf("t", "dfpt") is true, while
    // OneOf("tt", "dfpt") and OneOf("", "dfpt") are false.
    return sValue.size() == 1 && letters.find(sValue[0]) != std::string_view::npos;
}

// Maps a title tag to the type attribute of its titleInfo. The 245 row carries no type.
struct TitleRule {
    const char* tag;
    const char* type;  // "" for none
};

// 245 decides its nonSort count from the second indicator, 246 its type.
const TitleRule kTitleRules[] = {
    {"130", "uniform"}, {"210", "abbreviated"}, {"240", "uniform"}, {"242", "translated"},
    {"245", ""},        {"246", "alternative"}, {"730", "uniform"}, {"740", "alternative"},
};

// Chooses which subfields ModsName gathers into name parts, and how it groups them.
enum class NamePath { Personal, Corporate, Conference };

// Maps a name tag to its path, type and role. Only the 1XX rows carry the "creator" role.
struct NameRule {
    const char* tag;
    NamePath path;
    const char* type;  // "" for none; 720 decides by its first indicator
    const char* role;  // "" for none
    // When true, a field that has a $t is left out of the names.
    bool skipWithTitle;
};

// Lookups keep the last matching row. The tags are distinct, so at most one row matches.
const NameRule kNameRules[] = {
    {"100", NamePath::Personal, "personal", "creator", false},
    {"110", NamePath::Corporate, "corporate", "creator", false},
    {"111", NamePath::Conference, "conference", "creator", false},
    {"700", NamePath::Personal, "personal", "", true},
    {"710", NamePath::Corporate, "corporate", "", true},
    {"711", NamePath::Conference, "conference", "", true},
    {"720", NamePath::Personal, "", "", false},
};

// One leader 06 code and the typeOfResource text it gives.
struct ResourceType {
    char leader06;
    const char* text;
};

// A leader 06 code missing from this table, or a leader too short to have one, gives no
// typeOfResource element.
const ResourceType kModsTypeOfResourceTable[] = {
    {'a', "text"},          {'t', "text"},
    {'c', "notated music"}, {'d', "notated music"},
    {'e', "cartographic"},  {'f', "cartographic"},
    {'g', "moving image"},  {'i', "sound recording - nonmusical"},
    {'j', "sound recording - musical"},
    {'k', "still image"},   {'m', "software, multimedia"},
    {'p', "mixed material"}, {'r', "three dimensional object"},
};

}  // namespace

// Puts each element on its own line after XmlChildLine, so callers never add a separator.
void Utf8MarcRecordClass::ModsAppendLine(std::string& sDocument, const std::string& sElement) {
    sDocument += XmlChildLine;
    sDocument += sElement;
}

// Escapes the value through XmlConditionText, then quotes it. The leading space lets a caller
// append the result straight after an element name. For example, edition 2"1& becomes
// edition="2&quot;1&amp;".
std::string Utf8MarcRecordClass::ModsAttribute(const std::string& sName, const std::string& sValue) const {
    return " " + sName + "=" + AddQuotes(XmlConditionText(sValue));
}

// Clears the text first, so a false return always leaves it empty.
bool Utf8MarcRecordClass::ModsFirstSubfield(const std::string& sCode, std::string& sText) {
    sText.clear();
    if (!SfdFindFirst(sCode)) return false;
    sText = XmlConditionText(SfdText());
    return true;
}

// Joins children with CRLF and indents each with XmlBlockIndent. The first child has no line break
// before it.
void Utf8MarcRecordClass::ModsAddBlockChild(std::string& sChildren, const std::string& sChild) {
    if (!sChildren.empty()) sChildren += "\r\n";
    sChildren += XmlBlockIndent;
    sChildren += sChild;
}

// Walks on from the current field, so the caller must call FldMoveTop first. It skips deleted
// fields and returns false once the record is exhausted.
bool Utf8MarcRecordClass::ModsNextLiveField() {
    while (FldMoveNext())
        if (!FldDeleted()) return true;
    return false;
}

// The order of these calls fixes the order of the element groups in the output. Each group appends
// only its own lines between <mods> and </mods>.
std::string Utf8MarcRecordClass::XmlModsDocument() {
    std::string document = XmlDeclaration();
    document += "\r\n<modsCollection xmlns:xlink=" + AddQuotes("http://www.w3.org/1999/xlink");
    document += "\r\n     xmlns:xsi=" + AddQuotes("http://www.w3.org/2001/XMLSchema-instance");
    document += "\r\n     xmlns=" + AddQuotes("http://www.loc.gov/mods/v3");
    document += "\r\n     xsi:schemaLocation=" +
                AddQuotes("http://www.loc.gov/mods/v3 http://www.loc.gov/standards/mods/v3/mods-3-0.xsd") + ">";
    document += "\r\n\t<mods>";
    ModsTitleInfo(document);
    ModsName(document);
    ModsTypeOfResource(document);
    ModsGenre(document);
    ModsOriginInfo(document);
    ModsLanguage(document);
    ModsPhysicalDescription(document);
    ModsAbstract(document);
    ModsTableOfContents(document);
    ModsTargetAudience(document);
    ModsNote(document);
    ModsSubject(document);
    ModsClassification(document);
    ModsRelatedItem(document);
    ModsIdentifier(document);
    ModsLocation(document);
    ModsAccessCondition(document);
    ModsRecordInfo(document);
    document += "\r\n\t</mods>\r\n</modsCollection>";
    return document;
}

// Writes one titleInfo for each live field whose tag is in kTitleRules and that has title content.
void Utf8MarcRecordClass::ModsTitleInfo(std::string& sDocument) {
    FldMoveTop();
    while (ModsNextLiveField()) {
        const std::string tag = FldTag();
        const TitleRule* rule = nullptr;
        for (const TitleRule& r : kTitleRules)
            if (tag == r.tag) rule = &r;
        if (rule == nullptr) continue;
        const std::string ind = FldInd();
        // The second indicator is read only when both indicators are present. Otherwise it is
        // empty, so a 245 gets nonSort 0 and a 246 keeps the type "alternative".
        const std::string ind2 = ind.size() == 2 ? ind.substr(1) : "";
        if ((tag == "730" || tag == "740") && ind2 == "2") continue;
        std::string type = rule->type;
        if (tag == "246" && ind2 == "1") type = "translated";
        int16_t nonSort = 0;
        // For example, a 245 with indicators "14" gives nonSort 4 for the title run. A blank or
        // non-digit second indicator leaves it at 0.
        if (tag == "245" && ind2.size() == 1 && text::IsAsciiDigit(static_cast<unsigned char>(ind2[0])))
            nonSort = static_cast<int16_t>(ind2[0] - '0');

        std::string content;
        // The title gathers $a with the listed codes and stops at $n or $p, which are left for the
        // part loop below.
        if (SfdFindFirst("a")) content += XmlSubfieldsElement("title", nonSort, "adfhgklmor", "np", " ");
        if (SfdFindFirst("b")) content += XmlSubfieldsElement("subTitle", 0, "bfghk", "", " ");
        if (SfdFindFirst("i")) content += XmlSubfieldsElement("displayLabel", 0, "i", "", " ");
        // Each part run leaves the cursor before the next $n or $p, or past
        // the end, so the walk goes on from there.
        SfdMoveTop();
        // A $n opens a partNumber and a $p opens a partName. For example, $aT$nPart 1$pSection
        // gives a title, then a partNumber "Part 1", then a partName "Section".
        while (SfdMoveNext()) {
            if (SfdDeleted()) continue;
            const std::string code = SfdCode();
            if (code == "n") content += XmlSubfieldsElement("partNumber", 0, "ndfhklmor", "np", " ");
            else if (code == "p") content += XmlSubfieldsElement("partName", 0, "pdfhklmor", "np", " ");
        }
        // A field with none of $a $b $i $n $p writes nothing.
        if (content.empty()) continue;
        // A field with an empty type gets a bare titleInfo. A 246 with second indicator 1 gets
        // type="translated".
        ModsAppendLine(sDocument, XmlTags(type.empty() ? "titleInfo" : "titleInfo type=" + AddQuotes(type), content));
    }
}

void Utf8MarcRecordClass::ModsName(std::string& sDocument) {
    // Builds the start tag of a namePart that has the given type attribute.
    const auto typed = [this](const std::string& sType) { return "namePart type=" + AddQuotes(sType); };
    // A name part from the first live subfield of the code, when there is one.
    const auto partFrom = [this](std::string& content, const std::string& sFind, const std::string& sTags,
                                 const std::string& sCodes) {
        if (SfdFindFirst(sFind)) content += XmlSubfieldsElement(sTags, 0, sCodes, "", " ");
    };
    FldMoveTop();
    while (ModsNextLiveField()) {
        const std::string tag = FldTag();
        const NameRule* rule = nullptr;
        for (const NameRule& r : kNameRules)
            if (tag == r.tag) rule = &r;
        if (rule == nullptr) continue;
        // Name/title entries in 700, 710 and 711 are not written as names.
        if (rule->skipWithTitle && SfdFindFirst("t")) continue;
        std::string type = rule->type;
        // A 720 with first indicator 1 becomes personal. Any other 720 keeps an empty type and is
        // written as a plain name.
        if (tag == "720" && FldInd().substr(0, 1) == "1") type = "personal";
        // A name with no $a gives no element.
        if (!SfdFindFirst("a")) continue;

        std::string content;
        switch (rule->path) {
        case NamePath::Personal:
            content += XmlSubfieldsElement("namePart", 0, "aq", "", " ");
            partFrom(content, "d", typed("date"), "d");
            // Whichever of $b or $c is found first opens a single termsOfAddress part that gathers
            // both codes.
            if (SfdFindFirst("b") || SfdFindFirst("c"))
                content += XmlSubfieldsElement(typed("termsOfAddress"), 0, "bc", "", " ");
            partFrom(content, "e", typed("text"), "e");
            partFrom(content, "4", typed("code"), "4");
            partFrom(content, "u", typed("affiliation"), "u");
            break;
        case NamePath::Corporate: {
            content += XmlSubfieldsElement("namePart", 0, "a", "", " ");
            // Each $b run stops before the next $b, where the search resumes.
            bool found = SfdFindFirst("b");
            while (found) {
                content += XmlSubfieldsElement("namePart", 0, "b", "b", " ");
                found = SfdFindNext("b");
            }
            // $c, $d and $n share one namePart, opened at the first of them found.
            if (SfdFindFirst("c") || SfdFindFirst("d") || SfdFindFirst("n"))
                content += XmlSubfieldsElement("namePart", 0, "cdn", "", " ");
            partFrom(content, "e", typed("text"), "e");
            partFrom(content, "4", typed("code"), "4");
            break;
        }
        case NamePath::Conference:
            // Every conference subfield except $4 goes into a single namePart.
            content += XmlSubfieldsElement("namePart", 0, "acdenq", "", " ");
            partFrom(content, "4", typed("code"), "4");
            break;
        }
        if (content.empty()) continue;
        // There are three shapes: a plain name, a typed name with no role, or a typed name whose
        // role element comes before its name parts.
        if (type.empty()) {
            ModsAppendLine(sDocument, XmlTags("name", content));
        } else if (*rule->role == '\0') {
            ModsAppendLine(sDocument, XmlTags("name type=" + AddQuotes(type), content));
        } else {
            const std::string role = XmlTags("role", XmlTags("roleTerm type=" + AddQuotes("text"), rule->role));
            ModsAppendLine(sDocument, XmlTags("name type=" + AddQuotes(type), role + content));
        }
    }
}

void Utf8MarcRecordClass::ModsTypeOfResource(std::string& sDocument) {
    // For example, leader 06 't' gives "text" and also manuscript="yes", since 't' is in "dfpt".
    // Leader 07 'c' adds collection="yes".
    const std::string type = GetLeaderValue(6, 1);
    const char* resource = nullptr;
    for (const ResourceType& r : kModsTypeOfResourceTable)
        if (type.size() == 1 && type[0] == r.leader06) resource = r.text;
    if (resource == nullptr) return;
    std::string tag = "typeOfResource";
    if (GetLeaderValue(7, 1) == "c") tag += " collection=" + AddQuotes("yes");
    if (OneOf(type, "dfpt")) tag += " manuscript=" + AddQuotes("yes");
    ModsAppendLine(sDocument, XmlTags(tag, resource));
}

}  // namespace vendral
