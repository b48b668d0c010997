// MODS subjects: the subject added entries, then the coded and
// cartographic subjects of 045, 043, 752, 034, 255 and 656.
#include <string>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

// Only the three name entries get a name wrapper; nullptr for 630, 650, 651 and any other tag
// keeps their content directly in subject.
const char* NameTypeOfSubjectEntry(const std::string& sTag) {
    if (sTag == "600") return "personal";
    if (sTag == "610") return "corporate";
    if (sTag == "611") return "conference";
    return nullptr;
}

// Maps the second indicator to a fixed authority. '7' and every other unlisted value return
// nullptr, and the caller then reads $2 only for '7'.
const char* FixedSubjectAuthority(char cSecondIndicator) {
    switch (cSecondIndicator) {
    case '0': return "lcsh";
    case '1': return "lcshac";
    case '2': return "mesh";
    case '3': return "csh";
    case '5': return "nal";
    case '6': return "rvm";
    default: return nullptr;
    }
}

}  // namespace

// Advances the shared subfield cursor, stepping over subfields marked deleted, and returns false
// once none is left, so loops built on it see only live subfields.
bool Utf8MarcRecordClass::ModsSfdMoveNextLive() {
    while (SfdMoveNext())
        if (!SfdDeleted()) return true;
    return false;
}

// Renders one element from the subfields in sCodes, joined by spaces. It starts at the top when
// sStartCode is empty, otherwise at the first subfield with that code, and returns empty when
// there is no such subfield. Unlisted codes are passed over, so 600 "$aJohn$cKing$qJ. J." with
// codes "aq" gives namePart "John J. J.".
std::string Utf8MarcRecordClass::ModsRunFrom(const std::string& sStartCode, const std::string& sTags,
                                             const std::string& sCodes, const std::string& sStopCodes) {
    if (sStartCode.empty()) {
        SfdMoveTop();
    } else if (!SfdFindFirst(sStartCode)) {
        return {};
    }
    return XmlSubfieldsElement(sTags, 0, sCodes, sStopCodes, " ");
}

// Builds an element from the first subfield with sCode only, ignoring later repeats; a field
// without it gives an empty string, which appendSubject then drops.
std::string Utf8MarcRecordClass::ModsFirstSubfieldElement(const std::string& sTag, const std::string& sCode) {
    std::string text;
    if (!ModsFirstSubfield(sCode, text)) return {};
    return XmlTags(sTag, text);
}

// Writes one element per live subfield whose code is in sCodes, in subfield order, with the text
// escaped. The size check keeps an empty code from matching, since find of an empty string returns
// 0.
std::string Utf8MarcRecordClass::ModsEachSubfieldElement(const std::string& sTag, const std::string& sCodes,
                                                         bool bSkipEmpty) {
    std::string elements;
    SfdMoveTop();
    while (ModsSfdMoveNextLive())
        if (SfdCode().size() == 1 && sCodes.find(SfdCode()) != std::string::npos &&
            !(bSkipEmpty && SfdText().empty()))
            elements += XmlTags(sTag, XmlConditionText(SfdText()));
    return elements;
}

