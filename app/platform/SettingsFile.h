// Our settings-file layer: INI files read and written one key at a time, with
// the observable results of the Windows profile functions the shell was
// written against (a missing file, section or key gives the default; values
// are cut to the buffer size less one; a write creates what it needs and keeps
// every other line as it was).
//
// Our own rules, where the profile functions leave room:
// - section and key names compare without regard to ASCII case; the first
//   matching section, and the first matching key in it, count;
// - blanks and tabs around "=" and at both ends of a line are trimmed, and
//   so are those around the section and key names a caller gives;
// - a line whose first non-blank character is ";" is a comment;
// - lines end at LF, a CR just before it going with it (LF and CRLF files
//   both read); any other CR is part of its line, for reads and writes
//   alike; a write keeps the file's own line ends (new files get LF) and a
//   leading UTF-8 byte-order mark is ignored;
// - values are taken as they stand: no quotes are removed;
// - a line without "=" in a section is not a key (reads pass it by), but a
//   whole-section read lists it;
// - a bare file name (no "/") lives in the settings folder:
//   $VENDRAL_SETTINGS_DIR when set, else $XDG_CONFIG_HOME/vendral, else
//   ~/.config/vendral; never the current folder. Writes create that folder.
// Safety: a write goes to a temporary file beside the target, which then
// replaces it by rename, so a failed write never truncates the settings; a
// file the user may not write, or that no one may write (mode 0444, even when
// root writes), is left alone (result 0); a write through a link, dangling or
// not, goes to the file the link names; a replaced file keeps its mode and, where the process may set them, its owner and group. A
// write refuses (result 0) any name or value holding CR, LF or NUL, a key that
// holds "=" or begins with ";" or "[", an empty key or section, and a section
// holding "]", so that no value can add lines or sections to the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vendral::platform {

// The folder bare settings-file names live in; empty when none can be found.
std::filesystem::path SettingsFolder();

// Where a settings-file name points: a bare name inside SettingsFolder(),
// anything with a "/" as given. Empty for an empty name, a name holding NUL, or no folder.
std::filesystem::path ResolveSettingsFile(const std::string& fileName);

// Copies the value of [section] key (or the default, trailing blanks removed,
// when the file, section or key is missing) into `returned`, cut to size - 1
// characters and ended by NUL. Returns the number of characters copied.
uint32_t GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                  const std::string& defaultValue, char* returned,
                                  uint32_t size, const std::string& fileName);

// Copies the lines of [section] into `returned`, each ended by NUL, with a
// second NUL after the last. Returns the characters copied without the last
// NUL; size - 2 when the lines did not all fit; 0 for a missing file or section.
uint32_t GetPrivateProfileSectionA(const std::string& section, char* returned,
                                   uint32_t size, const std::string& fileName);

// The same lines as GetPrivateProfileSectionA, without a size limit.
std::vector<std::string> ProfileSectionLines(const std::string& section,
                                             const std::string& fileName);

// Sets [section] key=value, creating the file, section or key as needed.
// Returns nonzero on success, 0 when the write was refused or failed.
int32_t WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                   const std::string& value, const std::string& fileName);

// A key and its value.
using ProfileKey = std::pair<std::string, std::string>;

// Sets several keys of [section] in one write, with the same result as
// writing them one after the other, or none of them: a refused key or value
// (or none given, or one key named twice) and a failed write leave the file
// as it was, absent or byte for byte. Nonzero on success.
int32_t WritePrivateProfileKeys(const std::string& section, const std::vector<ProfileKey>& keys,
                                const std::string& fileName);

}  // namespace vendral::platform
