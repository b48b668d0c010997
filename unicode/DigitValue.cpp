#include "unicode/CategoryTables.h"
#include "unicode/Utf8CharClass.h"

namespace vendral {

std::int16_t Utf8CharClass::Utf8CharVal(std::string_view sChar) {
    // Asking again for the current character keeps its cached category.
    if (!sChar.empty() && sChar != Utf8Char_) Utf8Char(sChar);
    CacheCategory();
    if (CategoryCache_ != "Nd") return 0;
    const auto key = static_cast<std::uint64_t>(Key_);
    for (const unicode_tables::DigitRun& run : unicode_tables::DigitRuns())
        if (key >= run.first && key <= run.last) return static_cast<std::int16_t>(key - run.zero);
    return 0;
}

}  // namespace vendral
