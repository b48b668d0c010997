#include "app/CommandLine.h"

#include <utility>

#include "text/StringHelpers.h"

namespace vendral {

std::string JoinCommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        if (i > 1) line += ' ';
        const bool spaced = arg.find_first_of(" \t") != std::string::npos;
        if (spaced && arg.find('"') == std::string::npos)
            line += '"' + arg + '"';
        else
            line += arg;
    }
    return line;
}

std::string SettingsFileFromCommandLine(const std::string& sCommandLine) {
    if (sCommandLine.empty()) return DefaultSettingsFile;
    const std::string line = " " + sCommandLine;
    const auto option = line.find(" -i");
    if (option == std::string::npos) return DefaultSettingsFile;

    const std::string rest = line.substr(option + 3);
    const std::string candidate = std::string(text::TrimBlanks(rest));
    if (!candidate.empty() && candidate.front() == '"') {
        // Quoted: verbatim, hyphens and blanks included, up to the closing quote.
        const auto close = candidate.find('"', 1);
        return close == std::string::npos ? candidate.substr(1) : candidate.substr(1, close - 1);
    }
    // Unquoted: the next option begins with a blank and a hyphen. Searching
    // before trimming lets "-i -q" name no file rather than "-q".
    const auto next = rest.find(" -");
    return std::string(text::TrimBlanks(next == std::string::npos ? rest : rest.substr(0, next)));
}

ArgumentCheck CheckArguments(int argc, const char* const* argv) {
    auto refuse = [](std::string problem) { return ArgumentCheck{ProgramRequest::Refused, std::move(problem)}; };
    // Help and version are answered only once every argument is understood,
    // so the answer does not depend on where they stand.
    ProgramRequest asked = ProgramRequest::Run;
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        if (arg == "-h" || arg == "--help" || arg == "--version") {
            if (asked == ProgramRequest::Run) asked = arg == "--version" ? ProgramRequest::Version : ProgramRequest::Help;
            continue;
        }
        if (arg.rfind("-i", 0) != 0 || arg.rfind("--", 0) == 0) return refuse("argument not understood: " + arg);
        if (arg.compare(0, 3, "-i=") == 0) return refuse("argument not understood: " + arg + " (write -i FILE)");
        if (named) return refuse("-i given twice");
        named = true;
        // The name runs on over the arguments that do not begin with "-".
        while (i + 1 < argc && argv[i + 1] && argv[i + 1][0] != '-') ++i;
    }
    if (named && text::TrimBlanks(SettingsFileFromCommandLine(JoinCommandLine(argc, argv))).empty())
        return refuse("-i needs the name of a settings file");
    return {asked, {}};
}

std::string UsageText(const std::string& sVersion) {
    return "vendral " + sVersion +
           "\n"
           "Usage: vendral [-i SETTINGS-FILE]\n"
           "Tells which character set a file of MARC records uses: name the file,\n"
           "then choose Perform. Opens a window when a display can be opened, else\n"
           "reads commands from standard input (Perform, Browse, Exit, or a file name).\n"
           "  -i SETTINGS-FILE  the settings file (default: Vendral.INI in the settings folder)\n"
           "  -h, --help        print this help and exit\n"
           "  --version         print the version and exit\n";
}

}  // namespace vendral
