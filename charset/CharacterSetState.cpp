#include "text/StringHelpers.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

std::string Utf8MarcRecordClass::CharacterSetIn() const {
    return RecordCharacterSet_.empty() ? DefaultCharacterSetIn_ : RecordCharacterSet_;
}

void Utf8MarcRecordClass::CharacterSetIn(const std::string& vNewValue) {
    // The input code is taken as given: no trimming, no case folding.
    if (vNewValue.empty())
        throw MarcClassError("Invalid value for CharacterSetIn property");
    switch (vNewValue.front()) {
    case 'V': case 'O': case 'M': case 'U': case 'L':
        DefaultCharacterSetIn_.assign(1, vNewValue.front());
        return;
    default:
        throw MarcClassError("Invalid value for CharacterSetIn property");
    }
}

void Utf8MarcRecordClass::CharacterSetOut(const std::string& vNewValue) {
    const std::string notedRecordSet = RecordCharacterSet_;
    const std::string oldOut = CharacterSetOut_;
    const std::string_view trimmed = text::TrimBlanks(vNewValue);
    const char code = trimmed.empty() ? '\0' : text::AsciiUpper(trimmed[0]);
    switch (code) {
    case 'V': case 'O': case 'M': case 'U':
        break;
    default:
        throw MarcClassError("Invalid value for CharacterSetOut property");
    }
    CharacterSetOut_.assign(1, code);
    Utf8Mode_ = code == 'U';
    // The record held is in the old output set now; CharacterSetIn goes on
    // naming the set it arrived in.
    if (RecordIsHeld() && CharacterSetOut_ != oldOut) {
        RecordCharacterSet_ = oldOut;
        TranslateRecordCharacterSet();
        RecordCharacterSet_ = notedRecordSet;
    }
}

}  // namespace vendral
