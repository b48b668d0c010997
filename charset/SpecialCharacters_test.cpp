/*
 * Tests the named special characters against one table of rows, each holding a character's getters
 * (as member pointers) and its expected octets in generic MARC-8, the "O" and "V" layouts and
 * UTF-8. The tests check every getter for many layout codes and for each record output set. They
 * also check that the getters leave the character object's current state alone, cross-check the
 * one-character translators in both directions, and compare each generic form with an external
 * MARC-8 code table file. Octets and Hex convert between the rows' space-separated hex text and
 * raw octets, so expectations and failures read as hex.
 */
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/TestSupport.h"
#include "unicode/Utf8CharClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vendral {
namespace {

// "1B 67 61" -> the three octets.
std::string Octets(const std::string& hex) {
    std::string out;
    // Reads one two-digit field every three characters, so fields must be separated by exactly one
    // character, and the loop stops once fewer than two characters remain: "E8" gives one octet,
    // "1B 67 61" gives three, and "" gives an empty string.
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Inverse of Octets: prints each octet as two upper-case hex digits separated by single spaces, so
// results compare directly with the row columns; an empty input gives "".
std::string Hex(const std::string& octets) {
    std::string out;
    // Holds the widest piece, a space and two digits, plus the terminating null.
    char buf[4];
    // Iterating as unsigned char keeps octets of 80 and above positive, so each prints as exactly
    // two digits instead of a sign-extended value.
    for (unsigned char c : octets) {
        // out.empty() is true only before the first octet, because every pass appends at least two
        // characters, so only the first octet has no leading space.
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", c);
        out += buf;
    }
    return out;
}

// One named character: its getters under test, as member pointers, and its expected forms as hex
// text in the shape Hex produces.
struct NamedRow {
    const char* Name;
    // No-argument MARC-8 getter; in every row of this table exactly one of Marc8 and Marc8Layout
    // is set, and this one is null when the form depends on the layout.
    std::string (Utf8CharClass::*Marc8)() const;
    // Layout-taking MARC-8 getter, called with the layout code as a string.
    std::string (Utf8CharClass::*Marc8Layout)(const std::string&) const;
    std::string (Utf8CharClass::*Utf8)() const;
    // Record-level getter whose result the second test expects to follow the record's output
    // character set.
    std::string (Utf8MarcRecordClass::*Record)() const;
    const char* Generic;  // also every layout code but "O" and "V"
    // Expected octets when the layout is exactly "O".
    const char* Oclc;
    // Expected octets when the layout is exactly "V".
    const char* Voyager;
    // Expected UTF-8 octets from the Utf8 getter, and from Record when the output set is "U".
    const char* Utf8Form;
};

// Built once, on the first call, as a function-local static and shared by every test; the first
// test pins its size at 96 rows, 38 of them using Marc8Layout.
const std::vector<NamedRow>& NamedRows() {
    static const std::vector<NamedRow> rows = {
        {"Umlaut", &Utf8CharClass::Marc8Umlaut, nullptr, &Utf8CharClass::Utf8Umlaut, &Utf8MarcRecordClass::MarcUmlaut, "E8", "E8", "E8", "CC 88"},
        {"Circumflex", &Utf8CharClass::Marc8Circumflex, nullptr, &Utf8CharClass::Utf8Circumflex, &Utf8MarcRecordClass::MarcCircumflex, "E3", "E3", "E3", "CC 82"},
        {"Hacek", &Utf8CharClass::Marc8Hacek, nullptr, &Utf8CharClass::Utf8Hacek, &Utf8MarcRecordClass::MarcHacek, "E9", "E9", "E9", "CC 8C"},
        {"OEUpper", &Utf8CharClass::Marc8OEUpper, nullptr, &Utf8CharClass::Utf8OEUpper, &Utf8MarcRecordClass::MarcOEUpper, "A6", "A6", "A6", "C5 92"},
        {"AEUpper", &Utf8CharClass::Marc8AEUpper, nullptr, &Utf8CharClass::Utf8AEUpper, &Utf8MarcRecordClass::MarcAEUpper, "A5", "A5", "A5", "C3 86"},
        {"Grave", &Utf8CharClass::Marc8Grave, nullptr, &Utf8CharClass::Utf8Grave, &Utf8MarcRecordClass::MarcGrave, "E1", "E1", "E1", "CC 80"},
        {"MiagkiiZnak", &Utf8CharClass::Marc8MiagkiiZnak, nullptr, &Utf8CharClass::Utf8MiagkiiZnak, &Utf8MarcRecordClass::MarcMiagkiiZnak, "A7", "A7", "A7", "CA B9"},
        {"Tilde", &Utf8CharClass::Marc8Tilde, nullptr, &Utf8CharClass::Utf8Tilde, &Utf8MarcRecordClass::MarcTilde, "E4", "E4", "E4", "CC 83"},
        {"OELower", &Utf8CharClass::Marc8OELower, nullptr, &Utf8CharClass::Utf8OELower, &Utf8MarcRecordClass::MarcOELower, "B6", "B6", "B6", "C5 93"},
        {"AELower", &Utf8CharClass::Marc8AELower, nullptr, &Utf8CharClass::Utf8AELower, &Utf8MarcRecordClass::MarcAELower, "B5", "B5", "B5", "C3 A6"},
        {"ExclamationInverted", nullptr, &Utf8CharClass::Marc8ExclamationInverted, &Utf8CharClass::Utf8ExclamationInverted, &Utf8MarcRecordClass::MarcExclamationInverted, "C6", "C6", "96", "C2 A1"},
        {"QuestionInverted", nullptr, &Utf8CharClass::Marc8QuestionInverted, &Utf8CharClass::Utf8QuestionInverted, &Utf8MarcRecordClass::MarcQuestionInverted, "C5", "C5", "95", "C2 BF"},
        {"Macron", &Utf8CharClass::Marc8Macron, nullptr, &Utf8CharClass::Utf8Macron, &Utf8MarcRecordClass::MarcMacron, "E5", "E5", "E5", "CC 84"},
        {"Breve", &Utf8CharClass::Marc8Breve, nullptr, &Utf8CharClass::Utf8Breve, &Utf8MarcRecordClass::MarcBreve, "E6", "E6", "E6", "CC 86"},
        {"DotAbove", &Utf8CharClass::Marc8DotAbove, nullptr, &Utf8CharClass::Utf8DotAbove, &Utf8MarcRecordClass::MarcDotAbove, "E7", "E7", "E7", "CC 87"},
        {"LigatureLeft", &Utf8CharClass::Marc8LigatureLeft, nullptr, &Utf8CharClass::Utf8LigatureLeft, &Utf8MarcRecordClass::MarcLigatureLeft, "EB", "EB", "EB", "EF B8 A0"},
        {"LigatureRight", &Utf8CharClass::Marc8LigatureRight, nullptr, &Utf8CharClass::Utf8LigatureRight, &Utf8MarcRecordClass::MarcLigatureRight, "EC", "EC", "EC", "EF B8 A1"},
        {"CommaHighOffCenter", &Utf8CharClass::Marc8CommaHighOffCenter, nullptr, &Utf8CharClass::Utf8CommaHighOffCenter, &Utf8MarcRecordClass::MarcCommaHighOffCenter, "ED", "ED", "ED", "CC 95"},
        {"AcuteDouble", &Utf8CharClass::Marc8AcuteDouble, nullptr, &Utf8CharClass::Utf8AcuteDouble, &Utf8MarcRecordClass::MarcAcuteDouble, "EE", "EE", "EE", "CC 8B"},
        {"Candrabindu", &Utf8CharClass::Marc8Candrabindu, nullptr, &Utf8CharClass::Utf8Candrabindu, &Utf8MarcRecordClass::MarcCandrabindu, "EF", "EF", "EF", "CC 90"},
        {"HookRight", &Utf8CharClass::Marc8HookRight, nullptr, &Utf8CharClass::Utf8HookRight, &Utf8MarcRecordClass::MarcHookRight, "F1", "F1", "F1", "CC A8"},
        {"BritishPound", &Utf8CharClass::Marc8BritishPound, nullptr, &Utf8CharClass::Utf8BritishPound, &Utf8MarcRecordClass::MarcBritishPound, "B9", "B9", "B9", "C2 A3"},
        {"DSlashUpper", &Utf8CharClass::Marc8DSlashUpper, nullptr, &Utf8CharClass::Utf8DSlashUpper, &Utf8MarcRecordClass::MarcDSlashUpper, "A3", "A3", "A3", "C4 90"},
        {"ThornUpper", &Utf8CharClass::Marc8ThornUpper, nullptr, &Utf8CharClass::Utf8ThornUpper, &Utf8MarcRecordClass::MarcThornUpper, "A4", "A4", "A4", "C3 9E"},
        {"Copyright", nullptr, &Utf8CharClass::Marc8Copyright, &Utf8CharClass::Utf8Copyright, &Utf8MarcRecordClass::MarcCopyright, "C3", "C3", "93", "C2 A9"},
        {"Registered", &Utf8CharClass::Marc8Registered, nullptr, &Utf8CharClass::Utf8Registered, &Utf8MarcRecordClass::MarcRegistered, "AA", "AA", "AA", "C2 AE"},
        {"OSlashUpper", &Utf8CharClass::Marc8OSlashUpper, nullptr, &Utf8CharClass::Utf8OSlashUpper, &Utf8MarcRecordClass::MarcOSlashUpper, "A2", "A2", "A2", "C3 98"},
        {"OSlashLower", &Utf8CharClass::Marc8OSlashLower, nullptr, &Utf8CharClass::Utf8OSlashLower, &Utf8MarcRecordClass::MarcOSlashLower, "B2", "B2", "B2", "C3 B8"},
        {"Eth", &Utf8CharClass::Marc8Eth, nullptr, &Utf8CharClass::Utf8Eth, &Utf8MarcRecordClass::MarcEth, "BA", "BA", "BA", "C3 B0"},
        {"ThornLower", &Utf8CharClass::Marc8ThornLower, nullptr, &Utf8CharClass::Utf8ThornLower, &Utf8MarcRecordClass::MarcThornLower, "B4", "B4", "B4", "C3 BE"},
        {"Degree", nullptr, &Utf8CharClass::Marc8Degree, &Utf8CharClass::Utf8Degree, &Utf8MarcRecordClass::MarcDegree, "C0", "C0", "90", "C2 B0"},
        {"PlusMinus", &Utf8CharClass::Marc8PlusMinus, nullptr, &Utf8CharClass::Utf8PlusMinus, &Utf8MarcRecordClass::MarcPlusMinus, "AB", "AB", "AB", "C2 B1"},
        {"Acute", &Utf8CharClass::Marc8Acute, nullptr, &Utf8CharClass::Utf8Acute, &Utf8MarcRecordClass::MarcAcute, "E2", "E2", "E2", "CC 81"},
        {"Angstrom", &Utf8CharClass::Marc8Angstrom, nullptr, &Utf8CharClass::Utf8Angstrom, &Utf8MarcRecordClass::MarcAngstrom, "EA", "EA", "EA", "CC 8A"},
        {"Cedilla", &Utf8CharClass::Marc8Cedilla, nullptr, &Utf8CharClass::Utf8Cedilla, &Utf8MarcRecordClass::MarcCedilla, "F0", "F0", "F0", "CC A7"},
        {"LSlashUpper", &Utf8CharClass::Marc8LSlashUpper, nullptr, &Utf8CharClass::Utf8LSlashUpper, &Utf8MarcRecordClass::MarcLSlashUpper, "A1", "A1", "A1", "C5 81"},
        {"LSlashLower", &Utf8CharClass::Marc8LSlashLower, nullptr, &Utf8CharClass::Utf8LSlashLower, &Utf8MarcRecordClass::MarcLSlashLower, "B1", "B1", "B1", "C5 82"},
        {"Flat", &Utf8CharClass::Marc8Flat, nullptr, &Utf8CharClass::Utf8Flat, &Utf8MarcRecordClass::MarcFlat, "A9", "A9", "A9", "E2 99 AD"},
        {"DotMiddle", &Utf8CharClass::Marc8DotMiddle, nullptr, &Utf8CharClass::Utf8DotMiddle, &Utf8MarcRecordClass::MarcDotMiddle, "A8", "A8", "A8", "C2 B7"},
        {"OHookUpper", &Utf8CharClass::Marc8OHookUpper, nullptr, &Utf8CharClass::Utf8OHookUpper, &Utf8MarcRecordClass::MarcOHookUpper, "AC", "AC", "AC", "C6 A0"},
        {"OHookLower", &Utf8CharClass::Marc8OHookLower, nullptr, &Utf8CharClass::Utf8OHookLower, &Utf8MarcRecordClass::MarcOHookLower, "BC", "BC", "BC", "C6 A1"},
        {"UHookLower", &Utf8CharClass::Marc8UHookLower, nullptr, &Utf8CharClass::Utf8UHookLower, &Utf8MarcRecordClass::MarcUHookLower, "BD", "BD", "BD", "C6 B0"},
        {"UHookUpper", &Utf8CharClass::Marc8UHookUpper, nullptr, &Utf8CharClass::Utf8UHookUpper, &Utf8MarcRecordClass::MarcUHookUpper, "AD", "AD", "AD", "C6 AF"},
        {"Alif", &Utf8CharClass::Marc8Alif, nullptr, &Utf8CharClass::Utf8Alif, &Utf8MarcRecordClass::MarcAlif, "AE", "AE", "AE", "CA BE"},
        {"Ayn", &Utf8CharClass::Marc8Ayn, nullptr, &Utf8CharClass::Utf8Ayn, &Utf8MarcRecordClass::MarcAyn, "B0", "B0", "B0", "CA BB"},
        {"IDotless", &Utf8CharClass::Marc8IDotless, nullptr, &Utf8CharClass::Utf8IDotless, &Utf8MarcRecordClass::MarcIDotless, "B8", "B8", "B8", "C4 B1"},
        {"LScript", nullptr, &Utf8CharClass::Marc8LScript, &Utf8CharClass::Utf8LScript, &Utf8MarcRecordClass::MarcLScript, "C1", "BE", "A0", "E2 84 93"},
        {"Pressing", nullptr, &Utf8CharClass::Marc8Pressing, &Utf8CharClass::Utf8Pressing, &Utf8MarcRecordClass::MarcPressing, "C2", "C2", "92", "E2 84 97"},
        {"Sharp", nullptr, &Utf8CharClass::Marc8Sharp, &Utf8CharClass::Utf8Sharp, &Utf8MarcRecordClass::MarcSharp, "C4", "C4", "94", "E2 99 AF"},
        {"QuestionPseudo", &Utf8CharClass::Marc8QuestionPseudo, nullptr, &Utf8CharClass::Utf8QuestionPseudo, &Utf8MarcRecordClass::MarcQuestionPseudo, "E0", "E0", "E0", "CC 89"},
        {"DotBelow", &Utf8CharClass::Marc8DotBelow, nullptr, &Utf8CharClass::Utf8DotBelow, &Utf8MarcRecordClass::MarcDotBelow, "F2", "F2", "F2", "CC A3"},
        {"DotBelowDouble", &Utf8CharClass::Marc8DotBelowDouble, nullptr, &Utf8CharClass::Utf8DotBelowDouble, &Utf8MarcRecordClass::MarcDotBelowDouble, "F3", "F3", "F3", "CC A4"},
        {"CircleBelow", &Utf8CharClass::Marc8CircleBelow, nullptr, &Utf8CharClass::Utf8CircleBelow, &Utf8MarcRecordClass::MarcCircleBelow, "F4", "F4", "F4", "CC A5"},
        {"UnderscoreDouble", &Utf8CharClass::Marc8UnderscoreDouble, nullptr, &Utf8CharClass::Utf8UnderscoreDouble, &Utf8MarcRecordClass::MarcUnderscoreDouble, "F5", "F5", "F5", "CC B3"},
        {"Underscore", &Utf8CharClass::Marc8Underscore, nullptr, &Utf8CharClass::Utf8Underscore, &Utf8MarcRecordClass::MarcUnderscore, "F6", "F6", "F6", "CC B2"},
        {"HookLeft", &Utf8CharClass::Marc8HookLeft, nullptr, &Utf8CharClass::Utf8HookLeft, &Utf8MarcRecordClass::MarcHookLeft, "F7", "F7", "F7", "CC A6"},
        {"CedillaRight", &Utf8CharClass::Marc8CedillaRight, nullptr, &Utf8CharClass::Utf8CedillaRight, &Utf8MarcRecordClass::MarcCedillaRight, "F8", "F8", "F8", "CC 9C"},
        {"Upadhmaniya", &Utf8CharClass::Marc8Upadhmaniya, nullptr, &Utf8CharClass::Utf8Upadhmaniya, &Utf8MarcRecordClass::MarcUpadhmaniya, "F9", "F9", "F9", "CC AE"},
        {"TildeDoubleLeft", &Utf8CharClass::Marc8TildeDoubleLeft, nullptr, &Utf8CharClass::Utf8TildeDoubleLeft, &Utf8MarcRecordClass::MarcTildeDoubleLeft, "FA", "FA", "FA", "EF B8 A2"},
        {"TildeDoubleRight", &Utf8CharClass::Marc8TildeDoubleRight, nullptr, &Utf8CharClass::Utf8TildeDoubleRight, &Utf8MarcRecordClass::MarcTildeDoubleRight, "FB", "FB", "FB", "EF B8 A3"},
        {"CommaHighCentered", &Utf8CharClass::Marc8CommaHighCentered, nullptr, &Utf8CharClass::Utf8CommaHighCentered, &Utf8MarcRecordClass::MarcCommaHighCentered, "FE", "FE", "FE", "CC 93"},
        {"JoinerZeroWidth", &Utf8CharClass::Marc8JoinerZeroWidth, nullptr, &Utf8CharClass::Utf8JoinerZeroWidth, &Utf8MarcRecordClass::MarcJoinerZeroWidth, "8D", "8D", "8D", "E2 80 8D"},
        {"NonJoinerZeroWidth", &Utf8CharClass::Marc8NonJoinerZeroWidth, nullptr, &Utf8CharClass::Utf8NonJoinerZeroWidth, &Utf8MarcRecordClass::MarcNonJoinerZeroWidth, "8E", "8E", "8E", "E2 80 8C"},
        {"DSlashLower", &Utf8CharClass::Marc8DSlashLower, nullptr, &Utf8CharClass::Utf8DSlashLower, &Utf8MarcRecordClass::MarcDSlashLower, "B3", "B3", "B3", "C4 91"},
        {"Alpha", nullptr, &Utf8CharClass::Marc8Alpha, &Utf8CharClass::Utf8Alpha, &Utf8MarcRecordClass::MarcAlpha, "1B 67 61 1B 73", "1B 67 61 1B 73", "AF", "CE B1"},
        {"Beta", nullptr, &Utf8CharClass::Marc8Beta, &Utf8CharClass::Utf8Beta, &Utf8MarcRecordClass::MarcBeta, "1B 67 62 1B 73", "1B 67 62 1B 73", "BE", "CE B2"},
        {"Gamma", nullptr, &Utf8CharClass::Marc8Gamma, &Utf8CharClass::Utf8Gamma, &Utf8MarcRecordClass::MarcGamma, "1B 67 63 1B 73", "1B 67 63 1B 73", "BF", "CE B3"},
        {"Superscript0", nullptr, &Utf8CharClass::Marc8Superscript0, &Utf8CharClass::Utf8Superscript0, &Utf8MarcRecordClass::MarcSuperscript0, "1B 70 30 1B 73", "1B 70 30 1B 73", "C0", "E2 81 B0"},
        {"Superscript1", nullptr, &Utf8CharClass::Marc8Superscript1, &Utf8CharClass::Utf8Superscript1, &Utf8MarcRecordClass::MarcSuperscript1, "1B 70 31 1B 73", "1B 70 31 1B 73", "C1", "C2 B9"},
        {"Superscript2", nullptr, &Utf8CharClass::Marc8Superscript2, &Utf8CharClass::Utf8Superscript2, &Utf8MarcRecordClass::MarcSuperscript2, "1B 70 32 1B 73", "1B 70 32 1B 73", "C2", "C2 B2"},
        {"Superscript3", nullptr, &Utf8CharClass::Marc8Superscript3, &Utf8CharClass::Utf8Superscript3, &Utf8MarcRecordClass::MarcSuperscript3, "1B 70 33 1B 73", "1B 70 33 1B 73", "C3", "C2 B3"},
        {"Superscript4", nullptr, &Utf8CharClass::Marc8Superscript4, &Utf8CharClass::Utf8Superscript4, &Utf8MarcRecordClass::MarcSuperscript4, "1B 70 34 1B 73", "1B 70 34 1B 73", "C4", "E2 81 B4"},
        {"Superscript5", nullptr, &Utf8CharClass::Marc8Superscript5, &Utf8CharClass::Utf8Superscript5, &Utf8MarcRecordClass::MarcSuperscript5, "1B 70 35 1B 73", "1B 70 35 1B 73", "C5", "E2 81 B5"},
        {"Superscript6", nullptr, &Utf8CharClass::Marc8Superscript6, &Utf8CharClass::Utf8Superscript6, &Utf8MarcRecordClass::MarcSuperscript6, "1B 70 36 1B 73", "1B 70 36 1B 73", "C6", "E2 81 B6"},
        {"Superscript7", nullptr, &Utf8CharClass::Marc8Superscript7, &Utf8CharClass::Utf8Superscript7, &Utf8MarcRecordClass::MarcSuperscript7, "1B 70 37 1B 73", "1B 70 37 1B 73", "C7", "E2 81 B7"},
        {"Superscript8", nullptr, &Utf8CharClass::Marc8Superscript8, &Utf8CharClass::Utf8Superscript8, &Utf8MarcRecordClass::MarcSuperscript8, "1B 70 38 1B 73", "1B 70 38 1B 73", "C8", "E2 81 B8"},
        {"Superscript9", nullptr, &Utf8CharClass::Marc8Superscript9, &Utf8CharClass::Utf8Superscript9, &Utf8MarcRecordClass::MarcSuperscript9, "1B 70 39 1B 73", "1B 70 39 1B 73", "C9", "E2 81 B9"},
        {"SuperscriptPlus", nullptr, &Utf8CharClass::Marc8SuperscriptPlus, &Utf8CharClass::Utf8SuperscriptPlus, &Utf8MarcRecordClass::MarcSuperscriptPlus, "1B 70 2B 1B 73", "1B 70 2B 1B 73", "CA", "E2 81 BA"},
        {"SuperscriptMinus", nullptr, &Utf8CharClass::Marc8SuperscriptMinus, &Utf8CharClass::Utf8SuperscriptMinus, &Utf8MarcRecordClass::MarcSuperscriptMinus, "1B 70 2D 1B 73", "1B 70 2D 1B 73", "CB", "E2 81 BB"},
        {"SuperscriptParensLeft", nullptr, &Utf8CharClass::Marc8SuperscriptParensLeft, &Utf8CharClass::Utf8SuperscriptParensLeft, &Utf8MarcRecordClass::MarcSuperscriptParensLeft, "1B 70 28 1B 73", "1B 70 28 1B 73", "CC", "E2 81 BD"},
        {"SuperscriptParensRight", nullptr, &Utf8CharClass::Marc8SuperscriptParensRight, &Utf8CharClass::Utf8SuperscriptParensRight, &Utf8MarcRecordClass::MarcSuperscriptParensRight, "1B 70 29 1B 73", "1B 70 29 1B 73", "CD", "E2 81 BE"},
        {"Subscript0", nullptr, &Utf8CharClass::Marc8Subscript0, &Utf8CharClass::Utf8Subscript0, &Utf8MarcRecordClass::MarcSubscript0, "1B 62 30 1B 73", "1B 62 30 1B 73", "D0", "E2 82 80"},
        {"Subscript1", nullptr, &Utf8CharClass::Marc8Subscript1, &Utf8CharClass::Utf8Subscript1, &Utf8MarcRecordClass::MarcSubscript1, "1B 62 31 1B 73", "1B 62 31 1B 73", "D1", "E2 82 81"},
        {"Subscript2", nullptr, &Utf8CharClass::Marc8Subscript2, &Utf8CharClass::Utf8Subscript2, &Utf8MarcRecordClass::MarcSubscript2, "1B 62 32 1B 73", "1B 62 32 1B 73", "D2", "E2 82 82"},
        {"Subscript3", nullptr, &Utf8CharClass::Marc8Subscript3, &Utf8CharClass::Utf8Subscript3, &Utf8MarcRecordClass::MarcSubscript3, "1B 62 33 1B 73", "1B 62 33 1B 73", "D3", "E2 82 83"},
        {"Subscript4", nullptr, &Utf8CharClass::Marc8Subscript4, &Utf8CharClass::Utf8Subscript4, &Utf8MarcRecordClass::MarcSubscript4, "1B 62 34 1B 73", "1B 62 34 1B 73", "D4", "E2 82 84"},
        {"Subscript5", nullptr, &Utf8CharClass::Marc8Subscript5, &Utf8CharClass::Utf8Subscript5, &Utf8MarcRecordClass::MarcSubscript5, "1B 62 35 1B 73", "1B 62 35 1B 73", "D5", "E2 82 85"},
        {"Subscript6", nullptr, &Utf8CharClass::Marc8Subscript6, &Utf8CharClass::Utf8Subscript6, &Utf8MarcRecordClass::MarcSubscript6, "1B 62 36 1B 73", "1B 62 36 1B 73", "D6", "E2 82 86"},
        {"Subscript7", nullptr, &Utf8CharClass::Marc8Subscript7, &Utf8CharClass::Utf8Subscript7, &Utf8MarcRecordClass::MarcSubscript7, "1B 62 37 1B 73", "1B 62 37 1B 73", "D7", "E2 82 87"},
        {"Subscript8", nullptr, &Utf8CharClass::Marc8Subscript8, &Utf8CharClass::Utf8Subscript8, &Utf8MarcRecordClass::MarcSubscript8, "1B 62 38 1B 73", "1B 62 38 1B 73", "D8", "E2 82 88"},
        {"Subscript9", nullptr, &Utf8CharClass::Marc8Subscript9, &Utf8CharClass::Utf8Subscript9, &Utf8MarcRecordClass::MarcSubscript9, "1B 62 39 1B 73", "1B 62 39 1B 73", "D9", "E2 82 89"},
        {"SubscriptPlus", nullptr, &Utf8CharClass::Marc8SubscriptPlus, &Utf8CharClass::Utf8SubscriptPlus, &Utf8MarcRecordClass::MarcSubscriptPlus, "1B 62 2B 1B 73", "1B 62 2B 1B 73", "DA", "E2 82 8A"},
        {"SubscriptMinus", nullptr, &Utf8CharClass::Marc8SubscriptMinus, &Utf8CharClass::Utf8SubscriptMinus, &Utf8MarcRecordClass::MarcSubscriptMinus, "1B 62 2D 1B 73", "1B 62 2D 1B 73", "DB", "E2 82 8B"},
        {"SubscriptParensLeft", nullptr, &Utf8CharClass::Marc8SubscriptParensLeft, &Utf8CharClass::Utf8SubscriptParensLeft, &Utf8MarcRecordClass::MarcSubscriptParensLeft, "1B 62 28 1B 73", "1B 62 28 1B 73", "DC", "E2 82 8D"},
        {"SubscriptParensRight", nullptr, &Utf8CharClass::Marc8SubscriptParensRight, &Utf8CharClass::Utf8SubscriptParensRight, &Utf8MarcRecordClass::MarcSubscriptParensRight, "1B 62 29 1B 73", "1B 62 29 1B 73", "DD", "E2 82 8E"},
        {"TvyerdiZnak", &Utf8CharClass::Marc8TvyerdiZnak, nullptr, &Utf8CharClass::Utf8TvyerdiZnak, &Utf8MarcRecordClass::MarcTverdiiZnak, "B7", "B7", "B7", "CA BA"},
    };
    return rows;
}

// Dispatches to whichever MARC-8 getter the row has; for rows with the no-argument getter the
// layout argument is ignored, so every layout code gets the same octets.
std::string Marc8Of(const Utf8CharClass& c, const NamedRow& row, const std::string& layout) {
    return row.Marc8 ? (c.*row.Marc8)() : (c.*row.Marc8Layout)(layout);
}

TEST(NamedSpecialCharacters, EveryFormOfEveryRow) {
    // Pinning the count makes a row added or removed without updating this test fail here, not
    // silently.
    ASSERT_EQ(NamedRows().size(), 96u);
    // Counts rows that use the layout-taking getter; the total is checked after the loop.
    int withLayout = 0;
    Utf8CharClass c;
    for (const NamedRow& row : NamedRows()) {
        // Tags every failure raised in this pass with the row's name.
        SCOPED_TRACE(row.Name);
        // The comparison yields a bool, which adds 0 or 1.
        withLayout += row.Marc8Layout != nullptr;
        // Only an exact "V" or "O" selects a layout; everything else is generic MARC-8.
        for (const char* generic : {"M", "U", "L", "", "v", "o", " V", "V ", "Voyager"})
            EXPECT_EQ(Hex(Marc8Of(c, row, generic)), row.Generic) << "layout '" << generic << "'";
        // The O column differs from Generic only in the LScript row, so this check mainly guards
        // that row and the exact-match rule.
        EXPECT_EQ(Hex(Marc8Of(c, row, "O")), row.Oclc);
        // In V each five-octet escape run becomes a single octet, as in the Alpha row where the
        // generic run is expected as AF.
        EXPECT_EQ(Hex(Marc8Of(c, row, "V")), row.Voyager);
        // The UTF-8 getter takes no layout, so it is checked once per row.
        EXPECT_EQ(Hex((c.*row.Utf8)()), row.Utf8Form);
    }
    // Ties the count of layout-dependent rows to the getter kind chosen in each row.
    EXPECT_EQ(withLayout, 38);
}

TEST(NamedSpecialCharacters, RecordFormFollowsOutputSetAndMode) {
    // One record object is reused across passes; only its output set changes between them.
    Utf8MarcRecordClass r;
    // Maps each output set code to the NamedRow column it should reproduce; the map visits the
    // codes in key order M, O, U, V.
    const std::map<std::string, const char* NamedRow::*> byOutput = {
        {"M", &NamedRow::Generic}, {"O", &NamedRow::Oclc}, {"V", &NamedRow::Voyager},
        {"U", &NamedRow::Utf8Form}};
    for (const auto& [output, column] : byOutput) {
        // The test requires the new output set to govern the very next getter call, with no other
        // reset between passes.
        r.CharacterSetOut(output);
        for (const NamedRow& row : NamedRows()) {
            SCOPED_TRACE(std::string(row.Name) + " with output set " + output);
            // row.*column reads the chosen const char* column, so for output "V" the expectation
            // is the Voyager text.
            EXPECT_EQ(Hex((r.*row.Record)()), row.*column);
        }
        // The non-sort marks ignore mode and output set.
        EXPECT_EQ(r.MarcNonSortBegin(), "\x88");
        // Checked inside the loop so the marks are compared under each of the four output sets.
        EXPECT_EQ(r.MarcNonSortEnd(), "\x89");
    }
}

TEST(NamedSpecialCharacters, GettersLeaveTheCurrentCharacterAlone) {
    // The record's one character object serves these getters between other uses.
    Utf8CharClass c;
    // A current character that none of the getters below may disturb.
    c.Utf8Char("\xC3\xA9");
    // The scheme is set too, so a getter that reset it would also be caught.
    c.NormalizationScheme("P");
    // Every getter is called and its result thrown away; only the effect on c is under test.
    for (const NamedRow& row : NamedRows()) {
        (void)Marc8Of(c, row, "V");
        (void)(c.*row.Utf8)();
    }
    (void)c.MarcNonSortBegin();
    // The current character must come back octet for octet.
    EXPECT_EQ(c.Utf8Char(), "\xC3\xA9");
    // Utf8CharAsc packs the current character's octets into one number, here C3 and A9 into
    // 0xC3A9.
    EXPECT_EQ(c.Utf8CharAsc(), 0xC3A9);
    EXPECT_EQ(c.NormalizationScheme(), "P");
    // A fresh object gives the same mark, so the mark does not come from the state set above.
    EXPECT_EQ(Utf8CharClass().MarcNonSortBegin(), "\x88");
}

// The one-character translators and the named characters must agree: both
// ways in generic MARC-8, and the legacy layouts on the way out.
TEST(NamedSpecialCharacters, AgreeWithTheOneCharacterTranslators) {
    Utf8CharClass c;
    for (const NamedRow& row : NamedRows()) {
        SCOPED_TRACE(row.Name);
        // The UTF-8 form comes from the getter rather than the Utf8Form column; the first test
        // already ties the two together.
        const std::string utf8 = (c.*row.Utf8)();
        // Raw octets of the generic form, from which the expected set and octet are derived.
        const std::string generic = Octets(row.Generic);
        // Set number and octet of the generic form: an escape run names its set.
        std::string set = "1", octet = generic;
        // Five octets is the escape-run shape: the second octet picks the set and the third is the
        // character itself, so the Alpha row gives set "2" and its third octet; single octets stay
        // in set "1".
        if (generic.size() == 5) {
            // 'g' gives "2", 'b' gives "3", and any other letter, in this table the 'p' runs,
            // gives "4".
            set = generic[1] == 'g' ? "2" : generic[1] == 'b' ? "3" : "4";
            octet = generic.substr(2, 1);
        }
        // The forward direction is checked for all three layouts; the backward check below uses
        // generic MARC-8 only.
        for (const char* layout : {"M", "O", "V"}) {
            std::string table, marc8;
            // Fresh flags for each layout, so a value set by an earlier layout cannot carry over.
            bool changed = false, error = false;
            // table and marc8 are outputs: the set number and the octet or octets the translator
            // chose.
            c.TranslateUtf82MarcOneCharacter(layout, table, utf8, marc8, changed, error);
            EXPECT_FALSE(error) << layout;
            // Picks the column for this layout; only "V" and "O" select their own, and "M" uses
            // Generic.
            const std::string expected = Octets(std::string(layout) == "V" ? row.Voyager
                                                : std::string(layout) == "O" ? row.Oclc : row.Generic);
            // A five-octet expectation means the translator reports the set and the bare character
            // octet, not the escape run. For Alpha under "M" that is set "2"; under "V" the
            // expectation is one octet, so the else branch expects set "1".
            if (expected.size() == 5) {
                EXPECT_EQ(table, set) << layout;
                EXPECT_EQ(Hex(marc8), Hex(octet)) << layout;
            } else {
                EXPECT_EQ(table, "1") << layout;
                EXPECT_EQ(Hex(marc8), Hex(expected)) << layout;
            }
        }
        // Backward direction: the generic set and octet must give back the row's UTF-8 form.
        std::string back;
        bool changed = false, error = false;
        // Only the set number and the bare octet go in, never the escape run itself.
        c.TranslateMarc2Utf8OneCharacter("M", set, octet, back, changed, error);
        EXPECT_FALSE(error);
        // Compared with the Utf8Form column, which the first test also checks against the getter.
        EXPECT_EQ(Hex(back), row.Utf8Form);
    }
}

// Each MARC-8 form names the same character as the published MARC-8 code
// tables, by their main or their alternate mapping (alif is U+02BE, the
// alternate, and the half marks have only alternates).
TEST(NamedSpecialCharacters, AgreeWithTheMarc8CodeTables) {
    VENDRAL_REQUIRE_SHARED();
    // Reads the code table file from the shared data directory; an empty result means there is
    // nothing to parse.
    const std::string xml = testing::ReadWholeFile(testing::SharedDir() / "data" / "marc8-codetables.xml");
    ASSERT_FALSE(xml.empty());
    // (set ISO code, MARC-8 octet) -> main and alternate UTF-8 octets in hex.
    std::map<std::pair<std::string, std::string>, std::pair<std::string, std::string>> table;
    // One set per form in the table: the basic set for single-octet forms and one set for each
    // escape letter mapped below.
    for (const char* set : {"45", "67", "70", "62"}) {
        // Each set starts at its ISOcode attribute, and its entries run up to the next
        // </characterSet>.
        const size_t begin = xml.find(std::string("ISOcode=\"") + set + "\"");
        ASSERT_NE(begin, std::string::npos);
        const size_t end = xml.find("</characterSet>", begin);
        // Walks each <marc> element before the set ends; searching from p + 1 moves past the
        // current tag so find advances.
        for (size_t p = xml.find("<marc>", begin); p < end; p = xml.find("<marc>", p + 1)) {
            // 6 is the length of "<marc>"; the octet text runs to the next '<'.
            const std::string marc = xml.substr(p + 6, xml.find('<', p + 6) - p - 6);
            // Bounds element lookups to this code entry, or to the set's end when no </code>
            // follows, so an entry without an alternate does not take the next entry's.
            const size_t next = std::min(end, xml.find("</code>", p));
            auto element = [&](const std::string& name) {
                const size_t at = xml.find("<" + name + ">", p);
                // A failed find returns npos, which is never below next, so a missing element also
                // gives an empty string.
                if (at >= next) return std::string();
                // Skips the name plus its two angle brackets.
                const size_t from = at + name.size() + 2;
                return xml.substr(from, xml.find('<', from) - from);
            };
            // A missing mapping is stored as an empty string; a later entry with the same key
            // overwrites an earlier one.
            table[{set, marc}] = {element("utf-8"), element("altutf-8")};
        }
    }
    Utf8CharClass c;
    for (const NamedRow& row : NamedRows()) {
        SCOPED_TRACE(row.Name);
        const std::string generic = Octets(row.Generic);
        std::pair<std::string, std::string> key;
        // Single octets belong to the basic set, keyed by their hex, such as "E8".
        if (generic.size() == 1) {
            key = {"45", Hex(generic)};
        } else {
            // Any other length must be a five-octet escape run.
            ASSERT_EQ(generic.size(), 5u);
            const char set = generic[1];
            // The escape letter picks the set and the third octet is the key; 'b' and any other
            // letter fall to "62".
            key = {set == 'g' ? "67" : set == 'p' ? "70" : "62", Hex(generic.substr(2, 1))};
        }
        std::string utf8 = Hex((c.*row.Utf8)());
        // Hex puts spaces between octets, and the comparison uses the table text with no spaces,
        // so the spaces are removed first.
        utf8.erase(std::remove(utf8.begin(), utf8.end(), ' '), utf8.end());
        // Checked with count first because operator[] on a missing key would insert an empty pair,
        // and the failure would then read as a mismatch.
        ASSERT_TRUE(table.count(key)) << key.first << " " << key.second;
        const auto& [main, alternate] = table[key];
        // Either the main or the alternate mapping satisfies the row.
        EXPECT_TRUE(utf8 == main || utf8 == alternate) << utf8 << " vs " << main << "/" << alternate;
    }
}

}  // namespace
}  // namespace vendral
