/*
 * Fills the constant strings and tables of Utf8MarcRecordClass that its translators, screen-font
 * display and new-record code read. Most lists are plain octet strings built from literal codes.
 * The screen-font and template lists also splice in MarcDelimiter() and MarcFill(), and the mark
 * lists take their octets from CharHelper, so those must already work when these Build methods
 * run. Many lists are read by position rather than by value, so the order of every entry matters.
 * Fixed008Template is the one lookup defined here; it picks a template by the position of a format
 * letter.
 */
#include "record/Utf8MarcRecordClass.h"

#include <initializer_list>

namespace vendral {
namespace {

// Each code becomes the octet itself; unsigned char keeps every listed value in range.
std::string Octets(std::initializer_list<unsigned char> codes) {
    return std::string(codes.begin(), codes.end());
}

std::string Octet(unsigned char code) { return std::string(1, static_cast<char>(code)); }

}  // namespace

void Utf8MarcRecordClass::BuildCharacterLists() {
    CurrencyCharacters = "$" + Octet(185);
    MathCharacters = "+-=" + Octet(171);
    const unsigned char normalization[] = {161, 162, 163, 164, 165, 166, 172, 173, 193, 175, 190, 191,
                                           192, 194, 195, 196, 197, 198, '{', 202, 203, 204, 205};
    // normalization has 23 entries, read one per slot of NormalizationConstants. Slots 12 to 17
    // hold 192 and 194 to 198, which the loop below copies as unsigned values into
    // NormalizationConstantCodes. Reordering this array therefore moves those codes too.
    for (size_t i = 0; i < NormalizationConstants.size(); ++i)
        NormalizationConstants[i] = Octet(normalization[i]);
    QuoteCharacter = Octet(34);
    // The codes of the first group's octets 192 and 194 to 198.
    for (size_t i = 0; i < NormalizationConstantCodes.size(); ++i)
        NormalizationConstantCodes[i] = static_cast<unsigned char>(NormalizationConstants[12 + i][0]);
}

// The capital and small lists pair by position, and the capitals equal the first eight
// normalization constants in the same order.
void Utf8MarcRecordClass::BuildSpecialLetters() {
    // L slash, O slash, D slash, thorn, AE, OE, O hook, U hook.
    SpecialSmallLetters = Octets({177, 178, 179, 180, 181, 182, 188, 189});
    SpecialCapitalLetters = Octets({161, 162, 163, 164, 165, 166, 172, 173});
}

// ScreenFontVCodes and ScreenFontCodes each hold 34 octets and pair by position. V octet 175 at
// place 0 shows as 193, and 190 at place 1 shows as 194. The MarcDelimiter() and MarcFill()
// appended last show as 223 and 252.
void Utf8MarcRecordClass::BuildScreenFontAndLayoutLists() {
    ScreenFontCodes = Octets({193, 194, 196, 145, 146, 147, 148, 149, 150, 151, 152, 153, 144, 157, 156, 154, 155,
                              129, 130, 131, 132, 133, 134, 135, 136, 137, 128, 140, 141, 138, 139, 190, 223, 252});
    // Greek; subscripts 1-9, 0, + - ( ); superscripts 1-9, 0, + - ( ); script l.
    ScreenFontVCodes = Octets({175, 190, 191, 209, 210, 211, 212, 213, 214, 215, 216, 217, 208, 218, 219, 220, 221,
                               193, 194, 195, 196, 197, 198, 199, 200, 201, 192, 202, 203, 204, 205, 160}) +
                       MarcDelimiter() + MarcFill();
    // Each legend entry is a screen octet followed by its text and a blank, 48 octets in all; the
    // last entry is two screen octets with no text.
    ScreenFontLegend = Octet(175) + "[alpha] " + Octet(190) + "[beta] " + Octet(191) + "[gamma] " + Octet(146) +
                       "(p) " + Octet(147) + "(c) " + Octet(148) + "# " + Octet(149) + "? " + Octet(150) + "! " +
                       Octet(144) + Octet(128) + " ";
    // The same octet that ScreenFontCodes pairs with the delimiter.
    ScreenFontDelimiter = Octet(223);
    NormalizationConstantsSecond = {Octet(185), Octet(186), Octet(169)};
    // Layout octets 192 and 194 to 198 are the codes NormalizationConstantCodes holds, and 192 to
    // 198 also open VSuperscripts.
    LayoutLScript = Octet(193);
    LayoutLScriptOclc = Octet(190);
    LayoutDegree = Octet(192);
    LayoutPressing = Octet(194);
    LayoutCopyright = Octet(195);
    LayoutSharp = Octet(196);
    LayoutQuestionInverted = Octet(197);
    LayoutExclamationInverted = Octet(198);
}

void Utf8MarcRecordClass::BuildVSetLists() {
    // These are also the first three ScreenFontVCodes.
    VGreek = Octets({175, 190, 191});
    // Both strings are cleared before appending, so a second call rebuilds them instead of
    // doubling them. The loop gives 14 octets each: 192 to 205 and 208 to 221.
    VSuperscripts.clear();
    VSubscripts.clear();
    for (int i = 0; i < 14; ++i) {
        VSuperscripts += static_cast<char>(192 + i);
        VSubscripts += static_cast<char>(208 + i);
    }
}

// Fixed008Templates must keep the order of the letters in Fixed008Formats, because
// Fixed008Template uses one as the index into the other; the trailing comments name each
// template's letter. MarcFill() is spliced in at filled positions: in the A template it lands at
// 7, right after the 'n' at 6.
void Utf8MarcRecordClass::BuildNewRecordTemplates() {
    const std::string f = MarcFill();
    Fixed008Templates = {
        "000000n" + f + " aaannaabn          " + f + "n ana     d",                  // A
        "000000n                      000 0     d",                               // B
        "000000n                   " + f + "   000 0    d",                        // D
        "000000n           " + f + f + f + "            " + f + "     d",          // F
        "000002uu    8   1001uu   0000000",                                       // H
        "000000n           " + f + f + f + "                  d",                  // M
        "000000n                  " + f + "     0       d",                        // P
        "000000aaaaaaaa",                                                         // Q
        "000000n            " + f + "         0         d",                        // S
        "0000000u    0   1001aa   0000000",                                       // U
        "000000uuuuuuunk",                                                        // W
    };
    // 24 positions, the length of a MARC leader.
    DefaultLeader = "00000n    2200000n  4500";
}

// Returns an empty string unless sFormat is exactly one character found in Fixed008Formats; that
// character's position is the index into Fixed008Templates. The match is case-sensitive, so "a"
// gives "" while "A" gives the 40-octet template.
std::string Utf8MarcRecordClass::Fixed008Template(const std::string& sFormat) const {
    if (sFormat.size() != 1) return std::string();
    const size_t at = Fixed008Formats.find(sFormat[0]);
    return at == std::string_view::npos ? std::string() : Fixed008Templates[at];
}

void Utf8MarcRecordClass::BuildCombiningMarkLists() {
    const Utf8CharClass& c = CharHelper;
    // The UTF-8 lists name the same marks in the same order as their MARC-8 twins. UTF-8 marks
    // take two or three octets, giving 42 octets above and 20 below.
    Marc8MarksAbove = c.Marc8Acute() + c.Marc8AcuteDouble() + c.Marc8Angstrom() + c.Marc8Breve() +
                      c.Marc8Candrabindu() + c.Marc8Circumflex() + c.Marc8CommaHighCentered() +
                      c.Marc8CommaHighOffCenter() + c.Marc8DotAbove() + c.Marc8Grave() + c.Marc8Hacek() +
                      c.Marc8LigatureLeft() + c.Marc8LigatureRight() + c.Marc8Macron() + c.Marc8QuestionPseudo() +
                      c.Marc8Tilde() + c.Marc8TildeDoubleLeft() + c.Marc8TildeDoubleRight() + c.Marc8Umlaut();
    Marc8MarksBelow = c.Marc8Cedilla() + c.Marc8CedillaRight() + c.Marc8CircleBelow() + c.Marc8DotBelow() +
                      c.Marc8DotBelowDouble() + c.Marc8HookLeft() + c.Marc8HookRight() + c.Marc8Underscore() +
                      c.Marc8UnderscoreDouble() + c.Marc8Upadhmaniya();
    Utf8MarksAbove = c.Utf8Acute() + c.Utf8AcuteDouble() + c.Utf8Angstrom() + c.Utf8Breve() + c.Utf8Candrabindu() +
                     c.Utf8Circumflex() + c.Utf8CommaHighCentered() + c.Utf8CommaHighOffCenter() + c.Utf8DotAbove() +
                     c.Utf8Grave() + c.Utf8Hacek() + c.Utf8LigatureLeft() + c.Utf8LigatureRight() + c.Utf8Macron() +
                     c.Utf8QuestionPseudo() + c.Utf8Tilde() + c.Utf8TildeDoubleLeft() + c.Utf8TildeDoubleRight() +
                     c.Utf8Umlaut();
    Utf8MarksBelow = c.Utf8Cedilla() + c.Utf8CedillaRight() + c.Utf8CircleBelow() + c.Utf8DotBelow() +
                     c.Utf8DotBelowDouble() + c.Utf8HookLeft() + c.Utf8HookRight() + c.Utf8Underscore() +
                     c.Utf8UnderscoreDouble() + c.Utf8Upadhmaniya();

    // Each mark with its canonical combining class, in the order the
    // translators search them.
    struct MarkClass {
        // Pointers to member functions let one row name both forms of a mark, so both class lists
        // are built from the same rows in the same order.
        std::string (Utf8CharClass::*Marc8)() const;
        std::string (Utf8CharClass::*Utf8)() const;
        // Every row's class is three digits, and a class is read as the three characters that
        // follow its mark.
        const char* Class;
    };
    const MarkClass classes[] = {
        {&Utf8CharClass::Marc8QuestionPseudo, &Utf8CharClass::Utf8QuestionPseudo, "230"},
        {&Utf8CharClass::Marc8Grave, &Utf8CharClass::Utf8Grave, "230"},
        {&Utf8CharClass::Marc8Acute, &Utf8CharClass::Utf8Acute, "230"},
        {&Utf8CharClass::Marc8Circumflex, &Utf8CharClass::Utf8Circumflex, "230"},
        {&Utf8CharClass::Marc8Tilde, &Utf8CharClass::Utf8Tilde, "230"},
        {&Utf8CharClass::Marc8Macron, &Utf8CharClass::Utf8Macron, "230"},
        {&Utf8CharClass::Marc8Breve, &Utf8CharClass::Utf8Breve, "230"},
        {&Utf8CharClass::Marc8DotAbove, &Utf8CharClass::Utf8DotAbove, "230"},
        {&Utf8CharClass::Marc8Umlaut, &Utf8CharClass::Utf8Umlaut, "230"},
        {&Utf8CharClass::Marc8Hacek, &Utf8CharClass::Utf8Hacek, "230"},
        {&Utf8CharClass::Marc8Angstrom, &Utf8CharClass::Utf8Angstrom, "230"},
        {&Utf8CharClass::Marc8LigatureLeft, &Utf8CharClass::Utf8LigatureLeft, "230"},
        {&Utf8CharClass::Marc8LigatureRight, &Utf8CharClass::Utf8LigatureRight, "230"},
        {&Utf8CharClass::Marc8CommaHighOffCenter, &Utf8CharClass::Utf8CommaHighOffCenter, "232"},
        {&Utf8CharClass::Marc8AcuteDouble, &Utf8CharClass::Utf8AcuteDouble, "230"},
        {&Utf8CharClass::Marc8Candrabindu, &Utf8CharClass::Utf8Candrabindu, "230"},
        {&Utf8CharClass::Marc8Cedilla, &Utf8CharClass::Utf8Cedilla, "202"},
        {&Utf8CharClass::Marc8HookRight, &Utf8CharClass::Utf8HookRight, "202"},
        {&Utf8CharClass::Marc8DotBelow, &Utf8CharClass::Utf8DotBelow, "220"},
        {&Utf8CharClass::Marc8DotBelowDouble, &Utf8CharClass::Utf8DotBelowDouble, "220"},
        {&Utf8CharClass::Marc8CircleBelow, &Utf8CharClass::Utf8CircleBelow, "220"},
        {&Utf8CharClass::Marc8UnderscoreDouble, &Utf8CharClass::Utf8UnderscoreDouble, "220"},
        {&Utf8CharClass::Marc8Underscore, &Utf8CharClass::Utf8Underscore, "220"},
        {&Utf8CharClass::Marc8HookLeft, &Utf8CharClass::Utf8HookLeft, "220"},
        {&Utf8CharClass::Marc8CedillaRight, &Utf8CharClass::Utf8CedillaRight, "220"},
        {&Utf8CharClass::Marc8Upadhmaniya, &Utf8CharClass::Utf8Upadhmaniya, "220"},
        {&Utf8CharClass::Marc8TildeDoubleLeft, &Utf8CharClass::Utf8TildeDoubleLeft, "230"},
        {&Utf8CharClass::Marc8TildeDoubleRight, &Utf8CharClass::Utf8TildeDoubleRight, "230"},
        {&Utf8CharClass::Marc8CommaHighCentered, &Utf8CharClass::Utf8CommaHighCentered, "230"},
    };
    // Cleared first so a rebuild does not append a second copy. Each row adds a mark and then its
    // class. The 29 rows give 29 × 4 = 116 MARC-8 octets, and 29 × 3 + 62 = 149 UTF-8 octets.
    Marc8MarkClasses.clear();
    Utf8MarkClasses.clear();
    for (const MarkClass& m : classes) {
        Marc8MarkClasses += (c.*m.Marc8)() + m.Class;
        Utf8MarkClasses += (c.*m.Utf8)() + m.Class;
    }
}

}  // namespace vendral
