/*
 * Turns heading text into normalised forms for matching and sorting. Single-octet text goes
 * through one of two 256-entry tables built at compile time, which map each octet to zero, one or
 * two output octets, while escape and delimiter octets are handled first. UTF-8 text goes through
 * CharHelper one character at a time. Blank runs are collapsed in both paths, and NormStringAs can
 * trim one blank from each end. NormalizeWholeField splits a field at its delimiters, keeps only
 * the subfield codes that ListSubfieldsForNormalization lists for the format and tag, strips
 * nonfiling characters from $a, and joins the pieces either as blank-separated text (scheme V) or
 * with their delimiters and codes (scheme P). The record's scheme is shared state with CharHelper;
 * NormsOf and NormalizeWholeField switch it for their own work and set it back afterwards.
 */
#include <array>
#include <initializer_list>
#include <utility>

#include "text/StringHelpers.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

constexpr char kDelimiter = '\x1F';
constexpr char kEscape = '\x1B';

// What one octet of single-octet text contributes to a normalised heading.
struct OctetNorm {
    // length 0 deletes the octet. Otherwise the first length octets of text are written.
    char text[2] = {};
    uint8_t length = 0;
};

// NormString picks V only when CharacterSetOut_ is exactly "V"; every other character set, such as
// M or O, uses the Marc8 table.
enum class Layout { V, Marc8 };

constexpr OctetNorm Out(char a) { return OctetNorm{{a, 0}, 1}; }
constexpr OctetNorm Out(char a, char b) { return OctetNorm{{a, b}, 2}; }
constexpr OctetNorm kDeleted{};
constexpr OctetNorm kBlankOut = Out(' ');

// The table starts all deleted, and later assignments overwrite earlier ones, so the order of the
// calls below decides any octet that is named twice.
constexpr std::array<OctetNorm, 256> BuildOctetTable(Layout layout) {
    const bool v = layout == Layout::V;
    std::array<OctetNorm, 256> t{};  // everything not named below is deleted
    auto set = [&t](int from, int to, OctetNorm n) {
        for (int c = from; c <= to; ++c) t[static_cast<size_t>(c)] = n;
    };
    auto keep = [&t](int from, int to) {
        for (int c = from; c <= to; ++c) t[static_cast<size_t>(c)] = Out(static_cast<char>(c));
    };
    // Controls: blank in the V layout, gone in MARC-8. Escape and delimiter
    // never reach the table.
    set(0x00, 0x1A, v ? kBlankOut : kDeleted);
    set(0x1C, 0x1E, v ? kBlankOut : kDeleted);
    // These punctuation octets become blanks in both layouts, while 0x27, 0x5B and similar octets
    // not named here stay deleted.
    for (int c : {0x20, 0x21, 0x22, 0x24, 0x25, 0x28, 0x29, 0x2A, 0x2C, 0x2D, 0x2E, 0x2F, 0x5C,
                  0x7B, 0x7D})
        t[static_cast<size_t>(c)] = kBlankOut;
    set(0x3A, 0x40, kBlankOut);
    keep(0x23, 0x23);
    keep(0x26, 0x26);
    keep(0x2B, 0x2B);
    keep(0x30, 0x39);
    keep(0x41, 0x5A);
    // Small letters become capitals by subtracting 0x20, so 0x71 becomes 0x51.
    for (int c = 0x61; c <= 0x7A; ++c) t[static_cast<size_t>(c)] = Out(static_cast<char>(c - 0x20));
    if (v) t[0x87] = kBlankOut;
    if (v) t[0xA0] = Out('L');
    for (int c : {0xA1, 0xB1}) t[static_cast<size_t>(c)] = Out('L');
    for (int c : {0xA2, 0xB2, 0xAC, 0xBC}) t[static_cast<size_t>(c)] = Out('O');
    for (int c : {0xA3, 0xB3, 0xBA}) t[static_cast<size_t>(c)] = Out('D');
    for (int c : {0xA4, 0xB4}) t[static_cast<size_t>(c)] = Out('T', 'H');
    for (int c : {0xA5, 0xB5}) t[static_cast<size_t>(c)] = Out('A', 'E');
    for (int c : {0xA6, 0xB6}) t[static_cast<size_t>(c)] = Out('O', 'E');
    keep(0xA9, 0xA9);  // the flat sign stays itself
    for (int c : {0xAA, 0xB9}) t[static_cast<size_t>(c)] = kBlankOut;
    if (v) t[0xAB] = kBlankOut;
    for (int c : {0xAD, 0xBD}) t[static_cast<size_t>(c)] = Out('U');
    if (v) t[0xAF] = Out('A');
    t[0xB8] = Out('I');
    t[0xBE] = Out(v ? 'B' : 'L');
    if (v) t[0xBF] = Out('G');
    if (v) {
        // Superscript and subscript digits read as plain digits.
        for (int c = 0; c <= 9; ++c) {
            t[static_cast<size_t>(0xC0 + c)] = Out(static_cast<char>('0' + c));
            t[static_cast<size_t>(0xD0 + c)] = Out(static_cast<char>('0' + c));
        }
        set(0xCA, 0xCD, kBlankOut);
        set(0xDA, 0xDD, kBlankOut);
    } else {
        t[0xC1] = Out('L');
    }
    return t;
}

