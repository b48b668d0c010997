/*
 * Keeps subfield order rules for each MARC family and answers where a subfield belongs among its
 * neighbours. Instruction strings, built-in or read from a file section, are parsed into one rule
 * per tag. A rule is a list of code groups plus the codes named more than once. Each group's type
 * comes from the marker after "{": none 0, "#" 1, "!" 2, "^" 3, "@" 4, and some "@" groups later
 * become 5. Completion closes every rule with an any-order group of all 36 codes, appends an "XXX"
 * catch-all and builds code indexes. Selection then picks a tag's rule, and lookup and the
 * comparisons read the selected rule, treating a repeated code after a $t specially.
 */
#include <string_view>

#include "record/Utf8MarcRecordClass.h"
#include "text/TextPieces.h"

namespace vendral {

namespace {

// One built-in rule: a three-octet tag and the instruction string that SetSfdOrder parses for it.
struct BuiltInSubfieldRule {
    const char* tag;
    const char* instruction;
};

// The built-in instructions, as the library has always had them; a few are
// written with ")" or "]" where "}" was meant, and those characters are then
// codes of a group that runs to the end of the instruction.
constexpr BuiltInSubfieldRule kAuthoritySubfieldOrder[] = {
    {"010", "az"},
    {"014", "6a"},
    {"016", "az2"},
    {"017", "6ab"},
    {"020", "6{#acz}"},
    {"022", "6{#ayz}"},
    {"035", "6az"},
    {"040", "6abcdef"},
    {"045", "abc"},
    {"050", "6{#abd}5"},
    {"052", "ab"},
    {"053", "abcd"},
    {"055", "6abd5"},
    {"060", "6{#abd}5"},
    {"066", "{abc}"},
    {"070", "6{#abd}"},
    {"072", "6ax2"},
    {"073", "6az"},
    {"082", "6{#abd}25"},
    {"083", "6{#abcz}25"},
    {"086", "6{#adz}25"},
    {"087", "6{abc}"},
    {"100", "6a{#qbcdek}{u4}{!tkfghlmnoprs}{#vxyz}"},
    {"110", "6a{#bcdgkn}{eu4}{!tfhldgknmoprs}{#vxyz}"},
    {"111", "6a{#bqdceng}{u4}{!tnfhklps}{#vxyz}"},
    {"130", "6a{#nplfksdhmorgt}{#vxyz}"},
    {"150", "6a{#vxyz)"},
    {"151", "6a{#vxyz}"},
    {"155", "6a{#vxyz}"},
    {"180", "6{^xvyz}"},
    {"181", "6{^zvxy}"},
    {"182", "6{^yvxz}"},
    {"183", "6{^vxyz}"},
    {"400", "6wa{#qbcdek}{u4}{!tkfghlmnoprs}{#vxyz}"},
    {"410", "6wa{#bcdgkn}{eu4}{!tfhldgknmoprs}{#vxyz}"},
    {"411", "6wa{#bqdceng}{u4}{!tnfhklps}{#vxyz}"},
    {"430", "6wa{#nplfksdhmorgt}{#vxyz}"},
    {"450", "6wa{#vxyz)"},
    {"451", "6wa{#vxyz}"},
    {"455", "6wa{#vxyz}"},
    {"480", "6w{^xvyz}"},
    {"481", "6w{^zvxy}"},
    {"482", "6w{^yvxz}"},
    {"483", "6w{^vxyz}"},
    {"500", "6wa{#qbcdek}{u4}{!tkfghlmnoprs}{#vxyz}"},
    {"510", "6wa{#bcdgkn}{eu4}{!tfhldgknmoprs}{#vxyz}"},
    {"511", "6wa{#bqdceng}{u4}{!tnfhklps}{#vxyz}"},
    {"530", "6wa{#nplfksdhmorgt}{#vxyz}"},
    {"550", "6wa{#vxyz)"},
    {"551", "6wa{#vxyz}"},
    {"555", "6wa{#vxyz}"},
    {"580", "6w{^xvyz}"},
    {"581", "6w{^zvxy}"},
    {"582", "6w{^yvxz}"},
    {"583", "6w{^vxyz}"},
    {"700", "68wa{#qbcdek}{u4}{!tkfghlmnoprs}{#vxyz}205"},
    {"710", "68wa{#bcdgkn}{eu4}{!tfhldgknmoprs}{#vxyz}205"},
    {"711", "68wa{#bqdceng}{u4}{!tnfhklps}{#vxyz}205"},
    {"730", "68wa{#nplfksdhmorgt}{#vxyz}205"},
    {"750", "68wa{#vxyz)205"},
    {"751", "68wa{#vxyz}205"},
    {"755", "68wa{#vxyz}205"},
    {"780", "68w{^xvyz}205"},
    {"781", "68w{^zvxy}205"},
    {"782", "68w{^yvxz}205"},
    {"783", "68w{^vxyz}205"},
    {"788", "6{#ai}25"},
};
// Instructions for family "B", loaded in this order by SetDefaultSubfieldOrderBibliographic; the
// first rule given for a tag is the one selection finds.
constexpr BuiltInSubfieldRule kBibliographicSubfieldOrder[] = {
    {"010", "abz"},
    {"013", "6a{#bcdef}"},
    {"015", "6a"},
    {"016", "az2"},
    {"017", "6ab"},
    {"020", "6{^abcz}"},
    {"022", "6{^ayz}"},
    {"024", "6{^acdz}2"},
    {"027", "6az"},
    {"028", "6ab"},
    {"030", "6az"},
    {"032", "6ab"},
    {"033", "63{^abc}"},
    {"034", "6a{#bcdefghjkmnpst}"},
    {"035", "6az"},
    {"036", "6ab"},
    {"037", "6a{#bcfgn}"},
    {"040", "6abc{#de}"},
    {"041", "6a{#bcdefgh}"},
    {"043", "6ab2"},
    {"044", "6abc2"},
    {"045", "6abc"},
    {"046", "6abcde"},
    {"048", "ab"},
    {"050", "3{#ab}"},
    {"051", "abc"},
    {"052", "6abd2"},
    {"055", "ab2"},
    {"060", "{#ab}"},
    {"061", "{#abc}"},
    {"066", "{abc}"},
    {"070", "{#ab}"},
    {"071", "{#abc}"},
    {"072", "6ax2"},
    {"074", "az"},
    {"080", "6abx2"},
    {"082", "{^ab}2"},
    {"084", "6ab2"},
    {"086", "6az2"},
    {"088", "6az"},
    {"100", "6a{#bcdgq}{eu4}{!tfgklnp}"},
    {"110", "6a{#bcdgkn}{eu4}{!tdfghlkmnoprs}"},
    {"111", "6a{#bcdegnq}{u4}{!tfhklnps}"},
    {"130", "6a{#dfghklmnoprst}"},
    {"210", "6ab2"},
    {"222", "6ab"},
    {"240", "6a{#dfghklmnoprs}"},
    {"242", "6a{#bchnpy}"},
    {"243", "6a{#dfghklmnoprs}"},
    {"245", "6a{#bcfghknps}"},
    {"246", "6{i}{!abfghnp}5"},
    {"247", "6a{#bfghnpx}"},
    {"250", "6ab"},
    {"254", "6a"},
    {"255", "6abcdefg"},
    {"256", "6a"},
    {"257", "6a"},
    {"260", "6{#abcdefg}"},
    {"261", "6{#abdef}"},
    {"262", "6{#abckl}"},
    {"270", "6{#abcdefghijklmnpqrz}4"},
    {"300", "63{#abcefg}"},
    {"306", "6a"},
    {"307", "6ab"},
    {"310", "6ab"},
    {"321", "6ab"},
    {"340", "63{#abcdefhi}"},
    {"342", "6{#abcdefghijklmnopqrstuvw}2"},
    {"343", "6{#abcdefghi}"},
    {"351", "63{#abc}"},
    {"352", "6{#abcdefgi}"},
    {"355", "6{#abcdefghj}"},
    {"357", "6{#abcg}"},
    {"362", "6az"},
    {"400", "6a{#qbcdek}{u4}{!tkfghlmnoprs}{#vx}"},
    {"410", "6a{#bcdgkn}{eu4}{!tfhldgknmoprs}{#vx}"},
    {"411", "6a{#bqdceng}{u4}{!tnfhklps}{#vx}"},
    {"440", "6a{#np}{#xv}"},
    {"490", "6{^alvx}"},
    {"500", "63a5"},
    {"501", "6a5"},
    {"502", "6a"},
    {"504", "6ab"},
    {"505", "6{#agrt}"},
    {"506", "63a{#bcde}5"},
    {"507", "6ab"},
    {"508", "6a"},
    {"510", "63a{#bcx}"},
    {"511", "6a"},
    {"513", "6ab"},
    {"514", "6a{#bcdefghijkm}"},
    {"515", "6a"},
    {"516", "6a"},
    {"518", "63a"},
    {"520", "63ab"},
    {"521", "63ab"},
    {"522", "6a"},
    {"524", "63a2"},
    {"525", "6a"},
    {"526", "6{i}{#abcdxz}5"},
    {"530", "63abcd"},
    {"533", "63a{#bcdefmn}7"},
    {"534", "63p{#atbmceflnzxk}"},
    {"535", "63a{#bcdg}"},
    {"536", "6a{#bcdefgh}"},
    {"538", "6a"},
    {"540", "63abcd5"},
    {"541", "63{#abcdefhno}5"},
    {"544", "63{#abcden}"},
    {"545", "6ab"},
    {"546", "63ab"},
    {"547", "6a"},
    {"550", "6a"},
    {"551", "6a{#bcdefghijklmnop}"},
    {"555", "63a{#bcd}"},
    {"556", "6az"},
    {"561", "63a5"},
    {"562", "63{#abcde}5"},
    {"565", "63a{#bcde}"},
    {"567", "6a"},
    {"580", "6a"},
    {"581", "63az"},
    {"583", "63a{#bcdefhijklnoxz}5"},
    {"584", "63ab5"},
    {"585", "63a5"},
    {"586", "63a"},
    {"600", "63a{#bcdgq}{eu4}{!tfgklnp}{#vxyz}2"},
    {"610", "63a{#bcdgkn}{eu4}{!tfhldgknmoprs}{#vxyz}2"},
    {"611", "63a{#bqdceng}{u4}{!tnfhklps}{#vxyz}2"},
    {"630", "63a{#nplfksdhmorgt}{#vxyz}2"},
    {"650", "63a{#bcde}{#vxyz}2"},
    {"651", "63a{#vxyz}2"},
    {"653", "6a"},
    {"654", "{#abcvyz}23"},
    {"655", "63a{#bc}{#vxyz}25"},
    {"656", "63ak{#vxyz}2"},
    {"657", "63a{#vxyz}2"},
    {"658", "6a{#bcd}2"},
    {"700", "63a{#qbcdek}{u4}{!tkfghlmnoprsx}5"},
    {"710", "63a{#bcdgkn}{eu4}{!tfhldgknmoprsx}5"},
    {"711", "63a{#bqdceng}{u4}{!tnfhklpsx}5"},
    {"720", "6a{e4}"},
    {"730", "63a{#nplfksdhmorgtx}5"},
    {"740", "6a{#hnp}5"},
    {"752", "6abcd"},
    {"753", "6abc"},
    {"754", "6a2"},
    {"760", "67{#abcdghimnostwxy}"},
    {"762", "67{#abcdghimnostwxy}"},
    {"765", "67{#abcdghikmnorstuwxyz}"},
    {"767", "67{#abcdghikmnorstuwxyz}"},
    {"770", "67{#abcdghikmnorstuwxyz}"},
    {"772", "67{#abcdghikmnorstuwxyz}"},
    {"773", "673{#abdghikmnoprstuwxyz}"},
    {"774", "67{#abcdghikmnorstuwxyz}"},
    {"775", "67{#abcdefghikmnorstuwxyz}"},
    {"776", "67{#abcdghikmnorstuwxyz}"},
    {"777", "67{#abcdghikmnostwxy}"},
    {"780", "67{#abcdghikmnorstuwxyz}"},
    {"785", "67{#abcdghikmnorstuwxyz}"},
    {"786", "67{#abcdghijkmnorstuvwxyz}"},
    {"787", "67{#abcdghikmnorstuwxyz}"},
    {"800", "6a{#qbcdek}{u4}{!tkfghlmnoprs}v"},
    {"810", "6a{#bcdgkn}{eu4}{!tfhldgknmoprs}v"},
    {"811", "6a{#bqdceng}{u4}{!tnfhklps}v"},
    {"830", "6a{#nplfksdhmorgt}v"},
    {"891", "9{638}{abcdefghijklmnouvwxyz]"},
};

// The closing group's codes: completion compares a rule's last group against exactly this string,
// so a group with the same codes in another order does not count as closed.
constexpr std::string_view kAllCodes = "abcdefghijklmnopqrstuvwxyz0123456789";
// One "#" group of all 36 codes; its codes equal kAllCodes, so completion leaves such a rule
// without a second closing group.
constexpr const char* kHoldingsAndOtherInstruction = "{#abcdefghijklmnopqrstuvwxyz0123456789}";
// Same value the parser gives a "{#" group, so the closing group is an any-order group.
constexpr int16_t kAnyOrder = 1;

// A plain loop: code lists are short, and every subfield read asks this.
bool Holds(std::string_view codes, char c) {
    // Linear search over the codes; an empty list holds nothing.
    for (char x : codes)
        if (x == c) return true;
    return false;
}

}  // namespace

// Empties the family's table and sets OrderRulesStale; CompleteSubfieldOrderRulesOfFamily later
// refills an empty table with the built-in instructions.
void Utf8MarcRecordClass::ClearSfdOrder(const std::string& sMarcFormat) {
    SubfieldOrderRulesOf(sMarcFormat).clear();
    OrderRulesStale = true;
}

// Does nothing once the record holds any field; otherwise an existing rule for a three-octet tag
// is replaced whole and any other tag is appended.
void Utf8MarcRecordClass::SetSfdOrder(const std::string& sMarcFormat, const std::string& sTag,
                                      const std::string& sInstruction) {
    if (FieldCount > 0) return;
    ParseSubfieldOrderInstruction(SubfieldOrderRulesOf(sMarcFormat), sTag, sInstruction);
}

// Clears "A" first, so rules set earlier never mix with the built-in ones.
void Utf8MarcRecordClass::SetDefaultSubfieldOrderAuthority() {
    ClearSfdOrder("A");
    for (const BuiltInSubfieldRule& r : kAuthoritySubfieldOrder) SetSfdOrder("A", r.tag, r.instruction);
}

void Utf8MarcRecordClass::SetDefaultSubfieldOrderBibliographic() {
    ClearSfdOrder("B");
    for (const BuiltInSubfieldRule& r : kBibliographicSubfieldOrder) SetSfdOrder("B", r.tag, r.instruction);
}

// Holdings get a single rule, under tag "999", whose one group takes every code in any order.
void Utf8MarcRecordClass::SetDefaultSubfieldOrderHoldings() {
    ClearSfdOrder("H");
    SetSfdOrder("H", "999", kHoldingsAndOtherInstruction);
}

// Same single catch-all rule as holdings, for the "?" family.
void Utf8MarcRecordClass::SetDefaultSubfieldOrderOther() {
    ClearSfdOrder("?");
    SetSfdOrder("?", "999", kHoldingsAndOtherInstruction);
}

// Emits the pending codes as one group and resets the type; with no codes pending it returns
// before the reset, so "{#}ab" still gives group type 1 to "ab".
void Utf8MarcRecordClass::AddSubfieldOrderGroup(SubfieldOrderRule& rule, int16_t& iPendingType,
                                                std::string& sPendingCodes) {
    if (sPendingCodes.empty()) return;
    rule.Groups.push_back({iPendingType, sPendingCodes});
    sPendingCodes.clear();
    iPendingType = 0;
}

// Reads the instruction octet by octet: "{" ends the pending group and opens a new one, "}" ends
// it, and every other octet is a code. After parsing, the last "@" group holding each "@" lead
// code is retyped 5.
void Utf8MarcRecordClass::ParseSubfieldOrderInstruction(SubfieldOrderTable& table, const std::string& sTag,
                                                        const std::string& sInstruction) {
    // Stored tags are 3 octets, so only a 3-octet tag can name a rule again;
    // construction runs this search for every built-in rule.
    SubfieldOrderRule* rule = nullptr;
    if (sTag.size() == 3) {
        for (SubfieldOrderRule& r : table) {
            if (r.Tag[0] == sTag[0] && r.Tag[1] == sTag[1] && r.Tag[2] == sTag[2]) {
                rule = &r;
                break;
            }
        }
    }
    if (!rule) {
        // A full table silently drops a new tag's rule.
        if (table.size() >= static_cast<size_t>(MaxTableEntries)) return;  // positions are 16-bit
        rule = &table.emplace_back();
    }
    *rule = SubfieldOrderRule{};
    // The tag is kept as three octets; in the tests "24" is stored padded and "2450" is stored cut
    // to "245".
    rule->Tag = FixedText(sTag, 3);

    std::string pending;
    int16_t pendingType = 0;
    // Indexed by the unsigned octet, so codes at or above 0x80 are tracked like any other.
    bool named[256] = {};
    std::string atGroupLeads;  // first code of each "@" group, each once
    bool atGroupOpen = false;  // the next code starts an "@" group
    // Each extra naming of a code appends it again to RepeatedCodes, so "aab{a}" gives "aa". A
    // code that opens an "@" group is noted once as a lead.
    auto addCode = [&](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (named[u]) rule->RepeatedCodes += c;
        named[u] = true;
        if (atGroupOpen && pending.empty() && !Holds(atGroupLeads, c)) atGroupLeads += c;
        atGroupOpen = false;
        pending += c;
    };
    for (size_t i = 0; i < sInstruction.size(); ++i) {
        const char c = sInstruction[i];
        if (c == '{') {
            AddSubfieldOrderGroup(*rule, pendingType, pending);
            // At the end of the string there is no next octet, so a trailing "{" falls to the
            // branch that adds it as a code.
            const char next = i + 1 < sInstruction.size() ? sInstruction[i + 1] : '\0';
            // Only these four markers count; any other octet after "{" leaves "{" itself as a
            // code, so "{eu4}" gives the type-0 group "{eu4".
            const int16_t marked = next == '#' ? 1 : next == '!' ? 2 : next == '^' ? 3 : next == '@' ? 4 : -1;
            if (marked >= 0 && i + 1 < sInstruction.size()) {
                pendingType = marked;
                atGroupOpen = marked == 4;
                ++i;
            } else {
                // The "{" is kept as a code and the following octet is read normally on the next
                // pass.
                addCode(c);
            }
        } else if (c == '}') {
            // A "}" with nothing pending adds no group, so "{}" contributes nothing.
            AddSubfieldOrderGroup(*rule, pendingType, pending);
        } else {
            addCode(c);
        }
    }
    // An unclosed group at the end is still emitted with its type: "{!ab" gives 2:ab.
    AddSubfieldOrderGroup(*rule, pendingType, pending);
    // For "a{@bc}{@bd}{@ce}" the leads are b and c. Group 2 "bd" is the last holding b and group 3
    // "ce" the last holding c, so both become 5 and group 1 stays 4.
    for (char lead : atGroupLeads) {
        // Walks from the last group down to group 1, never group 0, and skips groups already
        // retyped, so "{@ab}{@ba}" changes only group 1.
        for (size_t g = rule->Groups.size(); g-- > 1;) {
            if (rule->Groups[g].Type == 4 && Holds(rule->Groups[g].Codes, lead)) {
                rule->Groups[g].Type = 5;
                break;
            }
        }
    }
}

// Clears the table, then passes each tab-separated line of the "SubfieldOrder" section whose
// separator position is 4 to SetSfdOrder. The first three octets are the tag and everything after
// the fourth octet is the instruction, and the same no-field condition applies.
void Utf8MarcRecordClass::LoadSubfieldOrderRulesFromFile(const std::string& sFamily, const std::string& sFileName,
                                                         SubfieldOrderTable& table) {
    table.clear();
    std::string lines = ReadOrderSection(sFileName, "SubfieldOrder");
    std::string line;
    int16_t eq = 0;
    while (!lines.empty()) {
        TakeNextPiece(lines, line, "\t");
        if (IsIniKeyLine(line, eq) && eq == 4) SetSfdOrder(sFamily, line.substr(0, 3), line.substr(4));
    }
}

// Repeated calls change nothing: a table whose last entry is already "XXX" is taken as completed.
void Utf8MarcRecordClass::CompleteSubfieldOrderRules(SubfieldOrderTable& table) {
    // The catch-all has an empty group 0 and one any-order group of every code, so it orders
    // nothing beyond the "k" then "l" check.
    SubfieldOrderRule catchAll;
    catchAll.Tag = "XXX";
    catchAll.Groups = {{0, ""}, {kAnyOrder, std::string(kAllCodes)}};
    if (table.empty()) {
        table.push_back(catchAll);
        return;
    }
    if (table.back().Tag == "XXX") return;
    for (SubfieldOrderRule& r : table) {
        // A rule without groups gets the closing group too: every code then
        // belongs to it, and the rule orders nothing.
        if (r.Groups.empty() || r.Groups.back().Codes != kAllCodes) {
            r.Groups.push_back({kAnyOrder, std::string(kAllCodes)});
            // The old index no longer matches the groups; dropping it makes
            // CompleteSubfieldOrderRulesOfFamily build a new one.
            r.Index.reset();
        }
    }
    // The catch-all is dropped when the table is full, leaving the last given rule as the
    // fallback.
    if (table.size() < static_cast<size_t>(MaxTableEntries)) table.push_back(catchAll);
}

void Utf8MarcRecordClass::CompleteSubfieldOrderRulesOfFamily(const std::string& sMarcFormat) {
    // Indexed by OrderFamilyOf, so this order must match its family numbers: authority,
    // bibliographic, holdings, other.
    static constexpr void (Utf8MarcRecordClass::*kBuiltIn[])() = {
        &Utf8MarcRecordClass::SetDefaultSubfieldOrderAuthority,
        &Utf8MarcRecordClass::SetDefaultSubfieldOrderBibliographic,
        &Utf8MarcRecordClass::SetDefaultSubfieldOrderHoldings, &Utf8MarcRecordClass::SetDefaultSubfieldOrderOther};
    SubfieldOrderTable& table = SubfieldOrderRulesOf(sMarcFormat);
    // An empty family gets its built-in rules only, without the closing groups or catch-all; a
    // later call completes them.
    if (table.empty())
        (this->*kBuiltIn[OrderFamilyOf(sMarcFormat)])();
    else
        CompleteSubfieldOrderRules(table);
    // The rules now stand as records of the family will be read with them.
    for (SubfieldOrderRule& r : table)
        if (!r.Index) r.Index = IndexSubfieldCodes(r);
}

// Builds per-code group tables for codes below 128, for comparisons that run without walking the
// subfields. Returns null when a group number would not fit.
std::shared_ptr<const Utf8MarcRecordClass::SubfieldCodeIndex> Utf8MarcRecordClass::IndexSubfieldCodes(
    const SubfieldOrderRule& rule) {
    // Group numbers are kept in a signed octet.
    if (rule.Groups.size() > 127) return nullptr;
    auto index = std::make_shared<SubfieldCodeIndex>();
    const auto indexed = [](char c) { return static_cast<unsigned char>(c) < 128; };
    const auto at = [](char c) { return static_cast<size_t>(static_cast<unsigned char>(c)); };
    // A code listed several times in RepeatedCodes just sets the same flag again.
    for (char c : rule.RepeatedCodes)
        if (indexed(c)) index->Repeated[at(c)] = true;

    // The comparison's group: the first of the groups before the last that
    // holds the code (after a $t, a repeated code only in a group that also
    // holds "t"); otherwise the last group. Filled from the back, so that
    // the first group wins.
    const int last = static_cast<int>(rule.Groups.size()) - 1;
    // Codes named in no group, and every code when the rule has only one group, fall to the last
    // group.
    for (auto& byCode : index->Group) byCode.fill(static_cast<int8_t>(last));
    for (int g = last - 1; g >= 0; --g) {
        const std::string& codes = rule.Groups[static_cast<size_t>(g)].Codes;
        const bool holdsT = Holds(codes, 't');
        for (char c : codes) {
            if (!indexed(c)) continue;
            index->Group[0][at(c)] = static_cast<int8_t>(g);
            // In completed "B" 100, "g" is repeated and held by groups 1 and 3. Group[0] gives 1,
            // while Group[1] gives 3, because group 1 lacks "t".
            if (!index->Repeated[at(c)] || holdsT) index->Group[1][at(c)] = static_cast<int8_t>(g);
        }
    }

    // The lookup's group: the first from group 1 on that holds the code;
    // after a $t a repeated code counts only in a group that also holds
    // "t", and otherwise falls back to the last group that holds it.
    std::array<int8_t, 128> fallback;
    fallback.fill(-1);
    for (auto& byCode : index->Lookup) byCode.fill(-1);
    // Starts at group 1, matching SfdOrderRuleLookup, which never examines group 0.
    for (size_t g = 1; g < rule.Groups.size(); ++g) {
        const std::string& codes = rule.Groups[g].Codes;
        const bool holdsT = Holds(codes, 't');
        for (char c : codes) {
            if (!indexed(c)) continue;
            int8_t& first = index->Lookup[0][at(c)];
            if (first < 0) first = static_cast<int8_t>(g);
            if (index->Repeated[at(c)] && !holdsT)
                fallback[at(c)] = static_cast<int8_t>(g);
            else if (index->Lookup[1][at(c)] < 0)
                index->Lookup[1][at(c)] = static_cast<int8_t>(g);
        }
    }
    // A repeated code held only by groups without "t" takes the last such group; -1 is left when
    // no group from 1 on holds the code.
    for (size_t c = 0; c < 128; ++c)
        if (index->Lookup[1][c] < 0) index->Lookup[1][c] = fallback[c];
    return index;
}

// TagNumber gives the numeric key for the per-tag index; a negative result makes selection compare
// tags as text.
void Utf8MarcRecordClass::SelectSubfieldOrderForTag(std::string_view sTag) {
    SelectSubfieldOrderRule(sTag, TagNumber(sTag));
}

// Chooses the table entry for a tag in the current record format's family. The choice is the first
// rule with that tag, otherwise the last entry, which is the catch-all once completed and before
// that the last rule given.
void Utf8MarcRecordClass::SelectSubfieldOrderRule(std::string_view sTag, int number) {
    const int family = OrderFamilyOf(MarcRecordFormat_);
    // Adding a field selects its rule more than once.
    if (number >= 0 && CurrentSubfieldOrderRuleInTable && SelectedSubfieldRule.Version == SubfieldOrderRulesVersion &&
        SelectedSubfieldRule.Family == family && SelectedSubfieldTagNumber == number)
        return;
    const SubfieldOrderTable& table = SubfieldOrderRules()[family];
    // With no rules at all, the current rule is an empty one and nothing is marked as chosen from
    // a table.
    if (table.empty()) {
        CurrentSubfieldOrderRule = SubfieldOrderRule{};
        CurrentSubfieldOrderRuleInTable = false;
        SelectedSubfieldRule = SubfieldRuleChoice{};
        return;
    }
    // The last entry is the default and is never indexed, so a tag whose only rule is last still
    // ends up there.
    const size_t closing = table.size() - 1;
    size_t chosen = closing;
    if (number >= 0) {
        // The tag index is rebuilt only when the rules' version or the family changed since it was
        // built.
        if (SubfieldRuleIndexBuiltFor.Version != SubfieldOrderRulesVersion ||
            SubfieldRuleIndexBuiltFor.Family != family) {
            SubfieldRuleIndexByTag.fill(NoEntry);
            // From the end, so that the first rule of a tag is the one kept.
            for (size_t i = closing; i-- > 0;) {
                const int t = TagNumber(table[i].Tag);
                if (t >= 0) SubfieldRuleIndexByTag[static_cast<size_t>(t)] = static_cast<int16_t>(i);
            }
            SubfieldRuleIndexBuiltFor = {SubfieldOrderRulesVersion, family, 0};
        }
        const int16_t i = SubfieldRuleIndexByTag[static_cast<size_t>(number)];
        if (i != NoEntry) chosen = static_cast<size_t>(i);
    } else {
        // The linear search also stops before the last entry, which is already the default.
        for (size_t i = 0; i < closing; ++i) {
            if (table[i].Tag == sTag) {
                chosen = i;
                break;
            }
        }
    }
    const SubfieldRuleChoice choice{SubfieldOrderRulesVersion, family, chosen};
    SelectedSubfieldRule = choice;
    SelectedSubfieldTagNumber = number;
    CurrentSubfieldOrderRuleInTable = true;
}

// Finds the first group from 1 on that holds the first octet of sCode and returns how many groups
// hold it. In completed "B" 100, "g" is held by groups 1, 3 and 4, giving 3 with group 1 reported.
int16_t Utf8MarcRecordClass::SfdOrderRuleLookup(std::string_view sCode, bool bAfterT, int16_t& iGroupNumber,
                                                int16_t& iGroupType, std::string& sGroupCodes) const {
    // Defaults reported when nothing matches, including an empty code: group 1, type 2, no codes.
    iGroupNumber = 1;
    iGroupType = 2;
    sGroupCodes.clear();
    int16_t matching = 0;
    if (sCode.empty()) return matching;
    const char code = sCode[0];
    const SubfieldOrderRule& rule = CurrentRule();
    const bool repeated = Holds(rule.RepeatedCodes, code);
    int fallback = -1;
    for (size_t g = 1; g < rule.Groups.size(); ++g) {
        const SubfieldOrderGroup& group = rule.Groups[g];
        if (!Holds(group.Codes, code)) continue;
        // A repeated code after a $t skips groups without "t"; the last one skipped is kept as the
        // answer when nothing else matches.
        if (repeated && bAfterT && !Holds(group.Codes, 't')) {
            fallback = static_cast<int>(g);
            continue;
        }
        if (matching == 0) {
            iGroupNumber = static_cast<int16_t>(g);
            iGroupType = group.Type;
            sGroupCodes = group.Codes;
        }
        // The count stops at MaxTableEntries, so it fits the 16-bit return.
        if (matching < MaxTableEntries) ++matching;
    }
    // The fallback fills the outputs but the return stays 0, so callers can tell it from a real
    // match.
    if (matching == 0 && fallback >= 0) {
        iGroupNumber = static_cast<int16_t>(fallback);
        iGroupType = rule.Groups[fallback].Type;
        sGroupCodes = rule.Groups[fallback].Codes;
    }
    return matching;
}

namespace {

// Where a subfield of code cS stands against its neighbours' codes (-1 for
// none), under a rule whose group of a code groupOf gives.
template <class Rule, class GroupOf>
int16_t CompareWithNeighbours(const Rule& rule, const GroupOf& groupOf, char cS, int cP, int cN) {
    // Returns -1 when the subfield belongs before its previous one, 1 when it belongs after its
    // next one, and 0 otherwise; a lone subfield is always 0.
    if (cP < 0 && cN < 0) return 0;
    // Within a fixed-order group: x first occurs before y. A code that
    // belongs to the last group without being written in it has no place.
    const auto before = [](const std::string& codes, char x, char y) {
        const size_t px = codes.find(x), py = codes.find(y);
        return px != std::string::npos && py != std::string::npos && px < py;
    };
    const auto leads = [](const std::string& codes, char x) { return !codes.empty() && codes.front() == x; };
    const int gS = groupOf(cS);
    if (cP >= 0) {
        const char p = static_cast<char>(cP);
        // A $l directly after a $k returns -1 whatever the rule holds.
        if (p == 'k' && cS == 'l') return -1;
        const int gP = groupOf(p);
        if (gP > gS) return -1;
        // Codes sharing group 0, or groups of type 1, 3, 4 or 5, get no order among themselves
        // here.
        if (gP == gS && gS >= 1) {
            const auto& group = rule.Groups[static_cast<size_t>(gS)];
            if (group.Type == 0 && before(group.Codes, cS, p)) return -1;
            // In a "!" group the lead code must come first: the lead after any other code of the
            // group is out of place.
            if (group.Type == 2 && leads(group.Codes, cS) && p != cS) return -1;
        }
    }
    // Without a next subfield only the previous one was judged.
    if (cN < 0) return 0;
    const char n = static_cast<char>(cN);
    const int gN = groupOf(n);
    // A lower group than the next's is in place; a higher one must move after it.
    if (gS < gN) return 0;
    if (gS > gN) return 1;
    if (gS >= 1) {
        const auto& group = rule.Groups[static_cast<size_t>(gS)];
        if (group.Type == 0 && before(group.Codes, n, cS)) return 1;
        if (group.Type == 2 && leads(group.Codes, n) && n != cS) return 1;
    }
    return 0;
}

// An empty code is read as a space, which no built-in group holds, so it falls to the last group.
int CodeOf(const SubfieldEntry& e) { return static_cast<unsigned char>(e.Code.empty() ? ' ' : e.Code[0]); }

}  // namespace

// Judges subfields[iSubfield] against the subfields its PrevSubfield and NextSubfield links name.
// An index outside the vector returns 0.
int16_t Utf8MarcRecordClass::CompareSubfieldOrder(const std::vector<SubfieldEntry>& subfields, int16_t iSubfield) {
    const auto valid = [&](int16_t i) { return i >= 0 && static_cast<size_t>(i) < subfields.size(); };
    if (!valid(iSubfield)) return 0;
    const SubfieldEntry& s = subfields[iSubfield];
    const SubfieldOrderRule& rule = CurrentRule();
    const char cS = static_cast<char>(CodeOf(s));

    bool afterT = false;
    // Only a repeated code needs to know whether a $t precedes it. The walk moves the record's
    // subfield cursor, so the cursor is saved and restored for callers that rely on it.
    if (Holds(rule.RepeatedCodes, cS)) {
        // Walk with the cursor from the first subfield up to this one; the
        // walk can visit no more slots than the table has.
        const int16_t noted = SfdPointer_;
        size_t budget = subfields.size();
        SfdMoveTop();
        while (SfdMoveNext() && SfdPointer_ != iSubfield && budget-- > 0) {
            if (SfdCode() == "t") afterT = true;
        }
        SfdPointer(noted);
    }

    const int last = static_cast<int>(rule.Groups.size()) - 1;
    // Same choice as the index's Group tables, found by search: the first group before the last
    // that holds the code, else the last group; group 0 is included.
    const auto groupOf = [&](char x) {
        for (int g = 0; g < last; ++g) {
            const std::string& codes = rule.Groups[g].Codes;
            if (Holds(codes, x) && (!Holds(rule.RepeatedCodes, x) || !afterT || Holds(codes, 't'))) return g;
        }
        return last;
    };
    return CompareWithNeighbours(rule, groupOf, cS, valid(s.PrevSubfield) ? CodeOf(subfields[s.PrevSubfield]) : -1,
                                 valid(s.NextSubfield) ? CodeOf(subfields[s.NextSubfield]) : -1);
}

// Judges the last subfield against its previous code only, using the prebuilt index, so the answer
// is -1 or 0. It returns 2 when the rule has no index or either code is not below 128.
int16_t Utf8MarcRecordClass::CompareSubfieldOrderAtEnd(const SubfieldOrderRule& rule, char cS, char cP,
                                                       bool bTBefore) {
    const unsigned char s = static_cast<unsigned char>(cS), p = static_cast<unsigned char>(cP);
    if (!rule.Index || s >= 128 || p >= 128) return 2;
    // Every other subfield stands before the last one.
    const auto& group = rule.Index->Group[rule.Index->Repeated[s] && bTBefore ? 1 : 0];
    const auto groupOf = [&group](char x) { return static_cast<int>(group[static_cast<unsigned char>(x)]); };
    return CompareWithNeighbours(rule, groupOf, cS, p, -1);
}

}  // namespace vendral
