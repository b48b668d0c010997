/*
 * Helpers of Utf8MarcRecordClass for MARC field text, where 0x1F starts a subfield and the octet
 * after it is the subfield code. Most helpers are static string transforms: they space or unspace
 * delimiters, replace them, pad, build a subfield, or pull one out. CLCL, the first-word case
 * changers and the full-stop test read Utf8Mode() on every call. In octet mode they test single
 * octets against ASCII and the record's special letter, currency and math lists. In UTF-8 mode
 * they step whole characters and ask CharHelper for Unicode categories, so the same text can give
 * different answers in the two modes.
 */
#include <algorithm>

#include "text/StringHelpers.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

constexpr char kDelimiter = '\x1F';

}  // namespace

std::string Utf8MarcRecordClass::AddSpacesAroundDelimiters(const std::string& sInputMarcString) {
    std::string s = sInputMarcString;
    // From the end, so the positions still to visit do not move. A delimiter
    // in the last position has no code and is left alone.
    for (size_t i = s.size() >= 2 ? s.size() - 1 : 0; i-- > 0;) {
        if (s[i] != kDelimiter) continue;
        s.insert(i + 2, 1, ' ');
        if (i > 0) s.insert(i, 1, ' ');
    }
    return s;
}

std::string Utf8MarcRecordClass::RemoveSpacesAroundDelimiters(const std::string& sText) {
    std::string s = sText;
    for (size_t pos = s.size(); pos-- > 0;) {
        // Removals shorten the text: a position past its end holds nothing.
        if (pos >= s.size() || s[pos] != kDelimiter) continue;
        // The delimiter and its code are kept even when the code is a blank. TrimBlanks takes
        // blanks off both ends of the rest, which also strips trailing blanks of the whole text
        // ("x  $a  y  " becomes "x$ay").
        const size_t keep = std::min(pos + 2, s.size());
        std::string_view rest = text::TrimBlanks(std::string_view(s).substr(keep));
        s = std::string(std::string_view(s).substr(0, keep)).append(rest);
        // Blanks just before the delimiter are erased after the rest is rebuilt, so pos still
        // points at the delimiter when the run is measured.
        if (pos > 0) {
            size_t before = pos;
            while (before > 0 && s[before - 1] == ' ') --before;
            s.erase(before, pos - before);
        }
    }
    return s;
}

std::string Utf8MarcRecordClass::RemoveSpaces(const std::string& sText) {
    std::string s;
    s.reserve(sText.size());
    for (char c : sText)
        if (c != ' ') s.push_back(c);
    return s;
}

std::string Utf8MarcRecordClass::RemoveDelimiters(const std::string& sMarcText,
                                                  const std::string& sDelimiterReplacement) {
    // A lone delimiter as the replacement is read as a literal "$".
    const std::string replacement =
        sDelimiterReplacement == std::string(1, kDelimiter) ? std::string("$") : sDelimiterReplacement;
    // With an empty or blank replacement, each delimiter and its code become one blank:
    // "$aSmith$d1900" gives " Smith 1900".
    const bool dropCode = replacement.empty() || replacement == " ";
    // One pass over the original delimiters: a replacement that holds the
    // delimiter is not searched again.
    std::string out;
    out.reserve(sMarcText.size() + 8);
    for (size_t i = 0; i < sMarcText.size(); ++i) {
        if (sMarcText[i] != kDelimiter) {
            out.push_back(sMarcText[i]);
        } else if (dropCode) {
            out.push_back(' ');
            // For a final delimiter this steps past the end and ends the loop, so "Smith$" gives
            // "Smith ".
            ++i;  // the code goes with its delimiter
        } else {
            out.append(replacement);
        }
    }
    return out;
}

std::string Utf8MarcRecordClass::LeftPad(const std::string& sIn, int16_t iFinishedLengthInOctets,
                                         const std::string& sPaddingCharacter) {
    if (iFinishedLengthInOctets < 1) return {};
    std::string padded;
    // Only the first octet of the padding is used, repeated to the full length. Taking the
    // rightmost octets then both pads and truncates: "7" to 3 gives "007", and "12345" gives
    // "345". With empty padding the text is only truncated.
    if (!sPaddingCharacter.empty())
        padded.assign(static_cast<size_t>(iFinishedLengthInOctets), sPaddingCharacter[0]);
    padded.append(sIn);
    return std::string(text::Right(padded, iFinishedLengthInOctets));
}

std::string Utf8MarcRecordClass::RemoveRepeatedCharacters(
    const std::string& sOriginalString, const std::string& sSingleCharToRemoveIfMultiple) {
    return text::CollapseRepeats(sOriginalString, sSingleCharToRemoveIfMultiple);
}

