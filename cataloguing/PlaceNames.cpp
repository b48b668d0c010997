/*
 * Rewrites a geographic heading as subfields z for an indirect subdivision, expanding an
 * abbreviated qualifier into its full name. IndirectSubdivisionForm keeps the text after subfield
 * a and splits it into a place and a parenthesised qualifier. It moves a jurisdiction word found
 * by IndirectSubdivisionFormIsJurisdiction into the place. ExpandPlaceAbbreviation then looks up
 * the normalised qualifier in PlaceAbbreviationTable, searching only rows whose letter group holds
 * the qualifier's first letter, and rewrites the qualifier and, for some rows, the place. The
 * first matching row wins.
 */
#include <array>
#include <string>
#include <string_view>

#include "cataloguing/CatalogueText.h"
#include "record/Utf8MarcRecordClass.h"
#include "text/StringHelpers.h"

namespace vendral {

using cataloguing::Contains;
using cataloguing::Trimmed;

namespace {

// Plain puts the full name in the qualifier. Australian does so only when
// AustralianSubdivisionPractice holds; otherwise it uses Australia, with the whole heading as the
// place. WholeHeading drops the qualifier in favour of the whole heading. Quebec builds an
// accented name.
enum class Row { Plain, Australian, WholeHeading, Quebec };

// keys has three slots; rows with fewer keys leave the remaining slots empty.
struct PlaceAbbreviation {
    char groupFirst, groupLast;     // the first letters of the qualifiers looked up here
    std::array<std::string_view, 3> keys;  // normalised qualifiers
    std::string_view fullName;
    Row row = Row::Plain;
};

constexpr Row kAu = Row::Australian;

// The keys are looked up only in the group of the qualifier's first letter,
// so "T H" finds Hawaii and "NEW YORK STATE" New York.
constexpr PlaceAbbreviation PlaceAbbreviationTable[] = {
    {'A', 'D', {"A C T", "ACT"}, "Australian Capital Territory", kAu},
    {'A', 'D', {"ALA"}, "Alabama"},
    {'A', 'D', {"ALTA"}, "Alberta"},
    {'A', 'D', {"ARIZ"}, "Arizona"},
    {'A', 'D', {"ARK"}, "Arkansas"},
    {'A', 'D', {"B C", "BC"}, "British Columbia"},
    {'A', 'D', {"CAL", "CALIF"}, "California"},
    {'A', 'D', {"COLO"}, "Colorado"},
    {'A', 'D', {"CONN"}, "Connecticut"},
    {'A', 'D', {"D C", "DC"}, "", Row::WholeHeading},
    {'A', 'D', {"DEL"}, "Delaware"},
    {'E', 'I', {"FLA"}, "Florida"},
    {'E', 'I', {"GA"}, "Georgia"},
    {'E', 'I', {"ILL"}, "Illinois"},
    {'E', 'I', {"IND"}, "Indiana"},
    {'J', 'L', {"KAN"}, "Kansas"},
    {'J', 'L', {"KY"}, "Kentucky"},
    {'J', 'L', {"LA"}, "Louisiana"},
    {'M', 'M', {"ME"}, "Maine"},
    {'M', 'M', {"MAN"}, "Manitoba"},
    {'M', 'M', {"MD"}, "Maryland"},
    {'M', 'M', {"MASS"}, "Massachusetts"},
    {'M', 'M', {"MICH"}, "Michigan"},
    {'M', 'M', {"MINN"}, "Minnesota"},
    {'M', 'M', {"MISS"}, "Mississippi"},
    {'M', 'M', {"MO"}, "Missouri"},
    {'M', 'M', {"MONT"}, "Montana"},
    {'N', 'N', {"NEB"}, "Nebraska"},
    {'N', 'N', {"NEV"}, "Nevada"},
    {'N', 'N', {"N B", "NB"}, "New Brunswick"},
    {'N', 'N', {"N H", "NH"}, "New Hampshire"},
    {'N', 'N', {"N J", "NJ"}, "New Jersey"},
    {'N', 'N', {"N L", "NL"}, "Newfoundland and Labrador"},
    {'N', 'N', {"N M", "NM"}, "New Mexico"},
    {'N', 'N', {"N Y", "NY", "NEW YORK STATE"}, "New York (State)"},
    {'N', 'N', {"N Z", "NZ"}, "New Zealand"},
    {'N', 'N', {"NFLD"}, "Newfoundland"},
    {'N', 'N', {"N C", "NC"}, "North Carolina"},
    {'N', 'N', {"N D", "ND"}, "North Dakota"},
    {'N', 'N', {"N S", "NS"}, "Nova Scotia"},
    {'N', 'N', {"N S W", "NSW"}, "New South Wales", kAu},
    {'N', 'N', {"N T"}, "Northern Territory", kAu},
    {'N', 'N', {"N W T", "NWT"}, "Northwest Territories"},
    {'O', 'R', {"OKLA"}, "Oklahoma"},
    {'O', 'R', {"ONT"}, "Ontario"},
    {'O', 'R', {"OR"}, "Oregon"},
    {'O', 'R', {"PA"}, "Pennsylvania"},
    {'O', 'R', {"P E I", "PEI"}, "Prince Edward Island"},
    {'O', 'R', {"P R", "PR"}, "Puerto Rico"},
    {'O', 'R', {"QLD"}, "Queensland", kAu},
    {'O', 'R', {"QUEBEC"}, "", Row::Quebec},
    {'O', 'R', {"R I", "RI"}, "Rhode Island"},
    {'O', 'R', {"RUSSIA"}, "Russia (Federation)"},
    {'S', 'U', {"S AUST", "SAUST"}, "South Australia", kAu},
    {'S', 'U', {"SASK"}, "Saskatchewan"},
    {'S', 'U', {"S C", "SC"}, "South Carolina"},
    {'S', 'U', {"S D", "SD"}, "South Dakota"},
    {'S', 'U', {"T H"}, "Hawaii"},
    {'S', 'U', {"TAS"}, "Tasmania", kAu},
    {'S', 'U', {"TENN"}, "Tennessee"},
    {'S', 'U', {"TEX"}, "Texas"},
    {'V', 'Z', {"VT"}, "Vermont"},
    {'V', 'Z', {"V I", "VI"}, "Virgin Islands"},
    {'V', 'Z', {"VA"}, "Virginia"},
    {'V', 'Z', {"VIC"}, "Victoria", kAu},
    {'V', 'Z', {"WASH"}, "Washington (State)"},
    {'V', 'Z', {"W A", "WA"}, "Western Australia", kAu},
    {'V', 'Z', {"W VA", "WVA"}, "West Virginia"},
    {'V', 'Z', {"WIS"}, "Wisconsin"},
    {'V', 'Z', {"WYO"}, "Wyoming"},
    {'V', 'Z', {"YUKON"}, "Yukon Territory"},
};

// This is a linear scan that returns the first row whose group and key match. Empty slots are
// skipped, so an empty normalised qualifier matches no row.
const PlaceAbbreviation* FindPlace(char group, std::string_view key) {
    for (const PlaceAbbreviation& place : PlaceAbbreviationTable) {
        if (group < place.groupFirst || group > place.groupLast) continue;
        for (std::string_view k : place.keys)
            if (!k.empty() && k == key) return &place;
    }
    return nullptr;
}

}  // namespace

void Utf8MarcRecordClass::ExpandPlaceAbbreviation(std::string& sZ2, const std::string& sOldField,
                                                  std::string& sField) const {
    if (sZ2.empty()) return;
    // The group comes from the raw first octet, folded to upper case; a qualifier that does not
    // start with an ASCII letter is left as it is.
    const char group = text::AsciiUpper(sZ2[0]);
    if (!text::IsAsciiUpper(static_cast<unsigned char>(group))) return;
    const PlaceAbbreviation* place = FindPlace(group, Trimmed(NormString(sZ2, true)));
    if (place == nullptr) return;
    switch (place->row) {
        case Row::Plain:
            sZ2.assign(place->fullName);
            break;
        case Row::Australian:
            if (AustralianSubdivisionPractice()) {
                sZ2.assign(place->fullName);
            } else {
                sZ2 = "Australia";
                // sOldField is the whole heading, so without that practice a qualifier matching
                // NSW becomes Australia, and the place becomes the full "Name (qualifier)"
                // heading.
                sField = sOldField;
            }
            break;
        case Row::WholeHeading:
            sZ2.clear();
            sField = sOldField;
            break;
        case Row::Quebec:
            // The accent as the output set writes it: before its letter in
            // the MARC-8 family, after it (decomposed) in UTF-8.
            sZ2 = Utf8Mode() ? "Que" + MarcAcute() + "bec (Province)" : "Qu" + MarcAcute() + "ebec (Province)";
            break;
    }
}

// The input is expected to be normalised. KINGDOM, EXTINCT and DUCHY count anywhere in the text,
// so "UNITED KINGDOM" qualifies; the other five words count only as the whole text.
bool Utf8MarcRecordClass::IndirectSubdivisionFormIsJurisdiction(const std::string& sIn) {
    for (std::string_view word : {"KINGDOM", "EXTINCT", "DUCHY"})
        if (Contains(sIn, word)) return true;
    for (std::string_view word : {"LAKE", "TOWN", "TOWNSHIP", "REGION", "STATE"})
        if (sIn == word) return true;
    return false;
}

std::string Utf8MarcRecordClass::IndirectSubdivisionForm(const std::string& sHeading) const {
    const std::string delimiter = MarcDelimiter();
    const std::string subfieldZ = delimiter + "z";
    std::string_view headingView(sHeading);
    // Text before the first subfield a code is dropped; if there is none, the whole heading is
    // used.
    if (const size_t a = headingView.find(delimiter + "a"); a != std::string_view::npos)
        headingView = headingView.substr(a + 2);
    const std::string heading = Trimmed(headingView);

    const size_t open = heading.find('(');
    if (open == std::string::npos) return subfieldZ + heading;
    std::string place = Trimmed(std::string_view(heading).substr(0, open));
    std::string qualifier = heading.substr(open + 1);
    // Only a closing parenthesis at the very end is removed.
    if (!qualifier.empty() && qualifier.back() == ')') qualifier.pop_back();

    auto isJurisdiction = [this](const std::string& s) {
        return IndirectSubdivisionFormIsJurisdiction(Trimmed(NormString(s, true)));
    };
    // When a qualifier has two parts split at " :", the jurisdiction part moves into the place,
    // with the first part taking precedence. If neither part is a jurisdiction, the qualifier
    // stays whole.
    if (const size_t colon = qualifier.find(" :"); colon != std::string::npos) {
        const std::string first = Trimmed(std::string_view(qualifier).substr(0, colon));
        const std::string second = Trimmed(std::string_view(qualifier).substr(colon + 2));
        if (isJurisdiction(first)) {
            place += " (" + first + ")";
            qualifier = second;
        } else if (isJurisdiction(second)) {
            place += " (" + second + ")";
            qualifier = first;
        }
    } else if (isJurisdiction(qualifier)) {
        // A qualifier that is itself a jurisdiction keeps the heading as it is, with no subfield z
        // code in front.
        return heading;
    }
    // The heading goes in as the old field, for rows that use the whole heading as the place.
    ExpandPlaceAbbreviation(qualifier, heading, place);
    // A qualifier emptied by a WholeHeading row leaves one subfield z; otherwise the qualifier
    // comes first, then the place.
    if (qualifier.empty()) return subfieldZ + place;
    return subfieldZ + qualifier + subfieldZ + place;
}

}  // namespace vendral
