// MODS related items: series, the original of a reproduction, analytical
// and series added entries, linking entries and related electronic
// resources, each field its own relatedItem (a 490 one per title).
#include <string>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

// Compares tags as strings. For example, "760" to "787" covers every three-digit tag in that
// range, and a tag of any other length never matches.
bool TagBetween(const std::string& sTag, const char* sLow, const char* sHigh) {
    return sTag.size() == 3 && sTag >= sLow && sTag <= sHigh;
}

bool IsLinkingTag(const std::string& sTag) {
    static const char* const linking[] = {"760", "762", "765", "767", "770", "772", "773", "774",
                                          "775", "776", "777", "780", "785", "786", "787"};
    for (const char* tag : linking)
        if (sTag == tag) return true;
    return false;
}

// Gives the type of a linking entry. Listed tags such as 765, 767, 777 and 787 give nullptr, and
// their relatedItem is then written without a type.
const char* LinkingEntryType(const std::string& sTag) {
    if (sTag == "760" || sTag == "762") return "series";
    if (sTag == "770" || sTag == "774") return "constituent";
    if (sTag == "772" || sTag == "773") return "host";
    if (sTag == "775") return "otherVersion";
    if (sTag == "776") return "otherFormat";
    if (sTag == "780") return "preceding";
    if (sTag == "785") return "succeeding";
    if (sTag == "786") return "original";
    return nullptr;
}

// The family of an added entry or series added entry: Personal, Corporate,
// Meeting, Uniform title, Title; 0 for a tag without content.
char AddedEntryFamily(const std::string& sTag) {
    // The letter returned here decides which title and name codes ModsAddedEntryContent uses.
    if (sTag == "700" || sTag == "800") return 'P';
    if (sTag == "710" || sTag == "810") return 'C';
    if (sTag == "711" || sTag == "811") return 'M';
    if (sTag == "730" || sTag == "830") return 'U';
    if (sTag == "740") return 'T';
    return 0;
}

// The children of a part element from the escaped text of a 773 $q:
// up to three levels of detail split at colons, the rest the extent start.
std::string PartDetails(std::string sText) {
    // Splits at colons into detail levels. For example, "12:3:45:67" gives detail 1 "12", detail 2
    // "3", detail 3 "45" and extent start "67". A text with no colon gives one level-1 detail.
    std::string details;
    for (int level = 1;; ++level) {
        // After three colons the search stops, so the fourth piece keeps any further colons. For
        // example, "1:2:3:4:5" gives extent start "4:5".
        const size_t colon = level < 4 ? sText.find(':') : std::string::npos;
        const std::string piece = sText.substr(0, colon);
        std::string rest = colon == std::string::npos ? std::string() : sText.substr(colon + 1);
        if (level == 4) {
            details += "<extent><start>" + piece + "</start></extent>";
        } else {
            details += "<detail level=\"" + std::to_string(level) + "\"><number>" + piece + "</number></detail>";
        }
        // An empty rest ends the loop, so "12:" gives a single detail and the trailing colon adds
        // nothing.
        if (rest.empty()) break;
        sText = std::move(rest);
    }
    return details;
}

}  // namespace

// Moves forward from subfield iFrom over the subfields ModsSfdMoveNextLive yields and returns true
// on the first one with code sCode, leaving the cursor there.
bool Utf8MarcRecordClass::ModsSfdFindAfter(int16_t iFrom, const std::string& sCode) {
    SfdPointer(iFrom);
    while (ModsSfdMoveNextLive())
        if (SfdCode() == sCode) return true;
    return false;
}

