#include "app/CommandLine.h"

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

}  // namespace vendral
