// MODS originInfo (places, publisher, dates, edition, issuance, frequency)
// and the language elements.
#include <string_view>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

// Pairs one 046 subfield code with the full opening tag text, attributes included, of the element
// that code fills.
struct SubfieldChild {
    const char* code;
    const char* tag;  // with its attributes
};

// A three-character code of 008 that says something: not three blanks and
// no fill character.
bool CodeIsGiven(const std::string& sValue, const std::string& sFill) {
    // Rejects three blanks outright, and also rejects any value that holds the fill character
    // anywhere.
    return sValue != "   " && sValue.find(sFill) == std::string::npos;
}

}  // namespace

// Gathers places, publisher, dates, edition, issuance and frequency as block children in a fixed
// order, then writes one originInfo around them.
void Utf8MarcRecordClass::ModsOriginInfo(std::string& sDocument) {
    std::string children;
    const auto add = [&children](const std::string& sChild) { ModsAddBlockChild(children, sChild); };
    const auto textPlace = [&](const std::string& sText) {
        add(XmlTags("place",
                    XmlTags("placeTerm" + ModsAttribute("type", "text") + ModsAttribute("authority", "marccountry"),
                            sText)));
    };
    const auto marc = ModsAttribute("encoding", "marc");
    const auto start = ModsAttribute("point", "start");
    const auto end = ModsAttribute("point", "end");
    std::string text;

    // 008 positions 15 to 17 hold the place code. It is written as a code placeTerm ahead of any
    // text places from 044 and 260.
    const std::string country = Get008Value(15, 3);
    if (CodeIsGiven(country, MarcFill()))
        add(XmlTags("place", XmlTags("placeTerm" + ModsAttribute("type", "code") +
                                         ModsAttribute("authority", "marccountry"),
                                     XmlConditionText(country))));
    // Only the first $a of the first 044 is used.
    if (FldFindFirst("044") && ModsFirstSubfield("a", text)) textPlace(text);

    FldMoveTop();
    // Each 260 adds its first $a, $b, $c and $g in that order, so a record with two 260s gives two
    // such sets.
    while (FldFindNext("260")) {
        if (ModsFirstSubfield("a", text)) textPlace(text);
        if (ModsFirstSubfield("b", text)) add(XmlTags("publisher", text));
        if (ModsFirstSubfield("c", text)) add(XmlTags("dateIssued", text));
        if (ModsFirstSubfield("g", text)) add(XmlTags("dateCreated", text));
    }

    // The two dates of 008 by the type of date.
    const std::string dateType = Get008Value(6, 1);
    std::string firstTag, secondTag;
    if (dateType.size() == 1) {
        switch (dateType[0]) {
        case 'e': case 'p': case 'r': case 's': firstTag = "dateIssued" + marc; break;
        case 'c': case 'd': case 'i': case 'k': case 'm': case 'u':
            firstTag = "dateIssued" + marc + start;
            secondTag = "dateIssued" + marc + end;
            break;
        case 'q': {
            const std::string questionable = ModsAttribute("qualifier", "questionable");
            firstTag = "dateIssued" + questionable + marc + start;
            secondTag = "dateIssued" + questionable + marc + end;
            break;
        }
        case 't':
            firstTag = "dateIssued" + marc;
            secondTag = "copyrightDate";
            break;
        default: break;
        }
    }
    if (!firstTag.empty()) {
        // Date 1 is positions 7 to 10 and date 2 is positions 11 to 14. An all-blank date is
        // skipped, so type "s" with a blank date 1 gives no 008 date.
        const std::string date1 = Get008Value(7, 4);
        if (date1 != "    ") add(XmlTags(firstTag, XmlConditionText(date1)));
    }
    if (!secondTag.empty()) {
        const std::string date2 = Get008Value(11, 4);
        if (date2 != "    ") add(XmlTags(secondTag, XmlConditionText(date2)));
    }

    FldMoveTop();
    while (FldFindNext("033")) {
        if (!ModsFirstSubfield("a", text)) continue;
        const std::string ind1 = FldInd().substr(0, 1);
        const std::string iso = ModsAttribute("encoding", "iso8601");
        // First indicator 0, 1 or 2 writes the first $a as the capture start. With 2, the next $a
        // found from the subfield cursor is written as the end.
        if (ind1 == "0" || ind1 == "1" || ind1 == "2") add(XmlTags("dateCaptured" + iso + start, text));
        if (ind1 == "2" && SfdFindNext("a")) add(XmlTags("dateCaptured" + iso + end, XmlConditionText(SfdText())));
    }

    // Each 046 adds at most one element per code, taken from the first subfield with that code.
    // The tag strings go in as they stand, so they carry their own quotes.
    const SubfieldChild kDates046[] = {
        {"b", "dateIssued encoding=\"marc\" point=\"start\""},
        {"d", "dateIssued encoding=\"marc\" point=\"end\""},
        {"j", "dateModified"},
        {"k", "dateCreated point=\"start\""},
        {"l", "dateCreated point=\"end\""},
        {"m", "dateValid point=\"start\""},
        {"n", "dateValid point=\"end\""},
    };
    FldMoveTop();
    while (FldFindNext("046"))
        for (const SubfieldChild& child : kDates046)
            if (ModsFirstSubfield(child.code, text)) add(XmlTags(child.tag, text));

    // Only the first 250 $a gives the edition.
    if (FldFindFirst("250") && ModsFirstSubfield("a", text)) add(XmlTags("edition", text));

    const std::string level = GetLeaderValue(7, 1);
    // Leader position 7 set to b, i or s gives continuing. Any other value, blank included, gives
    // monographic.
    add(XmlTags("issuance", level == "b" || level == "i" || level == "s" ? "continuing" : "monographic"));

    // A frequency run begins at the first $a, or at the first $b when there
    // is no $a; an empty run still leaves its line.
    const auto frequency = [&] {
        if (SfdFindFirst("a") || SfdFindFirst("b")) add(XmlSubfieldsElement("frequency", 0, "ab", "", " "));
    };
    // Only the first 310 gives a frequency, while every 321 gives one.
    if (FldFindFirst("310")) frequency();
    FldMoveTop();
    while (FldFindNext("321")) frequency();

    // Issuance is always there, so originInfo always is.
    ModsAppendLine(sDocument, XmlTags("originInfo", "\r\n" + children + "\r\n\t\t"));
}

