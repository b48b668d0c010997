/*
 * Implements the INI line rules. IniLineReader reads one line at a time, and ClassifyIniLine turns
 * each line into views. ForEachIniSectionLine walks the first section whose name matches without
 * regard to ASCII case and passes its lines to a callback. IniSectionLines collects that section's
 * key lines and other lines as strings. The views point into a line buffer that Next overwrites,
 * so they hold only during the callback.
 */
#include "text/IniFile.h"

#include <filesystem>
#include <system_error>

#include "text/StringHelpers.h"

namespace vendral::text {

namespace {
bool IsIniBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::string_view TrimIniBlanks(std::string_view s) noexcept {
    while (!s.empty() && IsIniBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsIniBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool SameIniName(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Comparing octet by octet after AsciiUpper makes "FieldOrder" and "FIELDORDER" the same
        // name.
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    }
    return true;
}

IniLine ClassifyIniLine(std::string_view raw) noexcept {
    IniLine line;
    line.text = TrimIniBlanks(raw);
    if (line.text.empty()) return line;
    if (line.text.front() == ';') {
        line.kind = IniLine::Comment;
    } else if (line.text.front() == '[') {
        line.kind = IniLine::Section;
        std::string_view inner = line.text.substr(1);
        // For "[Open", find gives npos and substr takes the rest, so the name is "Open". Any text
        // after "]" is ignored.
        line.name = TrimIniBlanks(inner.substr(0, inner.find(']')));
    } else if (size_t eq = line.text.find('='); eq != std::string_view::npos) {
        line.kind = IniLine::Key;
        line.name = TrimIniBlanks(line.text.substr(0, eq));
        line.value = TrimIniBlanks(line.text.substr(eq + 1));
    } else {
        line.kind = IniLine::Other;
        line.name = line.text;
    }
    return line;
}

std::string IniKeyLine(std::string_view key, std::string_view value) {
    std::string s(key);
    s += '=';
    s += value;
    return s;
}

bool IniLineReader::Next(std::string& line, std::string& ending) {
    if (!std::getline(in_, line)) return false;
    // The LF that getline consumed is counted unless the read stopped at end of file. The BOM is
    // counted because it is removed only after this.
    consumed_ += line.size() + (in_.eof() ? 0 : 1);
    // Lines end at LF, a CR just before it going with it; any other CR is
    // part of its line, for reads and writes alike.
    ending.clear();
    if (!in_.eof()) {
        ending.push_back('\n');
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            ending.insert(ending.begin(), '\r');
        }
    }
    if (first_) {
        first_ = false;
        if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            bom_ = true;
            line.erase(0, 3);
        }
    }
    return true;
}

bool ForEachIniSectionLine(const std::string& path, std::string_view section,
                           const std::function<bool(const IniLine&)>& onLine) {
    // A name holding NUL would open a shorter name; a pipe or a device could
    // keep the read waiting. Only regular files are read.
    std::error_code ec;
    if (path.empty() || path.find('\0') != std::string::npos || !std::filesystem::is_regular_file(path, ec))
        return false;
    IniLineReader reader(path);
    if (!reader.IsOpen()) return false;
    section = TrimIniBlanks(section);
    std::string raw, ending;
    bool inside = false, found = false;
    while (reader.Next(raw, ending)) {
        IniLine line = ClassifyIniLine(raw);
        if (line.kind == IniLine::Section) {
            // The walk ends at the next section header after the match, so a later section with
            // the same name is never read.
            if (inside) break;
            inside = SameIniName(line.name, section);
            found = found || inside;
            continue;
        }
        // Blank lines and comment lines inside the section reach onLine too, each with its kind
        // set. A false return from onLine stops the walk.
        if (inside && !onLine(line)) break;
    }
    // True once the header is seen, even when the section holds no lines.
    return found;
}

std::vector<std::string> IniSectionLines(const std::string& path, std::string_view section) {
    std::vector<std::string> lines;
    ForEachIniSectionLine(path, section, [&](const IniLine& line) {
        // Blank lines and comment lines are dropped. Key lines are rebuilt as name=value, without
        // the blanks around "=".
        if (line.kind == IniLine::Key)
            lines.push_back(IniKeyLine(line.name, line.value));
        else if (line.kind == IniLine::Other)
            lines.emplace_back(line.text);
        return true;
    });
    return lines;
}

}  // namespace vendral::text
