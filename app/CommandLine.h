// The program's command line: the one option it knows, -i, names the
// settings file.
#pragma once

#include <string>

namespace vendral {

// The default settings file when the command line names none.
inline constexpr const char* DefaultSettingsFile = "Vendral.INI";

// Rebuilds one command-line text from the arguments after the program's name,
// joined by single blanks; an argument holding a blank or a tab (and no double
// quote) is put back inside double quotes, as the user's shell received it.
std::string JoinCommandLine(int argc, const char* const* argv);

// The settings-file name from a command line: DefaultSettingsFile when " -i"
// does not occur (a blank is put in front, so "-i" may also stand first);
// otherwise the text after it, trimmed. A name that begins with a double quote
// is taken verbatim up to the closing quote; an unquoted name ends before the
// first blank that is followed by "-" (the next option) and is trimmed. The
// result may be empty ("-i" with nothing after it).
std::string SettingsFileFromCommandLine(const std::string& sCommandLine);

}  // namespace vendral
