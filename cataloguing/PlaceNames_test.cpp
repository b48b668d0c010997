/*
 * Checks, through tables of expected results, how Utf8MarcRecordClass turns a place heading into
 * its indirect subdivision form, how it expands a qualifier abbreviation, and which qualifier
 * words it treats as jurisdictions. Each loop puts its input in SCOPED_TRACE so that a failing row
 * names the heading or qualifier behind it. The Australian and Quebec cases also set state on the
 * record before each call, because the result depends on that state.
 */
#include <gtest/gtest.h>

#include <string>

#include "record/TextTestSupport.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

using testing::D;
using testing::Modes;
using R = Utf8MarcRecordClass;

// The rows pin down these rules. A leading $a and surrounding blanks are ignored. A qualifier
// becomes the first $z, so "Chicago (Ill.)" gives $zIllinois$zChicago. A qualifier with a colon
// splits so that the larger place leads and the jurisdiction word stays on the smaller one. A
// qualifier that is only a jurisdiction word gives back the heading with no $z. Washington (D.C.)
// stays whole in a single $z.
TEST(IndirectSubdivisionForm, Cases) {
    struct Case {
        std::string heading, out;
    } const cases[] = {
        {"Chicago (Ill.)", "$zIllinois$zChicago"},
        {"$aChicago (Ill.)", "$zIllinois$zChicago"},
        {"  Chicago (Ill.)  ", "$zIllinois$zChicago"},
        {"Washington (D.C.)", "$zWashington (D.C.)"},
        {"Puebla (Mexico : State)", "$zMexico$zPuebla (State)"},
        {"Vitoria (Region : Spain)", "$zSpain$zVitoria (Region)"},
        {"Bavaria (Kingdom)", "Bavaria (Kingdom)"},
        {"$aBavaria (Kingdom)", "Bavaria (Kingdom)"},
        {"Kent (England : Extinct city)", "$zEngland$zKent (Extinct city)"},
        {"Paris (France)", "$zFrance$zParis"},
        {"London", "$zLondon"},
        {"$aLondon", "$zLondon"},
        {"Albany (N.Y.)", "$zNew York (State)$zAlbany"},
        {"Albany (New York State)", "$zNew York (State)$zAlbany"},
        {"Honolulu (T.H.)", "$zHawaii$zHonolulu"},
        {"Dayton (Ohio : Township)", "$zOhio$zDayton (Township)"},
        {"Springfield (Mass. : Town)", "$zMassachusetts$zSpringfield (Town)"},
        {"Foo (1999)", "$z1999$zFoo"},    // not a letter: never looked up
        {"Foo ( Ill.)", "$z Ill.$zFoo"},
        {"Foo (Ill.", "$zIllinois$zFoo"}, // no closing parenthesis
        {"(Ill.)", "$zIllinois$z"},
        {"Foo (a : b)", "$za : b$zFoo"},  // two parts, neither a jurisdiction
    };
    // A const record is enough, since IndirectSubdivisionForm is callable on a const object.
    const Utf8MarcRecordClass r;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        EXPECT_EQ(r.IndirectSubdivisionForm(D(c.heading)), D(c.out));
    }
}

// The practice is off by default. When off, an Australian state abbreviation stays in the
// qualifier and Australia leads; when on, the expanded state name leads. Nova Scotia gives the
// same result both ways.
TEST(IndirectSubdivisionForm, AustralianPractice) {
    struct Case {
        std::string heading, off, on;
    } const cases[] = {
        {"Sydney (N.S.W.)", "$zAustralia$zSydney (N.S.W.)", "$zNew South Wales$zSydney"},
        {"Hobart (Tas.)", "$zAustralia$zHobart (Tas.)", "$zTasmania$zHobart"},
        {"Darwin (N.T.)", "$zAustralia$zDarwin (N.T.)", "$zNorthern Territory$zDarwin"},
        {"Canberra (A.C.T.)", "$zAustralia$zCanberra (A.C.T.)", "$zAustralian Capital Territory$zCanberra"},
        {"Perth (W.A.)", "$zAustralia$zPerth (W.A.)", "$zWestern Australia$zPerth"},
        {"Adelaide (S. Aust.)", "$zAustralia$zAdelaide (S. Aust.)", "$zSouth Australia$zAdelaide"},
        {"Brisbane (Qld.)", "$zAustralia$zBrisbane (Qld.)", "$zQueensland$zBrisbane"},
        {"Melbourne (Vic.)", "$zAustralia$zMelbourne (Vic.)", "$zVictoria$zMelbourne"},
        {"Halifax (N.S.)", "$zNova Scotia$zHalifax", "$zNova Scotia$zHalifax"},
    };
    Utf8MarcRecordClass r;
    EXPECT_FALSE(r.AustralianSubdivisionPractice());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        // The flag is set both ways on the same object for every row, so one row checks both
        // results and no setting carries into the next row.
        r.AustralianSubdivisionPractice(false);
        EXPECT_EQ(r.IndirectSubdivisionForm(D(c.heading)), D(c.off));
        r.AustralianSubdivisionPractice(true);
        EXPECT_EQ(r.IndirectSubdivisionForm(D(c.heading)), D(c.on));
    }
}

