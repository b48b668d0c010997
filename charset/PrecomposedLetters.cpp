// Splitting the precomposed letters of a UTF-8 record read in into a base
// letter and combining marks, the form the MARC-8 side can hold.
#include "charset/RecordTranslationText.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

#include "charset/tables/PrecomposedLetters.inc"

// The replacement of a two-octet character of U+0080 to U+01FF; nullptr
// for every other character and for one that stays as it is.
const char* ReplacementOf(std::string_view c) {
    if (c.size() != 2) return nullptr;
    const auto lead = static_cast<unsigned char>(c[0]);
    const auto trail = static_cast<unsigned char>(c[1]);
    if (lead < 0xC2 || lead > 0xC7 || (trail & 0xC0) != 0x80) return nullptr;
    const unsigned cp = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);
    return kPrecomposedReplacements[cp - 0x80];
}

}  // namespace

void Utf8MarcRecordClass::DecomposeUtf8Characters() {
    int16_t i = FirstField;
    for (int16_t seen = 0; i >= 0 && static_cast<size_t>(i) < FieldTable.size() && seen < FieldCount; ++seen) {
        const int16_t next = FieldTable[static_cast<size_t>(i)].NextField;
        const FieldEntry& f = FieldTable[static_cast<size_t>(i)];
        if (f.Tag.compare(0, 2, "00") != 0 && f.Tag != "880") {
            std::string text;
            AppendFieldText(f, text);
            bool replaced = false;
            // From the end, so that a replacement never moves what is still
            // to be visited; an octet beyond what its lead octet announces
            // stands alone.
            int32_t pos = static_cast<int32_t>(text.size());
            while (pos >= 1) {
                const int32_t lead = Utf8CharClass::Utf8CharFindFirstOctet(text, pos);
                const int32_t length = CharHelper.Utf8CharOctets(std::string_view(text).substr(static_cast<size_t>(lead - 1)));
                const int32_t start = pos - lead + 1 > length ? pos : lead;
                const size_t at = static_cast<size_t>(start - 1), count = static_cast<size_t>(pos - start + 1);
                if (const char* r = ReplacementOf(std::string_view(text).substr(at, count))) {
                    text.replace(at, count, r);
                    replaced = true;
                }
                pos = start - 1;
            }
            if (replaced) RewriteFieldInPlace(i, f.Indicators, text);
        }
        i = next;
    }
}

}  // namespace vendral
