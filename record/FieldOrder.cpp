/*
 * Builds and loads the tables that decide where each field of a record belongs, and turns a field
 * into the sort key that puts it there. Each record family (authority, bibliographic, holdings and
 * the rest) has a list of tag ranges, each with a sort method; built-in lists, single setters and
 * the order files named through FldOrderFolder fill these lists, and the field-order setters are
 * refused once the record holds a field. MakeFieldOrderKey finds the first range that covers a
 * tag, and MakeFieldSortKey writes that range's position as three digits followed by a part chosen
 * by the method, such as the whole tag, its first digit, the second indicator or a $8 link number.
 * Keys that depend on the tag alone are cached by tag number until the rules' version or the
 * family changes.
 */
#include <string_view>

#include "record/Utf8MarcRecordClass.h"
#include "text/IniFile.h"
#include "text/StringHelpers.h"
#include "text/TextPieces.h"

namespace vendral {

namespace {

// One built-in rule: an inclusive tag range and the sort method its fields use.
struct BuiltInFieldRule {
    const char* start;
    const char* end;
    int16_t method;
};

// Rules are tried in order and the first covering range wins, so a later range only takes tags the
// earlier ones leave.
constexpr BuiltInFieldRule kAuthorityFieldOrder[] = {
    {"001", "399", 6}, {"400", "499", 5}, {"500", "599", 5}, {"600", "641", 6},
    {"642", "642", 4}, {"643", "643", 6}, {"644", "644", 4}, {"645", "645", 4},
    {"646", "646", 4}, {"647", "699", 6}, {"700", "799", 3}, {"800", "999", 6},
};
// 652-655 already lies inside 600-655, so the 652-699 by-tag rule only takes 656 to 699.
constexpr BuiltInFieldRule kBibliographicFieldOrder[] = {
    {"001", "399", 6}, {"400", "599", 2}, {"600", "655", 3}, {"652", "699", 6},
    {"700", "700", 1}, {"710", "711", 1}, {"730", "740", 6}, {"741", "799", 2},
    {"800", "840", 2}, {"850", "999", 2},
};
constexpr BuiltInFieldRule kHoldingsFieldOrder[] = {
    {"001", "852", 6}, {"853", "869", 7}, {"870", "999", 6},
};
constexpr BuiltInFieldRule kOtherFieldOrder[] = {
    {"001", "009", 6}, {"010", "999", 2},
};

// Empties a family's table and gives it the built-in rules, in order.
template <size_t N>
void SetBuiltInFieldOrder(Utf8MarcRecordClass& r, const std::string& family, const BuiltInFieldRule (&rules)[N]) {
    r.ClearFldOrder(family);
    for (const BuiltInFieldRule& rule : rules) r.SetFldOrder(family, rule.start, rule.end, rule.method);
}

// Method 2 orders by the first digit of the tag and method 6 by the whole tag; files fall back to
// these two.
constexpr int16_t kGenericMethod = 2;
constexpr int16_t kTagMethod = 6;

// The text of the first $code in a field text: from the octet after the code
// up to the next delimiter or the end. False when the field has none.
bool FirstSubfieldText(std::string_view field, char code, std::string_view& text) {
    // Only a delimiter followed by the wanted code counts, so in $at there is no $t; for $a1$5DLC
    // code 5 gives DLC, and a delimiter that ends the text is passed over.
    for (size_t p = field.find('\x1F'); p != std::string_view::npos; p = field.find('\x1F', p + 1)) {
        if (p + 1 < field.size() && field[p + 1] == code) {
            const size_t from = p + 2;
            const size_t to = field.find('\x1F', from);
            text = field.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from);
            return true;
        }
    }
    return false;
}

// Methods 2, 7 and any unknown number are all worded as generic order.
std::string MethodWording(int16_t method) {
    switch (method) {
        case 1: return " by LCRI 21.30J";
        case 3: return " by second indicator";
        case 4: return " local $5 comes first";
        case 5: return " in reference order";
        case 6: return " by tag";
        default: return " in generic order";
    }
}

}  // namespace

void Utf8MarcRecordClass::ClearFldOrder(const std::string& sMarcFormat) {
    // Ignored while the record holds any field; otherwise the table is emptied and OrderRulesStale
    // raised.
    if (FieldCount > 0) return;
    FieldOrderRulesOf(sMarcFormat).clear();
    OrderRulesStale = true;
}

