/*
 * Maps one character to its lower or upper case through two sorted tables looked up by the current
 * character's Key_. A character with no row comes back as the object holds it.
 */
#include "unicode/KeyedTable.h"
#include "unicode/Utf8CharClass.h"

namespace vendral {

namespace {

using unicode_tables::KeyedText;

constexpr KeyedText kLowerCase[] = {
#include "unicode/tables/LowerCaseTable.inc"
};

constexpr KeyedText kUpperCase[] = {
#include "unicode/tables/UpperCaseTable.inc"
};

// A table file with a different row count fails to compile.
static_assert(std::size(kLowerCase) == 696 && std::size(kUpperCase) == 706);
static_assert(unicode_tables::StrictlyAscending(kLowerCase) && unicode_tables::StrictlyAscending(kUpperCase));

}  // namespace

std::string Utf8CharClass::Utf8CharLCase() const {
    const KeyedText* row = unicode_tables::FindKey(kLowerCase, Key_);
    return row ? std::string(row->Text) : Utf8Char_;
}

std::string Utf8CharClass::Utf8CharUCase() const {
    const KeyedText* row = unicode_tables::FindKey(kUpperCase, Key_);
    return row ? std::string(row->Text) : Utf8Char_;
}

}  // namespace vendral
