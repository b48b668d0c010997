/*
 * Sets up a new record object's defaults and keeps two parts of its reading state: the list of
 * tags whose subfields were found out of order, and the field table with its count and position
 * markers.
 */
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

void Utf8MarcRecordClass::InitializeRecordObject() {
    SortingIndicatorFor653Field_.assign(1, '9');
    BuildCharacterLists();
    AustralianSubdivisionPractice(false);
    BuildSpecialLetters();
    BuildScreenFontAndLayoutLists();
    CharacterSetIn("V");
    DefaultCharacterSetIn_.assign(1, 'V');  // directly, as well as through the setter
    CharacterSetOut("V");
    MarcRecordFormat_.assign(1, 'B');
    NucSubfield = MarcDelimiter() + "5---";
    NormalizationScheme("V");  // through the setter, so that CharHelper agrees
    DefaultSingleByteSetOut.assign(1, 'V');
    BuildVSetLists();
    BuildNewRecordTemplates();
    BuildCombiningMarkLists();
    LoadDefaultOrderRules();
}

void Utf8MarcRecordClass::NoteFieldWithSubfieldsOutOfOrder(const std::string& sTag) {
    // Tags are padded or cut to three characters first, so "24" is stored as "24 ". Each new tag
    // goes after a blank, giving text such as " 245 650".
    const std::string tag = FixedText(sTag, 3);
    if (FldsWithSfdsOutOfOrder_.find(tag) == std::string::npos)
        FldsWithSfdsOutOfOrder_ += ' ' + tag;
}

void Utf8MarcRecordClass::DumpArray(const std::string&) const {}

void Utf8MarcRecordClass::ClearFieldTable() {
    FieldTable.clear();
    LoadedKeysInOrder = false;
    FieldCount = 0;
    // NoEntry, read back as -1, marks that no field is first, last, the 008 field or current.
    FirstField = LastField = Fld008Index = NoEntry;
    FldPointer_ = SfdPointer_ = NoEntry;
}

}  // namespace vendral
