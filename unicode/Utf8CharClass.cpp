/*
 * Builds the character object; InitializeCharObject sets its starting state.
 */
#include "unicode/Utf8CharClass.h"

namespace vendral {

Utf8CharClass::Utf8CharClass() { InitializeCharObject(); }

}  // namespace vendral
