// Single-octet translations among generic MARC-8 (M), the OCLC variant (O)
// and the RLIN/Voyager layout (V), by one 256-entry table per record object.
#include <array>
#include <string>
#include <string_view>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

constexpr char kEscape = '\x1B';
constexpr char kDelimiter = '\x1F';
constexpr char kRunEnds[] = {kEscape, kDelimiter};
constexpr std::string_view kGreekLetters = "abc";
constexpr std::string_view kScriptDigits = "0123456789+-()";

// One escape sequence and the run it designates: the designation is the
// octet after the escape, or two octets when that one is "(" (as in "(B");
// the run ends before the next escape or subfield delimiter.
struct EscapedRun {
    std::string_view Designation;
    std::string_view Run;
    size_t RunStart = 0;
    size_t End = 0;  // where the text after the run starts
};

EscapedRun ReadEscapedRun(std::string_view s, size_t escapeAt) {
    EscapedRun r;
    const size_t d = escapeAt + 1;
    size_t length = 0;
    if (d < s.size()) length = s[d] == '(' && d + 1 < s.size() ? 2 : 1;
    r.Designation = s.substr(d < s.size() ? d : s.size(), length);
    const size_t start = d + length;
    size_t end = s.find_first_of(std::string_view(kRunEnds, 2), start);
    if (end == std::string_view::npos) end = s.size();
    r.Run = s.substr(start, end - start);
    r.RunStart = start;
    r.End = end;
    return r;
}

bool IsBasicLatin(std::string_view designation) { return designation == "s" || designation == "(B"; }

bool IsLatinFamily(std::string_view designation) {
    return IsBasicLatin(designation) || designation == "g" || designation == "b" || designation == "p";
}

}  // namespace

void Utf8MarcRecordClass::ResetTranslationTable(std::string_view sName) {
    SingleOctetTable.Name = sName;
    SingleOctetTable.Count = 255;
    for (TranslationEntry& e : SingleOctetTable.Entries) {
        e.Flag = false;
        e.Text.clear();
    }
}

void Utf8MarcRecordClass::SetUpTranslation(int32_t Translation) {
    static constexpr std::array<std::string_view, 6> kNames = {"M2O", "M2V", "O2M", "O2V", "V2M", "V2O"};
    if (Translation < 0 || Translation >= static_cast<int32_t>(kNames.size())) return;
    TranslationTable& table = SingleOctetTable;
    if (table.Name == kNames[static_cast<size_t>(Translation)]) return;
    ResetTranslationTable(kNames[static_cast<size_t>(Translation)]);
    auto put = [&table](const std::string& octet, std::string text) {
        TranslationEntry& e = table.Entries[static_cast<unsigned char>(octet.front())];
        e.Flag = true;
        e.Text = std::move(text);
    };

    // The seven symbols that the V layout keeps elsewhere: MARC-8 side (the
    // script small l differs between M and O), then the V octet.
    const std::string v = "V";
    const std::array<std::pair<const std::string*, std::string>, 6> symbols = {{
        {&LayoutDegree, CharHelper.Marc8Degree(v)},
        {&LayoutPressing, CharHelper.Marc8Pressing(v)},
        {&LayoutCopyright, CharHelper.Marc8Copyright(v)},
        {&LayoutSharp, CharHelper.Marc8Sharp(v)},
        {&LayoutQuestionInverted, CharHelper.Marc8QuestionInverted(v)},
        {&LayoutExclamationInverted, CharHelper.Marc8ExclamationInverted(v)},
    }};
    const std::string vLScript = CharHelper.Marc8LScript(v);

    switch (Translation) {
    case 0:  // M2O
        put(LayoutLScript, LayoutLScriptOclc);
        break;
    case 2:  // O2M: the script small l as the output set writes it now
        put(LayoutLScriptOclc, MarcLScript());
        break;
    case 1:  // M2V
    case 3:  // O2V
        put(Translation == 1 ? LayoutLScript : LayoutLScriptOclc, vLScript);
        for (const auto& [marc8, vOctet] : symbols) put(*marc8, vOctet);
        break;
    default: {  // V2M, V2O
        put(vLScript, Translation == 4 ? LayoutLScript : LayoutLScriptOclc);
        for (const auto& [marc8, vOctet] : symbols) put(vOctet, *marc8);
        const std::string escape = MarcEscape();
        auto run = [&escape](char designation, char c) {
            return escape + designation + c + escape + 's';
        };
        for (size_t i = 0; i < kGreekLetters.size() && i < VGreek.size(); ++i)
            put(VGreek.substr(i, 1), run('g', kGreekLetters[i]));
        for (size_t i = 0; i < kScriptDigits.size() && i < VSuperscripts.size(); ++i)
            put(VSuperscripts.substr(i, 1), run('p', kScriptDigits[i]));
        for (size_t i = 0; i < kScriptDigits.size() && i < VSubscripts.size(); ++i)
            put(VSubscripts.substr(i, 1), run('b', kScriptDigits[i]));
        break;
    }
    }
}

