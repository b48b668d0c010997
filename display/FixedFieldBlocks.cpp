// The fixed-field blocks at the top of the record display: abbreviated
// upper-case labels (style 0) or labelled lines (style 1), each label
// followed by its value from the leader or from the 008 display copy.
#include <initializer_list>
#include <string>
#include <string_view>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {

namespace {

// Where an item's value comes from: leader positions, positions of the 008 display copy, or the
// two date ranges of that copy joined.
enum class From { Leader, Fixed, Dates };

// One label with its value, taken from positions First through Last inclusive, counting from 0.
struct Item {
    std::string_view Label;
    From Source;
    int First;
    int Last;
    bool ExtraBlank;  // a second blank before the value
};

// A single leader position. Example: L(" RT", 6) gives the label and leader/06.
constexpr Item L(std::string_view label, int pos) { return {label, From::Leader, pos, pos, false}; }
// A range in the 008 copy, where Last defaults to First. Example: F(" LANG", 35, 37) gives the
// label and copy positions 35–37.
constexpr Item F(std::string_view label, int first, int last = -1, bool extra = false) {
    return {label, From::Fixed, first, last < 0 ? first : last, extra};
}
// The same as F, with a second blank before the value.
constexpr Item F1(std::string_view label, int first, int last = -1) { return F(label, first, last, true); }
// Write reads the copy at 7–10 and 11–14 itself. Example: "1999" and "2001" there give " Dates:
// 1999,2001".
constexpr Item Dates() { return {" Dates: ", From::Dates, 7, 14, false}; }

// The items of one display line, ended by CR LF only when CrLf is set.
struct Line {
    std::initializer_list<Item> Items;
    bool CrLf;
};

using Table = std::initializer_list<Line>;

// Holds references to the leader and the copy, so both must outlive the writer. In FixedFieldBlock
// they are a local and a parameter that do. Out gathers the block in call order.
class BlockWriter {
public:
    BlockWriter(const std::string& leader, const std::string& copy, bool abbreviated)
        : Leader_(leader), Copy_(copy), Abbreviated_(abbreviated) {}

