// Windows-1252 display text of a field, and the UTF-8 walk that the
// subject-proposal text shares with it.
#include "display/BackwardText.h"
#include "display/MsoftAsciiMap.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

using display::BackwardText;

namespace {

// A diacritic and its letter as the one merged letter; without a letter of
// its row the mark alone becomes `unmapped`. The letter is either the first
// octet the walk wrote or the next one it would read.
void WriteDiacritic(BackwardText& t, std::string_view merged, std::string_view unmapped, bool letterWritten) {
    if (merged.empty()) {
        t.Write(unmapped);
        return;
    }
    if (letterWritten) t.DropAhead(1);
    else t.Consume(1);
    t.Write(merged);
}

}  // namespace

std::string Utf8MarcRecordClass::Marc2MsoftAscii(const std::string& sIn) const {
    int32_t flavor = 1;
    return Marc2MsoftAscii(sIn, flavor);
}

std::string Utf8MarcRecordClass::Marc2MsoftAscii(const std::string& sIn, int32_t& sFlavor) const {
    const std::string unmapped = sFlavor == 2 ? std::string(1, '\x95') : std::string();
    if (Utf8Mode()) return Utf8TextToWindows1252(sIn, '|', unmapped, false);

    // Single-octet text is read as the RLIN/Voyager layout: a mark stands
    // before its letter, which the walk has already written.
    BackwardText t(sIn);
    while (t.Left() > 0) {
        const unsigned char c = t.At(t.Left());
        t.Consume(1);
        std::string_view form;
        if (c == 0x1F) {
            display::ShowDelimiter(t, '|');
        } else if (c < 128) {
            t.Write(static_cast<char>(c));
        } else if (const display::DiacriticRow* mark = display::DiacriticByOctet(c)) {
            WriteDiacritic(t, mark->Merge(t.Ahead(0)), unmapped, true);
        } else {
            t.Write(display::OctetForm(c, form) ? form : std::string_view(unmapped));
        }
    }
    return t.Result();
}

std::string Utf8MarcRecordClass::Utf8TextToWindows1252(const std::string& sIn, char delimiterShown,
                                                       const std::string& unmapped, bool proposal) const {
    BackwardText t(sIn);
    while (t.Left() > 0) {
        const std::string_view before = t.Unvisited();
        const int32_t g = static_cast<int32_t>(before.size());
        const int32_t p = Utf8CharClass::Utf8CharFindFirstOctet(before, g);
        // The character is read from the unvisited octets only: a sequence
        // cut short by what the walk has written ends there, and continuation
        // octets its lead does not claim count as characters of their own,
        // so that nothing written is taken back and no stray octet is kept.
        const std::string_view span = before.substr(static_cast<size_t>(p - 1));
        CharHelper.Utf8Char(span);
        const size_t n = std::min<size_t>(static_cast<size_t>(CharHelper.Utf8CharOctets()), span.size());
        t.Consume(span.size());
        for (size_t stray = span.size() - n; stray > 0; --stray) t.Write(unmapped);

        const Utf8CharClass::CharacterKey k = CharHelper.Utf8CharAsc();
        std::string_view form;
        if (k == 0x1F) {
            display::ShowDelimiter(t, delimiterShown);
        } else if (k < 128) {
            if (proposal && k == '(') t.Write("{(}");
            else if (proposal && k == ')') t.Write("{)}");
            else t.Write(static_cast<char>(k));
        } else if (const display::DiacriticRow* mark = display::DiacriticByKey(k)) {
            // The base letter is the one octet before the mark.
            WriteDiacritic(t, t.Left() > 0 ? mark->Merge(t.At(t.Left())) : std::string_view(), unmapped, false);
        } else {
            t.Write(display::Utf8Form(k, proposal, form) ? form : std::string_view(unmapped));
        }
    }
    return t.Result();
}

}  // namespace vendral
