#include "unicode/CategoryTables.h"
#include "unicode/Utf8CharClass.h"

namespace vendral {

void Utf8CharClass::CacheCategory() const {
    // Callers ask one character's category several times in a row (letter
    // test, match form, digit value); only the first read searches the table.
    if (CategoryIsCached) return;
    const std::string_view category = unicode_tables::CategoryOfKey(static_cast<std::uint64_t>(Key_));
    // A code has two letters or none; two over two are overwritten in place,
    // as reassigning the string is a cost this per-character path feels.
    if (category.size() == 2 && CategoryCache_.size() == 2) {
        CategoryCache_[0] = category[0];
        CategoryCache_[1] = category[1];
    } else {
        CategoryCache_.assign(category);
    }
    CategoryIsCached = true;
}

std::string Utf8CharClass::Utf8CharCategory() const {
    CacheCategory();
    return CategoryCache_;
}

}  // namespace vendral
