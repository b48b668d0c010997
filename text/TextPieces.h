// Small text utilities shared by the Unicode model, the record library and
// the shell.
#pragma once

#include <string>

namespace vendral {

// Moves the text before the first `sSeparator` into `sPiece` and removes it,
// with the separator, from `sText`. Without a separator (or with an empty
// one) the whole text becomes the piece and `sText` becomes empty, so a loop
// that takes pieces until the text is empty always ends.
void TakeNextPiece(std::string& sText, std::string& sPiece, const std::string& sSeparator);

// "41424 3" style text: each two-character piece read as a hexadecimal
// number becomes the one-octet character with that code. A piece counts its
// leading hexadecimal digits only (none gives code 0); an odd length ends in
// a one-digit piece.
std::string HexPairsToString(const std::string& sHexPairs);

}  // namespace vendral
