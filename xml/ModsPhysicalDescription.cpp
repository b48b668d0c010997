// MODS physicalDescription: the coded form of item, the material
// designation, 256, the extent, media types and reformatting quality.
#include <string_view>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

// The form of item coded in 008; nullptr for a code that names none.
const char* FormOfItem(const std::string& sCode) {
    if (sCode == " " || sCode == "r") return "print";
    if (sCode == "a") return "microfilm";
    if (sCode == "b") return "microfiche";
    if (sCode == "f") return "braille";
    if (sCode == "s") return "electronic";
    return nullptr;
}

const char* ReformattingQuality(const std::string& sCode) {
    if (sCode == "a") return "access";
    if (sCode == "p") return "preservation";
    if (sCode == "r") return "replacement";
    return nullptr;
}

// A substring search, as the coded tests are made: an empty value is found.
bool Within(const std::string& sValue, std::string_view list) {
    return list.find(sValue) != std::string_view::npos;
}

}  // namespace

void Utf8MarcRecordClass::ModsPhysicalDescription(std::string& sDocument) {
    std::string children;
    const auto add = [&children](const std::string& sChild) {
        children += XmlGrandchildLine;
        children += sChild;
    };
    const std::string formTag = "form" + ModsAttribute("authority", "marcform");
    const auto codedForm = [&](int16_t position, bool printCounts) {
        const std::string code = Get008Value(position, 1);
        const char* term = FormOfItem(code);
        if (term != nullptr && (printCounts || std::string_view(term) != "print")) add(XmlTags(formTag, term));
    };

    const std::string format = MarcRecordFormat();
    if (format == "B") {
        codedForm(23, true);
    } else if (format == "F" || format == "P") {
        codedForm(29, true);
    } else if (format == "M") {
        // Print is a form of scores, not of recordings.
        codedForm(23, Within(GetLeaderValue(6, 1), "cd"));
    } else if (format == "D") {
        FldMoveTop();
        while (FldFindNext("007")) {
            const std::string field = FldText();
            if (SafeMid(field, 1, 1) == "m" && Within(SafeMid(field, 12, 1), "ab")) {
                add(XmlTags("digitalOrigin", "reformatted digital"));
                break;
            }
        }
        codedForm(23, true);
        add(XmlTags(formTag, "electronic"));
    }

    std::string text;
    FldMoveTop();
    while (FldFindNext("24")) {
        const std::string tag = FldTag();
        if ((tag == "242" || tag == "245" || tag == "246") && ModsFirstSubfield("h", text))
            add(XmlTags("form" + ModsAttribute("authority", "gmd"), text));
    }
    if (FldFindFirst("256") && ModsFirstSubfield("a", text)) add(XmlTags("form", text));

    // An extent that takes nothing still leaves its line.
    FldMoveTop();
    while (FldFindNext("300")) add(XmlSubfieldsElement("extent", 0, "abce", "", " "));

    FldMoveTop();
    while (FldFindNext("856"))
        if (ModsFirstSubfield("q", text)) add(XmlTags("internetMediaType", text));

    FldMoveTop();
    while (FldFindNext("007")) {
        const std::string field = FldText();
        if (SafeMid(field, 1, 1) != "c") continue;
        if (const char* term = ReformattingQuality(SafeMid(field, 14, 1)))
            add(XmlTags("reformattingQuality", term));
    }

    if (children.empty()) return;
    ModsAppendLine(sDocument, XmlTags("physicalDescription", children + "\r\n\t\t"));
}

}  // namespace vendral
