// Single keys of INI settings files, read and written through the
// settings-file layer.
#pragma once

#include <cstdint>
#include <string>

#include "text/TextPieces.h"  // IsIniKeyLine, with the configuration-file readers

namespace vendral {

// The value of [sSection] sKey in sIniFile, or sDefault when the file, the
// section or the key is missing; cut to iMaxLength - 1 characters. Lets
// pending window events run once.
std::string ReadIniStringWithDefault(const std::string& sIniFile, const std::string& sSection,
                                     const std::string& sKey, const std::string& sDefault,
                                     int16_t iMaxLength);

// As ReadIniStringWithDefault, with "" for a missing key.
std::string ReadIniString(const std::string& sIniFile, const std::string& sSection,
                          const std::string& sKey, int16_t iMaxLength);

// Writes [sSection] sKey=sValue into sIniFile. With iLogFileNumber > 0 it
// also prints the write and its result to that log file. Returns the result,
// 1 when written, 0 when not; callers decide whether a failure is told.
int16_t WriteIniString(const std::string& sIniFile, const std::string& sSection,
                    const std::string& sKey, const std::string& sValue, int16_t iLogFileNumber);


}  // namespace vendral
