// The record as MARCXML, one collection holding one record.
#include "record/Utf8MarcRecordClass.h"
#include "xml/XmlText.h"

namespace vendral {

// Reads the field table in display order, as the field and subfield walks
// would, without moving a cursor: MARCXML is the export written most, and
// this way a record already in UTF-8 is written without a working copy.
std::string Utf8MarcRecordClass::XmlMarcDocument() const {
    std::string document;
    // Room for what the record text usually grows to, so that the document
    // is not moved while it is written.
    document.reserve(MarcRecordIn_.size() * 5 + 1024);
    document += XmlDeclaration();
    document += "\r\n<marc:collection xmlns:marc=" + AddQuotes("http://www.loc.gov/MARC21/slim");
    document += "\r\n     xmlns:xsi=" + AddQuotes("http://www.w3.org/2001/XMLSchema-instance");
    document += "\r\n     xsi:schemaLocation=" +
                AddQuotes("http://www.loc.gov/MARC21/slim "
                          "http://www.loc.gov/standards/marcxml/schema/MARC21slim.xsd") +
                ">";
    document += "\r\n\t<marc:record>";
    document += XmlChildLine;
    document += "<marc:leader>";
    const auto put = [&](std::string_view value) { xml::AppendConditioned(document, value, Utf8Mode_); };
    // The lengths of the record as it would be written now, not as read.
    put(LeaderAsWritten());
    document += "</marc:leader>";

    // Each walk ends after as many steps as its table may hold entries, so
    // a damaged link cannot hold it.
    int fieldSteps = 0;
    for (int16_t f = FirstField; f >= 0 && f < FieldCount && static_cast<size_t>(f) < FieldTable.size() &&
                                 fieldSteps <= MaxTableEntries;
         f = FieldTable[static_cast<size_t>(f)].NextField, ++fieldSteps) {
        const FieldEntry& field = FieldTable[static_cast<size_t>(f)];
        if (field.Deleted) continue;
        const auto valid = [&field](int16_t s) {
            return s >= 0 && s <= field.LastSubfieldIndex && static_cast<size_t>(s) < field.Subfields.size();
        };
        if (field.Tag.compare(0, 2, "00") == 0) {
            document += XmlChildLine;
            document += "<marc:controlfield tag=\"";
            put(field.Tag);
            document += "\">";
            if (valid(field.FirstSubfield)) put(field.Subfields[static_cast<size_t>(field.FirstSubfield)].Text);
            document += "</marc:controlfield>";
            continue;
        }
        // A field is written only with a live subfield; until one is met,
        // its start may still be taken back.
        const size_t fieldStart = document.size();
        bool anySubfield = false;
        const std::string_view indicators = field.Indicators;
        document += XmlChildLine;
        document += "<marc:datafield tag=\"";
        put(field.Tag);
        document += "\" ind1=\"";
        put(indicators.substr(0, 1));
        document += "\" ind2=\"";
        put(indicators.substr(indicators.empty() ? 0 : 1, 1));
        document += "\">";
        int subfieldSteps = 0;
        for (int16_t s = field.FirstSubfield; valid(s) && subfieldSteps <= MaxTableEntries;
             s = field.Subfields[static_cast<size_t>(s)].NextSubfield, ++subfieldSteps) {
            const SubfieldEntry& subfield = field.Subfields[static_cast<size_t>(s)];
            if (subfield.Deleted) continue;
            anySubfield = true;
            document += XmlGrandchildLine;
            document += "<marc:subfield code=\"";
            put(std::string_view(subfield.Code).substr(0, 1));
            document += "\">";
            put(subfield.Text);
            document += "</marc:subfield>";
        }
        if (anySubfield) document += "</marc:datafield>";
        else document.resize(fieldStart);
    }
    document += "\r\n\t</marc:record>\r\n</marc:collection>";
    return document;
}

}  // namespace vendral
