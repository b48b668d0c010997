#include "record/Utf8MarcRecordClass.h"

namespace vendral {

void Utf8MarcRecordClass::InitializeRecordObject() {
    CharacterSetIn("V");
    DefaultCharacterSetIn_.assign(1, 'V');  // directly, as well as through the setter
    CharacterSetOut("V");
}

}  // namespace vendral
