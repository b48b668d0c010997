#include "unicode/CategoryTables.h"
#include "unicode/Utf8CharClass.h"

namespace vendral {

std::string Utf8CharClass::Utf8CharCategory() const {
    // Callers ask one character's category several times in a row (letter
    // test, match form, digit value); only the first read searches the table.
    if (!CategoryIsCached) {
        CategoryCache_.assign(unicode_tables::CategoryOfKey(static_cast<std::uint64_t>(Key_)));
        CategoryIsCached = true;
    }
    return CategoryCache_;
}

}  // namespace vendral
