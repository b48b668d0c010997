// MODS abstract, tableOfContents, targetAudience and note.
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

// Notes that other elements (or no element) take.
bool NoteGoesElsewhere(const std::string& sTag) {
    // Lists the tags that the general note walk in ModsNote skips. 505, 520 and 521 get their own
    // elements, and 506 and 540 are written by ModsAccessCondition.
    for (const char* tag : {"505", "506", "510", "540", "520", "521", "539"})
        if (sTag == tag) return true;
    return false;
}

// Maps the one-character audience code of 008 to its term. The codes b, c and j all give
// "juvenile". Any other code, a blank included, gives nullptr, and then no line is written.
const char* AudienceOf(const std::string& sCode) {
    if (sCode == "d") return "adolescent";
    if (sCode == "e") return "adult";
    if (sCode == "g") return "general";
    if (sCode == "b" || sCode == "c" || sCode == "j") return "juvenile";
    if (sCode == "a") return "preschool";
    if (sCode == "f") return "specialized";
    return nullptr;
}

}  // namespace

// Abstracts and tables of contents spell their link attribute with a small
// l, notes with a capital L; both are the documents' established form.
void Utf8MarcRecordClass::ModsLinkedRuns(std::string& sDocument, const std::string& sTag,
                                         const std::string& sElement, const std::string& sLinkAttribute,
                                         const std::string& sSubfieldCodes) {
    FldMoveTop();
    while (FldFindNext(sTag)) {
        std::string tags = sElement;
        if (SfdFindFirst("u")) tags += ModsAttribute(sLinkAttribute, SfdText());
        // SfdFindFirst left the cursor on the $u. Moving back to the top makes the run start from
        // the field's first subfield.
        SfdMoveTop();
        ModsAppendLine(sDocument, XmlSubfieldsElement(tags, 0, sSubfieldCodes, "", " "));
    }
}

void Utf8MarcRecordClass::ModsAbstract(std::string& sDocument) {
    ModsLinkedRuns(sDocument, "520", "abstract", "xlink:simplelink", "ab");
}

void Utf8MarcRecordClass::ModsTableOfContents(std::string& sDocument) {
    ModsLinkedRuns(sDocument, "505", "tableOfContents", "xlink:simplelink", "agrt");
}

void Utf8MarcRecordClass::ModsTargetAudience(std::string& sDocument) {
    FldMoveTop();
    while (FldFindNext("521")) ModsAppendLine(sDocument, XmlSubfieldsElement("targetAudience", 0, "ab", "", " "));
    // The coded audience is read only for these record formats. 008 position 22 holds the code;
    // for example, "d" gives adolescent.
    const std::string format = MarcRecordFormat();
    if (format != "B" && format != "D" && format != "F" && format != "M") return;
    if (const char* audience = AudienceOf(Get008Value(22, 1)))
        ModsAppendLine(sDocument, XmlTags("targetAudience" + ModsAttribute("authority", "marctarget"), audience));
}

void Utf8MarcRecordClass::ModsNote(std::string& sDocument) {
    FldMoveTop();
    // The full tag is checked below, so each field that FldFindNext matches for "5" is filtered
    // here by its exact tag.
    while (FldFindNext("5")) {
        const std::string tag = FldTag();
        if (NoteGoesElsewhere(tag)) continue;
        // A 500 writes only its $a, with no link or type attribute.
        if (tag == "500") {
            ModsAppendLine(sDocument, XmlSubfieldsElement("note", 0, "a", "", " "));
            continue;
        }
        std::string tags = "note";
        if (SfdFindFirst("u")) tags += ModsAttribute("xlink:simpleLink", SfdText());
        if (tag == "511") tags += ModsAttribute("type", "performers");
        if (tag == "518") tags += ModsAttribute("type", "venue");
        // Returns to the top after the $u search, so the run covers the listed codes from the
        // first subfield on; $u is not in the list.
        SfdMoveTop();
        ModsAppendLine(sDocument, XmlSubfieldsElement(tags, 0, "abcdefghijklmnopqrstvwxyz01234579", "", " "));
    }
    std::string responsibility;
    // Only the first $c of the first 245 becomes the responsibility note, and it is written after
    // every 5XX note.
    if (FldFindFirst("245") && ModsFirstSubfield("c", responsibility))
        ModsAppendLine(sDocument,
                       XmlTags("note" + ModsAttribute("type", "statement of responsibility"), responsibility));
}

}  // namespace vendral
