/*
 * Translates one character between MARC-8 and UTF-8 in either direction, and sets the current
 * character from a packed MARC-8 value. MARC-8 to UTF-8 maps the designation to a set number. Sets
 * 1 to 8 then look up a single octet, and set 9 looks up a code in the EACC table. In both cases
 * the table key's octets become the result. UTF-8 to MARC-8 answers single characters up to '~'
 * itself and sends everything else to the reverse table, which also names the set of the octets
 * written. Each translator copies its short input first, so the output string may be the very
 * input string.
 */
#include "charset/Marc8MappingTables.h"
#include "unicode/Utf8CharClass.h"

#include <algorithm>
#include <cstdint>

namespace vendral {
namespace {

bool IsExactly(const std::string& s, char c) { return s.size() == 1 && s[0] == c; }

// buf holds four octets, so KeyOctets must write no more than that; its return value is the count
// used.
void AssignKey(std::string& out, uint32_t key) {
    char buf[4];
    out.assign(buf, marc8::KeyOctets(key, buf));
}

// The Marc8SetNumber named by a designation or set digit; 0 for none.
int SetOfDesignation(const std::string& d) {
    // A single character names a set by digit or by letter; only sets 1 to 4 have a letter alias.
    if (d.size() == 1) {
        switch (d[0]) {
            case '1': case 's': return 1;
            case '2': case 'g': return 2;
            case '3': case 'b': return 3;
            case '4': case 'p': return 4;
            case '5': return 5;
            case '6': return 6;
            case '7': return 7;
            case '8': return 8;
            case '9': return 9;
            default: return 0;
        }
    }
    // A two-character designation is '(' plus a final, or "$1" for set 9, so near misses such as
    // "(b" or "$2" give 0.
    if (d.size() == 2) {
        if (d[0] == '(') {
            switch (d[1]) {
                case 'B': return 1;
                case '2': return 5;
                case 'N': return 6;
                case '3': return 7;
                case 'S': return 8;
                default: return 0;
            }
        }
        if (d[0] == '$' && d[1] == '1') return 9;
    }
    return 0;
}

// A copy of a short input, so that an output argument may be the very string
// passed in. Longer inputs never translate; only their length and first
// octet are kept.
class ShortInput {
public:
    // At most four octets are copied, but size_ keeps the full length, so a longer input is known
    // not to fit.
    explicit ShortInput(const std::string& s) : size_(s.size()) {
        for (size_t i = 0; i < size_ && i < sizeof(octets_); ++i) octets_[i] = s[i];
    }
    size_t size() const { return size_; }
    // For an empty input this reads the zero-initialized first octet, so callers check size()
    // before trusting it.
    uint8_t first() const { return static_cast<uint8_t>(octets_[0]); }
    bool fits() const { return size_ <= sizeof(octets_); }
    std::string_view view() const { return fits() ? std::string_view(octets_, size_) : std::string_view(); }
    // A long input never compares equal, since only its first octets were kept.
    bool Equals(const std::string& s) const {
        if (s.size() != size_ || !fits()) return false;
        for (size_t i = 0; i < size_; ++i)
            if (s[i] != octets_[i]) return false;
        return true;
    }

private:
    size_t size_;
    char octets_[4] = {};
};

}  // namespace

void Utf8CharClass::TranslateMarc2Utf8OneCharacter(const std::string& sCharacterSetIn,
                                                   const std::string& sTableDesignation,
                                                   const std::string& sMarc8Character, std::string& sUtf8Character,
                                                   bool& bChanged, bool& bCharacterError) const {
    // The copy is taken before sUtf8Character is cleared, because it may be the same string as
    // sMarc8Character.
    const ShortInput in(sMarc8Character);
    const int set = SetOfDesignation(sTableDesignation);
    // Only exactly "V" selects the other layout of the sets; "v", "O" or "M" read the main layout.
    const bool vLayout = IsExactly(sCharacterSetIn, 'V');
    // All outputs are reset first, so every early return leaves an empty output and bChanged
    // false.
    bCharacterError = false;
    bChanged = false;
    sUtf8Character.clear();
    if (set == 0) {
        bCharacterError = true;
        return;
    }
    if (set <= 8) {
        // Sets 1 to 8 take exactly one octet: an empty or longer input gives key 0, as does an
        // octet the set does not map, and both become an error.
        const uint32_t key = in.size() == 1 ? marc8::SetLookup(set, vLayout, in.first()) : 0;
        if (key == 0) {
            bCharacterError = true;
            return;
        }
        AssignKey(sUtf8Character, key);
    } else if (in.size() == 1 && in.first() == ' ') {
        sUtf8Character.push_back(' ');
    } else {
        // Any other set 9 input goes to the EACC table; an input over four octets reaches it as an
        // empty view.
        LookupMarc2Utf8Table(in.view(), sUtf8Character, bCharacterError);
        if (bCharacterError) return;
    }
    // For example, octet 0x41 in set 1 gives "A", so bChanged is false, while 0xE8 gives two UTF-8
    // octets, so it is true.
    bChanged = !in.Equals(sUtf8Character);
}

// A single octet means layout V and set 1. Otherwise the first octet is the character set, the
// second the designation and the third the octet, and anything after is ignored.
void Utf8CharClass::Marc8Char(const std::string& vNewValue) {
    std::string setIn, designation, character;
    if (vNewValue.size() == 1) {
        setIn = "V";
        designation = "1";
        character = vNewValue;
    } else {
        setIn = vNewValue.substr(0, 1);
        // std::min keeps substr's start within the string, so a short value yields empty parts
        // instead of throwing; those then fail as an unknown designation or a wrong length.
        designation = vNewValue.substr(std::min<size_t>(1, vNewValue.size()), 1);
        character = vNewValue.substr(std::min<size_t>(2, vNewValue.size()), 1);
    }
    std::string utf8;
    bool changed = false, error = false;
    TranslateMarc2Utf8OneCharacter(setIn, designation, character, utf8, changed, error);
    // The whole character object follows, its UTF-16 form included.
    if (!error) Utf8Char(utf8);
}

void Utf8CharClass::LookupMarc2Utf8Table(std::string_view sMarc8Character, std::string& sUtf8Character,
                                         bool& bCharacterError) {
    sUtf8Character.clear();
    // A key of 0 means the code has no row; otherwise the key's octets are the UTF-8 result.
    const uint32_t key = marc8::EaccLookup(sMarc8Character);
    if (key == 0) {
        bCharacterError = true;
        return;
    }
    AssignKey(sUtf8Character, key);
    bCharacterError = false;
}

void Utf8CharClass::TranslateUtf82MarcOneCharacter(const std::string& sCharacterSetOut, std::string& sTableName,
                                                   const std::string& sUtf8Character, std::string& sMarc8Character,
                                                   bool& bChanged, bool& bCharacterError) const {
    const ShortInput in(sUtf8Character);
    // The table name is always reset to "1"; only a row from the reverse table changes it.
    sTableName.assign(1, '1');
    // Up to "~" in unsigned octet order: the empty text and everything that
    // begins below "~" is answered here, never from a table.
    const bool upToTilde = in.size() == 0 || in.first() < 0x7E || (in.first() == 0x7E && in.size() == 1);
    if (upToTilde) {
        // Only a one-octet input is judged here. Empty input counts as octet 0 and is refused, as
        // is a longer input starting below '~', e.g. "AB".
        const uint8_t c = in.size() == 1 ? in.first() : 0;
        const bool passes = c == 0x1B || c == 0x1D || c == 0x1E || c == 0x1F || (c >= 0x20 && c <= 0x7E);
        if (passes)
            sMarc8Character.assign(1, static_cast<char>(c));
        else
            bCharacterError = true;  // the caller does not use sMarc8Character then
    } else {
        LookupUtf82MarcTable(sCharacterSetOut, in.view(), sMarc8Character, bCharacterError, sTableName);
    }
    // bChanged is written only on success, and the direct path never clears bCharacterError, so a
    // true passed in stays true.
    if (!bCharacterError) bChanged = !in.Equals(sMarc8Character);
}

void Utf8CharClass::LookupUtf82MarcTable(const std::string& sCharacterSetOut, std::string_view sUtf8Character,
                                         std::string& sMarc8Character, bool& bCharacterError,
                                         std::string& sTableName) {
    sMarc8Character.clear();
    // Exactly "V" or "O" select their own columns; anything else passes '\0' for the main table.
    const char layout = IsExactly(sCharacterSetOut, 'V') ? 'V' : IsExactly(sCharacterSetOut, 'O') ? 'O' : '\0';
    const marc8::ReverseRow* row = marc8::ReverseLookup(sUtf8Character, layout);
    if (row == nullptr) {
        bCharacterError = true;
        return;
    }
    AssignKey(sMarc8Character, row->marc);
    // The row's set number becomes a single digit, e.g. set 9 gives "9".
    sTableName.assign(1, static_cast<char>('0' + row->set));
    bCharacterError = false;
}

}  // namespace vendral
