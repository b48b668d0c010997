#include "app/Ini.h"

#include <string_view>

#include "app/platform/Events.h"
#include "app/platform/LogFiles.h"
#include "app/platform/SettingsFile.h"
#include "text/StringHelpers.h"

namespace vendral {

namespace {
constexpr std::string_view kMissingKey = "NO9!9!9!9NE";
}  // namespace

std::string ReadIniStringWithDefault(const std::string& sIniFile, const std::string& sSection,
                                     const std::string& sKey, const std::string& sDefault,
                                     int16_t iMaxLength) {
    if (iMaxLength < 0) {
        platform::LetPendingEventsRun();
        return "";
    }
    // The profile call writes into a buffer of blanks one longer than it is
    // told; what follows its NUL is dropped, and a buffer it could not touch
    // (a length of 0) comes back as the blank it held.
    std::string buffer(static_cast<size_t>(iMaxLength) + 1, ' ');
    platform::GetPrivateProfileStringA(sSection, sKey, sDefault, buffer.data(),
                                       static_cast<uint32_t>(iMaxLength), sIniFile);
    size_t nul = buffer.find('\0');
    if (nul != std::string::npos) buffer.resize(nul);
    platform::LetPendingEventsRun();
    return buffer;
}

std::string ReadIniString(const std::string& sIniFile, const std::string& sSection,
                          const std::string& sKey, int16_t iMaxLength) {
    std::string value =
        ReadIniStringWithDefault(sIniFile, sSection, sKey, std::string(kMissingKey), iMaxLength);
    if (value == kMissingKey) return "";
    return value;
}

int16_t WriteIniString(const std::string& sIniFile, const std::string& sSection,
                    const std::string& sKey, const std::string& sValue, int16_t iLogFileNumber) {
    int32_t written = platform::WritePrivateProfileStringA(sSection, sKey, sValue, sIniFile);
    int16_t result = written != 0 ? 1 : 0;
    if (iLogFileNumber <= 0) return result;
    std::ostream* log = platform::LogFile(iLogFileNumber);
    if (!log) return result;
    *log << "File: " << sIniFile << "\r\n"
         << "   [" << sSection << "]\r\n"
         << "   " << sKey << "=" << sValue << "\r\n"
         << "   Returns: " << (result >= 0 ? " " : "") << result << "\r\n";
    log->flush();
    return result;
}

}  // namespace vendral