// Sources are visited in a fixed order, whatever the field order: the 6XX entries in record order,
// then the first 045, the first 043, and every 752, 034, 255 and 656.
void Utf8MarcRecordClass::ModsSubject(std::string& sDocument) {
    // Empty content writes nothing, so a field whose subfields map to nothing, such as a 650 with
    // only $2 or a 600 with only $9, leaves no empty subject.
    const auto appendSubject = [&](const std::string& sAttributes, const std::string& sContent) {
        if (sContent.empty()) return;
        ModsAppendLine(sDocument, XmlTags("subject" + sAttributes, sContent));
    };
    const std::string quotedDate = AddQuotes("date");
    const std::string relatorTerm = "role type=" + AddQuotes("text");
    const std::string relatorCode = "role type=" + AddQuotes("code");

    // Subject added entries, one subject each.
    FldMoveTop();
    // Fields found here that the tag chain below does not name, such as 655 or 656, end with empty
    // content and add nothing; 656 is written at the end instead.
    while (FldFindNext("6")) {
        const std::string tag = FldTag();
        // Only these six tags get an authority and the trailing $z and $y elements; 653 gets
        // neither, even with indicator 0.
        const bool entry = tag == "600" || tag == "610" || tag == "611" || tag == "630" || tag == "650" ||
                           tag == "651";
        std::string authority;
        if (entry) {
            const std::string indicators = FldInd();
            // A missing second indicator counts as blank, which gives no authority.
            const char second = indicators.size() > 1 ? indicators[1] : ' ';
            if (const char* fixed = FixedSubjectAuthority(second)) {
                authority = " authority=" + AddQuotes(fixed);
            } else if (second == '7') {
                // $2 gives the authority escaped as attribute text, so a&"b becomes a&amp;&quot;b;
                // with '7' and no $2 the attribute is left out.
                if (SfdFindFirst("2")) authority = " authority=" + AddQuotes(XmlConditionText(SfdText()));
                // SfdFindFirst moved the cursor, so it is reset before the content runs read the
                // field.
                SfdMoveTop();
            }
        }

        std::string content;
        if (tag == "600") {
            content += ModsRunFrom("", "namePart", "aq");
            content += ModsRunFrom("", "termsOfAddress", "bc");
            content += ModsRunFrom("d", "namePart type=" + quotedDate, "d");
            content += ModsRunFrom("e", relatorTerm, "e");
            content += ModsRunFrom("4", relatorCode, "4");
            content += ModsRunFrom("u", "affiliation", "u");
        } else if (tag == "610") {
            content += ModsRunFrom("", "namePart", "a");
            // Each $b becomes its own namePart, with empty ones skipped, placed between the $a run
            // and the run of $c, $d, $n and $p.
            content += ModsEachSubfieldElement("namePart", "b", true);
            content += ModsRunFrom("", "namePart", "cdnp");
            content += ModsRunFrom("e", relatorTerm, "e");
            content += ModsRunFrom("4", relatorCode, "4");
        } else if (tag == "611") {
            content += ModsRunFrom("", "namePart", "ancdeqp");
            content += ModsRunFrom("4", relatorCode, "4");
        } else if (tag == "630") {
            // The title run stops at the first $n or $p. The loop then opens a partNumber at each
            // $n and a partName at each $p, each gathering its listed codes up to the next $n or
            // $p. "$aBible.$nN.T.$pJohn$lLatin$vCommentaries" gives title Bible., partNumber N.T.
            // and partName John Latin.
            content += ModsRunFrom("", "title", "adfhklor", "np");
            SfdMoveTop();
            while (ModsSfdMoveNextLive()) {
                // Each run leaves the cursor before the next $n or $p.
                if (SfdCode() == "n") content += XmlSubfieldsElement("partNumber", 0, "ndfhklmor", "np", " ");
                else if (SfdCode() == "p") content += XmlSubfieldsElement("partName", 0, "pdfhklmor", "np", " ");
            }
            content += ModsRunFrom("4", relatorCode, "4");
        } else if (tag == "650") {
            // $x, $v, $z and $y are not in the topic run. $z and $y come after it as geographic
            // and temporal elements, while $x and $v are dropped for 650.
            content += ModsRunFrom("", "topic", "abcd");
        } else if (tag == "651") {
            content += ModsFirstSubfieldElement("geographic", "a");
        } else if (tag == "653") {
            content += ModsEachSubfieldElement("topic", "a");
        }
        if (tag == "600" || tag == "610" || tag == "611" || tag == "630") {
            // Form and general subdivisions stand inside the name element.
            content += ModsEachSubfieldElement("topic", "vx", true);
        }
        // The wrap is skipped on empty content, so an entry with nothing mapped makes no empty
        // name.
        if (const char* nameType = NameTypeOfSubjectEntry(tag); nameType && !content.empty())
            content = XmlTags("name type=" + AddQuotes(nameType), content);
        // Every $z comes before every $y, outside any name element, whatever their field order:
        // "$y..$zParis$y..$zLyon" gives Paris, then Lyon, then both temporals.
        if (entry) {
            content += ModsEachSubfieldElement("geographic", "z");
            content += ModsEachSubfieldElement("temporal", "y");
        }
        appendSubject(authority, content);
    }

    // Time period: the first 045 only.
    if (FldFindFirst("045")) {
        const std::string indicators = FldInd();
        const char first = indicators.empty() ? ' ' : indicators[0];
        const std::string iso = "temporal encoding=" + AddQuotes("iso8601");
        // Indicator 0 writes the first $b only; 1 makes each $b its own subject; 2 uses the first
        // two $b as start and end points and ignores a third; any other value writes nothing.
        if (first == '0') {
            appendSubject("", ModsFirstSubfieldElement(iso, "b"));
        } else if (first == '1') {
            SfdMoveTop();
            while (ModsSfdMoveNextLive())
                if (SfdCode() == "b") appendSubject("", XmlTags(iso, XmlConditionText(SfdText())));
        } else if (first == '2' && SfdFindFirst("b")) {
            appendSubject("", XmlTags(iso + " point=" + AddQuotes("start"), XmlConditionText(SfdText())));
            if (SfdFindNext("b"))
                appendSubject("", XmlTags(iso + " point=" + AddQuotes("end"), XmlConditionText(SfdText())));
        }
    }

    // Geographic area codes: the first 043 only, each code its own subject.
    if (FldFindFirst("043")) {
        SfdMoveTop();
        while (ModsSfdMoveNextLive()) {
            const std::string code = SfdCode();
            if (code != "a" && code != "c") continue;
            // $a codes carry marcgac and $c codes iso3166; other subfields, such as $2, are
            // skipped.
            const std::string tags = "geographicCode authority=" + AddQuotes(code == "a" ? "marcgac" : "iso3166");
            appendSubject("", XmlTags(tags, XmlConditionText(SfdText())));
        }
    }

    FldMoveTop();
    while (FldFindNext("752")) {
        std::string places;
        SfdMoveTop();
        while (ModsSfdMoveNextLive()) {
            const std::string code = SfdCode();
            // $a to $d map to country, state, county and city in subfield order; a 752 with none
            // of them writes nothing.
            const char* level = code == "a" ? "country" : code == "b" ? "state" : code == "c" ? "county"
                                : code == "d" ? "city" : nullptr;
            if (level) places += XmlTags(level, XmlConditionText(SfdText()));
        }
        if (!places.empty()) appendSubject("", XmlTags("hierarchicalGeographic", places));
    }

    FldMoveTop();
    while (FldFindNext("034")) {
        // $d to $g join, in order, into one coordinates element; $a and $b are not read, so a 034
        // with only $a writes nothing.
        const std::string coordinates = ModsRunFrom("", "coordinates", "defg");
        if (!coordinates.empty()) appendSubject("", XmlTags("cartographics", coordinates));
    }

    FldMoveTop();
    while (FldFindNext("255")) {
        SfdMoveTop();
        while (ModsSfdMoveNextLive()) {
            const std::string code = SfdCode();
            // Each of $a, $b and $c becomes its own subject with one cartographics child, so a
            // full 255 gives three subjects.
            const char* part = code == "a" ? "scale" : code == "b" ? "projection" : code == "c" ? "coordinates"
                                                                                            : nullptr;
            if (part) appendSubject("", XmlTags("cartographics", XmlTags(part, XmlConditionText(SfdText()))));
        }
    }

    // Each 656 gives one occupation from its first $a; a 656 with only $2 gives none.
    FldMoveTop();
    while (FldFindNext("656")) appendSubject("", ModsFirstSubfieldElement("occupation", "a"));
}

}  // namespace vendral
