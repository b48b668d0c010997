// The record display, the raw text and the text forms of one field.
#include <string>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {

namespace {

// Output codes shared by TextFormatted and FldTextFormatted. Any other code gives an empty field
// text.
constexpr int32_t kHexForm = 0;
constexpr int32_t kWindowsFlavour1 = 1;
constexpr int32_t kWindowsFlavour2 = 2;
constexpr int32_t kRawForm = 3;
constexpr int32_t kProposalForm = 4;
constexpr const char* kCrLf = "\r\n";

}  // namespace

std::string Utf8MarcRecordClass::TextFormatted() {
    int32_t output = 0;
    int32_t style = 0;
    return TextFormatted(output, style);
}

std::string Utf8MarcRecordClass::TextFormatted(int32_t& iOutput) {
    int32_t style = 0;
    return TextFormatted(iOutput, style);
}

std::string Utf8MarcRecordClass::TextRaw() {
    int32_t output = kRawForm;
    int32_t style = 0;
    return TextFormatted(output, style);
}

// The field cursor is saved, moved for the walk, and restored at the end, so the caller's current
// field survives a display. Raw output starts with a leader line and never gets a fixed-field
// block; other outputs get a block only when an 008 is found.
std::string Utf8MarcRecordClass::TextFormatted(int32_t& iOutput, int32_t& iFixedFieldFormat) {
    const int16_t saved = FldPointer();
    std::string text;
    if (iOutput == kRawForm) {
        text = " 000     " + Leader();
    } else if (FldFindFirst("008")) {
        std::string copy = FldText();
        // The block shows each "|" of the 008 as "?"; only a copy is changed, so the field keeps
        // its text.
        for (char& c : copy)
            if (c == '|') c = '?';
        text = FixedFieldBlock(iFixedFieldFormat, copy);
    }
    FldMoveTop();
    while (FldMoveNext()) {
        if (FldDeleted()) continue;
        const int16_t here = FldPointer();
        const std::string tag = FldTag();
        // Formatted output already shows the 008 in the block, so it gets a line of its own only
        // in raw output.
        if (tag == "008") {
            if (iOutput == kRawForm) text.append(kCrLf).append(" 008     ").append(Marc2HexDisplay(FldText()));
        } else if (tag < "010") {
            text.append(kCrLf).append(" ").append(tag).append("     ").append(Marc2HexDisplay(FldText()));
        } else {
            text.append(kCrLf).append(" ").append(tag).append(":").append(FldInd()).append(": ");
            text.append(FldTextFormatted(iOutput));
        }
        // Whatever the text forms did to the cursor, the walk goes on from here.
        FldPointer(here);
    }
    FldPointer(saved);
    return text;
}

std::string Utf8MarcRecordClass::FldTextFormatted() const {
    int32_t output = kHexForm;
    return FldTextFormatted(output);
}

std::string Utf8MarcRecordClass::FldTextFormatted(int32_t& iOutput) const {
    // Without a current field, every output code gives empty text.
    if (FldPointer() < 0) return {};
    switch (iOutput) {
        case kHexForm:
            return Marc2HexDisplay(RemoveDelimiters(AddSpacesAroundDelimiters(FldText()), "|"));
        case kWindowsFlavour1:
        case kWindowsFlavour2: {
            int32_t flavour = iOutput;
            return Marc2MsoftAscii(RemoveDelimiters(AddSpacesAroundDelimiters(FldText()), "|"), flavour);
        }
        case kRawForm:
            // Raw output keeps the octets as they are and shows only the delimiter as "|".
            return ReplaceCharacters(AddSpacesAroundDelimiters(FldText()), MarcDelimiter(), "|", false);
        case kProposalForm:
            return Marc2SacoProposal(FldText());
        default:
            return {};
    }
}

}  // namespace vendral