// The qualifier is changed in place. For every table row the place argument comes back as "Place",
// and a qualifier found in no group comes back unchanged, as "Massa." and "1999" show.
TEST(ExpandPlaceAbbreviation, RowsOfEveryGroup) {
    struct Case {
        std::string qualifier, expanded;
    } const cases[] = {
        {"Ala.", "Alabama"}, {"B.C.", "British Columbia"}, {"Calif.", "California"}, {"Cal.", "California"},
        {"Del.", "Delaware"}, {"Fla.", "Florida"}, {"Ga.", "Georgia"}, {"Ind.", "Indiana"},
        {"Kan.", "Kansas"}, {"Ky.", "Kentucky"}, {"La.", "Louisiana"},
        {"Me.", "Maine"}, {"Man.", "Manitoba"}, {"Mo.", "Missouri"}, {"Mont.", "Montana"},
        {"Neb.", "Nebraska"}, {"N.L.", "Newfoundland and Labrador"}, {"Nfld.", "Newfoundland"},
        {"N.Z.", "New Zealand"}, {"N.W.T.", "Northwest Territories"}, {"NWT", "Northwest Territories"},
        {"Okla.", "Oklahoma"}, {"Or.", "Oregon"}, {"P.E.I.", "Prince Edward Island"}, {"P.R.", "Puerto Rico"},
        {"R.I.", "Rhode Island"}, {"Russia", "Russia (Federation)"},
        {"Sask.", "Saskatchewan"}, {"S.D.", "South Dakota"}, {"Tenn.", "Tennessee"}, {"Tex.", "Texas"},
        {"Vt.", "Vermont"}, {"V.I.", "Virgin Islands"}, {"Va.", "Virginia"}, {"Wash.", "Washington (State)"},
        {"W. Va.", "West Virginia"}, {"Wis.", "Wisconsin"}, {"Wyo.", "Wyoming"}, {"Yukon", "Yukon Territory"},
        {"ill.", "Illinois"},          // the group letter is upper-cased
        // Keys are found only in their own letter's group, and exactly.
        {"Illinois", "Illinois"}, {"Mass", "Massachusetts"}, {"Massa.", "Massa."}, {"Russia.", "Russia (Federation)"},
        {"Texas", "Texas"}, {"", ""}, {"1999", "1999"}, {" Ill.", " Ill."},
    };
    const Utf8MarcRecordClass r;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qualifier);
        std::string qualifier = c.qualifier, place = "Place";
        r.ExpandPlaceAbbreviation(qualifier, "Place (X)", place);
        EXPECT_EQ(qualifier, c.expanded);
        EXPECT_EQ(place, "Place");
    }
    // D.C. is the one case that empties the qualifier and replaces the place with the whole
    // heading passed as the second argument. This matches the single $zWashington (D.C.) form
    // expected above.
    std::string dc = "D.C.", place = "Washington";
    r.ExpandPlaceAbbreviation(dc, "Washington (D.C.)", place);
    EXPECT_EQ(dc, "");
    EXPECT_EQ(place, "Washington (D.C.)");
}

// In sets M, O and V the expansion is written with the mark octet before its letter. In UTF-8 the
// mark comes after the letter, and IndirectSubdivisionForm keeps the accented city name as given.
TEST(ExpandPlaceAbbreviation, QuebecInTheOutputSet) {
    Modes m;
    for (const char* set : {"M", "O", "V"}) {
        SCOPED_TRACE(set);
        // A fresh record for each output set keeps one round's CharacterSetOut from affecting the
        // next round.
        Utf8MarcRecordClass r;
        r.CharacterSetOut(set);
        std::string q = "Quebec", place = "Montr\xE2" "eal";
        r.ExpandPlaceAbbreviation(q, "Montreal (Quebec)", place);
        EXPECT_EQ(q, "Qu\xE2" "ebec (Province)");
    }
    // UTF-8: the mark after its letter, decomposed as the library keeps letters.
    std::string plain = "Quebec", place = "Montreal";
    m.utf8.ExpandPlaceAbbreviation(plain, "", place);
    EXPECT_EQ(plain, "Que\xCC\x81" "bec (Province)");
    EXPECT_EQ(m.utf8.IndirectSubdivisionForm("Montr\xC3\xA9" "al (Quebec)"),
              D("$zQue\xCC\x81" "bec (Province)$zMontr\xC3\xA9" "al"));
}

// Matching is exact and upper case only, so plurals, "REGIONAL", mixed or lower case, a leading
// blank and the empty string are all rejected.
TEST(IndirectSubdivisionFormIsJurisdiction, Words) {
    for (const char* yes : {"KINGDOM", "UNITED KINGDOM", "EXTINCT CITY", "GRAND DUCHY", "LAKE", "TOWN",
                            "TOWNSHIP", "REGION", "STATE"})
        EXPECT_TRUE(R::IndirectSubdivisionFormIsJurisdiction(yes)) << yes;
    for (const char* no : {"", "LAKES", "STATES", "State", "TOWNS", "REGIONAL", "kingdom", " STATE"})
        EXPECT_FALSE(R::IndirectSubdivisionFormIsJurisdiction(no)) << no;
}

}  // namespace
}  // namespace vendral
