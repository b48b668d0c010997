// The export frame and the helpers every XML document is built with.
#include <algorithm>
#include <memory>

#include "record/Utf8MarcRecordClass.h"
#include "text/StringHelpers.h"
#include "xml/XmlText.h"

namespace vendral {
namespace {

bool Holds(std::string_view list, std::string_view what) {
    return !what.empty() && list.find(what) != std::string_view::npos;
}

// A per-code joint list names codes by small letters ("v -- x -- ").
bool HoldsSmallLetter(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return text::IsAsciiLower(static_cast<unsigned char>(c)); });
}

// The joint that goes before a subfield of this code: what follows the
// code's first appearance in the list up to the next small letter, or one
// blank when the code is not listed.
std::string_view JointFor(std::string_view separators, std::string_view code) {
    const size_t at = separators.find(code);
    if (at == std::string_view::npos) return " ";
    const size_t from = at + code.size();
    size_t to = from;
    while (to < separators.size() && !text::IsAsciiLower(static_cast<unsigned char>(separators[to]))) ++to;
    return separators.substr(from, to - from);
}

// The closing tags of "a b=c><d e=f>": "</d></a>".
std::string ClosingTags(std::string_view tags) {
    std::string closing;
    size_t end = tags.size();
    while (true) {
        const size_t joint = end == 0 ? std::string_view::npos : tags.rfind("><", end - 1);
        const size_t from = joint == std::string_view::npos ? 0 : joint + 2;
        std::string_view piece = tags.substr(from, end - from);
        closing += "</";
        closing += piece.substr(0, piece.find(' '));
        closing += '>';
        if (joint == std::string_view::npos) break;
        end = joint;
    }
    return closing;
}

}  // namespace

std::string Utf8MarcRecordClass::XMLRecordOut(int32_t sForm) const {
    if (sForm < 0 || sForm > 2) return {};
    if (sForm != 0 && !(MarcRecordFormat_.size() == 1 && Holds("BDFMPSU", MarcRecordFormat_))) return {};
    if (sForm == 0 && Utf8Mode_) return XmlMarcDocument();
    // Otherwise the document is made by a copy, so that nothing the export
    // does (the walks, the searches, the translation to UTF-8) reaches the
    // record held, whatever happens on the way.
    if (XmlWork.Value)
        *XmlWork.Value = *this;
    else
        XmlWork.Value = std::make_unique<Utf8MarcRecordClass>(*this);
    Utf8MarcRecordClass& work = *XmlWork.Value;
    if (work.CharacterSetOut_ != "U") work.CharacterSetOut("U");
    switch (sForm) {
    case 0: return work.XmlMarcDocument();
    case 1: return work.XmlModsDocument();
    default: return work.XmlDublinCoreDocument();
    }
}

std::string Utf8MarcRecordClass::AddQuotes(const std::string& sInputString) const {
    std::string quoted;
    quoted.reserve(sInputString.size() + 2 * QuoteCharacter.size());
    quoted += QuoteCharacter;
    quoted += sInputString;
    quoted += QuoteCharacter;
    return quoted;
}

std::string Utf8MarcRecordClass::XmlTags(const std::string& sTag, const std::string& sText) {
    const std::string_view name = std::string_view(sTag).substr(0, sTag.find(' '));
    std::string element;
    element.reserve(sTag.size() + sText.size() + name.size() + 5);
    element += '<';
    element += sTag;
    element += '>';
    element += sText;
    element += "</";
    element += name;
    element += '>';
    return element;
}

std::string Utf8MarcRecordClass::XmlConditionText(const std::string& sText) const {
    std::string conditioned;
    conditioned.reserve(sText.size());
    xml::AppendConditioned(conditioned, sText, Utf8Mode_);
    return conditioned;
}

std::string Utf8MarcRecordClass::XmlDeclaration() const {
    return "<?xml version=" + AddQuotes("1.0") + " encoding=" + AddQuotes("UTF-8") + " ?> ";
}

std::string Utf8MarcRecordClass::XmlSubfieldsElement(const std::string& sTags, int16_t iNonSortCharacters,
                                                     const std::string& sSubfieldCodes,
                                                     const std::string& sStopCodes,
                                                     const std::string& sSeparators) {
    const bool perCodeJoints = HoldsSmallLetter(sSeparators);
    std::string_view tags = sTags;
    if (!tags.empty() && tags.front() == '<') tags.remove_prefix(1);
    if (!tags.empty() && tags.back() == '>') tags.remove_suffix(1);

    std::string content, nonSort;
    int32_t nonSortLeft = iNonSortCharacters;
    while (true) {
        const std::string code = SfdCode();
        if (!SfdDeleted() && Holds(sSubfieldCodes, code)) {
            std::string taken = SfdText();
            if (nonSortLeft > 0) {
                // A count that covers the whole text would leave no title:
                // the text then stays whole.
                if (nonSortLeft < SafeLen(taken)) {
                    nonSort = SafeMid(taken, 1, nonSortLeft);
                    taken.erase(0, nonSort.size());
                }
                nonSortLeft = 0;
            }
            if (content.empty()) {
                content = std::move(taken);
            } else {
                content += perCodeJoints ? JointFor(sSeparators, code) : std::string_view(sSeparators);
                content += taken;
            }
        }
        if (!SfdMoveNext()) break;
        if (!SfdDeleted() && Holds(sStopCodes, SfdCode())) {
            SfdMovePrev();
            break;
        }
    }
    if (content.empty()) return {};
    std::string element;
    if (tags.empty()) {
        xml::AppendConditioned(element, content, Utf8Mode_);
        return element;
    }
    element += '<';
    element += tags;
    element += '>';
    if (!nonSort.empty()) {
        element += "<nonSort>";
        xml::AppendConditioned(element, nonSort, Utf8Mode_);
        element += "</nonSort>";
    }
    xml::AppendConditioned(element, content, Utf8Mode_);
    element += ClosingTags(tags);
    return element;
}

}  // namespace vendral