int32_t Utf8MarcRecordClass::ExtractSubfield(const std::string& sOriginalField,
                                             const std::string& sSubfieldCodeWithoutDelimiter,
                                             std::string& sReturnedSubfieldText,
                                             int32_t lStartingPosition) {
    // Cleared first so a miss leaves the out-parameter empty.
    sReturnedSubfieldText.clear();
    if (sSubfieldCodeWithoutDelimiter.empty()) return 0;
    // A one-octet code gets the delimiter put before it; a longer code is searched for as given,
    // such as a delimiter and its code together.
    const std::string sought = sSubfieldCodeWithoutDelimiter.size() == 1
                                   ? kDelimiter + sSubfieldCodeWithoutDelimiter
                                   : sSubfieldCodeWithoutDelimiter;
    // Positions are 1-based and 0 means not found. In "$a Smith $d1900" the subfield d is found at
    // 9, so the text runs from 11, is trimmed to "1900", and 11 is returned. Passing that back as
    // the start resumes after this occurrence.
    const int32_t found = text::InStr(sOriginalField, sought, lStartingPosition);
    if (found == 0) return 0;
    std::string_view sub = text::TrimBlanks(text::Mid(sOriginalField, int64_t{found} + 2));
    const size_t cut = sub.find(kDelimiter);
    if (cut != std::string_view::npos) sub = text::TrimBlanks(sub.substr(0, cut));
    sReturnedSubfieldText.assign(sub);
    return found + 2;
}

int32_t Utf8MarcRecordClass::CLCL(const std::string& sString1, const std::string& sString2) const {
    const size_t shorter = std::min(sString1.size(), sString2.size());
    // A text that is a prefix of the other counts as equal (0). Only a non-empty text compared
    // with an empty one gives 1.
    if (shorter == 0) return sString1.empty() ? 0 : 1;
    if (!Utf8Mode()) {
        for (size_t i = 0; i < shorter; ++i)
            if (sString1[i] != sString2[i]) return static_cast<int32_t>(i + 1);
        return 0;
    }
    const std::string_view a(sString1), b(sString2);
    // Characters are compared whole and the result is the octet position of the first one that
    // differs. "aé" against "aè" gives 2 here, but 3 in octet mode.
    for (size_t i = 0; i < shorter;) {
        const size_t na = text::Utf8CharSpan(a, i), nb = text::Utf8CharSpan(b, i);
        if (a.substr(i, na) != b.substr(i, nb)) return static_cast<int32_t>(i + 1);
        i += na;
    }
    return 0;
}

std::string Utf8MarcRecordClass::SfdDelim(const std::string& sSubfieldCode) {
    std::string s(1, kDelimiter);
    if (!sSubfieldCode.empty()) s.push_back(sSubfieldCode[0]);
    return s;
}

std::string Utf8MarcRecordClass::SfdMake(std::string& sSubfieldCode,
                                         const std::string& sSubfieldText) {
    // The code is normalised in place even when the result is empty.
    sSubfieldCode = std::string(text::TrimBlanks(sSubfieldCode));
    if (sSubfieldCode.empty()) return {};
    // Only a delimiter in front is dropped before keeping one octet: "$b" and "bc" both become
    // "b".
    if (sSubfieldCode.size() > 1)
        sSubfieldCode = sSubfieldCode.substr(sSubfieldCode[0] == kDelimiter ? 1 : 0, 1);
    if (sSubfieldText.empty()) return {};
    return kDelimiter + sSubfieldCode + sSubfieldText;
}

std::string Utf8MarcRecordClass::LCaseFirstWord(const std::string& sString) const {
    return ChangeFirstLetter(sString, false);
}

std::string Utf8MarcRecordClass::UCaseFirstWord(const std::string& sString) const {
    return ChangeFirstLetter(sString, true);
}

