#include "unicode/Utf8CharClass.h"

namespace vendral {

Utf8CharClass::Utf8CharClass() = default;

}  // namespace vendral
