/*
 * Reduces series numbering text to coarse patterns that keep the shape of the numbering and drop
 * the numbers themselves. Pattern1 works on the NormString form: it drops one new-series prefix
 * and a trailing " ETC", turns every digit into 0 and folds runs of zeros. Pattern2 keeps the case
 * and punctuation of the input. It turns digits into 0 and capitals into A unless a capital has a
 * lower-case neighbour, then folds zeros joined by separators and drops a final point.
 */
#include <string>
#include <string_view>

#include "cataloguing/CatalogueText.h"
#include "record/Utf8MarcRecordClass.h"
#include "text/StringHelpers.h"

namespace vendral {

using cataloguing::EndsWith;
using cataloguing::StartsWith;
using cataloguing::Trimmed;

namespace {

// Shortens `from` to its first octet ("0 0" to "0") at its first place
// until none is left; every round shortens the text.
void FoldAll(std::string& s, std::string_view from) {
    // Erasing from at+1 keeps the first octet of each match, so "000 00" turns into "0000" over
    // two rounds, and each round shortens the text by from.size()-1.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from)) s.erase(at + 1, from.size() - 1);
}

}  // namespace

std::string Utf8MarcRecordClass::ReduceSeriesNumberingToPattern1(const std::string& sSeriesNumbering) const {
    std::string pattern;
    if (Utf8Mode()) {
        // The scheme's first character is saved ('V' if it is empty), set to V for NormString and
        // then restored, so the caller's scheme survives; the test shows "P" kept.
        const char saved = NormalizationScheme_.empty() ? 'V' : NormalizationScheme_[0];
        UseNormalizationScheme('V');
        pattern = Trimmed(NormString(sSeriesNumbering, true));
        UseNormalizationScheme(saved);
    } else {
        pattern = Trimmed(NormString(sSeriesNumbering, true));
    }
    // Only the first prefix that matches is removed.
    for (std::string_view prefix : {"N F ", "NEW SER ", "NOUV SER "}) {
        if (StartsWith(pattern, prefix)) {
            pattern = Trimmed(std::string_view(pattern).substr(prefix.size()));
            break;
        }
    }
    if (EndsWith(pattern, " ETC")) pattern = Trimmed(std::string_view(pattern).substr(0, pattern.size() - 4));
    for (char& c : pattern)
        if (text::IsAsciiDigit(static_cast<unsigned char>(c))) c = '0';
    // For example, "12 34 56" becomes "00 00 00", folds to "0000" and collapses to "0".
    FoldAll(pattern, "0 0");
    text::CollapseRepeatsInPlace(pattern, '0');
    // This second check catches a repeated " ETC": "v. 1-3 etc. etc." reduces to "V 0". The length
    // test keeps a bare " ETC" from being removed.
    if (pattern.size() > 4 && EndsWith(pattern, " ETC")) pattern.resize(pattern.size() - 4);
    return pattern;
}

std::string Utf8MarcRecordClass::ReduceSeriesNumberingToPattern2(const std::string& sSeriesNumbering) const {
    const std::string_view in(sSeriesNumbering);
    std::string pattern;
    pattern.reserve(in.size());
    if (Utf8Mode()) {
        // Every character of the text as given is looked at, whatever the
        // octet counts of the ones replaced before it.
        auto isLower = [this](std::string_view at) {
            CharHelper.Utf8Char(at);
            return CharHelper.Utf8CharCategory() == "Ll";
        };
        // n is the octet length of the character at i, so i always lands on a character start
        // whatever was appended before it.
        for (size_t i = 0; i < in.size();) {
            const size_t n = text::Utf8CharSpan(in, i);
            CharHelper.Utf8Char(in.substr(i));
            const std::string category = CharHelper.Utf8CharCategory();
            if (category == "Nd" || category == "Nl" || category == "No") {
                pattern.push_back('0');
            } else if (category == "Lu" || category == "Lt") {
                bool lowerNeighbour = false;
                if (i > 0) {
                    const int32_t previous =
                        Utf8CharClass::Utf8CharFindFirstOctet(in, static_cast<int32_t>(i));
                    // The character just before i is checked for lower case, and the one after
                    // only if the one before was not.
                    lowerNeighbour = isLower(in.substr(static_cast<size_t>(previous - 1)));
                }
                if (!lowerNeighbour && i + n < in.size()) lowerNeighbour = isLower(in.substr(i + n));
                if (lowerNeighbour)
                    pattern.append(in.substr(i, n));
                else
                    pattern.push_back('A');
            } else {
                pattern.append(in.substr(i, n));
            }
            i += n;
        }
    } else {
        auto lower = [](char c) { return text::IsAsciiLower(static_cast<unsigned char>(c)); };
        for (size_t i = 0; i < in.size(); ++i) {
            const char c = in[i];
            if (text::IsAsciiDigit(static_cast<unsigned char>(c))) {
                pattern.push_back('0');
            } else if (text::IsAsciiUpper(static_cast<unsigned char>(c))) {
                bool lowerNeighbour = i > 0 && lower(in[i - 1]);
                // At position 0 the next octet is checked with CharCategory instead of the ASCII
                // test, so any small letter of the set counts as a lower-case neighbour.
                if (i + 1 < in.size())
                    lowerNeighbour = lowerNeighbour ||
                                     (i == 0 ? CharCategory(std::string(1, in[1])) == "Ll" : lower(in[i + 1]));
                pattern.push_back(lowerNeighbour ? c : 'A');
            } else {
                pattern.push_back(c);
            }
        }
    }
    // For example, "v. 1, 2" becomes "v. 0, 0" and then "v. 0", and "1.2" folds the same way.
    for (std::string_view separator : {"0 0", "0-0", "0,0", "0, 0", "0.0"}) FoldAll(pattern, separator);
    text::CollapseRepeatsInPlace(pattern, '0');
    text::CollapseRepeatsInPlace(pattern, 'A');
    // A final point after letters or digits is dropped: "pt. AB." becomes "pt. AA.", collapses to
    // "pt. A." and ends as "pt. A".
    if (EndsWith(pattern, "A.")) {
        pattern.pop_back();
        pattern = Trimmed(pattern);
    }
    if (EndsWith(pattern, "0.")) {
        pattern.pop_back();
        pattern = Trimmed(pattern);
    }
    return pattern;
}

}  // namespace vendral
