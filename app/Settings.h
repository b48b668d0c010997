// The shell's settings: read once at start-up from the settings file, with
// missing values taken from the fallback file "ZoDefaultConnection.ini".
//
// ReadPwd and WritePwd hold clear passwords: they live in memory only and are
// never printed, logged or written anywhere.
#pragma once

#include <cstdint>
#include <string>

namespace vendral {

class Utf8MarcRecordClass;

struct ShellSettings {
    std::string IniFile;  // set by the main window before ReadSettings
    std::string ReadUid;
    std::string ReadPwd;
    std::string FileName;
    int16_t FileType = 0;  // 0 authority, 1 bibliographic, 2 holdings
    std::string Dsn;
    std::string Tnp;
    std::string VoyagerPath;
    bool IsHomeDatabase = false;
    std::string OwningLibraryString;  // with a blank at each end
    std::string NucCode;
    std::string ValidationPath;
    int32_t Happening = 0;
    bool BooleansDefaultTrue = false;
    std::string FolderForReports;
    std::string WriteUid;
    std::string WritePwd;
    bool ProductionRun = false;
    bool CancelRequested = false;
};

// The program's one set of settings, empty until ReadSettings runs.
ShellSettings& Settings();

// The record object the settings use for IsTrue and rat; created on first use.
Utf8MarcRecordClass& SettingsRecord();

// Fills every setting but IniFile, ProductionRun and CancelRequested from the
// file named by IniFile, falling back to "ZoDefaultConnection.ini".
void ReadSettings();
void ReadSettings(ShellSettings& settings);

// The clear form of a stored password. A value that, trimmed, holds a blank
// and begins and ends with a digit is scrambled; anything else is returned
// as stored.
std::string DecodePassword(const std::string& sStoredPassword);

// The leading decimal number of a text (blanks ignored, optional sign and
// decimal fraction), rounded half to even and clamped to [lowest, highest];
// 0 when the text does not begin with a number.
int64_t SettingNumber(const std::string& sText, int64_t lowest, int64_t highest);

}  // namespace vendral
