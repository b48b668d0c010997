// Appending record text to an XML document: markup characters as entity
// references, and what XML 1.0 cannot hold as the untranslatable-character
// marker, so that every document is well-formed whatever the record holds.
#pragma once

#include <string>
#include <string_view>

namespace vendral::xml {

// Appends sText to out, conditioned. With bUtf8 the text is read as UTF-8
// and octets that do not form a character (or form U+FFFE or U+FFFF) are
// marked; otherwise only the control octets are.
void AppendConditioned(std::string& out, std::string_view sText, bool bUtf8);

}  // namespace vendral::xml
