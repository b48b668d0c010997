/*
 * Wraps string operations so that each one picks its method from Utf8Mode(). In UTF-8 mode,
 * positions, lengths, case and classes work on whole characters; otherwise they work on single
 * octets, using the special letter lists and the V layout's superscript and subscript digits.
 * Character questions in UTF-8 mode go through the shared CharHelper, which Utf8Char loads with a
 * character before it is asked for category, case forms or value, so each load must come right
 * before its queries. Positions are 1-based.
 */
#include "record/Utf8MarcRecordClass.h"

#include <string>

#include "text/StringHelpers.h"

namespace vendral {

std::string Utf8MarcRecordClass::SafeMid(const std::string& sSourceString, int32_t lStart,
                                         int32_t lLengthInCharacters,
                                         bool bStartIsGivenInUtf8CharactersNotOctets) const {
    // In UTF-8 mode the last argument says whether the start counts characters or octets; outside
    // it the start is always in octets and that argument is unused.
    if (Utf8Mode())
        return std::string(text::Utf8Mid(sSourceString, lStart, lLengthInCharacters,
                                         bStartIsGivenInUtf8CharactersNotOctets));
    // A length of -1 means everything from the start and becomes the whole string's size. Any
    // other length below 1, such as 0 or -2, returns empty before Mid is called.
    int64_t length = lLengthInCharacters == -1 ? static_cast<int64_t>(sSourceString.size())
                                               : lLengthInCharacters;
    if (length < 1) return {};
    return std::string(text::Mid(sSourceString, lStart, length));
}

std::string Utf8MarcRecordClass::SafeRight(const std::string& sSourceString,
                                           int32_t lLengthInCharacters) const {
    if (Utf8Mode()) return std::string(text::Utf8Right(sSourceString, lLengthInCharacters));
    return std::string(text::Right(sSourceString, lLengthInCharacters));
}

// Always works in octets, in any mode, and uses no object state. It removes the given octets at
// the 1-based start and inserts the replacement there, so "abcdef" at 3 removing 2 with "XY" gives
// "abXYef"; a start past the end appends.
std::string Utf8MarcRecordClass::SafeStuff(const std::string& sOriginalText,
                                           int32_t lStartingPositionInOctets,
                                           int16_t iLengthToRemoveInOctets,
                                           const std::string& sReplacementText) {
    return text::Stuff(sOriginalText, lStartingPositionInOctets, iLengthToRemoveInOctets,
                       sReplacementText);
}

// Returns the 1-based position of the last exact, case-sensitive match, or 0 when there is none or
// either string is empty. Overlapping matches count, so "aa" in "aaaa" is at 3.
int32_t Utf8MarcRecordClass::rat(const std::string& sSourceString,
                                 const std::string& sStringToFind) {
    return text::InStrRev(sSourceString, sStringToFind);
}

int32_t Utf8MarcRecordClass::SafeLen(const std::string& sString) const {
    if (Utf8Mode()) return text::Utf8Length(sString);
    return static_cast<int32_t>(std::min<size_t>(sString.size(), INT32_MAX));
}

int32_t Utf8MarcRecordClass::LengthInCharacters(const std::string& sString) const {
    return SafeLen(sString);
}

bool Utf8MarcRecordClass::IsTrue(const std::string& sInput) const {
    // NormString folds case and turns a hyphen or period into a trimmed blank, so " True ", "t."
    // and "-1" all match. In octet mode a V superscript one also becomes "1".
    const std::string form = NormString(sInput, true);
    return form == "TRUE" || form == "YES" || form == "Y" || form == "T" || form == "1";
}

}  // namespace vendral

