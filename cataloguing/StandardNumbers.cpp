/*
 * Normalizes standard-number text by MARC tag, checks the check character of ISBN, ISSN, EAN-13
 * and M-prefixed numbers, and converts ISBNs between 10 and 13 digits. Both conversions first use
 * SplitOffQualifier to remove dashes and split off any trailing qualifier, then compute a new
 * check character and add the qualifier back unchanged.
 */
#include <string>
#include <string_view>

#include "cataloguing/CatalogueText.h"
#include "record/Utf8MarcRecordClass.h"
#include "text/StringHelpers.h"

namespace vendral {

using cataloguing::StartsWith;
using cataloguing::Trimmed;

namespace {

// A non-digit weighs 0 in every sum that uses this.
int DigitValue(char c) { return text::IsAsciiDigit(static_cast<unsigned char>(c)) ? c - '0' : 0; }

std::string WithoutDashes(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != '-') out.push_back(c);
    return out;
}

// Weights 1, 3, 1, 3 ... over the first twelve characters, non-digits as 0.
char Ean13CheckDigit(std::string_view first12) {
    int sum = 0;
    // For example, 978030640615 sums to 93, and (10-3)%10 gives the check digit 7.
    for (size_t i = 0; i < first12.size() && i < 12; ++i) sum += DigitValue(first12[i]) * (i % 2 ? 3 : 1);
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The number without dashes, cut before its first character that cannot
// belong to it; that character and everything after it is the qualifier.
struct SplitIsbn {
    std::string number;
    std::string qualifier;
};

SplitIsbn SplitOffQualifier(const std::string& sIsbn, bool lowerCaseCheckX) {
    std::string compact = WithoutDashes(sIsbn);
    // The cut is the first octet that is neither a digit nor an upper-case X; blanks are kept, so
    // " (pbk.)" becomes the qualifier.
    const size_t cut = compact.find_first_not_of("0123456789X");
    // A lower-case x in the check place of an ISBN-10 (or of a 9-character
    // SBN) is the check character, not the start of a qualifier.
    if (lowerCaseCheckX && cut != std::string::npos && compact[cut] == 'x' && (cut == 8 || cut == 9) &&
        (cut + 1 == compact.size() ||
         std::string_view("0123456789Xx").find(compact[cut + 1]) == std::string_view::npos)) {
        compact[cut] = 'X';
        return SplitOffQualifier(compact, false);
    }
    if (cut == std::string::npos) return {compact, {}};
    return {compact.substr(0, cut), compact.substr(cut)};
}

}  // namespace

void Utf8MarcRecordClass::RemoveCharactersNotIn(std::string& sText, std::string_view sAllowed) {
    // Walking backwards means erasing a character never shifts one that has not been checked yet.
    for (size_t i = sText.size(); i-- > 0;)
        if (sAllowed.find(sText[i]) == std::string_view::npos) sText.erase(i, 1);
}

std::string Utf8MarcRecordClass::NormalizeStandardNumber(const std::string& sStandardNumberTag,
                                                         const std::string& sStandardNumberText) const {
    const std::string& tag = sStandardNumberTag;
    // Tags are compared exactly; any other tag is only trimmed and keeps its case.
    if (tag != "010" && tag != "020" && tag != "022" && tag != "035") return Trimmed(sStandardNumberText);
    std::string number = Trimmed(SafeUCase(sStandardNumberText));
    if (tag == "035") {
        // A leading parenthesized prefix is dropped only if a closing parenthesis exists. The 035
        // text keeps all its other characters.
        if (StartsWith(number, "(")) {
            const size_t close = number.find(')');
            if (close != std::string::npos) number = Trimmed(std::string_view(number).substr(close + 1));
        }
        return number;
    }
    // Hyphens are kept here and turned into blanks, so "--0317--8471--" collapses and trims to
    // "0317 8471". Other tags drop hyphens, "$" and points outright.
    if (tag == "022") {
        RemoveCharactersNotIn(number, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789- ");
        for (char& c : number)
            if (c == '-') c = ' ';
    } else {
        RemoveCharactersNotIn(number, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ");
    }
    text::CollapseRepeatsInPlace(number, ' ');
    return Trimmed(number);
}

bool Utf8MarcRecordClass::CheckISXN(const std::string& sIsbnOrIssn) const {
    const std::string number = WithoutDashes(SafeUCase(sIsbnOrIssn));
    const size_t n = number.size();
    // Only dashes are removed, so a blank changes the length and the number fails.
    if (n != 8 && n != 10 && n != 13) return false;
    if (number[0] == 'M') {
        // The M stands for 979-0, which weigh 9 modulo 10.
        int sum = 9;
        // Positions 1 to 9 are weighted 1 at odd positions and 3 at even ones. For example,
        // M230671187 sums to 80 and passes.
        for (size_t i = 1; i < 10 && i < n; ++i) sum += DigitValue(number[i]) * (i % 2 ? 1 : 3);
        return sum % 10 == 0;
    }
    const char last = number[n - 1];
    if (last != 'X' && !text::IsAsciiDigit(static_cast<unsigned char>(last))) return false;
    // A computed EAN-13 check is always a digit, so a final X never matches.
    if (n == 13) return last == Ean13CheckDigit(number);
    // The check character weighs 1 and position i weighs n-i: 0306406152 sums to 132, which is
    // 12×11.
    int sum = last == 'X' ? 10 : last - '0';
    for (size_t i = 0; i + 1 < n; ++i) {
        if (!text::IsAsciiDigit(static_cast<unsigned char>(number[i]))) return false;
        sum += (number[i] - '0') * static_cast<int>(n - i);
    }
    return sum % 11 == 0;
}

std::string Utf8MarcRecordClass::ConvertISBN13To10(const std::string& s13CharacterISBN) {
    const SplitIsbn split = SplitOffQualifier(s13CharacterISBN, false);
    // Input that is too short or lacks 978 is returned exactly as given, dashes included.
    if (split.number.size() <= 12 || !StartsWith(split.number, "978")) return s13CharacterISBN;
    // The nine digits after 978 are used and the old check digit is ignored. 080442957 sums to
    // 199, and 11-1 gives 10, written as X.
    std::string isbn10 = split.number.substr(3, 9);
    int sum = 0;
    for (size_t i = 0; i < 9; ++i) sum += DigitValue(isbn10[i]) * static_cast<int>(10 - i);
    const int check = (11 - sum % 11) % 11;
    isbn10.push_back(check == 10 ? 'X' : static_cast<char>('0' + check));
    return isbn10 + split.qualifier;
}

std::string Utf8MarcRecordClass::ConvertISBN10To13(const std::string& s10CharacterISBN) {
    const SplitIsbn split = SplitOffQualifier(s10CharacterISBN, true);
    std::string isbn13;
    // Nine characters are an SBN and get 9780 in front. Any other length returns the dashless
    // number with its qualifier.
    if (split.number.size() == 10)
        isbn13 = "978" + split.number.substr(0, 9);
    else if (split.number.size() == 9)
        isbn13 = "9780" + split.number.substr(0, 8);
    else
        return split.number + split.qualifier;
    isbn13.push_back(Ean13CheckDigit(isbn13));
    return isbn13 + split.qualifier;
}

}  // namespace vendral