// Walks every live field once and decides from its tag and indicators whether it gives a related
// item, and of which type. It then builds the content and writes one relatedItem line, or one per
// title for a 490.
void Utf8MarcRecordClass::ModsRelatedItem(std::string& sDocument) {
    FldMoveTop();
    while (ModsNextLiveField()) {
        // The content builders search fields and subfields. Restoring this pointer at the end
        // keeps the walk going from this field.
        const int16_t kept = FldPointer();
        const std::string tag = FldTag();
        // Appends two blanks so that indicators[0] and [1] exist even when the field has none.
        const std::string indicators = FldInd() + "  ";
        const char* typeName = nullptr;
        bool chosen = true;
        int16_t titlePosition = -1;
        if (tag == "440") {
            typeName = "series";
        } else if (tag == "490") {
            // A 490 is taken only when its first indicator is 0.
            chosen = indicators[0] == '0';
            typeName = "series";
        } else if (tag == "510") {
            typeName = "isReferencedBy";
        } else if (tag == "534") {
            typeName = "original";
        } else if (tag == "700" || tag == "710" || tag == "711") {
            // A 700, 710 or 711 is taken only when it has a $t. The $t position bounds the
            // corporate name parts.
            chosen = SfdFindFirst("t");
            if (chosen) titlePosition = SfdPointer();
            typeName = "constituent";
        } else if (tag == "730" || tag == "740") {
            // A 730 or 740 is taken only when its second indicator is 2.
            chosen = indicators[1] == '2';
            typeName = "constituent";
        } else if (TagBetween(tag, "760", "787")) {
            typeName = LinkingEntryType(tag);
        } else if (TagBetween(tag, "800", "830")) {
            // For 800, 810 and 811, the $t position is kept, or -1 when there is no $t. An 830
            // keeps none.
            if (tag != "830") titlePosition = SfdFindFirst("t") ? SfdPointer() : int16_t{-1};
            typeName = "series";
        } else if (tag == "856") {
            // An 856 is taken only with second indicator 2 and a $q. The $q found here supplies
            // the text below, and typeName stays null, so no type attribute is written.
            chosen = indicators[1] == '2' && SfdFindFirst("q");
        } else {
            chosen = false;
        }

        if (chosen) {
            const std::string typeAttribute = typeName ? " type=" + AddQuotes(typeName) : std::string();
            std::string labelAttribute, content;
            const auto appendItem = [&](const std::string& sContent) {
                // Empty content writes nothing, so a chosen field whose builder finds nothing
                // leaves no line; the same holds for the 490's own content, which stays empty.
                if (sContent.empty()) return;
                ModsAppendLine(sDocument,
                               "<relatedItem" + typeAttribute + labelAttribute + ">" + sContent + "</relatedItem>");
            };
            if (tag == "856") {
                content = "<internetMediaType>" + XmlConditionText(SfdText()) + "</internetMediaType>";
            } else if (tag == "490") {
                SfdMoveTop();
                // In a 490, each $a and each $v starts a relatedItem of its own.
                while (ModsSfdMoveNextLive()) {
                    // Each run leaves the cursor where the walk goes on.
                    if (SfdCode() == "a") appendItem(XmlSubfieldsElement("title", 0, "a", "av", " "));
                    else if (SfdCode() == "v") appendItem(XmlSubfieldsElement("title", 0, "v", "a", " "));
                }
            } else {
                if (IsLinkingTag(tag)) {
                    // A 773 uses its $3 as the label when it has one, else its $i. Other linking
                    // fields use $i only.
                    const bool found = (tag == "773" && SfdFindFirst("3")) || SfdFindFirst("i");
                    // Escaped like every other value, so that a quote in the
                    // text cannot end the attribute.
                    if (found) labelAttribute = ModsAttribute("displayLabel", SfdText());
                    content = ModsLinkingEntryContent();
                } else if (tag == "440") {
                    content = ModsRunFrom("", "title", "av");
                } else if (tag == "534") {
                    content = ModsOriginalVersionContent();
                } else if (const char family = AddedEntryFamily(tag)) {
                    content = ModsAddedEntryContent(family, titlePosition);
                }
            }
            appendItem(content);
        }
        FldPointer(kept);
    }
}

