// Temporary stand-in until the MODS document lands: form 1 gives nothing.
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

std::string Utf8MarcRecordClass::XmlModsDocument() { return {}; }

}  // namespace vendral
