// Reading INI-format files: the line rules that the settings files and the
// order configuration files share, and a reader of one section.
//
// A line is trimmed of blanks and tabs. Empty lines and lines beginning with
// ";" are left out; a line beginning with "[" names a section (its name
// trimmed, up to "]"); a line holding "=" is a key line, with the blanks
// around its first "=" removed; any other line is kept as it stands.
// Section names compare without regard to ASCII case, the first match
// counting. Lines end at LF, a CR just before it going with it (LF and CRLF
// files both read); any other CR is part of its line. A leading UTF-8
// byte-order mark is ignored.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vendral::text {

// Blanks and tabs at both ends removed.
std::string_view TrimIniBlanks(std::string_view s) noexcept;

// Names of sections and keys: equal without regard to ASCII case.
bool SameIniName(std::string_view a, std::string_view b) noexcept;

struct IniLine {
    enum Kind { Blank, Comment, Section, Key, Other } kind = Blank;
    std::string_view name;   // section name or key
    std::string_view value;  // value of a key line
    std::string_view text;   // the trimmed line
};

// Views into `raw`, which must outlive the result.
IniLine ClassifyIniLine(std::string_view raw) noexcept;

// A key line as a whole-section read gives it: "name=value".
std::string IniKeyLine(std::string_view key, std::string_view value);

// Reads a file line by line, so memory stays bounded by its longest line.
// Hands back each line without its line end; `ending` says which it had.
class IniLineReader {
public:
    explicit IniLineReader(const std::string& path) : in_(path, std::ios::binary) {}
    bool IsOpen() const { return in_.is_open(); }
    bool Next(std::string& line, std::string& ending);
    bool HadBom() const { return bom_; }
    // Octets read so far, line ends and byte-order mark included.
    uintmax_t Consumed() const { return consumed_; }

private:
    std::ifstream in_;
    uintmax_t consumed_ = 0;
    bool first_ = true;
    bool bom_ = false;
};

// Calls onLine for every line of the first section named `section` (the
// name trimmed) until it returns false. False when the file or the section
// is missing, and for anything but a regular file.
bool ForEachIniSectionLine(const std::string& path, std::string_view section,
                           const std::function<bool(const IniLine&)>& onLine);

// The key lines and other lines of a section, in file order, duplicates
// kept, the whole section whatever its size. Nothing for a missing file or
// section.
std::vector<std::string> IniSectionLines(const std::string& path, std::string_view section);

}  // namespace vendral::text