// Both tables are constexpr, so they are built during compilation and not at run time.
constexpr std::array<OctetNorm, 256> kVTable = BuildOctetTable(Layout::V);
constexpr std::array<OctetNorm, 256> kMarc8Table = BuildOctetTable(Layout::Marc8);

// Writes the normalised octets to out, blanks already collapsed: no octet
// gives more than two, so twice the input's length always suffices.
void NormaliseOctets(std::string_view in, const std::array<OctetNorm, 256>& table,
                     std::string& out) {
    const size_t n = in.size();
    // Each octet gives at most two output octets, so 2n octets are reserved up front, written
    // through a raw pointer, and cut back to w at the end.
    out.resize(2 * n);
    char* const buffer = out.data();
    size_t w = 0;
    const auto put = [buffer, &w](char c) {
        // A blank is written only after a non-blank, so blank runs never form and the result needs
        // no later collapsing.
        if (c == ' ' && w > 0 && buffer[w - 1] == ' ') return;
        buffer[w++] = c;
    };
    size_t i = 0;
    while (i < n) {
        const char c = in[i];
        if (c == kDelimiter) {
            put(' ');
            // A delimiter as the last octet pushes i past n, which ends the loop: "abc\x1F" gives
            // "ABC ", and trimming removes the blank.
            i += 2;  // the delimiter and its code
        } else if (c == kEscape) {
            if (i + 1 < n && in[i + 1] == 'g') {
                // Greek symbols: alpha, beta and gamma spell their letters.
                i += 2;
                // The Greek run ends at the next escape, at a delimiter, or at the end of the
                // text. A delimiter is left for the outer loop, which turns it into a blank.
                while (i < n && in[i] != kEscape && in[i] != kDelimiter) {
                    switch (in[i]) {
                        case 'a': put('A'); break;
                        case 'b': put('B'); break;
                        case 'c': put('G'); break;
                        default: break;
                    }
                    ++i;
                }
                // A closing escape is skipped together with the octet after it.
                if (i < n && in[i] == kEscape) i += 2;
            } else {
                // A two-octet designation leaves its second octet as text.
                i += 2;
            }
        } else {
            // The octet is cast to unsigned char so that octets of 80 and above index the upper
            // half of the table instead of going negative.
            const OctetNorm& e = table[static_cast<unsigned char>(c)];
            if (e.length > 0) put(e.text[0]);
            if (e.length > 1) put(e.text[1]);
            ++i;
        }
    }
    out.resize(w);
}

}  // namespace

std::string Utf8MarcRecordClass::NormString(const std::string& sCharacterString,
                                            bool bTrim) const {
    // Utf8Mode decides the path, and the character set decides the table.
    return NormStringAs(sCharacterString, bTrim, Utf8Mode(), CharacterSetOut_ == "V");
}

std::string Utf8MarcRecordClass::NormStringAs(const std::string& sCharacterString, bool bTrim, bool utf8,
                                              bool vLayout) const {
    std::string out;
    if (utf8) {
        out.reserve(sCharacterString.size() + 8);
        // The delimiter is one more character here: the scheme decides.
        const std::string_view in(sCharacterString);
        // Utf8CharSpan advances by one whole character, so CharHelper sees each character from its
        // first octet.
        for (size_t i = 0; i < in.size(); i += text::Utf8CharSpan(in, i)) {
            CharHelper.Utf8Char(in.substr(i));
            out.append(CharHelper.Utf8CharNorm());
        }
        // Collapsing runs afterwards, because the pieces from CharHelper can join into blank runs.
        text::CollapseRepeatsInPlace(out, ' ');
    } else {
        NormaliseOctets(sCharacterString, vLayout ? kVTable : kMarc8Table, out);
    }
    // With blanks already collapsed, removing one blank from each end is a full trim.
    if (bTrim && !out.empty()) {
        // After collapsing, at most one blank stands at either end.
        if (out.back() == ' ') out.pop_back();
        if (!out.empty() && out.front() == ' ') out.erase(0, 1);
    }
    return out;
}

}  // namespace vendral

