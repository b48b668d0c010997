// Small text utilities shared by the Unicode model, the record library and
// the shell.
#pragma once

#include <cstdint>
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

// True for a line that starts with one of "_|A-Z0-9" (letters of either case)
// and holds "="; iPosition then gets the 1-based place of the first "=".
// A line with another first character leaves iPosition as it was; a line
// with a good first character but no "=", and the empty line, set it to 0.
bool IsIniKeyLine(const std::string& sLine, int16_t& iPosition);

}  // namespace vendral
