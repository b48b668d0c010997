// Stand-ins for the record's constant character lists until the record
// object carries them; member lists of the same names take precedence.
#pragma once

#include <string>

namespace vendral::fallback_lists {

inline const std::string SpecialCapitalLetters = "\xA1\xA2\xA3\xA4\xA5\xA6\xAC\xAD";
inline const std::string SpecialSmallLetters = "\xB1\xB2\xB3\xB4\xB5\xB6\xBC\xBD";
inline const std::string CurrencyCharacters = "$\xB9";
inline const std::string MathCharacters = "+-=\xAB";
inline const std::string VSuperscripts = "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD";
inline const std::string VSubscripts = "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD";

}  // namespace vendral::fallback_lists
