// MODS location, accessCondition and recordInfo.
#include <utility>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {

// Writes a location for the first 852 only, then one for each 856 that has a $u.
void Utf8MarcRecordClass::ModsLocation(std::string& sDocument) {
    std::string text;
    if (FldFindFirst("852")) {
        std::string label;
        // The first $3 of the 852 becomes the displayLabel of the physical location.
        if (SfdFindFirst("3")) label = ModsAttribute("displayLabel", SfdText());
        SfdMoveTop();
        // A physical location that takes nothing still leaves its line.
        ModsAppendLine(sDocument, XmlSubfieldsElement("location><physical" + label + ">", 0, "abje", "", " "));
    }
    FldMoveTop();
    while (FldFindNext("856")) {
        // The run conditions its texts itself, so the label goes in as made.
        const std::string labelText = XmlSubfieldsElement("", 0, "y3", "", " ");
        const std::string label = labelText.empty() ? "" : " displayLabel=" + AddQuotes(labelText);
        // An 856 without a $u writes nothing, even when it has a label.
        if (ModsFirstSubfield("u", text)) ModsAppendLine(sDocument, "<location><url" + label + ">" + text + "</url></location>");
    }
}

void Utf8MarcRecordClass::ModsAccessCondition(std::string& sDocument) {
    // Writes all 506 fields before any 540. Each field becomes its own accessCondition line built
    // from $a, $b, $c, $d, $3 and $5.
    for (const auto& [tag, type] : {std::pair{"506", "restrictionOnAccess"}, std::pair{"540", "useAndReproduction"}}) {
        FldMoveTop();
        while (FldFindNext(tag))
            ModsAppendLine(sDocument, XmlSubfieldsElement("accessCondition" + ModsAttribute("type", type) + ">", 0,
                                                          "abcd35", "", " "));
    }
}

void Utf8MarcRecordClass::ModsRecordInfo(std::string& sDocument) {
    std::string children;
    const auto add = [&children](const std::string& sChild) { ModsAddBlockChild(children, sChild); };
    std::string text;
    // Keeps whether 040 exists, because the 005, 001 and 003 searches below move the field cursor.
    // The languageOfCataloging step must therefore find 040 again before reading its $b.
    const bool hasCataloguingSource = FldFindFirst("040");
    if (hasCataloguingSource && ModsFirstSubfield("a", text))
        add(XmlTags("recordContentSource" + ModsAttribute("authority", "marcorg"), text));
    // The creation date (008 positions 0 to 5) is always added, so recordInfo always has at least
    // one child.
    add(XmlTags("recordCreationDate" + ModsAttribute("encoding", "marc"), XmlConditionText(Get008Value(0, 6))));
    if (FldFindFirst("005"))
        add(XmlTags("recordChangeDate" + ModsAttribute("encoding", "iso8601"), XmlConditionText(FldText())));
    if (FldFindFirst("001")) {
        const std::string identifier = XmlConditionText(FldText());
        // Takes the 001 text before the 003 search moves the field cursor. A 003, when present,
        // adds its text as the source attribute.
        std::string tag = "recordIdentifier";
        if (FldFindFirst("003")) tag += ModsAttribute("source", FldText());
        add(XmlTags(tag, identifier));
    }
    if (hasCataloguingSource && FldFindFirst("040") && ModsFirstSubfield("b", text))
        add(XmlTags("languageOfCataloging",
                    XmlTags("languageTerm" + ModsAttribute("authority", "iso639-2b"), text)));
    ModsAppendLine(sDocument, "<recordInfo>\r\n" + children + "\r\n\t\t</recordInfo>");
}

}  // namespace vendral
