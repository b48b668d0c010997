// Temporary stand-ins until the MODS document frame and its first element groups land.
#include <string>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {

// Returns an empty string whatever the record holds.
std::string Utf8MarcRecordClass::XmlModsDocument() { return ""; }
// Each of these leaves the document as it is, so its group adds no lines.
void Utf8MarcRecordClass::ModsTitleInfo(std::string&) {}
void Utf8MarcRecordClass::ModsName(std::string&) {}
void Utf8MarcRecordClass::ModsTypeOfResource(std::string&) {}
void Utf8MarcRecordClass::ModsGenre(std::string&) {}
void Utf8MarcRecordClass::ModsOriginInfo(std::string&) {}
void Utf8MarcRecordClass::ModsLanguage(std::string&) {}
void Utf8MarcRecordClass::ModsPhysicalDescription(std::string&) {}
void Utf8MarcRecordClass::ModsAbstract(std::string&) {}
void Utf8MarcRecordClass::ModsTableOfContents(std::string&) {}
void Utf8MarcRecordClass::ModsTargetAudience(std::string&) {}
void Utf8MarcRecordClass::ModsNote(std::string&) {}
void Utf8MarcRecordClass::ModsLocation(std::string&) {}
void Utf8MarcRecordClass::ModsAccessCondition(std::string&) {}
void Utf8MarcRecordClass::ModsRecordInfo(std::string&) {}

}  // namespace vendral
