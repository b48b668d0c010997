#include "unicode/KeyedTable.h"
#include "unicode/Utf8CharClass.h"

namespace vendral {

namespace {

using unicode_tables::KeyedText;

constexpr KeyedText kCompatDecomposition[] = {
#include "unicode/tables/CompatDecompositionTable.inc"
};

static_assert(std::size(kCompatDecomposition) == 2172 + 18);
static_assert(unicode_tables::StrictlyAscending(kCompatDecomposition));

}  // namespace

std::string Utf8CharClass::Utf8CharCompatDecomposition(std::string_view sChar) {
    // A text of several characters is looked up by the key of its last four
    // octets, and comes back whole when that has no entry.
    const KeyedText* row = unicode_tables::FindKey(kCompatDecomposition, Utf8Asc(sChar));
    return std::string(row ? row->Text : sChar);
}

}  // namespace vendral
