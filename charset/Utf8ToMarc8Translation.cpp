// UTF-8 fields into MARC-8. A field is written from its end, so that each
// escape put in front names the set of the text already written after it.
#include <algorithm>
#include <string_view>

#include "charset/RecordTranslationText.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

using namespace translation;

void Utf8MarcRecordClass::AppendUtf8SegmentAsMarc8Reversed(std::string_view sSegment, bool bIs880,
                                                           std::string& sCodes, std::string& sOutReversed,
                                                           bool& bChanged, bool& bError) {
    PendingMarkCount = 0;
    char current = '1';
    const auto prepend = [&](std::string_view s) { AppendReversed(sOutReversed, s); };
    // Marks and markers are written in the Latin set.
    const auto backToLatin = [&] {
        if (current != '1') prepend(EscapeTo(current));
        current = '1';
    };
    const auto flush = [&] {
        backToLatin();
        prepend(FlushCombiningMarks(true));
    };

    int32_t pos = static_cast<int32_t>(sSegment.size());
    while (pos >= 1) {
        // Printable ASCII is itself in the Latin set, in every layout.
        if (IsPrintableAscii(sSegment[static_cast<size_t>(pos - 1)])) {
            if (current != '1') prepend(EscapeTo(current));
            current = '1';
            if (bIs880 && sCodes.find(" 1 ") == std::string::npos) sCodes += " 1 ";
            int32_t from = pos;
            while (from > 1 && IsPrintableAscii(sSegment[static_cast<size_t>(from - 2)])) --from;
            // Waiting marks go before the last of these, their base.
            sOutReversed += sSegment[static_cast<size_t>(pos - 1)];
            if (PendingMarkCount > 0) flush();
            prepend(sSegment.substr(static_cast<size_t>(from - 1), static_cast<size_t>(pos - from)));
            pos = from - 1;
            continue;
        }
        // The character that ends at pos; an octet beyond what its lead
        // octet announces stands alone, so every octet is taken exactly once.
        const int32_t lead = Utf8CharClass::Utf8CharFindFirstOctet(sSegment, pos);
        const int32_t length = CharHelper.Utf8CharOctets(sSegment.substr(static_cast<size_t>(lead - 1)));
        const int32_t span = pos - lead + 1;
        const int32_t start = span > length ? pos : lead;
        TranslationChar.assign(sSegment.substr(static_cast<size_t>(start - 1), static_cast<size_t>(pos - start + 1)));
        pos = start - 1;

        bool changed = false, error = false;
        CharHelper.TranslateUtf82MarcOneCharacter(CharacterSetOut_, TranslationSet, TranslationChar,
                                                  TranslationResult, changed, error);
        if (changed) bChanged = true;
        const char set = TranslationSet.size() == 1 ? TranslationSet[0] : '\0';
        bool accepted = !error;
        if (accepted && !bIs880) {
            accepted = (set >= '1' && set <= '4') ||
                       (set == '8' && (TranslationResult == MarcAlpha() || TranslationResult == MarcBeta() ||
                                       TranslationResult == MarcGamma()));
            if (accepted && set != current) {
                if (current >= '1' && current <= '4') prepend(EscapeTo(current));
                current = set;
            }
        } else if (accepted) {
            const char code[] = {' ', set, ' ', '\0'};
            if (sCodes.find(code) == std::string::npos) sCodes += code;
            if (set != current) {
                prepend(EscapeTo(current));
                current = set;
            }
        }
        if (!accepted) {
            bError = bChanged = true;
            backToLatin();
            std::string marker;  // at most 15 octets: no allocation
            AppendMarker(marker, "[UTF8+", TranslationChar);
            prepend(marker);
            continue;
        }
        // Octets E0 to FE are marks only in the Latin set; Cyrillic and
        // Arabic letters share them.
        if (set == '1' && TranslationResult.size() == 1 &&
            (Marc8MarksAbove.find(TranslationResult) != std::string::npos ||
             Marc8MarksBelow.find(TranslationResult) != std::string::npos)) {
            QueueCombiningMark(TranslationResult, Marc8MarkClasses);
        } else {
            prepend(TranslationResult);
            if (PendingMarkCount > 0) flush();
        }
    }
    // Marks with no base before them stay at the start of their subfield.
    if (PendingMarkCount > 0) flush();
    if (current != '1') prepend(EscapeTo(current));
}

void Utf8MarcRecordClass::TranslateUtf82MarcOneField(std::string& sMarc8CharacterSetCodes, const std::string& sTag,
                                                     std::string& sText, bool& bChanged, bool& bError) {
    // Every subfield starts and ends in the Latin set, so the pieces are
    // written one by one; the delimiter and its code pass unchanged.
    const bool is880 = sTag == "880";
    bool changed = false;
    std::string& out = TranslationOut;
    out.clear();
    ForEachSegmentBackwards(sText, [&](std::string_view head, std::string_view segment) {
        AppendUtf8SegmentAsMarc8Reversed(segment, is880, sMarc8CharacterSetCodes, out, changed, bError);
        AppendReversed(out, head);
        // The delimiter and code are Latin characters of the field.
        if (is880 && !head.empty() && sMarc8CharacterSetCodes.find(" 1 ") == std::string::npos)
            sMarc8CharacterSetCodes += " 1 ";
    });
    if (changed) {
        bChanged = true;
        std::reverse(out.begin(), out.end());
        sText.assign(out);
    }
}

}  // namespace vendral
