// The record as a Dublin Core description in RDF, the kind of each subject
// given by a Dublin Core qualifier.
#include "record/Utf8MarcRecordClass.h"
#include "text/StringHelpers.h"

namespace vendral {
namespace {

// Subfield codes a to z, so a run takes every lettered subfield.
constexpr const char* kAllLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr const char* kLine = "\r\n";

// A tag in a blank-separated list, as a whole item.
bool TagIsOneOf(const std::string& sTag, std::string_view list) {
    // Compares whole blank-separated items: "082" matches "050 082 080", while "08" matches none.
    size_t from = 0;
    while (from < list.size()) {
        size_t to = list.find(' ', from);
        if (to == std::string_view::npos) to = list.size();
        if (list.substr(from, to - from) == sTag) return true;
        from = to + 1;
    }
    return false;
}

// True only for a one-character code found in codes; "" and longer text give false.
bool LeaderCodeIn(const std::string& sCode, std::string_view codes) {
    return sCode.size() == 1 && codes.find(sCode[0]) != std::string_view::npos;
}

// The dcq qualifier for each subject tag; every other tag gives nullptr and is skipped by the 6xx
// search.
const char* SubjectQualifier(const std::string& sTag) {
    if (sTag == "600") return "namePersonal";
    if (sTag == "610") return "nameCorporate";
    if (sTag == "611") return "nameConference";
    if (sTag == "630") return "titleUniform";
    if (sTag == "650") return "topical";
    if (sTag == "651") return "geographic";
    return nullptr;
}

}  // namespace

// Elements come out in a fixed order, each on its own CRLF line. The field and subfield finds move
// the record's shared cursors, so each step sets its own position before reading.
std::string Utf8MarcRecordClass::XmlDublinCoreDocument() {
    std::string document = XmlDeclaration();
    document += "\r\n<rdf:RDF xmlns:rdf=" + AddQuotes("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
    document += "\r\n     xmlns:dc=" + AddQuotes("http://purl.org/dc/elements/1.0/");
    document += "\r\n     xmlns:dcq=" + AddQuotes("http://purl.org/dc/qualifiers/1.0/") + ">";
    // One description holds every statement about the record.
    document += "\r\n<rdf:Description rdf:about=" + AddQuotes("http://vendral.invalid/record") + ">";

    // A run from the current subfield on its own line; a run that takes
    // nothing still leaves its line.
    const auto runLine = [&](const char* sTags, const std::string& sCodes, const std::string& sSeparators = " ") {
        document += kLine;
        document += XmlSubfieldsElement(sTags, 0, sCodes, "", sSeparators);
    };
    const auto elementLine = [&](const char* sTag, const std::string& sText) {
        document += kLine;
        document += XmlTags(sTag, sText);
    };
    // Every live field whose tag is listed, in display order.
    const auto walk = [&](std::string_view tags, const auto& onField) {
        FldMoveTop();
        while (FldMoveNext())
            if (!FldDeleted() && TagIsOneOf(FldTag(), tags)) onField();
    };
    // Every live field the tag pattern matches, in display order.
    const auto search = [&](const std::string& pattern, const auto& onField) {
        FldMoveTop();
        while (FldFindNext(pattern)) onField();
    };
    // Nests an rdf:Description holding the qualifier and a value built from every lettered
    // subfield, joined by sSeparators.
    const auto subject = [&](const char* sQualifier, const std::string& sSeparators) {
        elementLine("dc:subject",
                    XmlTags("rdf:Description", XmlTags("dcq:subjectQualifier", sQualifier) +
                                                   XmlSubfieldsElement("rdf:value", 0, kAllLetters, "",
                                                                       sSeparators)));
    };

    // Only the first 245 gives a title here; the other title tags follow in display order.
    if (FldFindFirst("245")) runLine("dc:title", kAllLetters);
    walk("130 210 240 242 246 730 740", [&] { runLine("dc:title", kAllLetters); });
    walk("100 110 111", [&] { runLine("dc:creator", kAllLetters); });
    walk("700 710 711 720", [&] { runLine("dc:contributor", kAllLetters); });
    search("0", [&] {
        if (TagIsOneOf(FldTag(), "050 082 080")) subject("class", " ");
    });
    search("6", [&] {
        if (const char* qualifier = SubjectQualifier(FldTag())) subject(qualifier, "v -- x -- y -- z -- ");
    });
    search("5", [&] {
        // Every 5xx field except 506, 530, 540 and 546 becomes a description; 546 feeds
        // dc:language further on.
        if (!TagIsOneOf(FldTag(), "506 530 540 546")) runLine("dc:description", kAllLetters);
    });
    if (FldFindFirst("260")) {
        // Subfields a and b each start their search from the top of the 260; an empty result adds
        // no line, unlike runLine.
        for (const char* code : {"a", "b"}) {
            SfdMoveTop();
            const std::string publisher = XmlSubfieldsElement("dc:publisher", 0, code, "", " ");
            if (!publisher.empty()) {
                document += kLine;
                document += publisher;
            }
        }
        // $g then $c, each run starting where its find stopped.
        if (SfdFindFirst("g")) runLine("dc:date", "g");
        if (SfdFindFirst("c")) runLine("dc:date", "c");
    }
    std::string reproductionExtent;
    // The 533 $e extent is held back so that it can take the place of the 300 $a format further
    // on.
    if (FldFindFirst("533")) {
        if (SfdFindFirst("d")) runLine("dc:date", "d");
        if (SfdFindFirst("e")) reproductionExtent = XmlConditionText(SfdText());
    }
    // Four characters of the 008 from position 7, escaped.
    elementLine("dc:date", XmlConditionText(Get008Value(7, 4)));
    // Leader position 6 picks one type; a code outside the three sets adds none.
    const std::string type = GetLeaderValue(6, 1);
    if (LeaderCodeIn(type, "acdt")) elementLine("dc:type", "Text data");
    else if (LeaderCodeIn(type, "efgk")) elementLine("dc:type", "image");
    else if (LeaderCodeIn(type, "ij")) elementLine("dc:type", "sound");
    // Leader position 7 may add a second dc:type.
    if (LeaderCodeIn(GetLeaderValue(7, 1), "csp")) elementLine("dc:type", "collection");
    search("856", [&] {
        if (SfdFindFirst("q")) elementLine("dc:format", XmlConditionText(SfdText()));
        if (SfdFindFirst("u")) elementLine("dc:identifier", XmlConditionText(SfdText()));
    });
    // Either the 533 extent or, without one, the first 300 $a.
    if (!reproductionExtent.empty()) elementLine("dc:format", reproductionExtent);
    else if (FldFindFirst("300") && SfdFindFirst("a")) elementLine("dc:format", XmlConditionText(SfdText()));
    search("340", [&] {
        if (SfdFindFirst("a")) elementLine("dc:format", XmlConditionText(SfdText()));
    });
    search("786", [&] { runLine("dc:source", "ot"); });
    search("546", [&] {
        // Only a 546 with $a or $b gives a line; the run starts at $a when there is one, else at
        // $b.
        if (SfdFindFirst("a") || SfdFindFirst("b")) runLine("dc:language", "ab");
    });
    if (FldFindFirst("041")) {
        SfdMoveTop();
        while (SfdMoveNext()) {
            if (SfdDeleted()) continue;
            // Three characters a code, cut before escaping so that no
            // entity is split; the first piece is written however short,
            // a shorter rest after it is not.
            std::string rest = SfdText();
            bool first = true;
            // For "engfre" the codes are "eng" and "fre"; for "engf" only "eng" is written, since
            // the rest "f" is short. An empty text still writes one empty element, and then the
            // break stops the loop.
            while (first || SafeLen(rest) >= 3) {
                const std::string code = SafeMid(rest, 1, 3);
                elementLine("dc:language", XmlConditionText(code));
                if (code.empty()) break;
                rest.erase(0, code.size());
                first = false;
            }
        }
    }
    // Three characters of the 008 from position 35, escaped.
    elementLine("dc:language", XmlConditionText(Get008Value(35, 3)));

    // Closes the description and the RDF root opened at the start.
    document += "\r\n</rdf:Description>\r\n</rdf:RDF>";
    return document;
}

}  // namespace vendral
