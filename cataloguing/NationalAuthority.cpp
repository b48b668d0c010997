#include <string>
#include <string_view>

#include "cataloguing/CatalogueText.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

using cataloguing::Contains;

bool Utf8MarcRecordClass::NationalAuthorityRecord(std::string& sReturnedAuthorityStandardNumber) {
    sReturnedAuthorityStandardNumber.clear();
    if (MarcRecordFormat() != "A") return false;
    if (FldFindFirst("010")) {
        sReturnedAuthorityStandardNumber = "010: " + FldText();
        return true;
    }
    // LC numbers without their source: sh, n, no, nr. The list is read as
    // it stands, so "H " and "O " count too; a normalised text shorter than
    // a pair matches nothing.
    constexpr std::string_view kNationalPrefixes = "*SH *N *NO *NR*";
    FldMoveTop();
    while (FldFindNext("035")) {
        const std::string normalised = FldNorm();
        if (Contains(normalised, "DLC") || Contains(normalised, "DNLM")) {
            sReturnedAuthorityStandardNumber = "035: " + FldText();
            return true;
        }
        if (normalised.size() >= 2 && Contains(kNationalPrefixes, std::string_view(normalised).substr(0, 2)))
            return true;
    }
    return FldFindFirst("040") && Contains(FldText(), MarcDelimiter() + "aDNLM");
}

}  // namespace vendral