    void Items(std::initializer_list<Item> items) {
        for (const Item& item : items) Write(item);
    }
    void Lines(Table table) {
        for (const Line& line : table) {
            Items(line.Items);
            if (line.CrLf) Out += "\r\n";
        }
    }
    std::string Out;

private:
    // Positions past the end of their text give what exists, or nothing.
    static void AppendPart(std::string& out, const std::string& text, int first, int last) {
        // A start past the end gives nothing, and append clamps the count to what exists. Example:
        // with a 30-octet copy, F(" LANG", 35, 37) writes the label and no value.
        const size_t from = static_cast<size_t>(first);
        if (from >= text.size()) return;
        out.append(text, from, static_cast<size_t>(last - first + 1));
    }
    void Write(const Item& item) {
        Out += item.Label;
        // Abbreviated labels are quoted without their blank, except those
        // that already end in one.
        if (Abbreviated_ && !item.Label.empty() && item.Label.back() != ' ') Out += ' ';
        // Comes after the abbreviated blank, so F1 in the abbreviated style would give two blanks.
        if (item.ExtraBlank) Out += ' ';
        switch (item.Source) {
            case From::Leader: AppendPart(Out, Leader_, item.First, item.Last); break;
            case From::Fixed: AppendPart(Out, Copy_, item.First, item.Last); break;
            case From::Dates:
                // The copy's date positions are fixed here, not taken from the item's First and
                // Last.
                AppendPart(Out, Copy_, 7, 10);
                Out += ',';
                AppendPart(Out, Copy_, 11, 14);
                break;
        }
    }
    const std::string& Leader_;
    const std::string& Copy_;
    bool Abbreviated_;
};

// ---- Abbreviated style

void ShortLeaderPart(BlockWriter& w) { w.Items({L(" RT", 6), L(" STAT", 5), L(" E/LVL", 17), L(" CHAR ", 9)}); }
// Adds BL (leader/07) and DCF (leader/18) to the short leader part.
void LongLeaderPart(BlockWriter& w) {
    w.Items({L(" RT", 6), L(" BL", 7), L(" STAT", 5), L(" E/LVL", 17), L(" DCF ", 18), L(" CHAR ", 9)});
}

void AuthorityAbbreviated(BlockWriter& w) {
    // Authority records open with "FMT A " and use the short leader part, followed by three 008
    // lines with no CR LF after the last.
    w.Out += "FMT A ";
    ShortLeaderPart(w);
    w.Lines({
        {{F(" LANG", 8), F(" SUBD", 17)}, true},
        {{F("SRC", 39), F(" ROM", 7), F(" MOD", 38), F(" UNIQUE", 32), F(" GOVT", 28), F(" S/SYS", 11),
          F(" D/I", 6), F(" NUM", 13), F(" S/TYP", 12)},
         true},
        {{F("NAME", 14), F(" SUBJ", 15), F(" SER", 16), F(" KIND", 9), F(" H/ESTAB", 33), F(" T/EVAL", 29),
          F(" IP", 31), F(" RULES", 10)},
         false},
    });
}

void HoldingsAbbreviated(BlockWriter& w) {
    // "FMT " and the first label "H RT" read together as "FMT H RT ".
    w.Out += "FMT ";
    w.Lines({
        {{L("H RT", 6), L(" STAT", 5), L(" E/LVL", 17), L(" CHAR ", 9)}, true},
        {{F("R/STAT", 6), F(" MTHD", 7), F(" DT/CAN", 8, 11), F(" G/RTN", 12), F(" S/RTN", 13, 15),
          F(" CMPLT", 16), F(" LEND", 20), F(" REPOL", 21), F(" LAN", 22, 24)},
         true},
        {{F("SEP/COMP", 25), F(" RPT/DT", 26, 31)}, false},
    });
}

// Line 1 of a Leader/06 group: the group's own items stand between " MOD"
// and " D/CODE".
void GroupAbbreviated(BlockWriter& w, char group) {
    // The heading is "FMT " and the group letter, for example "FMT B ".
    w.Out += "FMT ";
    w.Out += group;
    w.Out += ' ';
    LongLeaderPart(w);
    w.Items({F(" SRC", 39), F(" PLACE", 15, 17), F(" LANG", 35, 37), F(" MOD", 38)});
    const auto dates = {F(" D/CODE", 6), F(" DT/1", 7, 10), F(" DT/2", 11, 14)};
    // Writes a group's own items, then the date items, then CR LF when asked.
    auto line1 = [&](std::initializer_list<Item> own, bool crLf) {
        w.Items(own);
        w.Items(dates);
        if (crLf) w.Out += "\r\n";
    };
    switch (group) {
        case 'B':
            line1({F(" T/AUD", 22), F(" REPRO", 23)}, true);
            w.Items({F("CONT", 24, 27), F(" ILLUS", 18, 21), F(" GOVT", 28), F(" BIOG", 34), F(" FEST", 30),
                     F(" CONF", 29), F(" LITF", 33), F(" INDX", 31)});
            break;
        case 'S':
            line1({F(" OA", 33), F(" REPRO", 23)}, true);
            w.Items({F("CONT", 24, 27), F(" S/T", 21), F(" FREQ", 18), F(" REG", 19), F(" MED", 22),
                     F(" GOVT", 28), F(" ISDS", 20), F(" CONF", 29), F(" SLE", 34)});
            break;
        case 'D':
            line1({F(" T/AUD", 22)}, true);
            w.Items({F("DF/TYP", 26), F(" GOVT", 28)});
            break;
        case 'F':
            line1({F(" T/AUD", 22)}, true);
            w.Items({F("T/MAT", 33), F(" TECH", 34), F(" GOVT", 28), F(" A/MAT", 22, 26), F(" R/TIME", 18, 20)});
            break;
        case 'M':
            line1({F(" T/AUD", 22), F(" REPRO", 23)}, true);
            w.Items({F("F/COMP", 18, 19), F(" SCORE", 20), F(" A/MAT", 24, 29), F(" L/TEXT", 30, 31)});
            break;
        case 'P':
            line1({F(" CM/TYP", 24)}, true);
            w.Items({F("BME", 22, 24), F(" RELIEF", 18, 21), F(" SP/FORM", 33, 34), F(" GOVT", 28), F(" INDX", 31)});
            break;
        // Besides 'U', any letter that is none of B, S, D, F, M or P lands here, but the callers
        // pass only LeaderGroup results or 'U'. This group has a single line without CR LF.
        default:  // 'U'
            line1({F(" REPRO", 23)}, false);
            break;
    }
}

// The group by Leader/06; 0 for a type that has none.
char LeaderGroup(const std::string& leader, bool serial) {
    // A leader shorter than 7 octets gives no group.
    const char type = leader.size() > 6 ? leader[6] : '\0';
    switch (type) {
        // Text records split on the serial flag: serials go to 'S', others to 'B'.
        case 'a': case 't': return serial ? 'S' : 'B';
        case 'm': return 'D';
        case 'g': case 'k': case 'o': case 'r': return 'F';
        case 'c': case 'd': case 'i': case 'j': return 'M';
        case 'e': case 'f': return 'P';
        case 'b': case 'p': return 'U';
        default: return '\0';
    }
}

// ---- Labelled style

void Labelled(BlockWriter& w, char format) {
    // Every labelled format starts with record status (leader/05) and the entry date (copy 0–5).
    w.Lines({{{L("Rec stat: ", 5), F(" Entered: ", 0, 5)}, true}});
    // Computer files, visual materials and music share line 2.
    if (format == 'D' || format == 'F' || format == 'M')
        w.Lines({{{L("Type: ", 6), L(" ELvl: ", 17), F(" Srce: ", 39), F1(" Audn: ", 22), L(" Ctrl: ", 8),
                   F(" Lang: ", 35, 37)},
                  true}});
    // Only reached for A, B, D, F, M, P and S, so the default is 'S'.
    switch (format) {
        case 'A':
            w.Lines({
                {{L("Type: ", 6), F(" Upd status: ", 31), L(" Enc lvl: ", 17), F(" Source: ", 39)}, true},
                {{F("Roman: ", 7), F(" Ref status: ", 29), F(" Mod rec: ", 38), F(" Name use: ", 14)}, true},
                {{F("Govt agn: ", 28), F(" Auth status: ", 33), F(" Subj: ", 11), F(" Subj use: ", 15)}, true},
                {{F("Series: ", 12), F(" Auth/ref: ", 9), F(" Geo subd: ", 6), F(" Ser use: ", 16)}, true},
                {{F("Ser num: ", 13), F(" Name: ", 32), F(" Subdiv tp: ", 17), F(" Rules: ", 10)}, true},
            });
            break;
        case 'B':
            w.Lines({
                {{L("Type: ", 6), L(" ELvl: ", 17), F(" Srce: ", 39), F(" Audn: ", 22), L(" Ctrl: ", 8),
                  F(" Lang: ", 35, 37)},
                 true},
                {{L("BLvl: ", 7), F(" Form: ", 23), F(" Conf: ", 29), F(" Biog: ", 34), F(" MRec: ", 38),
                  F(" Ctry: ", 15, 17)},
                 true},
                {{F("Cont: ", 24, 27), F(" GPub: ", 28), F(" LitF: ", 33), F(" Indx: ", 31)}, true},
                {{L("Desc: ", 18), F(" Ills: ", 18, 21), F(" Fest: ", 30), F(" DtSt: ", 6), Dates()}, true},
            });
            break;
        case 'D':
            w.Lines({
                {{L("BLvl: ", 7), F(" File: ", 26), F(" GPub: ", 28), F1(" MRec: ", 38), F1(" Ctry: ", 15, 17)},
                 true},
                {{L("Desc: ", 18), F(" DtSt: ", 6), Dates()}, false},
            });
            break;
        case 'F':
            w.Lines({
                // Form of item of visual materials stands at 008/29.
                {{L("BLvl: ", 7), F(" Form: ", 29), F(" GPub: ", 28), F(" Time: ", 18, 20), F(" MRec: ", 38),
                  F(" Ctry: ", 15, 17)},
                 true},
                {{L("Desc: ", 18), F(" TMat: ", 33), F1(" Tech: ", 34), F(" DtSt: ", 6), Dates()}, true},
            });
            break;
        case 'M':
            w.Lines({
                {{L("BLvl: ", 7), F(" Form: ", 23), F1(" Comp: ", 18, 19), F(" AccM: ", 24, 29), F(" MRec: ", 38),
                  F(" Ctry: ", 15, 17)},
                 true},
                {{L("Desc: ", 18), F(" FMus: ", 20), F(" LTxt: ", 30, 31), F(" DtSt: ", 6), Dates()}, true},
            });
            break;
        case 'P':
            w.Lines({
                {{L("Type: ", 6), L(" ELvl: ", 17), F(" Srce: ", 39), F(" Relf: ", 18, 21), L(" Ctrl: ", 8),
                  F(" Lang: ", 35, 37)},
                 true},
                {{L("BLvl: ", 7), F(" Form: ", 23), F(" GPub: ", 28), F1(" SpFm: ", 33, 34), F(" MRec: ", 38),
                  F(" Ctry: ", 15, 17)},
                 true},
                {{F("CrTp: ", 24), F(" Indx: ", 31), F(" Proj: ", 22, 23), F(" DtSt: ", 6), Dates()}, true},
                {{L("Desc: ", 18)}, true},
            });
            break;
        default:  // 'S'
            w.Lines({
                {{L("Type: ", 6), L(" ELvl: ", 17), F(" Srce: ", 39), F(" GPub: ", 28), L(" Ctrl: ", 8),
                  F(" Lang: ", 35, 37)},
                 true},
                {{L("BLvl: ", 7), F(" Form: ", 23), F(" Conf: ", 29), F1(" Freq: ", 18), F(" MRec: ", 38),
                  F(" Ctry: ", 15, 17)},
                 true},
                {{F("S/L: ", 34), F(" Orig: ", 22), F(" EntW: ", 24), F(" Regl: ", 19), F(" ISSN: ", 20),
                  F(" Alph: ", 33)},
                 true},
                {{L("Desc: ", 18), F(" SrTp: ", 21), F(" Cont: ", 25, 27), F(" DtSt: ", 6), Dates()}, true},
            });
            break;
    }
}

}  // namespace

