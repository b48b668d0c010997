// Temporary stand-ins until the MODS subject, classification, related-item and identifier groups land.
#include <string>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {

void Utf8MarcRecordClass::ModsSubject(std::string&) {}
void Utf8MarcRecordClass::ModsClassification(std::string&) {}
void Utf8MarcRecordClass::ModsRelatedItem(std::string&) {}
void Utf8MarcRecordClass::ModsIdentifier(std::string&) {}

}  // namespace vendral