// Builds a 534's content. Title $t comes first, with the first $v after it as part number. Then
// come the name, then publisher and edition in one originInfo (only when either exists), then ISSN
// and ISBN.
std::string Utf8MarcRecordClass::ModsOriginalVersionContent() {
    std::string content;
    if (SfdFindFirst("t")) {
        const int16_t title = SfdPointer();
        content += XmlSubfieldsElement("title", 0, "t", "", " ");
        if (ModsSfdFindAfter(title, "v")) content += XmlSubfieldsElement("partNumber", 0, "v", "", " ");
    }
    content += ModsRunFrom("a", "name", "a");
    const std::string publication = ModsRunFrom("c", "publisher", "c") + ModsRunFrom("b", "edition", "b");
    if (!publication.empty()) content += "<originInfo>" + publication + "</originInfo>";
    content += ModsRunFrom("x", "identifier type=" + AddQuotes("issn"), "x");
    content += ModsRunFrom("z", "identifier type=" + AddQuotes("isbn"), "z");
    return content;
}

// Personal and corporate entries run the title from $t, and meetings run it from $t over fewer
// codes. Uniform titles run the whole listed set, and T takes $a only.
std::string Utf8MarcRecordClass::ModsAddedEntryContent(char cFamily, int16_t iTitlePosition) {
    const bool named = cFamily == 'P' || cFamily == 'C' || cFamily == 'M';
    std::string content;
    if (cFamily == 'P' || cFamily == 'C') content += ModsRunFrom("t", "title", "tgfklmorsv");
    else if (cFamily == 'M') content += ModsRunFrom("t", "title", "tgfklsv");
    else if (cFamily == 'U') content += ModsRunFrom("", "title", "adfgklmorsv");
    else content += ModsRunFrom("", "title", "a");

    // Every $n and $p after the anchor is a part number of its own.
    if (SfdFindFirst(named ? "t" : "a")) {
        // The anchor is $t for the named families and $a otherwise. $n and $p subfields with empty
        // text are skipped.
        while (ModsSfdMoveNextLive())
            if ((SfdCode() == "n" || SfdCode() == "p") && !SfdText().empty())
                content += XmlTags("partNumber", XmlConditionText(SfdText()));
    }

    if (cFamily == 'P') {
        // Returns to the top so the personal name run is taken from the field's start.
        SfdMoveTop();
        content += "\r\n";
        content += XmlSubfieldsElement("name type=" + AddQuotes("personal"), 0, "aqg", "t", " ");
        if (SfdFindFirst("b") || SfdFindFirst("c"))
            content += XmlSubfieldsElement("namePart type=" + AddQuotes("termsOfAddress"), 0, "bc", "", " ");
        content += ModsRunFrom("d", "namePart type=" + AddQuotes("date"), "d");
    } else if (cFamily == 'C') {
        content += ModsRunFrom("", "name type=" + AddQuotes("corporate"), "a");
        content += ModsEachSubfieldElement("namePart", "b", true);
        // A corporate $c takes $c, $d, $g and $n. Without a $c, the first of $d, $g or $n is used
        // only when it lies before the title. With no title position (-1) that test never passes.
        if (SfdFindFirst("c")) {
            content += XmlSubfieldsElement("namePart", 0, "cdgn", "t", " ");
        } else if ((SfdFindFirst("d") || SfdFindFirst("g") || SfdFindFirst("n")) && SfdPointer() < iTitlePosition) {
            content += XmlSubfieldsElement("namePart", 0, "dgn", "t", " ");
        }
    } else if (cFamily == 'M') {
        content += ModsRunFrom("", "name type=" + AddQuotes("conference"), "aqdcgn", "t");
    }

    if (cFamily == 'P' || cFamily == 'C')
        content += ModsRunFrom("e", "role><roleTerm type=" + AddQuotes("text"), "e");
    // The $4 role codes apply to all three named families, while the $e text roles apply only to P
    // and C.
    if (named) content += ModsRunFrom("4", "role><roleTerm type=" + AddQuotes("code"), "4");
    if (SfdFindFirst("h"))
        content += "<physicalDescription><form>" + XmlConditionText(SfdText()) + "</form></physicalDescription>";
    // The ISSN from $x is written for every family except T.
    if (cFamily != 'T') content += ModsRunFrom("x", "identifier type=" + AddQuotes("issn"), "x");
    return content;
}

