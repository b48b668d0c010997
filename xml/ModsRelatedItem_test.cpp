// MODS related items: series, originals, added entries, linking entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/ModsTestSupport.h"

namespace vendral {
namespace {

// Short alias for the group column; every row in this table targets the related-item group, so
// each case renders only relatedItem elements.
constexpr ModsGroup R = ModsGroup::RelatedItem;

// Each row gives a case name, the group, fields in dollar notation (two indicator characters, then
// $-coded subfields), the expected relatedItem elements in output order, and an optional NUC
// value. The rows pin down the choices: NothingChosen lists fields that yield nothing, such as a
// traced 490, a 700 without $t or an 856 without $q; 773 $q splits at colons into detail levels 1
// to 3 with the rest as extent start, so 1:2:3:4:5 gives 1, 2, 3 and 4:5; $3 wins over $i as
// displayLabel; $w becomes a local identifier only when a NUC is set.
const ModsCase kRelatedCases[] = {
    {"NothingChosen", R,
     {DollarField("245", "10$aTitle"), DollarField("490", "1 $aTraced"), DollarField("700", "1 $aNo title"),
      DollarField("730", "0 $aNot analytic"), DollarField("856", "42$uhttp://x"), DollarField("761", "0 $tNone"),
      DollarField("805", "  $tNone"), DollarField("510", "4 $aIndex")},
     {}},
    {"SeriesStatement440", R,
     {DollarField("440", " 0$aSeries ;$v3$xignored")},
     {R"(<relatedItem type="series"><title>Series ; 3</title></relatedItem>)"}},
    {"UntracedSeriesOnePerTitle", R,
     {DollarField("490", "0 $aX$xY$v1$v2$aZ &")},
     {R"(<relatedItem type="series"><title>X</title></relatedItem>)",
      R"(<relatedItem type="series"><title>1 2</title></relatedItem>)",
      R"(<relatedItem type="series"><title>Z &amp;</title></relatedItem>)"}},
    {"OriginalVersion", R,
     {DollarField("534", "  $pOriginal:$aAuthor$tTitle$bEd.$cPub$vVol. 1$xISSN$zISBN")},
     {R"(<relatedItem type="original"><title>Title</title><partNumber>Vol. 1</partNumber><name>Author</name>)"
      R"(<originInfo><publisher>Pub</publisher><edition>Ed.</edition></originInfo>)"
      R"(<identifier type="issn">ISSN</identifier><identifier type="isbn">ISBN</identifier></relatedItem>)"}},
    {"PersonalAnalytic", R,
     {DollarField("700", "12$aName,$d1900-$tTitle$n2$pPart$eed.$4edt$hsound$x1234")},
     {"<relatedItem type=\"constituent\"><title>Title</title><partNumber>2</partNumber>"
      "<partNumber>Part</partNumber>\r\n<name type=\"personal\">Name,</name><namePart type=\"date\">1900-</namePart>"
      "<role><roleTerm type=\"text\">ed.</roleTerm></role><role><roleTerm type=\"code\">edt</roleTerm></role>"
      "<physicalDescription><form>sound</form></physicalDescription>"
      "<identifier type=\"issn\">1234</identifier></relatedItem>"}},
    {"CorporateAnalytic", R,
     {DollarField("710", "22$aBody.$bOne.$bTwo.$tWorks.")},
     {R"(<relatedItem type="constituent"><title>Works.</title><name type="corporate">Body.</name>)"
      R"(<namePart>One.</namePart><namePart>Two.</namePart></relatedItem>)"}},
    {"CorporateSeriesWithoutTitle", R,
     {DollarField("810", "2 $aBody.$d1990$vno. 3"), DollarField("810", "2 $aBody.$cParis$d1990$nn1$vno. 4")},
     {R"(<relatedItem type="series"><name type="corporate">Body.</name></relatedItem>)",
      R"(<relatedItem type="series"><name type="corporate">Body.</name><namePart>Paris 1990 n1</namePart>)"
      R"(</relatedItem>)"}},
    {"MeetingSeries", R,
     {DollarField("811", "2 $aMeeting$d1990$tProceedings$v2$4orm$eignored")},
     {R"(<relatedItem type="series"><title>Proceedings 2</title><name type="conference">Meeting 1990</name>)"
      R"(<role><roleTerm type="code">orm</roleTerm></role></relatedItem>)"}},
    {"UniformAndTitleAnalytics", R,
     {DollarField("730", "02$aBible.$pJohn.$lLatin$x1111"), DollarField("740", "02$aOther$nn2$hvideo$x2222")},
     {R"(<relatedItem type="constituent"><title>Bible. Latin</title><partNumber>John.</partNumber>)"
      R"(<identifier type="issn">1111</identifier></relatedItem>)",
      R"(<relatedItem type="constituent"><title>Other</title><partNumber>n2</partNumber>)"
      R"(<physicalDescription><form>video</form></physicalDescription></relatedItem>)"}},
    {"UniformTitleSeries", R,
     {DollarField("830", " 0$aSeries.$vv. 2")},
     {R"(<relatedItem type="series"><title>Series. v. 2</title></relatedItem>)"}},
    {"ElectronicResourceMediaType", R,
     {DollarField("856", "42$uhttp://x$qtext/html")},
     {"<relatedItem><internetMediaType>text/html</internetMediaType></relatedItem>"}},
    {"HostWithParts", R,
     {DollarField("773", "0 $tJournal$gVol. 2$q2:3<4")},
     {R"(<relatedItem type="host"><title>Journal</title><part><text>Vol. 2</text></part>)"
      R"(<part><detail level="1"><number>2</number></detail><detail level="2"><number>3&lt;4</number></detail>)"
      R"(</part></relatedItem>)"}},
    {"HostPartLevels", R,
     {DollarField("773", "0 $q1:2:3:4:5"), DollarField("773", "0 $q12:"), DollarField("773", "0 $q")},
     {R"(<relatedItem type="host"><part><detail level="1"><number>1</number></detail>)"
      R"(<detail level="2"><number>2</number></detail><detail level="3"><number>3</number></detail>)"
      R"(<extent><start>4:5</start></extent></part></relatedItem>)",
      R"(<relatedItem type="host"><part><detail level="1"><number>12</number></detail></part></relatedItem>)",
      R"(<relatedItem type="host"><part><detail level="1"><number></number></detail></part></relatedItem>)"}},
    {"HostLabelFromMaterialsElseRelationship", R,
     {DollarField("773", "0 $3Part \"A\"$iIn:$tJ1"), DollarField("773", "0 $iIn:$tJ2")},
     {R"(<relatedItem type="host" displayLabel="Part &quot;A&quot;"><title>J1</title></relatedItem>)",
      R"(<relatedItem type="host" displayLabel="In:"><title>J2</title></relatedItem>)"}},
    {"OtherVersionPublicationAndLanguage", R,
     {DollarField("775", "0 $fFR$efre$dParis :$bEd. 2$hvol.$nNote")},
     {R"(<relatedItem type="otherVersion"><originInfo><place><placeTerm type="code">FR</placeTerm></place>)"
      R"(<publisher>Paris :</publisher><edition>Ed. 2</edition></originInfo><language><languageTerm type="code")"
      R"( authority="iso639-2b">fre</languageTerm></language><physicalDescription><extent>vol.</extent>)"
      R"(</physicalDescription><note>Note</note></relatedItem>)"}},
    {"OriginalTemporalCoverage", R,
     {DollarField("786", "0 $tSource$j1990$fFR$eeng")},
     {R"(<relatedItem type="original"><title>Source</title><subject><temporal encoding="iso8601">1990</temporal>)"
      R"(</subject></relatedItem>)"}},
    {"OtherFormatIdentifiers", R,
     {DollarField("776", "08$iOnline:$x1234-5678$z0123456789")},
     {R"(<relatedItem type="otherFormat" displayLabel="Online:"><identifier type="issn">1234-5678</identifier>)"
      R"(<identifier type="isbn">0123456789</identifier></relatedItem>)"}},
    {"SeriesEntryOtherIdentifier", R,
     {DollarField("760", "0 $aName$tSeries$v1$oOTHER")},
     {R"(<relatedItem type="series"><title>Series</title><partNumber>1</partNumber><name>Name</name>)"
      R"(<identifier>OTHER</identifier></relatedItem>)"}},
    {"NoTypeForOtherLinkingTags", R,
     {DollarField("765", "0 $iTranslation of:$tOriginal")},
     {R"(<relatedItem displayLabel="Translation of:"><title>Original</title></relatedItem>)"}},
    // Loading puts the subfields in the order $t $s $g $g $p.
    {"EveryTitleFormKept", R,
     {DollarField("780", "00$tFull$sUniform$gv. 1$pAbbr.$gv. 2")},
     {R"(<relatedItem type="preceding"><title>Full</title><titleInfo type="abbreviated"><title>Abbr.</title>)"
      R"(</titleInfo><titleInfo type="abbreviated"><title>Uniform</title>)"
      R"(<partNumber>v. 1 v. 2</partNumber></titleInfo></relatedItem>)"}},
    {"LocalIdentifierWithNuc", R,
     {DollarField("785", "00$tNext$w(DLC)123$w(OCoLC)456")},
     {R"(<relatedItem type="succeeding"><title>Next</title>)"
      R"(<identifier type="local">(DLC)123 (OCoLC)456</identifier></relatedItem>)"},
     "DLC"},
    {"NoLocalIdentifierWithoutNuc", R,
     {DollarField("785", "00$tNext$w(DLC)123")},
     {R"(<relatedItem type="succeeding"><title>Next</title></relatedItem>)"}},
};

// Registers every row of the table with the shared ModsGroupCases fixture, with
// ModsGroupCases::Name supplying each generated test's name. The single TEST_P body that checks
// the rows is defined in ModsSubject_test.cpp.
INSTANTIATE_TEST_SUITE_P(RelatedItems, ModsGroupCases, ::testing::ValuesIn(kRelatedCases),
                         ModsGroupCases::Name);

// Deletion marks must be honoured: a deleted field gives no relatedItem at all, and deleted
// subfields of a live field add nothing, not even an empty part wrapper.
TEST(ModsRelatedItem, DeletedFieldsAndSubfieldsAreLeftOut) {
    // Two fields: the 440 would yield a series element, and the 773 a host with a title, a text
    // part and a detail part.
    Utf8MarcRecordClass r =
        testing::ModsRecord({DollarField("440", " 0$aGone"), DollarField("773", "0 $tJournal$gHidden$qHidden")});
    RecordClassTestAccess access(r);
    // Marking field 1 deleted removes the 440's series element, so the 773 is the only source
    // left.
    access.MarkFieldDeleted(1);
    // Subfield positions count from zero here, so 1 is $g and 2 is $q while $t at 0 stays; with
    // both gone the host keeps only its title.
    access.DeleteSubfield(2, 1);
    // Positions do not shift after the previous deletion: position 2 still names $q, which the
    // reader then skips as deleted.
    access.DeleteSubfield(2, 2);
    // ModsElements turns the group's output into a list of elements, so the comparison also proves
    // that no second relatedItem was written.
    EXPECT_EQ(testing::ModsElements(access.ModsRelatedItem()),
              std::vector<std::string>{R"(<relatedItem type="host"><title>Journal</title></relatedItem>)"});
}

}  // namespace
}  // namespace vendral