std::string Utf8MarcRecordClass::FixedFieldBlock(int32_t iStyle, const std::string& s008Copy) const {
    // Any style other than 0 or 1 gives an empty block.
    if (iStyle != 0 && iStyle != 1) return {};
    const std::string leader = Leader();
    const std::string format = MarcRecordFormat();
    // A format name that is not exactly one letter falls to the default branches.
    const char letter = format.size() == 1 ? format[0] : '\0';
    // Built as abbreviated even for style 1, because H and U stay abbreviated there.
    BlockWriter w(leader, s008Copy, true);
    auto abbreviatedGroup = [&](char group) {
        if (group) {
            GroupAbbreviated(w, group);
        } else {
            LongLeaderPart(w);
        }
    };
    // In style 1, only A, B, D, F, M, P and S get labelled lines. H and U keep their abbreviated
    // blocks, and any other format gives CR LF and the copy as it stands.
    if (iStyle == 1) {
        switch (letter) {
            case 'A': case 'B': case 'D': case 'F': case 'M': case 'P': case 'S': {
                BlockWriter labelled(leader, s008Copy, false);
                Labelled(labelled, letter);
                return labelled.Out;
            }
            case 'H': HoldingsAbbreviated(w); return w.Out;
            case 'U': GroupAbbreviated(w, 'U'); return w.Out;
            default: return "\r\n" + s008Copy;
        }
    }
    switch (letter) {
        case 'A': AuthorityAbbreviated(w); return w.Out;
        case 'B': case 'D': case 'F': case 'M': case 'P': case 'S': case 'U':
            // The format letter only admits the record here, and the group comes from leader/06.
            // Example: format 'B' with leader/06 'm' writes group 'D'. With no group, only the
            // long leader part is written, without "FMT ".
            abbreviatedGroup(LeaderGroup(leader, SerialBibliographicRecord(leader)));
            return w.Out;
        case 'H': HoldingsAbbreviated(w); return w.Out;
        // Unknown formats show CR LF and the raw 008 copy.
        default: return "\r\n" + s008Copy;
    }
}

}  // namespace vendral