void Utf8MarcRecordClass::SetFldOrder(const std::string& sMarcFormat, const std::string& sBeginTag,
                                      const std::string& sEndTag, int16_t iSortMethod) {
    if (FieldCount > 0) return;
    FieldOrderTable& table = FieldOrderRulesOf(sMarcFormat);
    if (table.size() >= static_cast<size_t>(MaxTableEntries)) return;  // positions are 16-bit
    // Both tags are forced to three characters, so "1" is stored as "1  " and "2999" as "299"; a
    // range is stored as given, even backwards.
    table.push_back({FixedText(sBeginTag, 3), FixedText(sEndTag, 3), iSortMethod});
}

void Utf8MarcRecordClass::SortingIndicatorFor653Field(const std::string& vNewValue) {
    const std::string_view v = text::TrimBlanks(vNewValue);
    // Only blanks are trimmed, so " 7 " gives 7 and "45" gives 4, while an empty value, a letter
    // or a leading tab gives 9.
    const char c = v.empty() ? '9' : v.front();
    SortingIndicatorFor653Field_.assign(1, text::IsAsciiDigit(static_cast<unsigned char>(c)) ? c : '9');
}

void Utf8MarcRecordClass::SetDefaultFieldOrderAuthority() { SetBuiltInFieldOrder(*this, "A", kAuthorityFieldOrder); }
void Utf8MarcRecordClass::SetDefaultFieldOrderBibliographic() {
    SetBuiltInFieldOrder(*this, "B", kBibliographicFieldOrder);
}
void Utf8MarcRecordClass::SetDefaultFieldOrderHoldings() { SetBuiltInFieldOrder(*this, "H", kHoldingsFieldOrder); }
void Utf8MarcRecordClass::SetDefaultFieldOrderOther() { SetBuiltInFieldOrder(*this, "?", kOtherFieldOrder); }

// Each family gets its field rules and then its subfield rules.
void Utf8MarcRecordClass::LoadDefaultOrderRules() {
    SetDefaultFieldOrderAuthority();
    SetDefaultSubfieldOrderAuthority();
    SetDefaultFieldOrderBibliographic();
    SetDefaultSubfieldOrderBibliographic();
    SetDefaultFieldOrderHoldings();
    SetDefaultSubfieldOrderHoldings();
    SetDefaultFieldOrderOther();
    SetDefaultSubfieldOrderOther();
}

void Utf8MarcRecordClass::AppendGenericFieldOrderRule(FieldOrderTable& table) {
    // A last rule of exactly 001-999, whatever its method, already counts as the catch-all, so
    // repeated calls add it only once.
    if (!table.empty() && table.back().StartTag == "001" && table.back().EndTag == "999") return;
    if (table.size() >= static_cast<size_t>(MaxTableEntries)) return;
    table.push_back({"001", "999", kGenericMethod});
}

void Utf8MarcRecordClass::CompleteFieldOrderRulesOfFamily(const std::string& sMarcFormat) {
    // Indexed by OrderFamilyOf, so these four must stand in the order of the family numbers.
    static constexpr void (Utf8MarcRecordClass::*kBuiltIn[])() = {
        &Utf8MarcRecordClass::SetDefaultFieldOrderAuthority, &Utf8MarcRecordClass::SetDefaultFieldOrderBibliographic,
        &Utf8MarcRecordClass::SetDefaultFieldOrderHoldings, &Utf8MarcRecordClass::SetDefaultFieldOrderOther};
    FieldOrderTable& table = FieldOrderRulesOf(sMarcFormat);
    // An empty table gets its family's built-in rules back; a filled one only gains the 001-999
    // generic catch-all.
    if (table.empty())
        (this->*kBuiltIn[OrderFamilyOf(sMarcFormat)])();
    else
        AppendGenericFieldOrderRule(table);
}

int16_t Utf8MarcRecordClass::SortMethodFromName(const std::string& sWord) {
    const std::string w = text::AsciiUpper(sWord);
    // Words are matched after upper-casing, and digits name methods by another numbering: "7" is
    // method 1, "2" the second indicator (3), "5" local (4); anything else, even an empty word or
    // "reference extra", is generic.
    if (w == "7") return 1;
    if (w == "INDICATOR2" || w == "2" || w == "IND2" || w == "INDIC2") return 3;
    if (w == "LOCAL" || w == "5" || w == "NUC") return 4;
    if (w == "REFERENCE" || w == "REF") return 5;
    if (w == "TAG" || w == "T") return kTagMethod;
    if (w == "SFD8") return 7;
    return kGenericMethod;
}

