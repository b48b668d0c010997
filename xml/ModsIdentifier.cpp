// MODS identifiers: DOI and handle links first, then the standard numbers
// of the 0XX fields.
#include <string>
#include <string_view>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {

// Writes one identifier line per match. The 856 links come first, then the 0XX numbers, with each
// group's fields in record order.
void Utf8MarcRecordClass::ModsIdentifier(std::string& sDocument) {
    // Puts each identifier on its own child line. If bValid is false it adds invalid="yes", which
    // the $z (cancelled) numbers use. sText must already be escaped when it arrives.
    const auto append = [&](const char* sType, bool bValid, const std::string& sText) {
        sDocument += XmlChildLine;
        sDocument += "<identifier type=" + AddQuotes(sType);
        if (!bValid) sDocument += " invalid=" + AddQuotes("yes");
        sDocument += '>';
        sDocument += sText;
        sDocument += "</identifier>";
    };
    // The escaped text of the subfield the search just found.
    const auto foundText = [&] { return XmlConditionText(SfdText()); };
    // A run from the first $a or, failing that, the first $b.
    const auto runFromAOrB = [&](const char* sCodes) {
        // Leaves the subfield cursor on the first $a, or on the first $b when there is no $a, so
        // the run that follows starts there.
        if (!SfdFindFirst("a")) SfdFindFirst("b");
        return XmlSubfieldsElement("", 0, sCodes, "", " ");
    };

    FldMoveTop();
    while (FldFindNext("856")) {
        if (!SfdFindFirst("u")) continue;
        const std::string link = SfdText();
        struct Prefix {
            std::string_view text;
            const char* type;
        };
        // Only the start of the $u is tested, and the first matching prefix wins. For example,
        // "urn:doi:x" fails "doi" because it begins with u, matches "urn:doi", and ":x" is written
        // as the text.
        static constexpr Prefix prefixes[] = {{"doi", "doi"}, {"hdl", "hdl"}, {"urn:doi", "doi"}, {"urn:hdl", "hdl"}};
        for (const Prefix& p : prefixes) {
            if (std::string_view(link).substr(0, p.text.size()) != p.text) continue;
            // Escaped like every other value: a link may hold "&".
            append(p.type, true, XmlConditionText(link.substr(p.text.size())));
            break;
        }
    }

    FldMoveTop();
    while (FldFindNext("0")) {
        const std::string tag = FldTag();
        const std::string indicators = FldInd();
        // A field with no indicators counts as blank, so none of the indicator cases below match
        // it.
        const char first = indicators.empty() ? ' ' : indicators[0];
        if (tag == "010" || tag == "020" || tag == "022") {
            const char* type = tag == "010" ? "lccn" : tag == "020" ? "isbn" : "issn";
            if (SfdFindFirst("a")) append(type, true, foundText());
            // Only the first $a and the first $z are taken, so a second number of either kind is
            // not written.
            if (SfdFindFirst("z")) append(type, false, foundText());
        } else if (tag == "024") {
            if (SfdFindFirst("a")) {
                // The first indicator picks the type. With 0 (isrc) and 2 (ismn) the first $a is
                // written alone; with 1 and 4 a run is written instead.
                if (first == '0') append("isrc", true, foundText());
                else if (first == '2') append("ismn", true, foundText());
            }
            if (SfdFindFirst("a") || SfdFindFirst("b")) {
                if (first == '1') append("upd", true, runFromAOrB("a"));
                else if (first == '4') append("sici", true, runFromAOrB("ab"));
            }
            if ((first == '1' || first == '4') && SfdFindFirst("z"))
                append(first == '1' ? "upd" : "sici", false, XmlSubfieldsElement("", 0, "z", "", " "));
        } else if (tag == "028") {
            // The first indicator, 0 to 4, indexes this table. For example, "3" gives types[3],
            // "music plate"; any other indicator writes nothing.
            static constexpr const char* types[] = {"issue number", "matrix number", "music publisher",
                                                    "music plate", "videorecording identifier"};
            if (first >= '0' && first <= '4' && (SfdFindFirst("a") || SfdFindFirst("b")))
                append(types[first - '0'], true, runFromAOrB("ab"));
        } else if (tag == "037") {
            if (SfdFindFirst("a") || SfdFindFirst("b")) append("stock number", true, runFromAOrB("ab"));
        }
    }
}

}  // namespace vendral