// Writes the 008 language first, then one language element per three-character code in each $a, $d
// and $e of every 041.
void Utf8MarcRecordClass::ModsLanguage(std::string& sDocument) {
    const auto language = [&](const std::string& sAuthority, const std::string& sCode) {
        ModsAppendLine(sDocument, XmlTags("language", XmlTags("languageTerm" + ModsAttribute("type", "code") +
                                                                  ModsAttribute("authority", sAuthority),
                                                              XmlConditionText(sCode))));
    };
    const std::string code = Get008Value(35, 3);
    if (CodeIsGiven(code, MarcFill())) language("iso639-2b", code);

    FldMoveTop();
    while (FldFindNext("041")) {
        std::string authority = "iso639-2b";
        if (SfdFindFirst("2")) {
            // An 041 whose $2 names any source other than rfc3066 is skipped whole. Without a $2,
            // its codes count as iso639-2b.
            if (SfdText() != "rfc3066") continue;
            authority = "rfc3066";
        }
        SfdMoveTop();
        while (SfdMoveNext()) {
            const std::string sfdCode = SfdCode();
            if (SfdDeleted() || (sfdCode != "a" && sfdCode != "d" && sfdCode != "e")) continue;
            // Cut by characters before escaping, so no piece splits a
            // character or an entity; the first piece is always written, a
            // remainder shorter than a code is not.
            const std::string codes = SfdText();
            size_t from = 0;
            do {
                // SafeMid takes a 1-based start, hence from + 1. For example, "engfre" gives "eng"
                // then "fre". "engfr" gives "eng" and then stops, because the rest, "fr", is
                // shorter than three.
                const std::string piece = SafeMid(codes, static_cast<int32_t>(from + 1), 3);
                language(authority, piece);
                from += piece.size();
            } while (SafeLen(codes.substr(from)) >= 3);
        }
    }
}

}  // namespace vendral
