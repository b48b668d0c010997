// The program's command line: -i names the settings file; -h, --help and
// --version print and end; anything else is refused.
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

enum class ProgramRequest { Run, Help, Version, Refused };

struct ArgumentCheck {
    ProgramRequest request = ProgramRequest::Run;
    std::string problem;  // for Refused: what was not understood, for the user
};

// Checks the arguments after the program's name, left to right, before any
// window opens. "-h" or "--help" asks for the usage and "--version" for the
// version (the first of them counts), but only when every other argument is
// understood: one that is not refuses the command line wherever it stands.
// "-i" (once) takes the settings file's name from the arguments
// after it, up to the next one that begins with "-", by the rule of
// SettingsFileFromCommandLine; a name written onto it ("-i/x.ini") counts
// too, but one after "=" is refused, as is an empty name. Anything else (a
// bare name, an unknown option) is refused.
ArgumentCheck CheckArguments(int argc, const char* const* argv);

// The short usage, headed by the program's name and version.
std::string UsageText(const std::string& sVersion);

}  // namespace vendral