bool Utf8MarcRecordClass::AppendByTable(std::string& sOut, std::string_view sText) const {
    bool replaced = false;
    for (char c : sText) {
        const TranslationEntry& e = SingleOctetTable.Entries[static_cast<unsigned char>(c)];
        if (e.Flag) {
            sOut += e.Text;
            replaced = true;
        } else {
            sOut += c;
        }
    }
    return replaced;
}

void Utf8MarcRecordClass::TranslateTextByTable(std::string& sText, bool& bChanged) {
    const std::string& name = SingleOctetTable.Name;
    if (name == "L2M") {
        std::string converted = MsoftAscii2Marc(sText);
        if (converted != sText) {
            sText.swap(converted);
            bChanged = true;
        }
    } else if (name == "V2M" || name == "V2O") {
        TranslateOutOfRlinByTable(sText, bChanged);
    } else if (name == "M2V" || name == "O2V") {
        TranslateIntoRlinByTable(sText, bChanged);
    }
    // M2O and O2M leave the text as it is: in these layouts M and O share
    // their octets outside the script small l.
}

// V has no escape sequences: Greek, superscript and subscript runs become
// single V octets, and basic-set text goes through the table. A run in any
// other script is kept as it stands, escapes and all, with the escape that
// closes it, so that no letter is lost.
void Utf8MarcRecordClass::TranslateIntoRlinByTable(std::string& sText, bool& bChanged) const {
    const std::string_view s = sText;
    std::string out;
    out.reserve(s.size());
    bool inKeptScript = false;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != kEscape) {
            size_t end = s.find(kEscape, i);
            if (end == std::string_view::npos) end = s.size();
            AppendByTable(out, s.substr(i, end - i));
            inKeptScript = false;  // a delimiter ended the run before this text
            i = end;
            continue;
        }
        const EscapedRun r = ReadEscapedRun(s, i);
        if (IsBasicLatin(r.Designation)) {
            if (inKeptScript) out.append(s.substr(i, r.RunStart - i));
            AppendByTable(out, r.Run);
            inKeptScript = false;
        } else if (IsLatinFamily(r.Designation)) {
            if (inKeptScript) {
                out += kEscape;
                out += 's';
            }
            const std::string& target = r.Designation == "g" ? VGreek
                                        : r.Designation == "b" ? VSubscripts
                                                               : VSuperscripts;
            const std::string_view letters = r.Designation == "g" ? kGreekLetters : kScriptDigits;
            for (char c : r.Run) {
                const size_t at = letters.find(c);
                if (at != std::string_view::npos && at < target.size()) out += target[at];
            }
            inKeptScript = false;
        } else {
            out.append(s.substr(i, r.End - i));
            inKeptScript = true;
        }
        i = r.End;
    }
    if (out != sText) {
        sText.swap(out);
        bChanged = true;
    }
}

