// MARC-8 fields and runs into UTF-8, and the combining-mark queue that both
// directions share.
#include <string_view>

#include "charset/RecordTranslationText.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

using namespace translation;

void Utf8MarcRecordClass::QueueCombiningMark(std::string_view sMark, const std::string& sMarkClasses) {
    const size_t at = sMark.empty() ? std::string::npos : sMarkClasses.find(sMark);
    if (at == std::string::npos) return;
    if (PendingMarkCount >= MaxTableEntries) return;  // a 16-bit count; no field holds so many marks
    ++PendingMarkCount;
    if (PendingMarkCount > PendingMarkCapacity) {
        PendingMarkCapacity = static_cast<int16_t>(PendingMarkCapacity + 5 > MaxTableEntries ? MaxTableEntries
                                                                                            : PendingMarkCapacity + 5);
        PendingMarks.resize(static_cast<size_t>(PendingMarkCapacity));
    }
    PendingMark& m = PendingMarks[static_cast<size_t>(PendingMarkCount - 1)];
    m.Mark.assign(sMark);
    int cls = 0;
    for (size_t i = at + sMark.size(); i < at + sMark.size() + 3 && i < sMarkClasses.size(); ++i)
        if (sMarkClasses[i] >= '0' && sMarkClasses[i] <= '9') cls = cls * 10 + (sMarkClasses[i] - '0');
    m.Class = static_cast<int16_t>(cls);
    m.Seq = PendingMarkCount;
}

const std::string& Utf8MarcRecordClass::FlushCombiningMarks(bool bReverse) {
    // Stacked marks keep the order they have in the text: the MARC-8 reader
    // meets them in that order, the UTF-8 walk (from the end) in reverse.
    FlushedMarks.clear();
    const size_t n = static_cast<size_t>(PendingMarkCount);
    for (size_t i = 0; i < n; ++i) FlushedMarks += PendingMarks[bReverse ? n - 1 - i : i].Mark;
    PendingMarkCount = 0;
    return FlushedMarks;
}

void Utf8MarcRecordClass::AppendMarc8RunAsUtf8(const std::string& sSet, std::string_view sRun, bool bIs880,
                                               bool bMarksCarryOn, std::string& sOut, bool& bChanged,
                                               bool& bError) {
    if (!bMarksCarryOn) PendingMarkCount = 0;
    const bool latin = sSet.size() == 1 && std::string_view("1234sgbp").find(sSet[0]) != std::string_view::npos;
    const bool greek = sSet == "8" || sSet == "(S";
    const size_t width = sSet == "$1" ? 3 : 1;
    const size_t whole = sRun.size() - sRun.size() % width;
    const bool basic = sSet == "s" || sSet == "1";
    for (size_t at = 0; at < whole; at += width) {
        // Printable ASCII stands for itself in the basic set, in every layout.
        if (basic && IsPrintableAscii(sRun[at])) {
            size_t end = at + 1;
            while (end < whole && IsPrintableAscii(sRun[end])) ++end;
            sOut.append(sRun.substr(at, 1));
            if (PendingMarkCount > 0) sOut += FlushCombiningMarks();
            sOut.append(sRun.substr(at + 1, end - at - 1));
            at = end - 1;
            continue;
        }
        TranslationChar.assign(sRun.substr(at, width));
        bool changed = false, error = false;
        CharHelper.TranslateMarc2Utf8OneCharacter(RecordCharacterSet_, sSet, TranslationChar, TranslationResult,
                                                  changed, error);
        if (changed) bChanged = true;
        if (!error) {
            if (TranslationResult.size() == 1 && TranslationResult[0] == kDelimiter) {
                sOut += FlushCombiningMarks();
                sOut += kDelimiter;
                continue;
            }
            bool accepted = latin || bIs880;
            if (!accepted && greek)
                accepted = TranslationResult == MarcAlpha() || TranslationResult == MarcBeta() ||
                           TranslationResult == MarcGamma();
            if (accepted) {
                if (MayBeUtf8Mark(TranslationResult) &&
                    (Utf8MarksAbove.find(TranslationResult) != std::string::npos ||
                     Utf8MarksBelow.find(TranslationResult) != std::string::npos)) {
                    QueueCombiningMark(TranslationResult, Utf8MarkClasses);
                    bChanged = true;
                } else {
                    sOut += TranslationResult;
                    if (PendingMarkCount > 0) sOut += FlushCombiningMarks();
                }
                continue;
            }
        }
        // Untranslatable; waiting marks go to the next base character.
        bError = true;
        AppendMarker(sOut, "[MARC+", TranslationChar);
    }
    if (PendingMarkCount > 0 && !bMarksCarryOn) sOut += FlushCombiningMarks();
    // A partial EACC character at the end is shown, not translated.
    if (whole < sRun.size()) AppendMarker(sOut, "[MARC+", sRun.substr(whole));
}