std::string Utf8MarcRecordClass::ReadOrderSection(const std::string& sFileName, const std::string& sSection) {
    // The lines joined by tabs, as the profile call's NUL-separated buffer
    // reads once its NULs become tabs; a tab inside a line thus splits it.
    std::string joined;
    for (const std::string& line : text::IniSectionLines(sFileName, sSection)) {
        if (!joined.empty()) joined += '\t';
        joined += line;
    }
    std::string result(text::TrimBlanks(joined));
    // Two empty lines join to a lone tab, which counts as an empty section.
    if (result == "\t") result.clear();
    return result;
}

void Utf8MarcRecordClass::LoadFieldOrderRulesFromFile(const std::string& sFamily, const std::string& sFileName,
                                                      FieldOrderTable& table) {
    // The table is emptied directly, but every rule still goes through SetFldOrder and its checks.
    table.clear();
    std::string lines = ReadOrderSection(sFileName, "ExtendedFieldOrder");
    std::string line, range, start;
    int16_t eq = 0;
    if (!lines.empty()) {
        // Each piece is one line; lines IsIniKeyLine rejects, such as comments, blank lines, lines
        // without = or with a blank key, are skipped, and eq marks where the value starts.
        while (!lines.empty()) {
            TakeNextPiece(lines, line, "\t");
            if (!IsIniKeyLine(line, eq)) continue;
            std::string value = line.substr(static_cast<size_t>(eq));
            TakeNextPiece(value, range, " ");  // value keeps the method word
            // A value of "100 TAG" gives the rule 100-100 by tag, while "300-3999 reference extra"
            // gives 300-399 generic, since everything after the first blank is the method word.
            if (range.find('-') == std::string::npos) {
                SetFldOrder(sFamily, range, range, SortMethodFromName(value));
            } else {
                TakeNextPiece(range, start, "-");
                SetFldOrder(sFamily, start, range, SortMethodFromName(value));
            }
        }
    } else {
        // The legacy section is read only when the extended one yields nothing, even if that one
        // held only comments.
        lines = ReadOrderSection(sFileName, "FieldOrder");
        while (!lines.empty()) {
            TakeNextPiece(lines, line, "\t");
            if (!IsIniKeyLine(line, eq)) continue;
            const int16_t method = SortMethodFromName(line.substr(static_cast<size_t>(eq)));
            // Only the key's first character counts, as the hundreds digit of a range, so "6=2"
            // gives 600-699 by second indicator and a key x gives x00-x99.
            const char d = line.front();
            if (d == '0') {
                // A key of 0 splits its hundred: 001-009 always by tag, 010-099 by the given
                // method.
                SetFldOrder(sFamily, "001", "009", kTagMethod);
                SetFldOrder(sFamily, "010", "099", method);
            } else {
                SetFldOrder(sFamily, std::string(1, d) + "00", std::string(1, d) + "99", method);
            }
        }
    }
    // Every loaded table ends with the generic catch-all, so a missing file leaves just 001-999
    // generic.
    SetFldOrder(sFamily, "001", "999", kGenericMethod);
}

void Utf8MarcRecordClass::FldOrderFolder(const std::string& vNewValue) {
    if (FieldCount > 0) return;
    OrderRulesStale = true;
    FldOrderFolder_ = vNewValue;
    // A backslash is added unless the value already ends in one, so an empty value becomes a lone
    // backslash.
    if (FldOrderFolder_.empty() || FldOrderFolder_.back() != '\\') FldOrderFolder_ += '\\';
    // The folder keeps its backslash; the files themselves are opened with
    // this platform's separator in its place.
    const std::string folder = FldOrderFolder_.substr(0, FldOrderFolder_.size() - 1) + "/";
    // Only these three families are reloaded; the other family keeps its rules.
    static constexpr const char* kFiles[][2] = {{"B", "bibsup.cfg"}, {"H", "holdsup.cfg"}, {"A", "authsup.cfg"}};
    for (const auto& f : kFiles) {
        const std::string family = f[0];
        const std::string file = folder + f[1];
        // Each family's field and subfield tables are emptied and then read from the same file.
        ClearFldOrder(family);
        LoadFieldOrderRulesFromFile(family, file, FieldOrderRulesOf(family));
        ClearSfdOrder(family);
        LoadSubfieldOrderRulesFromFile(family, file, SubfieldOrderRulesOf(family));
    }
}

