#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "record/Utf8MarcRecordClass.h"
#include "text/PrinterPage.h"
#include "text/StringHelpers.h"

namespace vendral {

std::string Utf8MarcRecordClass::ReplaceCharacters(const std::string& sIn,
                                                   const std::string& sCharacterToRemove,
                                                   const std::string& sReplacementCharacter,
                                                   bool bReplaceMultipleSpacesWithSingle) const {
    const size_t n = sCharacterToRemove.size();
    if (n == 0 || sReplacementCharacter == sCharacterToRemove) return sIn;
    std::string out = sIn;
    // Right to left over the changing text: what the octets before i make
    // together with a replacement just put in is replaced in its turn.
    for (size_t i = sIn.size(); i >= 1; --i) {
        if (i - 1 + n <= out.size() && out.compare(i - 1, n, sCharacterToRemove) == 0)
            out.replace(i - 1, n, sReplacementCharacter);
    }
    if (bReplaceMultipleSpacesWithSingle && sReplacementCharacter == " ")
        text::CollapseRepeatsInPlace(out, ' ');
    return out;
}

std::string Utf8MarcRecordClass::BreakLongLinesForPrinter(const std::string& sIn) const {
    constexpr size_t kAlwaysBreakFrom = 150;
    constexpr size_t kLowestBreak = 40;
    constexpr size_t kHardCut = 60;
    const std::string breakCharacters = CharHelper.MarcDelimiter() + "| -";
    const std::string_view breakIndent = "        ";
    const std::string_view cutIndent = "     ";

    const double pageWidth = static_cast<double>(std::lround(platform::PrinterPageWidth()));
    auto fits = [pageWidth](std::string_view t) { return platform::PrinterTextWidth(t) < pageWidth; };

    std::string out;
    std::string rest = sIn;
    auto newLine = [&out] {
        if (!out.empty()) out.append("\r\n");
    };
    for (;;) {
        if (rest.size() < kAlwaysBreakFrom && fits(rest)) break;

        size_t take = 0, resume = 0;  // octets kept on this line; where the rest starts
        std::string_view indent = breakIndent;
        for (size_t i = std::min(kAlwaysBreakFrom, rest.size()); i >= kLowestBreak; --i) {
            if (breakCharacters.find(rest[i - 1]) != std::string::npos &&
                fits(std::string_view(rest).substr(0, i - 1))) {
                take = i - 1;
                resume = i;  // the break character itself is dropped
                break;
            }
        }
        if (resume == 0) {
            indent = cutIndent;
            if (Utf8Mode()) {
                // Before the character that holds octet 60, so no character is split.
                const int32_t lead = Utf8CharClass::Utf8CharFindFirstOctet(
                    rest, static_cast<int32_t>(kHardCut));
                take = lead > 1 ? static_cast<size_t>(lead) - 1 : 0;
            } else {
                take = std::min(kHardCut, rest.size());
            }
            resume = take;
        }
        // Each step must shorten what is left to place; a page narrower than
        // the indent, or UTF-8 text that cannot be cut, would otherwise
        // repeat the same step for ever: the rest then goes out unbroken.
        const std::string_view remaining = text::TrimBlanks(std::string_view(rest).substr(resume));
        if (remaining.size() >= text::TrimBlanks(rest).size()) break;
        newLine();
        out.append(rest, 0, take);
        rest = std::string(indent) + std::string(remaining);
    }
    newLine();
    out.append(rest);
    return out;
}

}  // namespace vendral