void Utf8MarcRecordClass::TranslateMarc2Utf8Text(const std::string& sMarc8CharacterSetCode, const std::string& sTag,
                                                 std::string& sText, bool& bChanged, bool& bError) {
    TranslationOut.clear();
    AppendMarc8RunAsUtf8(sMarc8CharacterSetCode, sText, sTag == "880", false, TranslationOut, bChanged, bError);
    sText.assign(TranslationOut);
}

void Utf8MarcRecordClass::AppendMarc8SegmentAsUtf8(std::string_view sSegment, bool bIs880, std::string& sOut,
                                                   bool& bChanged, bool& bError) {
    // Each segment starts in the basic set; every escape ends a run and
    // names the set of the next. The segment holds no delimiter, so neither
    // a run nor a designation reaches into the next subfield. Marks wait
    // across escapes for their base: in MARC-8 a mark may stand before the
    // escape that switches to its base's set.
    TranslationSet.assign(1, 's');
    PendingMarkCount = 0;
    std::string_view rest = sSegment;
    for (;;) {
        const size_t esc = rest.find(kEscape);
        if (esc == std::string_view::npos) {
            AppendMarc8RunAsUtf8(TranslationSet, rest, bIs880, true, sOut, bChanged, bError);
            if (PendingMarkCount > 0) sOut += FlushCombiningMarks();
            return;
        }
        AppendMarc8RunAsUtf8(TranslationSet, rest.substr(0, esc), bIs880, true, sOut, bChanged, bError);
        rest.remove_prefix(esc + 1);
        const size_t length = DesignationLength(rest);
        TranslationSet.assign(rest.substr(0, length));
        if (TranslationSet == "(B") TranslationSet.assign(1, 's');
        rest.remove_prefix(length);
    }
}

void Utf8MarcRecordClass::TranslateMarc2Utf8OneField(const std::string& sMarcRecordFormat, const std::string& sTag,
                                                     std::string& sIndicators, std::string& sField, bool& bChanged,
                                                     bool& bError) {
    // Marks at the end of a nonfiling part belong to the first filing
    // character: they leave the count.
    const int which = NonfilingIndicator(sMarcRecordFormat, sTag);
    if (which >= 0 && static_cast<size_t>(which) < sIndicators.size()) {
        const char ind = sIndicators[static_cast<size_t>(which)];
        const size_t n = ind >= '0' && ind <= '9' ? static_cast<size_t>(ind - '0') : 0;
        if (n >= 1) {
            size_t kept = sField.size() > 2 ? std::min(n, sField.size() - 2) : 0;
            while (kept > 0 && static_cast<unsigned char>(sField[2 + kept - 1]) >= 224) --kept;
            if (kept != n) {
                sIndicators[static_cast<size_t>(which)] = static_cast<char>('0' + kept);
                bChanged = true;
            }
        }
    }

    // Printable ASCII and delimiters stand for themselves: most fields
    // need no translation at all.
    bool plain = true;
    for (char c : sField)
        if (!IsPrintableAscii(c) && c != kDelimiter) {
            plain = false;
            break;
        }
    if (plain) return;

    // The output buffer is the object's, so that it keeps its size from
    // field to field; the caller's text is written over only on a change.
    const bool is880 = sTag == "880";
    bool changed = false;
    TranslationOut.clear();
    ForEachSegment(sField, [&](std::string_view head, std::string_view segment) {
        TranslationOut += head;
        AppendMarc8SegmentAsUtf8(segment, is880, TranslationOut, changed, bError);
    });
    if (TranslationOut != sField) {
        bChanged = true;
        sField.assign(TranslationOut);
    }
}

}  // namespace vendral
