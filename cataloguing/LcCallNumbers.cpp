/*
 * Builds a key from an LC call number so that the octet order of keys is shelf order.
 * LcCallNumberKey normalises the text, then writes a fixed-width head of class letters and a class
 * number right-aligned on its integer part. It then passes the tail through a state machine that
 * pads blanks, points, commas, dashes and digits. CharHelper and NextCharHelper must be loaded by
 * Utf8Char before they are read, and TakeCharacter consumes what CharHelper holds. An empty key
 * means a number did not fit its field.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "cataloguing/CatalogueText.h"
#include "record/Utf8MarcRecordClass.h"
#include "text/StringHelpers.h"

namespace vendral {

using cataloguing::AppendBlankOnce;
using cataloguing::EndsWith;
using cataloguing::LeadingDigits;
using cataloguing::Trimmed;

namespace {

bool IsDigit(char c) { return text::IsAsciiDigit(static_cast<unsigned char>(c)); }

// Gives the number that ends the key (after its last blank, or after its
// last blank or "." for the first dash of a range) at least four positions,
// blanks in front, so that 5 sorts before 45. The key is trimmed.
void AlignLastNumber(std::string& key, bool pointAlsoStarts) {
    // Example with pointAlsoStarts false: "A 12" gives "A   12", and "A .5" is aligned after its
    // point as "A .   5". Text of four or more octets after the separator is left alone.
    key = Trimmed(key);
    const size_t at = pointAlsoStarts ? key.find_last_of(" .") : key.rfind(' ');
    if (at == std::string::npos) return;
    size_t start = at + 1;
    if (start >= key.size()) return;
    if (!IsDigit(key[start])) {
        if (key[start] == '.' && start + 1 < key.size() && IsDigit(key[start + 1]))
            ++start;
        else
            return;
    }
    const size_t length = key.size() - start;
    if (length >= 1 && length <= 3) key.insert(start, 4 - length, ' ');
}

// The octets of the character that the helper was given from the front of rest.
std::string_view TakeCharacter(const Utf8CharClass& helper, std::string_view& rest) {
    // The count is capped at what is left, so a count beyond the text cannot read past its end.
    const size_t n = std::min<size_t>(static_cast<size_t>(helper.Utf8CharOctets()), rest.size());
    const std::string_view taken = rest.substr(0, n);
    rest.remove_prefix(n);
    return taken;
}

}  // namespace

std::string Utf8MarcRecordClass::LcCallNumberKey(const std::string& sCallNumber) const {
    std::string prepared = Trimmed(sCallNumber);
    text::CollapseRepeatsInPlace(prepared, ' ');
    text::CollapseRepeatsInPlace(prepared, '-');
    prepared = SafeUCase(prepared);
    while (!prepared.empty() && prepared.back() == '.') {
        prepared.pop_back();
        prepared = Trimmed(prepared);
    }
    std::string_view rest(prepared);

    // Head: class letters, then the class number aligned on its integer part,
    // in a fixed width so that octet order is shelf order.
    std::string key;
    size_t letters = 0;
    // At most five characters of category Lu form the class; the first other character stays in
    // rest.
    while (letters < 5 && !rest.empty()) {
        CharHelper.Utf8Char(rest);
        if (CharHelper.Utf8CharCategory() != "Lu") break;
        key.append(TakeCharacter(CharHelper, rest));
        ++letters;
    }
    // The head is the letters, a blank and 17 positions, or 20 positions when there are no
    // letters.
    size_t width = 20;
    if (letters > 0) {
        key.push_back(' ');
        width = letters + 17;
    }
    rest = text::TrimBlanks(rest);
    std::string number;
    size_t digits = 0, integerDigits = 0;
    // The point counts as one of the ten reads but is kept out of number: "76.73" gives number
    // "7673" with integerDigits 2.
    for (int read = 0; read < 10 && !rest.empty(); ++read) {
        CharHelper.Utf8Char(rest);
        if (CharHelper.Utf8CharCategory() == "Nd") {
            number.append(TakeCharacter(CharHelper, rest));
            ++digits;
            continue;
        }
        if (rest[0] != '.' || rest.size() < 2) break;
        NextCharHelper.Utf8Char(rest.substr(1));
        if (NextCharHelper.Utf8CharCategory() != "Nd") break;
        integerDigits = digits;  // the decimal point itself is left out
        rest.remove_prefix(1);
    }
    // So "QA76.73" gives "QA   7673", then blanks up to 19 octets; "5" with no point gives "   5".
    if (integerDigits != 0 && integerDigits < 5)
        number.insert(0, 4 - integerDigits, ' ');
    else if (integerDigits == 0 && digits < 5)
        number.insert(0, 4 - digits, ' ');
    key.append(number);
    key.resize(width, ' ');

    // A number straight after the class number (a date, say) ends the head,
    // unless a range follows it.
    rest = text::TrimBlanks(rest);
    const size_t run = LeadingDigits(rest);
    const std::string second(rest.substr(0, run));
    rest = text::TrimBlanks(rest.substr(run));
    while (!rest.empty() && rest[0] == '-') rest.remove_prefix(1);
    std::string tail;
    // More digits after the second number (its dashes already stripped) make a range, which goes
    // whole to the tail. Otherwise the number overwrites the end of the head's padding: "QA76
    // 1990" keeps the first 14 octets of the head and adds "1990 ", so it is still 19 long.
    if (run > 0 && !rest.empty() && IsDigit(rest[0])) {
        tail = second + " " + std::string(rest);
    } else {
        if (run > 0) {
            if (run + 1 > width) return {};  // no room in the head
            key = key.substr(0, width - (run + 1)) + second + " ";
        }
        tail.assign(rest);
    }
    if (!tail.empty() && tail[0] == '.') tail = Trimmed(std::string_view(tail).substr(1));

    // Tail: cutters, dates and the rest, free form.
    char state = ' ';  // ' ' separator, 'A' letters, '0' digits, ',' comma, '.' cutter point
    // dashes counts dashes until a comma or blank closes the range (commaSeen). joined is set by a
    // dash and cleared by a comma, blank or point, and keeps letters and slashes after a dash from
    // being parted by a blank.
    int dashes = 0;
    bool joined = false, commaSeen = false;
    std::string_view t(tail);
    auto nextIs = [this, &t](const char* category) {
        if (t.empty()) return false;
        NextCharHelper.Utf8Char(t);
        return NextCharHelper.Utf8CharCategory() == category;
    };
    while (!t.empty()) {
        CharHelper.Utf8Char(t);
        const std::string_view raw = TakeCharacter(CharHelper, t);
        // Punctuation keeps its identity only in the upper-case form; the
        // normalised form folds other characters to letters and digits.
        const std::string form =
            CharHelper.Utf8CharAsc() <= 127 ? CharHelper.Utf8CharUCase() : CharHelper.Utf8CharNorm();
        if (form.empty()) continue;
        const bool more = !t.empty();
        const bool blankNext = more && t[0] == ' ';
        // A comma always follows a blank in the key, except the first comma of a range, which is
        // written directly and dropped at the end of the text.
        if (form == ",") {
            joined = false;
            if (dashes > 0 && !commaSeen) {
                commaSeen = true;
                if (more) {
                    key.append(blankNext ? "," : ", ");
                    state = blankNext ? ',' : ' ';
                }
            } else {
                key.append(!key.empty() && key.back() == ' ' ? "," : " ,");
                state = ',';
                if (more && !blankNext) {
                    key.push_back(' ');
                    state = ' ';
                }
            }
        } else if (form == ")" || form == "]") {
            if (dashes == 0 && state != ' ') key.push_back(' ');
            key.append(form);
            key.push_back(' ');
            state = ' ';
        } else if (form == "/") {
            if (!joined && (key.empty() || key.back() != ' ')) {
                key.push_back(' ');
                state = ' ';
            }
        } else if (form == " ") {
            joined = false;
            // A blank becomes three blanks after the trimmed key, or two more if the key already
            // ends in three. The first blank in an open range leaves two blanks, or three between
            // letters, and closes the range.
            if (EndsWith(key, "   "))
                key.append("  ");
            else
                key = Trimmed(key) + "   ";
            if (dashes > 0) {
                if (state != ',' && !commaSeen) {
                    if (state == 'A' && nextIs("Lu")) key.push_back(' ');
                    key.pop_back();
                }
                commaSeen = true;
            }
            state = ' ';
        } else if (form == ".") {
            joined = false;
            const bool digitNext = nextIs("Nd");
            // Only after digits does a point before a digit stay inline as a decimal point;
            // without a digit after it, a point is just a separating blank.
            if (state == '0' && digitNext) {
                key.push_back('.');
            } else if (!digitNext) {
                if (key.empty() || key.back() != ' ') {
                    key.push_back(' ');
                    state = ' ';
                }
            } else {
                key.append(!key.empty() && key.back() == ' ' ? "." : " .");
                state = '.';
            }
        } else if (form == "-") {
            joined = true;
            if (!more || blankNext) {
                AlignLastNumber(key, false);
                AppendBlankOnce(key);
                state = ' ';
            } else {
                if (!commaSeen) ++dashes;
                // Four positions are reserved for the range's end: "-5" is followed by three
                // blanks, so both ends right-align.
                if (!commaSeen && dashes == 1) {
                    AlignLastNumber(key, true);
                    key.push_back(' ');
                    const size_t n = LeadingDigits(t);
                    if (n > 4) return {};  // the range's end has more digits than its field
                    if (n > 0) key.append(4 - n, ' ');
                    state = ' ';
                } else if (!commaSeen && dashes == 2) {
                    if (state == 'A') {
                        key.push_back(' ');
                        state = ' ';
                    }
                } else {
                    AppendBlankOnce(key);
                    state = ' ';
                }
            }
        } else if (form.size() == 1 && IsDigit(form[0])) {
            if (state == 'A') key.push_back(' ');
            key.append(form);
            state = '0';
        } else if ((form.size() == 1 && text::IsAsciiUpper(static_cast<unsigned char>(form[0]))) ||
                   CharHelper.Utf8CharCategory() == "Lu") {
            // Letters go in their normalised form, parted from digits by a blank unless a dash
            // joined them.
            if (!joined && state == '0') key.push_back(' ');
            key.append(CharHelper.Utf8CharNorm());
            state = 'A';
        } else {
            if (state != ' ') key.push_back(' ');
            key.append(raw);
            key.push_back(' ');
            state = ' ';
        }
    }
    return Trimmed(key);
}

}  // namespace vendral
