/*
 * Converts between the 15-character fixed data of 533 $7 and a 539 field that holds one subfield
 * per element, using the kElements table in both directions so the two stay in step.
 * Convert533Sfd7To539 writes a subfield only for an element that is fully present and has no
 * blanks. Convert539To533Sfd7 starts from all blanks and pads or cuts each value it finds to its
 * element's width with the fill character.
 */
#include <string>
#include <string_view>

#include "cataloguing/CatalogueText.h"
#include "record/Utf8MarcRecordClass.h"
#include "text/StringHelpers.h"

namespace vendral {

using cataloguing::Trimmed;

namespace {

// The fixed-length data of 533 $7, element by element, with the 539
// subfield that holds each.
struct ReproductionElement {
    char code;
    size_t start;  // 0-based
    size_t width;
};

// The elements cover positions 0 to 14 without a gap: a=0, b=1-4, c=5-8, d=9-11, e=12, f=13, g=14.
constexpr ReproductionElement kElements[] = {
    {'a', 0, 1}, {'b', 1, 4}, {'c', 5, 4}, {'d', 9, 3}, {'e', 12, 1}, {'f', 13, 1}, {'g', 14, 1},
};
constexpr size_t kSubfield7Length = 15;

}  // namespace

std::string Utf8MarcRecordClass::Convert533Sfd7To539(const std::string& s533Subfield7) const {
    const std::string delimiter = MarcDelimiter();
    std::string_view data(s533Subfield7);
    // A leading delimiter skips two octets, the delimiter and its code, so "$7s1990…" becomes
    // "s1990…", and the rest is then trimmed. Text without a delimiter is used untrimmed.
    if (!data.empty() && data[0] == delimiter[0])
        data = text::TrimTrailingBlanks(data.size() >= 2 ? data.substr(2) : std::string_view());
    std::string out;
    for (const ReproductionElement& e : kElements) {
        // The elements are in order of position, so the first one that does not fit ends the loop.
        // For example, "s199" has 4 octets and $b needs 5, so only $as is written.
        if (data.size() < e.start + e.width) break;
        const std::string_view value = text::TrimBlanks(data.substr(e.start, e.width));
        // A partly blank element is not coded.
        if (value.size() == e.width) out.append(delimiter).append(1, e.code).append(value);
    }
    return out;
}

std::string Utf8MarcRecordClass::Convert539To533Sfd7(const std::string& sWhole539Field) const {
    const char delimiter = MarcDelimiter()[0];
    const char fill = MarcFill()[0];
    std::string data(kSubfield7Length, ' ');
    std::string field = sWhole539Field;
    // Text without a leading delimiter is treated as one $a.
    if (field.empty() || field[0] != delimiter) field.insert(0, std::string{delimiter, 'a'});
    for (size_t at = 0; at < field.size();) {
        // Searching from at+1 skips the delimiter that starts the current subfield.
        size_t end = field.find(delimiter, at + 1);
        if (end == std::string::npos) end = field.size();
        const std::string_view subfield = std::string_view(field).substr(at + 1, end - at - 1);
        at = end;
        if (subfield.empty()) continue;
        for (const ReproductionElement& e : kElements) {
            if (e.code != subfield[0]) continue;
            std::string value(text::TrimTrailingBlanks(subfield.substr(1)));
            // Short values are padded with fill and long ones are cut, so "$b199" fills positions
            // 1-4 with "199|". A later subfield with the same code overwrites an earlier one.
            value.resize(e.width, fill);
            data.replace(e.start, e.width, value);
        }
    }
    return data;
}

}  // namespace vendral
