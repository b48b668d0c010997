/*
 * Builds sort keys from call numbers. NormalizeCallNumber strips delimiters and trims the text,
 * then hands it to a Dewey, LC or SuDoc key builder by scheme code; any other code gets an
 * upper-cased text with collapsed blanks. The Dewey builder walks whole UTF-8 characters with
 * three helper objects for the previous, current and next character, and lets pending events run
 * once per character. The SuDoc builder walks octets and pads stem numbers to fixed widths.
 * TestForCallNumber decides from indicators, subfields and a TNP code whether a holdings field
 * carries a real call number.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "cataloguing/CatalogueText.h"
#include "record/Utf8MarcRecordClass.h"
#include "text/PendingEvents.h"
#include "text/StringHelpers.h"

namespace vendral {

using cataloguing::AppendBlankOnce;
using cataloguing::Contains;
using cataloguing::LeadingDigits;
using cataloguing::RightAlignedInFour;
using cataloguing::Trimmed;

namespace {

// These test ASCII values of the unsigned octet only, so no octet of a multi-octet UTF-8 character
// counts as a digit or a capital.
bool IsDigit(char c) { return text::IsAsciiDigit(static_cast<unsigned char>(c)); }
bool IsCapital(char c) { return text::IsAsciiUpper(static_cast<unsigned char>(c)); }

// The kind of run last written to a SuDoc key. None after a blank or separator means the next run
// starts with no extra blank.
enum class Run { None, Letters, Digits };

// Letters after digits, or digits after letters, are set apart by a blank.
void EnterRun(std::string& key, Run& state, Run run) {
    // For example, in "HE20" the digits follow letters, so "HE" gets a blank before the
    // right-aligned "  20", giving "HE   20".
    if (state != Run::None && state != run) key.push_back(' ');
    state = run;
}

// The state a SuDoc suffix is in before the character at i.
Run RunAt(std::string_view s, size_t i) {
    if (i >= s.size()) return Run::None;
    if (IsDigit(s[i])) return Run::Digits;
    if (IsCapital(s[i])) return Run::Letters;
    return Run::None;
}

}  // namespace

// Scheme codes are compared exactly: "1"/"D" select Dewey, "0"/"L"/"2"/"N" select LC, and "3"/"S"
// select SuDoc. "d" or " D" fall through to the generic key.
std::string Utf8MarcRecordClass::NormalizeCallNumber(const std::string& sCallNumber,
                                                     const std::string& sCallNumbertype) const {
    const std::string callNumber = Trimmed(RemoveDelimiters(sCallNumber, ""));
    if (sCallNumbertype == "1" || sCallNumbertype == "D") return DeweyCallNumberKey(callNumber);
    if (sCallNumbertype == "0" || sCallNumbertype == "L" || sCallNumbertype == "2" ||
        sCallNumbertype == "N")
        return LcCallNumberKey(callNumber);
    if (sCallNumbertype == "3" || sCallNumbertype == "S") return SuDocCallNumberKey(callNumber);
    std::string key = SafeUCase(callNumber);
    text::CollapseRepeatsInPlace(key, ' ');
    return Trimmed(key);
}

std::string Utf8MarcRecordClass::DeweyCallNumberKey(const std::string& sCallNumber) const {
    const std::string upper = SafeUCase(sCallNumber);
    std::string_view rest(upper);
    std::string key;
    PrevCharHelper.Utf8Char(rest);
    while (!rest.empty()) {
        // Runs once per character, not per octet, so "\xC3\xA9 1" runs it three times.
        text::LetPendingEventsRun();
        CharHelper.Utf8Char(rest);
        // Clamped to what is left, so a truncated multi-octet sequence at the end cannot take the
        // substring past the text.
        const size_t n = std::min<size_t>(static_cast<size_t>(CharHelper.Utf8CharOctets()), rest.size());
        const std::string_view current = rest.substr(0, n);
        rest.remove_prefix(n);
        const bool previousIsDigit = PrevCharHelper.Utf8CharCategory() == "Nd";
        const std::string category = CharHelper.Utf8CharCategory();
        // What the character counts as when the next one looks back.
        std::string_view countsAs = current;
        if (category == "Nd") {
            if (!previousIsDigit) key.push_back(' ');
            key.append(current);
        } else if (category == "Lu") {
            if (previousIsDigit) key.push_back(' ');
            key.append(CharHelper.Utf8CharNorm());
        } else if (current == " ") {
            AppendBlankOnce(key);
        } else if (n == 1 && std::string_view("-/;,:[(])").find(current[0]) != std::string_view::npos) {
            key.push_back(' ');
            key.append(current);
            key.push_back(' ');
            countsAs = " ";
        } else if (current == ".") {
            NextCharHelper.Utf8Char(rest);
            if (rest.empty() || NextCharHelper.Utf8CharCategory() != "Nd")
                key.push_back(' ');
            else
                key.append(previousIsDigit ? "." : " .");
            countsAs = "8";  // the decimals go on without a blank
        } else {
            // Dropped, and invisible to the next character.
            if (key.empty()) PrevCharHelper.Utf8Char("");
            continue;
        }
        PrevCharHelper.Utf8Char(countsAs);
    }
    if (!key.empty() && key.back() == '.') key.pop_back();
    key = Trimmed(key);
    text::CollapseRepeatsInPlace(key, ' ');

    // A class number of one or two digits is made three, so that 5 files
    // before 5.2 and 5.2 B before 641.5: its integer part ends at its first
    // blank or point, or with the key; decimals are never padded.
    const size_t digit = key.find_first_of("0123456789");
    // Padding is skipped when the first digit follows a point, so "A .5" stays as it is. For "5.2
    // B", the digit is at 0 and the integer part ends at 1, so two zeros make "005.2 B". For "55",
    // the part ends with the key at 2, giving "055"; "641.5" ends at 3 and is left alone.
    if (digit != std::string::npos && (digit == 0 || key[digit - 1] != '.')) {
        const size_t end = std::min(key.find_first_of(" .", digit), key.size()) - digit;
        if (end <= 2) key.insert(digit, 3 - end, '0');
    }
    return key;
}

std::string Utf8MarcRecordClass::SuDocCallNumberKey(const std::string& sCallNumber) const {
    // Only ASCII letters, digits and signs count, so walking octets gives the
    // same key as walking whole UTF-8 characters: the octets of a multi-octet
    // character are all skipped either way.
    std::string upper = SafeUCase(sCallNumber);
    // A colon is added when absent so that the split always finds one; only the first colon
    // splits, so "D 1:a:b" has the suffix "a:b".
    if (upper.find(':') == std::string::npos) upper.push_back(':');
    const size_t colon = upper.find(':');
    const std::string stem = Trimmed(std::string_view(upper).substr(0, colon));
    std::string suffix = Trimmed(std::string_view(upper).substr(colon + 1));

    std::string key;
    Run state = Run::None;
    // In "A 1.1", "A" is written, the blank ends the run, and "1" becomes "   1". The point trims
    // and adds two blanks, then the second "1" adds "   1", giving "A    1     1". Signs other
    // than the blank, '.', '/' and '-' are dropped.
    for (size_t i = 0; i < stem.size();) {
        const char c = text::AsciiUpper(stem[i]);
        if (IsCapital(c)) {
            EnterRun(key, state, Run::Letters);
            key.push_back(c);
            ++i;
        } else if (IsDigit(c)) {
            EnterRun(key, state, Run::Digits);
            const size_t n = LeadingDigits(std::string_view(stem).substr(i));
            key.append(RightAlignedInFour(std::string_view(stem).substr(i, n)));
            i += n;
        } else {
            if (c == ' ') {
                AppendBlankOnce(key);
                state = Run::None;
            } else if (c == '.' || c == '/' || c == '-') {
                key = Trimmed(key) + "  ";
                state = Run::None;
            }
            ++i;
        }
    }
    // The stem is closed with two blanks, the delimiter and a blank, so every suffix follows that
    // fixed marker.
    key = Trimmed(key) + "  " + MarcDelimiter() + " ";

    text::CollapseRepeatsInPlace(suffix, ' ');
    // Walks from the end back, so erasing a blank only shifts positions already checked; "1 2"
    // becomes "12". A suffix shorter than three octets is not entered.
    for (size_t i = suffix.size() >= 2 ? suffix.size() - 2 : 0; i >= 1; --i) {
        if (suffix[i] == ' ' && IsDigit(suffix[i - 1]) && IsDigit(suffix[i + 1])) suffix.erase(i, 1);
    }

    state = Run::None;
    const std::string_view sfx(suffix);
    for (size_t i = 0; i < sfx.size();) {
        const char c = sfx[i];
        const bool hasNext = i + 1 < sfx.size();
        const char next = hasNext ? sfx[i + 1] : '\0';
        if (IsCapital(c) || IsDigit(c)) {
            EnterRun(key, state, IsDigit(c) ? Run::Digits : Run::Letters);
            key.push_back(c);
            ++i;
        } else if (c == ' ') {
            AppendBlankOnce(key);
            state = Run::None;
            ++i;
        } else if (c == '/') {
            if (hasNext && next != ' ') {
                if (state == Run::Digits) {
                    if (IsCapital(next)) {
                        state = Run::Letters;
                    } else {
                        key.push_back(' ');
                        state = Run::None;
                    }
                } else if (state == Run::Letters && IsDigit(next)) {
                    key.push_back(' ');
                    state = Run::None;
                }
            }
            ++i;
        } else if (c == '.') {
            key.append(" .");
            ++i;
            while (i < sfx.size() && sfx[i] == ' ') ++i;
            state = RunAt(sfx, i);
        } else if (c == '-') {
            if (state == Run::Digits) {
                const size_t blank = key.rfind(' ');
                const size_t start = blank == std::string::npos ? 0 : blank + 1;
                const size_t length = key.size() - start;
                if (length < 4) key.insert(start, 4 - length, ' ');
            }
            key = Trimmed(key) + " ";
            ++i;
            const size_t n = LeadingDigits(sfx.substr(i));
            if (n == 0) {
                state = Run::None;
            } else {
                key.append(RightAlignedInFour(sfx.substr(i, n)));
                state = Run::Digits;
                i += n;
            }
        } else {
            ++i;
        }
    }
    return key;
}

// Returns false without $h. It returns true for a first indicator other than '8' or a blank, or
// when $i is present. Otherwise it returns true only when sTNP is exactly "QZVDB." and the
// normalised $h is non-empty, holds none of the listed words and is not an "nstx" issue number.
bool Utf8MarcRecordClass::TestForCallNumber(const std::string& sIndicators,
                                            const std::string& sField,
                                            const std::string& sTNP) const {
    std::string callNumber;
    if (ExtractSubfield(sField, "h", callNumber) == 0) return false;
    std::string unused;
    // Empty indicators are treated like '8' or a blank.
    if (!sIndicators.empty() && sIndicators[0] != '8' && sIndicators[0] != ' ') return true;
    if (ExtractSubfield(sField, "i", unused) != 0) return true;
    const std::string normalised = Trimmed(NormString(callNumber, true));
    if (sTNP != "QZVDB." || normalised.empty()) return false;
    // Substring checks, so "APPRO" also catches "APPROVAL PLAN".
    for (const char* word : {"ON ORDER", "IN PROCESS", "APPRO", "YANK"})
        if (Contains(normalised, word)) return false;
    // Issue numbers such as 12-3 in $h of "nstx" holdings are not call
    // numbers. Normalisation would turn the hyphen into a blank, so the
    // shape is read from $h as written.
    std::string location;
    ExtractSubfield(sField, "b", location);
    // The location must be exactly "nstx". $h must open with digit, digit, hyphen, digit, so
    // "12-3" is rejected while "1-23" and "12 3" are not.
    if (location == "nstx" && callNumber.size() >= 4 && IsDigit(callNumber[0]) &&
        IsDigit(callNumber[1]) && callNumber[2] == '-' && IsDigit(callNumber[3]))
        return false;
    return true;
}

}  // namespace vendral
