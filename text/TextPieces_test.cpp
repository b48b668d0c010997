/*
 * Tests the text helpers case by case: where TakeNextPiece splits and why its loop ends, what
 * HexPairsToString reads from odd lengths, non-digits and long input, and both the result of
 * IsIniKeyLine and what it leaves in the position.
 */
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
        // The piece starts as "old", so every case shows that the call overwrites it, even when
        // the new piece is empty.
        std::string text = c.text, piece = "old";
        TakeNextPiece(text, piece, c.separator);
        EXPECT_EQ(piece, c.piece) << "text [" << c.text << "]";
        EXPECT_EQ(text, c.rest) << "text [" << c.text << "]";
    }
}

TEST(TakeNextPiece, TakingUntilEmptyGivesOnePiecePerSeparator) {
    // Trace: "1" leaves "2  3 ", "2" leaves " 3 ", the empty piece leaves "3 ", and "3" takes the
    // trailing blank with it, so the text is empty and no fifth piece follows.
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
    // "41A" gives "A" from "41" and then 0x0A from the lone "A"; "  41" gives 0 for the blank pair
    // and then "A".
    for (const Case& c : cases) EXPECT_EQ(HexPairsToString(c.hex), c.octets) << c.hex;
}

TEST(HexPairsToString, TakesLongInput) {
    std::string hex;
    for (int i = 0; i < 40000; ++i) hex += "7F";
    EXPECT_EQ(HexPairsToString(hex), std::string(40000, '\x7F'));
}

TEST(IsIniKeyLine, TestsFirstCharacterAndEquals) {
    struct Case {
        std::string line;
        bool result;
        int16_t position;  // after the call, starting from 99
    } cases[] = {
        {"a=1", true, 2},
        {"|a=1", true, 3},
        {"_x=", true, 3},
        {"Z9 = 1", true, 4},
        {"100=abc", true, 4},
        {"ab", false, 0},
        {"", false, 0},
        {" a=1", false, 99},
        {";a=1", false, 99},
        {"=1", false, 99},
        {"[Section]", false, 99},
        {"\ta=1", false, 99},
        {"\xE9=1", false, 99},
    };
    for (const Case& c : cases) {
        // A 99 still there after the call shows that a failed first-character test left the
        // position untouched.
        int16_t position = 99;
        EXPECT_EQ(IsIniKeyLine(c.line, position), c.result) << c.line;
        EXPECT_EQ(position, c.position) << c.line;
    }
}

TEST(IsIniKeyLine, EqualsBeyondSixteenBitsIsNotAKeyLine) {
    int16_t position = 99;
    // 32766 letters put "=" at index 32766, which gives position 32767, the largest int16_t; with
    // 40000 letters the "=" lies beyond that range, so the call returns false and sets 0.
    EXPECT_TRUE(IsIniKeyLine(std::string(32766, 'a') + "=", position));
    EXPECT_EQ(position, 32767);
    EXPECT_FALSE(IsIniKeyLine(std::string(40000, 'a') + "=", position));
    EXPECT_EQ(position, 0);
}

}  // namespace
}  // namespace vendral