std::string Utf8MarcRecordClass::GetFldOrderKey(const std::string& sTag, const std::string& sIndicators,
                                                const std::string& sFieldText) {
    FieldOrderKey key;
    MakeFieldOrderKey(sTag, sIndicators, sFieldText, key);
    return key.Text();
}

void Utf8MarcRecordClass::MakeFieldOrderKey(std::string_view sTag, std::string_view sIndicators,
                                            std::string_view sFieldText, FieldOrderKey& key) {
    MakeFieldOrderKey(sTag, TagNumber(sTag), sIndicators, sFieldText, key);
}

void Utf8MarcRecordClass::MakeFieldOrderKey(std::string_view sTag, int number, std::string_view sIndicators,
                                            std::string_view sFieldText, FieldOrderKey& key) {
    // The subfield rule for the tag is selected before any cached answer returns, so this happens
    // on every call.
    SelectSubfieldOrderRule(sTag, number);
    const OrderFamily family = OrderFamilyOf(MarcRecordFormat_);
    const FieldOrderTable& table = FieldOrderRules()[family];
    // Tags compare as strings, so a backward range such as 900-100 never matches.
    const auto firstRuleFor = [&table](std::string_view tag) {
        for (size_t i = 0; i < table.size(); ++i)
            if (std::string_view(table[i].StartTag) <= tag && tag <= std::string_view(table[i].EndTag))
                return static_cast<int>(i);
        return -1;
    };
    int rule = -1;
    if (number >= 0) {
        // Every field read asks this, so each tag's answer is kept.
        if (FieldRuleIndexVersion != FieldOrderRulesVersion || FieldRuleIndexFamily != family) {
            FieldRuleIndexByTag.fill(-2);
            FieldKeyByTag.fill(0);
            FieldRuleIndexVersion = FieldOrderRulesVersion;
            FieldRuleIndexFamily = family;
        }
        if (const uint64_t known = FieldKeyByTag[static_cast<size_t>(number)]) {
            key.SetPacked(known);
            return;
        }
        int16_t& known = FieldRuleIndexByTag[static_cast<size_t>(number)];
        if (known == -2) known = static_cast<int16_t>(firstRuleFor(sTag));
        rule = known;
    } else {
        // A negative number bypasses both caches and the rules are searched on each call.
        rule = firstRuleFor(sTag);
    }
    // Positions count from 1; 0 is left for an empty table.
    int position = rule + 1;
    int16_t method = 0;
    if (rule >= 0) {
        method = table[static_cast<size_t>(rule)].SortMethod;
    } else {
        const int count = static_cast<int>(table.size());
        position = family == OtherFamily ? count + 1 : count;
        method = table.empty() ? 0 : table.back().SortMethod;
    }
    MakeFieldSortKey(position, method, sTag, sIndicators, sFieldText, key);
    // The other methods read the indicators, the text or settings.
    const bool byTagAlone = method != 1 && method != 3 && method != 4 && method != 5 && method != 7;
    // Methods 2 and 6, and those that add nothing, depend on the tag alone, so their key is kept
    // for the tag number.
    if (number >= 0 && byTagAlone) FieldKeyByTag[static_cast<size_t>(number)] = key.Packed();
}

