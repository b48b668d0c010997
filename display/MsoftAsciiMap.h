// The conversion table of the Windows-1252 display text, shared by the
// subject-proposal text, whose UTF-8 branch gives the same letters and codes.
#pragma once

#include <string>
#include <string_view>

#include "unicode/Utf8CharClass.h"

namespace vendral::display {

// A combining diacritic: its RLIN/Voyager code, its Unicode combining
// character, and the ASCII letters (compared case-sensitively) it merges
// with into one Windows-1252 letter.
struct DiacriticRow {
    unsigned char Octet;
    std::string (Utf8CharClass::*Utf8)() const;
    std::string_view Letters;
    std::string_view Results;  // parallel to Letters

    // The merged letter, or an empty view when the row has no such letter.
    std::string_view Merge(int letter) const {
        const size_t at = letter < 0 || letter > 127 ? std::string_view::npos
                                                      : Letters.find(static_cast<char>(letter));
        return at == std::string_view::npos ? std::string_view() : Results.substr(at, 1);
    }
};

const DiacriticRow* DiacriticByOctet(unsigned char c);
const DiacriticRow* DiacriticByKey(Utf8CharClass::CharacterKey key);

// The form of a single-octet character that is no diacritic; false when the
// character has none.
bool OctetForm(unsigned char c, std::string_view& form);

// The form of a UTF-8 character that is no diacritic, by its key; false when
// it has none. A proposal spells the sound-recording mark and the
// superscript and subscript parentheses in braces.
bool Utf8Form(Utf8CharClass::CharacterKey key, bool proposal, std::string_view& form);

}  // namespace vendral::display
