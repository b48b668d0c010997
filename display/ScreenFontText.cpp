// The screen-font layout of a field and its inverse.
#include <algorithm>

#include "display/BackwardText.h"
#include "record/Utf8MarcRecordClass.h"
#include "text/PendingEvents.h"

namespace vendral {

using display::BackwardText;

namespace {

// Combining marks taken out of the text until they can be put back beside
// their letter: the marks above a letter and the others, each group in the
// order the walk met them.
struct MarkGroups {
    std::string Above, Other;

    void Take(unsigned char c, const std::string& marksAbove) {
        (marksAbove.find(static_cast<char>(c)) != std::string::npos ? Above : Other) += static_cast<char>(c);
    }
    bool Pending() const { return !Above.empty() || !Other.empty(); }
    // The above group, then the other, each as met or reversed; both emptied.
    std::string Release(bool reversed) {
        if (reversed) {
            std::reverse(Above.begin(), Above.end());
            std::reverse(Other.begin(), Other.end());
        }
        std::string marks = Above + Other;
        Above.clear();
        Other.clear();
        return marks;
    }
};

}  // namespace

std::string Utf8MarcRecordClass::Marc2OclcScreenFont(const std::string& sField) {
    std::string text = sField;
    const std::string set = CharacterSetOut();
    if (set == "M" || set == "O") {
        SetUpTranslation(set == "M" ? 1 : 3);  // M2V or O2V
        bool changed = false;
        TranslateTextByTable(text, changed);
    } else if (set != "V") {
        return sField;
    }

    // Marks taken from before a character go after it, as the walk met them.
    MarkGroups marks;
    BackwardText t(text);
    auto placeMarks = [&] {
        if (marks.Pending()) t.InsertAhead(1, marks.Release(false));
    };
    while (t.Left() > 0) {
        text::LetPendingEventsRun();
        const unsigned char c = t.At(t.Left());
        t.Consume(1);
        if (c >= 224) {
            marks.Take(c, Marc8MarksAbove);
            continue;
        }
        placeMarks();
        if (c < 128) {
            t.Write(c == 0x1F ? ScreenFontDelimiter : std::string(1, static_cast<char>(c)));
            continue;
        }
        const size_t legend = ScreenFontLegend.find(static_cast<char>(c));
        const size_t code = ScreenFontVCodes.find(static_cast<char>(c));
        if (legend != std::string::npos) {
            const size_t label = legend + 1;
            const size_t blank = ScreenFontLegend.find(' ', label);
            t.Write(std::string_view(ScreenFontLegend).substr(label, blank - label));
        } else if (code != std::string::npos) {
            t.Write(ScreenFontCodes[code]);
        } else {
            t.Write(static_cast<char>(c));
        }
    }
    // Marks before the first character that is none go after it.
    placeMarks();
    return t.Result();
}

std::string Utf8MarcRecordClass::OclcScreenFont2Marc(const std::string& sField) {
    const std::string set = CharacterSetOut();
    if (set != "V" && set != "O" && set != "M") return sField;

    // Marks after a character go back in front of it in their screen order.
    MarkGroups marks;
    BackwardText t(sField);
    auto placeMarks = [&] {
        if (marks.Pending()) t.Write(marks.Release(true));
    };
    while (t.Left() > 0) {
        const unsigned char c = t.At(t.Left());
        t.Consume(1);
        if (c >= 224) {
            marks.Take(c, Marc8MarksAbove);
            continue;
        }
        const size_t code = c >= 128 ? ScreenFontCodes.find(static_cast<char>(c)) : std::string::npos;
        t.Write(code != std::string::npos ? ScreenFontVCodes[code] : static_cast<char>(c));
        placeMarks();
    }
    // Marks with no character before them stay at the start of the text.
    placeMarks();

    std::string text = t.Result();
    if (set != "V") {
        SetUpTranslation(set == "M" ? 4 : 5);  // V2M or V2O
        bool changed = false;
        TranslateTextByTable(text, changed);
    }
    return text;
}

}  // namespace vendral