namespace vendral {
namespace {

// Only a single octet from the set counts, so "b" and "BD" do not.
bool IsBibliographicFamily(std::string_view format) {
    return format.size() == 1 && std::string_view("BDFMPSU").find(format[0]) != std::string_view::npos;
}

// Tag and the indicator (1 or 2) that counts its nonfiling characters, per format.
std::string_view NonfilingIndicatorList(std::string_view format) {
    if (format == "A") return "130:2 430:2 530:2";
    if (IsBibliographicFamily(format))
        return "130:1 240:2 242:2 243:2 245:2 440:2 630:1 730:1 740:1 830:2";
    if (format == "Q") return "245:2 440:2 630:1 730:1 740:1";
    return {};
}

// at is the match position as InStr reports it, and 0 means no match. The indicator digit is read
// four places further on, past the tag and its colon. Looking up "30:" matches inside "130:1" and
// lands on a blank, so it gives 0.
int NonfilingIndicatorPosition(std::string_view format, std::string_view tag) {
    const std::string_view list = NonfilingIndicatorList(format);
    const int32_t at = text::InStr(list, tag);
    if (at == 0) return 0;
    const std::string_view digit = text::Mid(list, int64_t{at} + 4, 1);
    return digit == "1" ? 1 : digit == "2" ? 2 : 0;
}

bool OneOf(std::string_view tag, std::initializer_list<std::string_view> tags) {
    for (std::string_view t : tags)
        if (tag == t) return true;
    return false;
}

constexpr std::string_view kAllLetters = "abcdefghijklmnopqrstuvwxyz";

}  // namespace

// The row for a tag lists the subfield codes whose text is normalised. Any format or tag without a
// row gets every small letter.
std::string Utf8MarcRecordClass::ListSubfieldsForNormalization(const std::string& sFormat,
                                                               const std::string& sTag) {
    const std::string_view tag(sTag);
    if (sFormat == "A") {
        // Authority headings and their tracings (4XX, 5XX, 7XX) share a row.
        const bool family = tag.size() == 3 && std::string_view("1457").find(tag[0]) != std::string_view::npos;
        const std::string_view kind = family ? tag.substr(1) : std::string_view();
        std::string codes;
        if (kind == "00") codes = "abcdfgklmnoprsqt";
        else if (kind == "10") codes = "abcdfgklmnoprst";
        else if (kind == "11") codes = "acdefgklnpsqt";
        else if (kind == "30") codes = "adfgklmnoprst";
        else if (kind == "50") codes = "abcd";
        else if (kind == "51") codes = "a";
        else if (kind == "55") codes = "ab";
        else if (OneOf(kind, {"80", "81", "82", "85"})) codes = "";
        else return std::string(kAllLetters);
        return codes + "vxyz";
    }
    if (!IsBibliographicFamily(sFormat)) return std::string(kAllLetters);
    std::string codes;
    if (OneOf(tag, {"100", "400", "500", "600", "700", "800"})) codes = "abcdfgklmnoprsqt";
    else if (OneOf(tag, {"110", "410", "510", "610", "710", "810"})) codes = "abcdfgklmnoprst";
    else if (OneOf(tag, {"111", "411", "511", "611", "711", "811"})) codes = "acdefgklnpsqt";
    else if (OneOf(tag, {"130", "440", "490", "530", "630", "730", "830"})) codes = "adfgklmnoprst";
    else if (OneOf(tag, {"210", "211", "245", "246", "740"})) codes = "abnp";
    else if (tag == "650") codes = "abcd";
    else if (tag == "651") codes = "a";
    else if (tag == "655") codes = "ab";
    else codes = kAllLetters;
    // Subject headings take their subdivisions as well.
    if (!tag.empty() && tag[0] == '6') codes += "vxyz";
    return codes;
}

void Utf8MarcRecordClass::NormalizationScheme(const std::string& vNewValue) {
    // Only the first non-blank octet counts, so "Pxyz" sets P. TrimBlanks leaves a leading tab in
    // place, so "\tP" is refused.
    const std::string_view trimmed = text::TrimBlanks(vNewValue);
    const char scheme = trimmed.empty() ? '\0' : text::AsciiUpper(trimmed[0]);
    // The throw comes before UseNormalizationScheme, so a refused value leaves the scheme
    // unchanged.
    if (scheme != 'P' && scheme != 'V')
        throw MarcClassError("Invalid value for NormalizationScheme property");
    UseNormalizationScheme(scheme);
}

void Utf8MarcRecordClass::UseNormalizationScheme(char scheme) const {
    // The record's scheme string and CharHelper's scheme are always set together, so the two never
    // disagree.
    NormalizationScheme_.assign(1, scheme);
    CharHelper.NormalizationScheme(NormalizationScheme_);
}

const SubfieldEntry& Utf8MarcRecordClass::NormsOf(const SubfieldEntry& e) const {
    // Norm and NacoNorm are filled on the first call and cached; once NormWay is Ready, later
    // calls return the entry untouched.
    if (e.NormWay == NormRecipe::Ready) return e;
    // An empty scheme counts as V, and this scheme is put back at the end.
    const char saved = NormalizationScheme_.empty() ? 'V' : NormalizationScheme_[0];
    const bool utf8 = e.NormUtf8, v = e.NormVLayout;
    const char code = e.Code.empty() ? ' ' : e.Code[0];
    switch (e.NormWay) {
        case NormRecipe::Same:
            UseNormalizationScheme(e.NormScheme);
            e.Norm = NormStringAs(e.Text, true, utf8, v);
            e.NacoNorm = e.Norm;
            break;
        case NormRecipe::First:
            // With First, Norm is always made under V and NacoNorm under P, whatever scheme the
            // entry names.
            UseNormalizationScheme('V');
            e.Norm = NormStringAs(e.Text, true, utf8, v);
            UseNormalizationScheme('P');
            // Single-octet text normalises alike under both schemes; only the
            // comma of a $a parts the two forms there.
            e.NacoNorm = utf8 || code == 'a' ? NacoNormOf(code, e.Text, utf8, v) : e.Norm;
            break;
        default:
            UseNormalizationScheme(e.NormScheme);
            e.Norm = NormStringAs(e.Text, true, utf8, v);
            e.NacoNorm = code == 'a' ? NacoNormOf('a', e.Text, utf8, v) : e.Norm;
            break;
    }
    UseNormalizationScheme(saved);
    // NormWay is set to Ready only after both forms are stored.
    e.NormWay = NormRecipe::Ready;
    return e;
}

std::string Utf8MarcRecordClass::RemoveNonfilingCharacters(const std::string& sRecordType,
                                                           const std::string& sTag,
                                                           std::string& sIndicators,
                                                           const std::string& sField) const {
    const std::string subfieldA{kDelimiter, 'a'};
    std::string_view prefix, rest(sField);
    // Only text after the first $a is examined; the prefix keeps everything up to and including
    // that $a.
    if (const int32_t at = text::InStr(sField, subfieldA)) {
        prefix = text::Left(sField, int64_t{at} + 1);
        rest = text::Mid(sField, int64_t{at} + 2);
    }
    const std::string begin =
        Utf8Mode() ? CharHelper.Utf8NonSortBegin() : CharHelper.MarcNonSortBegin();
    const std::string end = Utf8Mode() ? CharHelper.Utf8NonSortEnd() : CharHelper.MarcNonSortEnd();
    bool removed = false;
    // Leading blanks are allowed before the begin mark, and they are dropped along with the marked
    // text when the end mark is found.
    if (text::TrimLeadingBlanks(rest).starts_with(begin)) {
        // Marked nonfiling text wins over the indicator, even unclosed.
        if (const int32_t at = text::InStr(rest, end)) {
            rest = text::Mid(rest, int64_t{at} + static_cast<int64_t>(end.size()));
            removed = true;
        }
    } else if (const int position = NonfilingIndicatorPosition(sRecordType, sTag)) {
        const std::string_view indicator = text::Mid(sIndicators, position, 1);
        const int count = !indicator.empty() && text::IsAsciiDigit(static_cast<unsigned char>(indicator[0]))
                              ? indicator[0] - '0'
                              : 0;
        // The indicator is reset to "0" whenever the tag is listed, even if the count is 0 or not
        // a digit. SafeStuff also lengthens short indicators, so "1" becomes "10".
        sIndicators = SafeStuff(sIndicators, position, 1, "0");
        if (count > 0 && !rest.empty()) {
            size_t cut = 0;
            // In UTF-8 mode the count is in characters; otherwise it is in octets. With indicator
            // 4, "The title" loses "The " and becomes "Title". A count longer than the text
            // removes all of it.
            for (int n = 0; n < count && cut < rest.size(); ++n)
                cut += Utf8Mode() ? text::Utf8CharSpan(rest, cut) : 1;
            rest.remove_prefix(cut);
            removed = true;
        }
    }
    // Unless something was removed, the field comes back exactly as given, with no capitalisation.
    if (!removed) return sField;
    return std::string(prefix) + UCaseFirstWord(std::string(rest));
}

std::string Utf8MarcRecordClass::NormalizeWholeField(const std::string& sNormalizationScheme,
                                                     const std::string& sMarcFormat,
                                                     const std::string& sTag,
                                                     std::string sIndicators,
                                                     const std::string& sInputText) const {
    std::string ignored;
    // The one-argument form discards the list of subfields of interest.
    return NormalizeWholeField(sNormalizationScheme, sMarcFormat, sTag, std::move(sIndicators),
                               sInputText, ignored);
}

std::string Utf8MarcRecordClass::NormalizeWholeField(
    const std::string& sNormalizationScheme, const std::string& sMarcFormat,
    const std::string& sTag, std::string sIndicators, const std::string& sInputText,
    std::string& sReturnedSubfieldsOfInterestButNotNormalized) const {
    // The record's scheme comes back however this call ends.
    struct SchemeRestorer {
        const Utf8MarcRecordClass& record;
        char saved;
        ~SchemeRestorer() { record.UseNormalizationScheme(saved); }
    } restorer{*this, NormalizationScheme_.empty() ? 'V' : NormalizationScheme_[0]};
    // Only the exact string "P" selects P; "p" and anything else select V.
    const bool keepStructure = sNormalizationScheme == "P";
    UseNormalizationScheme(keepStructure ? 'P' : 'V');

    const std::string interesting = ListSubfieldsForNormalization(sMarcFormat, sTag);
    std::string& returned = sReturnedSubfieldsOfInterestButNotNormalized;
    returned.clear();

    // A view that moves along the field: no copy of the rest per subfield.
    std::string_view work(sInputText);
    // Without any $a, the whole field is read as one piece with code a, which is how a control
    // field is handled.
    if (const int32_t at = text::InStr(work, std::string_view("\x1F" "a", 2)))
        work = text::TrimBlanks(text::Mid(work, int64_t{at} + 2));
    char code = 'a';
    std::string result, piece;
    do {
        const size_t d = work.find(kDelimiter);
        char next = code;
        bool havePiece = true;
        if (d == std::string_view::npos) {
            piece.assign(text::TrimBlanks(work));
            work = {};
        } else {
            // next is the code after this delimiter, or '\0' when the delimiter is the field's
            // last octet.
            next = d + 1 < work.size() ? work[d + 1] : '\0';
            if (d == 0) {
                havePiece = false;
                work = text::TrimBlanks(text::Mid(work, 3));
            } else {
                piece.assign(text::TrimBlanks(work.substr(0, d)));
                work = text::Mid(work, static_cast<int64_t>(d) + 3);
            }
        }
        // Code '\0' comes from a trailing delimiter and is never kept.
        if (havePiece && code != '\0' && interesting.find(code) != std::string::npos) {
            // sIndicators is this call's own copy. The first $a resets the listed indicator to
            // "0", so any later $a loses nothing by count.
            if (code == 'a') piece = RemoveNonfilingCharacters(sMarcFormat, sTag, sIndicators, piece);
            returned.push_back(kDelimiter);
            returned.push_back(code);
            returned.append(piece);
            if (!keepStructure) {
                result.push_back(' ');
                result.append(NormString(piece, true));
            } else {
                result.push_back(kDelimiter);
                result.push_back(code);
                const size_t comma = piece.find(',');
                // The comma splits the piece only when text follows it, so "Smith," gives "SMITH"
                // with no comma.
                if (code == 'a' && comma != std::string::npos && comma + 1 < piece.size()) {
                    // The inverted name keeps its comma.
                    result.append(NormString(piece.substr(0, comma), true));
                    result.append(", ");
                    result.append(NormString(piece.substr(comma + 1), true));
                } else {
                    result.append(NormString(piece, true));
                }
            }
        }
        code = next;
    } while (!work.empty());
    // In scheme V each piece starts with a blank, so the final collapse and trim leave single
    // blanks between pieces and none at the ends.
    text::CollapseRepeatsInPlace(result, ' ');
    return std::string(text::TrimBlanks(result));
}

}  // namespace vendral
