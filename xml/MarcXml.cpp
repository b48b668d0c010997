// The record as MARCXML, one collection holding one record.
#include "record/Utf8MarcRecordClass.h"
#include "xml/XmlText.h"

namespace vendral {

std::string Utf8MarcRecordClass::XmlMarcDocument() {
    std::string document = XmlDeclaration();
    document += "\r\n<marc:collection xmlns:marc=" + AddQuotes("http://www.loc.gov/MARC21/slim");
    document += "\r\n     xmlns:xsi=" + AddQuotes("http://www.w3.org/2001/XMLSchema-instance");
    document += "\r\n     xsi:schemaLocation=" +
                AddQuotes("http://www.loc.gov/MARC21/slim "
                          "http://www.loc.gov/standards/marcxml/schema/MARC21slim.xsd") +
                ">";
    document += "\r\n\t<marc:record>";
    document += XmlChildLine;
    document += XmlTags("marc:leader", XmlConditionText(Leader()));

    // Values go straight into the document, conditioned on the way.
    const auto put = [&](const std::string& value) { xml::AppendConditioned(document, value, Utf8Mode_); };
    std::string tag, indicators;
    FldMoveTop();
    while (FldMoveNext()) {
        if (FldDeleted()) continue;
        tag = FldTag();
        if (tag.compare(0, 2, "00") == 0) {
            document += XmlChildLine;
            document += "<marc:controlfield tag=\"";
            put(tag);
            document += "\">";
            put(FldText());
            document += "</marc:controlfield>";
            continue;
        }
        // A field is written only with a live subfield; until one is met,
        // its start may still be taken back.
        const size_t fieldStart = document.size();
        bool anySubfield = false;
        indicators = FldInd();
        indicators.resize(2, ' ');
        document += XmlChildLine;
        document += "<marc:datafield tag=\"";
        put(tag);
        document += "\" ind1=\"";
        put(indicators.substr(0, 1));
        document += "\" ind2=\"";
        put(indicators.substr(1, 1));
        document += "\">";
        SfdMoveTop();
        while (SfdMoveNext()) {
            if (SfdDeleted()) continue;
            anySubfield = true;
            document += XmlGrandchildLine;
            document += "<marc:subfield code=\"";
            put(SfdCode());
            document += "\">";
            put(SfdText());
            document += "</marc:subfield>";
        }
        if (anySubfield) document += "</marc:datafield>";
        else document.resize(fieldStart);
    }
    document += "\r\n\t</marc:record>\r\n</marc:collection>";
    return document;
}

}  // namespace vendral