void Utf8MarcRecordClass::MakeFieldSortKey(int iPosition, int16_t iSortMethod, std::string_view sTag,
                                           std::string_view sIndicators, std::string_view sFieldText,
                                           FieldOrderKey& key) const {
    key.Clear();
    // The position's last three digits, zero-padded.
    if (iPosition >= 0) {
        // Only the last three digits are kept, so position 1002 writes 002 and 11 writes 011.
        const int v = iPosition % 1000;
        key.Append(static_cast<char>('0' + v / 100));
        key.Append(static_cast<char>('0' + v / 10 % 10));
        key.Append(static_cast<char>('0' + v % 10));
    } else {
        const std::string digits = "000" + std::to_string(iPosition);
        key.Append(std::string_view(digits).substr(digits.size() - 3));
    }
    const std::string_view tagHead = sTag.substr(0, 1);
    std::string_view sub;
    switch (iSortMethod) {
        case 1:
            // Method 1 adds 7T when a $t exists, else 7 and a blank.
            key.Append(FirstSubfieldText(sFieldText, 't', sub) ? "7T" : "7 ");
            break;
        case 2:
            key.Append(tagHead);
            break;
        case 3: {
            // A missing second indicator adds nothing; a blank one adds the 653 sorting digit for
            // a 653 and the 0xFF octet for any other tag.
            const std::string_view ind2 = sIndicators.size() >= 2 ? sIndicators.substr(1, 1) : std::string_view();
            if (ind2 == " ")
                key.Append(sTag == "653" ? std::string_view(SortingIndicatorFor653Field_) : std::string_view("\xFF"));
            else
                key.Append(ind2);
            // For a 654, or a second indicator of 7, the first $2's source follows: known codes,
            // compared exactly, become a digit, so mesh gives 2, while other codes are added as
            // they stand.
            if ((sTag == "654" || ind2 == "7") && FirstSubfieldText(sFieldText, '2', sub)) {
                static constexpr const char* kSources[][2] = {{"lcsh", "0"}, {"lcshac", "1"}, {"mesh", "2"},
                                                              {"nal", "3"},  {"cash", "5"},   {"rvm", "6"}};
                for (const auto& s : kSources) {
                    if (sub == s[0]) {
                        sub = s[1];
                        break;
                    }
                }
                key.Append(sub);
            }
            break;
        }
        case 4:
            key.Append(sTag);
            // With a Nuc set, 5 is added when the text holds $5 followed by the Nuc anywhere, else
            // 9; $5DLCX also counts for DLC.
            if (!Nuc_.empty())
                key.Append(sFieldText.find("\x1F" "5" + Nuc_) != std::string_view::npos ? "5" : "9");
            break;
        case 5: {
            key.Append(tagHead);
            // After the tag's first digit comes the octet after the first $w, n when there is
            // none, nothing when $w ends the text, then the normalised text without delimiters.
            const size_t w = sFieldText.find("\x1F" "w");
            if (w == std::string_view::npos)
                key.Append('n');
            else if (w + 2 < sFieldText.size())
                key.Append(sFieldText[w + 2]);
            key.Append(NormString(RemoveDelimiters(std::string(sFieldText), ""), true));
            break;
        }
        case 6:
            key.Append(sTag);
            break;
        case 7: {
            // The trimmed text of the first $8, or 0 without one; an empty $8 gives an empty link,
            // padded to 000 below.
            std::string link(FirstSubfieldText(sFieldText, '8', sub) ? text::TrimBlanks(sub) : std::string_view("0"));
            const size_t dot = link.find('.');
            if (dot == std::string::npos) {
                // Without a dot the link is padded to three digits, so 1 gives 001 while 1234
                // stays as it is.
                if (link.size() < 3) link.insert(0, 3 - link.size(), '0');
                key.Append(link);
            } else {
                // With a dot the part before it is padded to three digits and the tag follows, so
                // 1.1 in an 863 gives 001.1863.
                key.Append(std::string(dot < 3 ? 3 - dot : 0, '0'));
                key.Append(link);
                key.Append(sTag);
            }
            break;
        }
        // Method 0 and unknown methods add nothing after the position.
        default:
            break;
    }
}

std::string Utf8MarcRecordClass::SummarizeFieldOrderTable(const FieldOrderTable& table) {
    std::string out;
    for (const FieldOrderRule& r : table) {
        // Rules are joined by CR LF, each written as its range and the method's wording.
        if (!out.empty()) out += "\r\n";
        out += r.StartTag + "-" + r.EndTag + MethodWording(r.SortMethod);
    }
    return out;
}

std::string Utf8MarcRecordClass::SummarizeFieldOrderInstructions(const std::string& sType) const {
    if (sType == "A") return SummarizeFieldOrderTable(FieldOrderRules()[AuthorityFamily]);
    if (sType == "B") return SummarizeFieldOrderTable(FieldOrderRules()[BibliographicFamily]);
    if (sType == "H") return SummarizeFieldOrderTable(FieldOrderRules()[HoldingsFamily]);
    // Only A, B and H are summarised; any other family name gives an empty text.
    return "";
}

}  // namespace vendral