// Builds a linking entry's children from its subfields in a fixed order, with some parts only for
// certain tags.
std::string Utf8MarcRecordClass::ModsLinkingEntryContent() {
    const std::string tag = FldTag();
    const auto firstElement = [&](const char* sCode, const std::string& sOpen, const std::string& sClose) {
        return SfdFindFirst(sCode) ? sOpen + XmlConditionText(SfdText()) + sClose : std::string();
    };
    std::string content;
    if (SfdFindFirst("t")) {
        const int16_t title = SfdPointer();
        content += XmlSubfieldsElement("title", 0, "t", "", " ");
        if (ModsSfdFindAfter(title, "v")) content += XmlSubfieldsElement("partNumber", 0, "v", "", " ");
    }
    // Every title form the field holds is kept, each in its own element.
    for (const char* code : {"p", "s"}) {
        // Each of $p and $s gives an abbreviated titleInfo, with the first $g after it as the part
        // number.
        if (!SfdFindFirst(code)) continue;
        const int16_t title = SfdPointer();
        content += "<titleInfo type=" + AddQuotes("abbreviated") + ">";
        content += XmlSubfieldsElement("title", 0, code, "", " ");
        if (ModsSfdFindAfter(title, "g")) content += XmlSubfieldsElement("partNumber", 0, "g", "", " ");
        content += "</titleInfo>";
    }
    content += ModsRunFrom("a", "name", "a");

    std::string publication;
    // A 775 adds its $f place code ahead of the publisher.
    if (tag == "775") publication += ModsRunFrom("f", "place><placeTerm type=" + AddQuotes("code"), "f");
    publication += ModsRunFrom("d", "publisher", "d");
    publication += ModsRunFrom("b", "edition", "b");
    if (!publication.empty()) content += "<originInfo>" + publication + "</originInfo>";

    if (tag == "775")
        content += firstElement("e",
                                "<language><languageTerm type=" + AddQuotes("code") + " authority=" +
                                    AddQuotes("iso639-2b") + ">",
                                "</languageTerm></language>");
    content += firstElement("h", "<physicalDescription><extent>", "</extent></physicalDescription>");
    if (tag == "786")
        content += firstElement("j", "<subject><temporal encoding=" + AddQuotes("iso8601") + ">",
                                "</temporal></subject>");
    content += firstElement("n", "<note>", "</note>");
    if (tag == "760") content += ModsRunFrom("o", "identifier", "o");
    content += ModsRunFrom("x", "identifier type=" + AddQuotes("issn"), "x");
    content += ModsRunFrom("z", "identifier type=" + AddQuotes("isbn"), "z");
    const std::string nuc = Nuc();
    // The $w is written as a local identifier only when Nuc is non-empty and the first $w contains
    // it.
    if (!nuc.empty() && SfdFindFirst("w") && SfdText().find(nuc) != std::string::npos)
        content += XmlSubfieldsElement("identifier type=" + AddQuotes("local"), 0, "w", "", " ");
    if (tag == "773") {
        content += ModsRunFrom("g", "part><text", "g");
        // The 773 $q is escaped first and then split by PartDetails; for example, "12:3" gives
        // detail levels 1 and 2.
        if (SfdFindFirst("q")) content += "<part>" + PartDetails(XmlConditionText(SfdText())) + "</part>";
    }
    return content;
}

}  // namespace vendral
