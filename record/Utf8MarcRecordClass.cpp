/*
 * Defines the record object's constructor, which hands all default setup to
 * InitializeRecordObject.
 */
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

Utf8MarcRecordClass::Utf8MarcRecordClass() { InitializeRecordObject(); }

}  // namespace vendral