// Every V octet of the table is replaced; escape runs kept in another
// script (see above) stay as they are.
void Utf8MarcRecordClass::TranslateOutOfRlinByTable(std::string& sText, bool& bChanged) const {
    const std::string_view s = sText;
    std::string out;
    out.reserve(s.size() + s.size() / 2);
    bool replaced = false;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != kEscape) {
            size_t end = s.find(kEscape, i);
            if (end == std::string_view::npos) end = s.size();
            replaced |= AppendByTable(out, s.substr(i, end - i));
            i = end;
            continue;
        }
        const EscapedRun r = ReadEscapedRun(s, i);
        out.append(s.substr(i, r.RunStart - i));
        if (IsLatinFamily(r.Designation))
            replaced |= AppendByTable(out, r.Run);
        else
            out.append(r.Run);
        i = r.End;
    }
    if (replaced) {
        sText.swap(out);
        bChanged = true;
    }
}

void Utf8MarcRecordClass::Translate880FieldTranslateThePiece(std::string& sPiece, bool& bChanged) {
    TranslateTextByTable(sPiece, bChanged);
}

void Utf8MarcRecordClass::TranslateEscapedPieces(std::string& sText, bool& bChanged) {
    const std::string_view s = sText;
    size_t escapeAt = s.find(kEscape);
    if (escapeAt == std::string_view::npos) {
        TranslateTextByTable(sText, bChanged);
        return;
    }
    bool pieceChanged = false;
    std::string piece(s.substr(0, escapeAt));
    Translate880FieldTranslateThePiece(piece, pieceChanged);
    std::string out = piece;
    while (escapeAt != std::string_view::npos) {
        out += kEscape;
        if (escapeAt + 1 >= s.size()) break;  // an escape that ends the text stays
        const char designation = s[escapeAt + 1];
        out += designation;
        const size_t start = escapeAt + 2;
        const size_t next = s.find(kEscape, start);
        piece.assign(s.substr(start, (next == std::string_view::npos ? s.size() : next) - start));
        const bool latin = std::string_view("psgb").find(designation) != std::string_view::npos ||
                           (designation == '(' && !piece.empty() && piece.front() == 'B');
        if (latin) Translate880FieldTranslateThePiece(piece, pieceChanged);
        out += piece;
        escapeAt = next;
    }
    if (out != sText) {
        sText.swap(out);
        bChanged = true;
    }
}

void Utf8MarcRecordClass::TranslateAllFieldsByTable() {
    FldMoveTop();
    while (FldMoveNext()) {
        const int16_t current = FldPointer();
        if (!FldIsControl()) {
            bool changed = false;
            std::string text = FldText();
            if (FldTag() == "880" && text.find(kEscape) != std::string::npos)
                TranslateEscapedPieces(text, changed);
            else
                TranslateTextByTable(text, changed);
            if (changed) {
                RewriteFieldInPlace(current, FieldTable[current].Indicators, text);
                MarcRecordTranslated_ = true;
            }
        }
        FldPointer(current);  // its first subfield current again
    }
}

void Utf8MarcRecordClass::TranslateMarc8ToOclc() {
    SetUpTranslation(0);
    TranslateAllFieldsByTable();
}

void Utf8MarcRecordClass::TranslateMarc8ToRlin() {
    SetUpTranslation(1);
    TranslateAllFieldsByTable();
}

void Utf8MarcRecordClass::TranslateOclcToMarc8() {
    SetUpTranslation(2);
    TranslateAllFieldsByTable();
}

void Utf8MarcRecordClass::TranslateOclcToRlin() {
    SetUpTranslation(3);
    TranslateAllFieldsByTable();
}

void Utf8MarcRecordClass::TranslateRlinToMarc8() {
    // A record begun here rather than read in keeps its octets.
    if (CreatedByNewRecord) return;
    SetUpTranslation(4);
    TranslateAllFieldsByTable();
}

void Utf8MarcRecordClass::TranslateRlinToOclc() {
    SetUpTranslation(5);
    TranslateAllFieldsByTable();
}

}  // namespace vendral
