// MODS classification: one element for each classification or call-number
// field that yields a number, with the authority of its scheme.
#include <string>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {

void Utf8MarcRecordClass::ModsClassification(std::string& sDocument) {
    FldMoveTop();
    while (FldFindNext("0")) {
        const std::string tag = FldTag();
        const std::string indicators = FldInd();
        const char first = indicators.empty() ? ' ' : indicators[0];
        std::string authority, codes = "ab";
        bool authorityFromSubfield2 = false;
        if (tag == "050") authority = "lcc";
        else if (tag == "060") authority = "nlm";
        else if (tag == "080") authority = "udc", codes = "abx";
        else if (tag == "082") authority = "ddc";
        else if (tag == "084") authorityFromSubfield2 = true;
        else if (tag == "086" && first == '0') authority = "sudocs";
        else if (tag == "086" && first == '1') authority = "candocs";
        else if (tag == "086") authorityFromSubfield2 = true, codes = "a";
        else continue;

        std::string startTag;
        if (authorityFromSubfield2) {
            if (!SfdFindFirst("2")) continue;
            startTag = "classification" + ModsAttribute("authority", SfdText());
        } else {
            startTag = "classification authority=" + AddQuotes(authority);
            // The edition is escaped like every other value, so that a quote
            // or an ampersand in it cannot break the document.
            if (tag == "082" && SfdFindFirst("2")) startTag += ModsAttribute("edition", SfdText());
        }
        SfdMoveTop();
        const std::string element = XmlSubfieldsElement(startTag, 0, codes, "", " ");
        if (element.empty()) continue;
        ModsAppendLine(sDocument, element);
    }
}

}  // namespace vendral