namespace vendral {
namespace {

constexpr char kEscapeOctet = '\x1B';

// Octet-mode category of a MARC-8 family octet.
const char* OctetCategory(unsigned char c, bool voyagerInput) {
    // Listed octets are matched before the ranges below and win over them. Any octet covered by
    // neither, such as 0 or 28, ends as "Po".
    switch (c) {
        case 27: case 29: case 30: case 31: return "Cc";
        case 32: return "Zs";
        case 34: case 39: return "Pi";
        case 40: case 60: case 91: case 123: return "Ps";
        case 41: case 62: case 93: case 125: return "Pe";
        case 45: return "Pd";
        case 172: case 173: return "Lu";
        case 145: case 160: case 175: case 186: return "Ll";
        default: break;
    }
    // ":" and ";" count with the digits here, as the V layout's codes do.
    if ((c >= 48 && c <= 59) || (c >= 199 && c <= 201) || (c >= 208 && c <= 227)) return "Nd";
    if ((c >= 65 && c <= 90) || (c >= 161 && c <= 166)) return "Lu";
    if ((c >= 97 && c <= 122) || (c >= 177 && c <= 182) || (c >= 188 && c <= 191)) return "Ll";
    // This range counts as digits only when the input set is V.
    if (c >= 192 && c <= 198) return voyagerInput ? "Nd" : "Po";
    if (c >= 228) return "Mn";
    return "Po";
}

}  // namespace

std::string Utf8MarcRecordClass::SafeUCase(const std::string& sSourceString) const {
    return ChangeCase(sSourceString, true);
}

std::string Utf8MarcRecordClass::SafeLCase(const std::string& sSourceString) const {
    return ChangeCase(sSourceString, false);
}

// Shared by SafeUCase and SafeLCase. UTF-8 mode steps one character at a time by its octet span,
// loads CharHelper from there and appends that character's other case. In octet mode ASCII letters
// change directly, and an octet found in the source special-letter list is replaced by the octet
// at the same index in the other list.
std::string Utf8MarcRecordClass::ChangeCase(const std::string& s, bool toUpper) const {
    std::string out;
    out.reserve(s.size());
    if (Utf8Mode()) {
        const std::string_view in(s);
        for (size_t i = 0; i < in.size(); i += text::Utf8CharSpan(in, i)) {
            CharHelper.Utf8Char(in.substr(i));
            out.append(toUpper ? CharHelper.Utf8CharUCase() : CharHelper.Utf8CharLCase());
        }
        return out;
    }
    const std::string& from = toUpper ? SpecialSmallLetters : SpecialCapitalLetters;
    const std::string& to = toUpper ? SpecialCapitalLetters : SpecialSmallLetters;
    for (char c : s) {
        if (toUpper ? text::IsAsciiLower(static_cast<unsigned char>(c))
                    : text::IsAsciiUpper(static_cast<unsigned char>(c))) {
            out.push_back(toUpper ? text::AsciiUpper(c) : text::AsciiLower(c));
        } else if (const size_t at = from.find(c); at != std::string::npos && at < to.size()) {
            out.push_back(to[at]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string Utf8MarcRecordClass::LastNondiacriticCharacter(const std::string& sMarcString) const {
    if (sMarcString.empty()) return {};
    // MARC-8 marks precede their base letter, so the last octet is the base.
    if (!Utf8Mode()) return sMarcString.substr(sMarcString.size() - 1);
    // pos is a 1-based octet position starting at the last octet. Each pass finds where the
    // character holding pos begins, loads it, and returns it unless it is a nonspacing mark;
    // otherwise it moves to the octet before that character. For "ab" plus two two-octet marks,
    // the passes meet marks at 5 and 3 and return "b" at 2. A string of marks alone gives empty.
    int32_t pos = static_cast<int32_t>(std::min<size_t>(sMarcString.size(), INT32_MAX));
    while (pos >= 1) {
        const int32_t lead = Utf8CharClass::Utf8CharFindFirstOctet(sMarcString, pos);
        CharHelper.Utf8Char(std::string_view(sMarcString).substr(static_cast<size_t>(lead - 1)));
        if (CharHelper.Utf8CharCategory() != "Mn") return CharHelper.Utf8Char();
        pos = lead - 1;
    }
    return {};
}

bool Utf8MarcRecordClass::CharIsNumeric(const std::string& sInChar) const {
    int16_t unwanted = -99;
    return CharIsNumeric(sInChar, unwanted);
}

// The value is written only when iReturnValue does not enter as -99. In UTF-8 mode it is
// CharHelper's digit value. In octet mode it is the 1-based place, so "7" gives 8 and superscript
// 0 gives 1.
bool Utf8MarcRecordClass::CharIsNumeric(const std::string& sInChar, int16_t& iReturnValue) const {
    if (sInChar.empty()) return false;
    if (Utf8Mode()) {
        CharHelper.Utf8Char(sInChar);
        if (CharHelper.Utf8CharCategory() != "Nd") return false;
        if (iReturnValue != -99) iReturnValue = CharHelper.Utf8CharVal(CharHelper.Utf8Char());
        return true;
    }
    // The place among the digits, then the V superscripts and subscripts
    // (0-9 first, then signs and parentheses); 1-10 are digits.
    auto place = [this](std::string_view sought) -> int32_t {
        // The first list with a hit wins. Places 1-10 are digits, and a higher place is a sign or
        // parenthesis.
        for (std::string_view list : {std::string_view("0123456789"), std::string_view(VSuperscripts),
                                      std::string_view(VSubscripts)}) {
            if (const int32_t at = text::InStr(list, sought)) return at;
        }
        return 0;
    };
    // Only the first octet is looked up, so "72" counts as "7".
    int32_t at = place(std::string_view(sInChar).substr(0, 1));
    // When the first octet is no digit and the text is an escape of more than two octets,
    // everything after its first two octets is looked up as one run. For example, ESC p "4" "5"
    // finds place 5, while ESC p "5" "4" is not found.
    if ((at < 1 || at > 10) && sInChar[0] == kEscapeOctet && sInChar.size() > 2)
        at = place(std::string_view(sInChar).substr(2));  // past the escape and its designation
    if (at < 1 || at > 10) return false;
    if (iReturnValue != -99) iReturnValue = static_cast<int16_t>(at);
    return true;
}

bool Utf8MarcRecordClass::CharIsAlpha(const std::string& sInChar) const {
    if (sInChar.empty()) return false;
    if (Utf8Mode()) return FirstCharacterCategory(sInChar).starts_with('L');
    const unsigned char c = static_cast<unsigned char>(sInChar[0]);
    return text::IsAsciiLower(c) || text::IsAsciiUpper(c) ||
           SpecialCapitalLetters.find(sInChar[0]) != std::string::npos ||
           SpecialSmallLetters.find(sInChar[0]) != std::string::npos;
}

bool Utf8MarcRecordClass::CharIsUpper(const std::string& sInChar) const {
    if (sInChar.empty()) return false;
    if (Utf8Mode()) {
        const std::string category = FirstCharacterCategory(sInChar);
        return category == "Lu" || category == "Lt";
    }
    return text::IsAsciiUpper(static_cast<unsigned char>(sInChar[0])) ||
           SpecialCapitalLetters.find(sInChar[0]) != std::string::npos;
}

bool Utf8MarcRecordClass::CharIsLower(const std::string& sInChar) const {
    if (sInChar.empty()) return false;
    if (Utf8Mode()) return FirstCharacterCategory(sInChar) == "Ll";
    return text::IsAsciiLower(static_cast<unsigned char>(sInChar[0])) ||
           SpecialSmallLetters.find(sInChar[0]) != std::string::npos;
}

bool Utf8MarcRecordClass::StringIsNumeric(const std::string& sInString,
                                          const std::string& sAdditionalAllowedCharacters) const {
    const std::string_view in(sInString);
    // Octet mode tests each octet alone against CharIsNumeric and the allowed octets; empty input
    // is numeric in both modes.
    if (!Utf8Mode()) {
        for (size_t i = 0; i < in.size(); ++i) {
            const std::string one(1, in[i]);
            if (!CharIsNumeric(one) && sAdditionalAllowedCharacters.find(in[i]) == std::string::npos)
                return false;
        }
        return true;
    }
    for (size_t i = 0; i < in.size(); i += text::Utf8CharSpan(in, i)) {
        // UTF-8 mode takes whole characters: one passes if it is Nd or occurs whole in the allowed
        // text, so allowing é does not admit è, although they share a first octet.
        const std::string_view ch = in.substr(i, text::Utf8CharSpan(in, i));
        CharHelper.Utf8Char(ch);
        if (CharHelper.Utf8CharCategory() != "Nd" &&
            text::InStr(sAdditionalAllowedCharacters, ch) == 0)
            return false;
    }
    return true;
}

std::string Utf8MarcRecordClass::CharCategory(const std::string& sChar) const {
    if (sChar.empty()) return "Cc";
    if (Utf8Mode()) return FirstCharacterCategory(sChar);
    // Only the 192-198 range depends on the input set being V.
    return OctetCategory(static_cast<unsigned char>(sChar[0]), CharacterSetIn() == "V");
}

std::string Utf8MarcRecordClass::FirstCharacterCategory(std::string_view s) const {
    // Loads CharHelper with the string; only its first character decides the category.
    CharHelper.Utf8Char(s);
    return CharHelper.Utf8CharCategory();
}

}  // namespace vendral
