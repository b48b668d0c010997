#include "text/TextPieces.h"

#include <gtest/gtest.h>

namespace vendral {
namespace {

TEST(TakeNextPiece, SplitsAtTheFirstSeparator) {
    struct Case {
        std::string text, separator, piece, rest;
    } cases[] = {
        {"ab cd ef", " ", "ab", "cd ef"},
        {"abc", " ", "abc", ""},
        {" abc", " ", "", "abc"},
        {"abc ", " ", "abc", ""},
        {"", " ", "", ""},
        {"a  b", " ", "a", " b"},
        {"ab\tcd", "\t", "ab", "cd"},
        {"abXYcdXY", "XY", "ab", "cdXY"},
        {"abXcd", "XY", "abXcd", ""},
        {"abc", "", "abc", ""},  // an empty separator must not loop forever
    };
    for (const Case& c : cases) {
        std::string text = c.text, piece = "old";
        TakeNextPiece(text, piece, c.separator);
        EXPECT_EQ(piece, c.piece) << "text [" << c.text << "]";
        EXPECT_EQ(text, c.rest) << "text [" << c.text << "]";
    }
}

TEST(TakeNextPiece, TakingUntilEmptyGivesOnePiecePerSeparator) {
    std::string text = "1 2  3 ";
    std::vector<std::string> pieces;
    while (!text.empty()) {
        std::string piece;
        TakeNextPiece(text, piece, " ");
        pieces.push_back(piece);
    }
    EXPECT_EQ(pieces, (std::vector<std::string>{"1", "2", "", "3"}));
}

TEST(HexPairsToString, ReadsTwoDigitPieces) {
    struct Case {
        std::string hex, octets;
    } cases[] = {
        {"414243", "ABC"},
        {"e9", "\xE9"},
        {"E9", "\xE9"},
        {"4a4A", "JJ"},
        {"4", std::string(1, '\x04')},
        {"41A", "A\x0A"},
        {"", ""},
        {"00", std::string(1, '\0')},
        {"FF", "\xFF"},
        {"4G", std::string(1, '\x04')},     // a non-digit second character: first digit alone
        {"G1", std::string(1, '\0')},       // no leading digit: code 0
        {"  41", std::string("\0A", 2)},    // blanks are not digits
        {"c3a9e28493", "\xC3\xA9\xE2\x84\x93"},
    };
    for (const Case& c : cases) EXPECT_EQ(HexPairsToString(c.hex), c.octets) << c.hex;
}

TEST(HexPairsToString, TakesLongInput) {
    std::string hex;
    for (int i = 0; i < 40000; ++i) hex += "7F";
    EXPECT_EQ(HexPairsToString(hex), std::string(40000, '\x7F'));
}

}  // namespace
}  // namespace vendral
