// Subject-proposal text of a heading field.
#include <array>

#include "display/BackwardText.h"
#include "record/Utf8MarcRecordClass.h"
#include "text/StringHelpers.h"

namespace vendral {
namespace {

using display::BackwardText;

// The words of single-octet text, by code. Marks are spelled where they
// stand, before their letter. A code without an entry is dropped.
struct SacoWord {
    unsigned char Code;
    std::string_view Word;
};

constexpr SacoWord kSacoCharacterWords[] = {
    {40, "{(}"},
    {41, "{)}"},
    {144, "deg. "},
    {145, "{(}l"},
    {146, "{(}p{)}"},
    {147, "\xA9"},
    {148, "#"},
    {149, "\xBF"},
    {150, "\xA1"},
    {160, "l"},
    {161, "{(}slash L{)}"},
    {162, "{(}slash O{)}"},
    {163, "{(}slash D{)}"},
    {164, "{(}Thorn{)}"},
    {165, "{(}AE{)}"},
    {166, "{(}OE{)}"},
    {168, "{(}dot center{)}"},
    {169, "flat"},
    {170, "{(}r{)}"},
    {171, "\xB1"},
    {172, "{(}O hook{)}"},
    {173, "{(}U hook{)}"},
    {174, "alif"},
    {175, "alpha "},
    {176, "{(}ayn{)}"},
    {177, "{(}slash l{)}"},
    {178, "{(}slash o{)}"},
    {179, "{(}slash d{)}"},
    {180, "{(}thorn{)}"},
    {181, "{(}ae{)}"},
    {182, "{(}oe{)}"},
    {184, "{(}undotted i{)}"},
    {185, "\xA3"},
    {186, "{(}eth{)}"},
    {188, "{(}o hook{)}"},
    {189, "{(}u hook{)}"},
    {191, " gamma "},
    {208, "0"}, {209, "1"}, {210, "2"}, {211, "3"}, {212, "4"}, {213, "5"}, {214, "6"},
    {215, "7"}, {216, "8"}, {217, "9"}, {218, "+"}, {219, "-"}, {220, "{(}"}, {221, "{)}"},
    {225, "{(}grave{)}"},
    {226, "{(}acute{)}"},
    {227, "{(}circumflex{)}"},
    {228, "{(}tilde{)}"},
    {229, "{(}macron{)}"},
    {230, "{(}breve{)}"},
    {231, "{(}dot above{)}"},
    {232, "{(}umlaut{)}"},
    {233, "{(}hacek{)}"},
    {234, "deg"},
    {235, "{(}left ligature{)}"},
    {236, "{(}right ligature{)}"},
    {237, "{(}comma off{)}"},
    {238, "{(}double acute{)}"},
    {240, "{(}cedilla{)}"},
    {241, "{(}right hook{)}"},
    {242, "{(}dot below{)}"},
    {243, "{(}double dot below{)}"},
    {246, "_"},
    {247, "{(}left hook{)}"},
    {248, "{(}right cedilla{)}"},
    {250, "{(}double tilde 1{)}"},
    {251, "{(}double tilde 2{)}"},
};

// Codes 192 to 205: under the RLIN/Voyager layout its superscripts; in
// MARC-8 the run from degree to the inverted exclamation mark, and nothing
// from 199 on.
constexpr std::string_view kVoyagerSuperscripts[] = {"0", "1", "2", "3", "4", "5", "6",
                                                     "7", "8", "9", "+", "-", "{(}", "{)}"};
constexpr std::string_view kMarc8Symbols[] = {"deg. ", "{(}l", "{(}p{)}", "\xA9", "#", "\xBF", "\xA1"};

std::string_view SacoCharacterWord(unsigned char c, bool voyager, bool afterDigit) {
    static const std::array<std::string_view, 256> fixed = [] {
        std::array<std::string_view, 256> t{};
        for (const SacoWord& w : kSacoCharacterWords) t[w.Code] = w.Word;
        return t;
    }();
    switch (c) {
        case 167: return afterDigit ? "min. " : "{(}miagkii znak{)}";
        case 183: return afterDigit ? "sec. " : "{(}tvyerdi znak{)}";
        case 190: return voyager ? "beta " : "l";
        case 192:
            if (voyager) return afterDigit ? "deg. " : "0";
            return kMarc8Symbols[0];
        default: break;
    }
    if (c >= 193 && c <= 205) {
        if (voyager) return kVoyagerSuperscripts[c - 192];
        return c <= 198 ? kMarc8Symbols[c - 192] : std::string_view();
    }
    return fixed[c];
}

}  // namespace

std::string Utf8MarcRecordClass::Marc2SacoProposal(const std::string& sIn) const {
    std::string proposal;
    if (Utf8Mode()) {
        proposal = Utf8TextToWindows1252(sIn, '$', std::string(), true);
    } else {
        const bool voyager = CharacterSetOut() == "V";
        BackwardText t(sIn);
        while (t.Left() > 0) {
            const unsigned char c = t.At(t.Left());
            t.Consume(1);
            // The octet before is still input: the walk has not reached it.
            const bool afterDigit = t.Left() > 0 && text::IsAsciiDigit(t.At(t.Left()));
            if (c == 0x1F) display::ShowDelimiter(t, '$');
            else if (c < 128 && c != '(' && c != ')') t.Write(static_cast<char>(c));
            else t.Write(SacoCharacterWord(c, voyager, afterDigit));
        }
        proposal = t.Result();
    }

    // Everything up to the first "$a", and the blank after its code, is left
    // out; a literal "$a" counts too.
    const size_t a = proposal.find("$a");
    if (a != std::string::npos)
        proposal = std::string(text::TrimBlanks(text::Mid(proposal, static_cast<int64_t>(a) + 4)));
    return RemoveRepeatedCharacters(proposal, " ");
}

}  // namespace vendral