std::string Utf8MarcRecordClass::ChangeFirstLetter(const std::string& sString, bool toUpper) const {
    if (sString.empty()) return {};
    // A leading delimiter and its code stand aside.
    const size_t from = sString[0] == kDelimiter ? std::min<size_t>(2, sString.size()) : 0;
    std::string s = sString;
    if (!Utf8Mode()) {
        // A special letter found in the wrong-case list is replaced by the entry at the same index
        // in the other list.
        const std::string& wrong = toUpper ? SpecialSmallLetters : SpecialCapitalLetters;
        const std::string& right = toUpper ? SpecialCapitalLetters : SpecialSmallLetters;
        for (size_t i = from; i < s.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            if (toUpper ? text::IsAsciiLower(c) : text::IsAsciiUpper(c)) {
                s[i] = toUpper ? text::AsciiUpper(s[i]) : text::AsciiLower(s[i]);
                return s;
            }
            if (const size_t at = wrong.find(s[i]); at != std::string::npos && at < right.size()) {
                s[i] = right[at];
                return s;
            }
            // The first letter already in the right case, digit, right-case special letter,
            // currency or math sign stops the scan unchanged. Anything else, such as "(" or "...",
            // is passed over.
            if (text::IsAsciiLower(c) || text::IsAsciiUpper(c) || text::IsAsciiDigit(c) ||
                right.find(s[i]) != std::string::npos ||
                CurrencyCharacters.find(s[i]) != std::string::npos ||
                MathCharacters.find(s[i]) != std::string::npos)
                return s;
        }
        return s;
    }
    const std::string_view in(s);
    for (size_t i = from; i < in.size(); i += text::Utf8CharSpan(in, i)) {
        CharHelper.Utf8Char(in.substr(i));
        const std::string category = CharHelper.Utf8CharCategory();
        if (category == (toUpper ? "Ll" : "Lu")) {
            const size_t span = text::Utf8CharSpan(in, i);
            // The new case may differ in octet length, so the text is rebuilt around the
            // character's span.
            return s.substr(0, i) + (toUpper ? CharHelper.Utf8CharUCase() : CharHelper.Utf8CharLCase()) +
                   s.substr(i + span);
        }
        // Letters, numbers and currency or math symbols stop the scan. Other categories, such as
        // Lo or punctuation, are passed over.
        if (category == "Lu" || category == "Ll" || category == "Lt" || category == "Nd" ||
            category == "Nl" || category == "No" || category == "Sc" || category == "Sm")
            return s;
    }
    return s;
}

int16_t Utf8MarcRecordClass::IsTheFullStopAtTheEndProbablyIntegral(const std::string& sHeading) const {
    constexpr int16_t kBelongs = 1, kAfterDigit = 2, kRemovable = 3;
    // Results are 1 when the stop belongs or there is none, 2 after a digit, and 3 when it can be
    // removed.
    if (sHeading.empty() || sHeading.back() != '.') return kBelongs;
    std::string t = sHeading;
    // Only the text after the last delimiter and its code is judged, trimmed: "$aSmith,
    // John.$d1900." judges "1900.".
    if (const int32_t last = rat(sHeading, std::string(1, kDelimiter)))
        t = std::string(text::TrimBlanks(text::Mid(sHeading, int64_t{last} + 2)));
    // Counted in octets, so "J." and a one-letter initial after a code are removable.
    if (t.size() <= 2) return kRemovable;

    const bool utf8 = Utf8Mode();
    // The character just before the final full stop.
    const size_t stop = t.size() - 1;
    const size_t before = utf8 ? static_cast<size_t>(Utf8CharClass::Utf8CharFindFirstOctet(
                                     t, static_cast<int32_t>(stop))) - 1
                               : stop - 1;
    const std::string_view ch = std::string_view(t).substr(before, stop - before);
    std::string category;
    if (utf8) {
        CharHelper.Utf8Char(ch);
        category = CharHelper.Utf8CharCategory();
    }
    const unsigned char first = static_cast<unsigned char>(ch[0]);
    if (utf8 ? category == "Nd" : text::IsAsciiDigit(first)) return kAfterDigit;
    if (utf8 ? (category == "Lu" || category == "Lt") : text::IsAsciiUpper(first)) {
        // An initial: a capital after a blank or a full stop.
        // Blank and full stop are single octets in both modes.
        if (before == 0 ? utf8 : (t[before - 1] == ' ' || t[before - 1] == '.')) return kBelongs;
    }
    std::string five = SafeUCase(SafeRight(t, 5));
    // Filled to five only in UTF-8 mode, so "esq." matches " ESQ." there but not in octet mode.
    if (utf8) five = std::string(static_cast<size_t>(std::max(0, 5 - SafeLen(five))), ' ') + five;
    for (const char* abbreviation :
         {"CENT.", " A.D.", "DEPT.", " B.C.", " ESQ.", " ETC.", " INC.", " LTD.", " ARR."})
        if (five == abbreviation) return kBelongs;
    std::string four = SafeUCase(SafeRight(t, 4));
    // Always filled, so "Co." becomes " CO." and matches in both modes.
    four = std::string(static_cast<size_t>(std::max(0, 4 - SafeLen(four))), ' ') + four;
    for (const char* abbreviation : {" DR.", " CO.", " JR."})
        if (four == abbreviation) return kBelongs;
    return kRemovable;
}

}  // namespace vendral
