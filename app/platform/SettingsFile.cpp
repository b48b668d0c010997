#include "app/platform/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

#include "text/IniFile.h"
#include "text/StringHelpers.h"

namespace vendral::platform {

namespace fs = std::filesystem;

namespace {

using text::IniLine;

std::string_view Trim(std::string_view s) { return text::TrimIniBlanks(s); }
bool SameName(std::string_view a, std::string_view b) { return text::SameIniName(a, b); }
IniLine Classify(std::string_view raw) { return text::ClassifyIniLine(raw); }
std::string KeyLine(std::string_view key, std::string_view value) { return text::IniKeyLine(key, value); }

std::string EnvValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Calls `onLine` for every line of `section` (its first occurrence) until it
// returns false. Returns false when the file or the section is missing.
template <typename OnLine>
bool ForEachSectionLine(const std::string& fileName, std::string_view section, OnLine onLine) {
    fs::path path = ResolveSettingsFile(fileName);
    if (path.empty()) return false;
    return text::ForEachIniSectionLine(path.string(), section, onLine);
}

// Copies `text` into a caller's buffer of `size` characters the way the
// profile functions do: cut to size - 1, then NUL.
uint32_t CopyOut(std::string_view text, char* returned, uint32_t size) {
    if (size == 0 || returned == nullptr) return 0;
    size_t n = std::min<size_t>(text.size(), size - 1);
    std::memcpy(returned, text.data(), n);
    returned[n] = '\0';
    return static_cast<uint32_t>(n);
}

bool HoldsAny(std::string_view s, std::string_view chars) {
    return s.find_first_of(chars) != std::string_view::npos;
}

bool WriteIsSafe(std::string_view section, std::string_view key, std::string_view value) {
    static constexpr std::string_view kLineBreaks("\r\n\0", 3);
    if (HoldsAny(section, kLineBreaks) || HoldsAny(key, kLineBreaks) || HoldsAny(value, kLineBreaks))
        return false;
    std::string_view s = Trim(section), k = Trim(key);
    if (s.empty() || k.empty()) return false;
    if (HoldsAny(s, "]") || HoldsAny(k, "=") || k.front() == ';' || k.front() == '[') return false;
    return true;
}

// A temporary file beside the target, removed unless committed.
class TempFile {
public:
    explicit TempFile(const fs::path& target) {
        pathText_ = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
        int fd = ::mkstemp(pathText_.data());
        if (fd < 0) return;
        file_ = ::fdopen(fd, "wb");
        if (!file_) ::close(fd);
    }
    ~TempFile() {
        if (file_) std::fclose(file_);
        if (!committed_ && !pathText_.empty()) ::unlink(pathText_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool Ok() const { return file_ != nullptr && ok_; }
    void Put(std::string_view s) {
        if (file_ && !s.empty() && std::fwrite(s.data(), 1, s.size(), file_) != s.size()) ok_ = false;
    }
    // Owner and group are kept where the process may set them (a user may
    // give a file only to groups of their own); the mode always.
    bool Commit(const fs::path& target, mode_t mode, const struct stat* keep) {
        if (!Ok()) return false;
        if (keep && ::fchown(::fileno(file_), keep->st_uid, keep->st_gid) != 0)
            (void)::fchown(::fileno(file_), static_cast<uid_t>(-1), keep->st_gid);
        if (std::fflush(file_) != 0 || ::fchmod(::fileno(file_), mode) != 0 ||
            ::fsync(::fileno(file_)) != 0) {
            return false;
        }
        int rc = std::fclose(file_);
        file_ = nullptr;
        if (rc != 0) return false;
        if (::rename(pathText_.c_str(), target.c_str()) != 0) return false;
        committed_ = true;
        return true;
    }

private:
    std::string pathText_;
    std::FILE* file_ = nullptr;
    bool ok_ = true;
    bool committed_ = false;
};

// Write through a link to the file it names, not over the link; a link whose
// file does not exist yet names the file to create. Follows a chain of links
// to its end; false for a loop or a link that cannot be read.
bool FollowLinks(fs::path& target) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (fs::symlink_status(target, ec).type() != fs::file_type::symlink) return true;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) return false;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return false;
}

// Replacing by rename needs only the folder's permission; the file's own must
// be asked for, as writing it in place would. Root passes every such check,
// so the mode bits decide first: a file that no one may write was made so on
// purpose.
bool MayWrite(const fs::path& target, const struct stat& st) {
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

fs::path SettingsFolder() {
    std::string dir = EnvValue("VENDRAL_SETTINGS_DIR");
    if (!dir.empty()) return fs::path(dir);
    dir = EnvValue("XDG_CONFIG_HOME");
    if (!dir.empty() && dir.front() == '/') return fs::path(dir) / "vendral";
    dir = EnvValue("HOME");
    if (!dir.empty()) return fs::path(dir) / ".config" / "vendral";
    return {};
}

fs::path ResolveSettingsFile(const std::string& fileName) {
    // The system would read a name only up to a NUL: "a.ini\0/x" would be a
    // bare name taken from the current folder.
    if (fileName.empty() || fileName.find('\0') != std::string::npos) return {};
    if (fileName.find('/') != std::string::npos) return fs::path(fileName);
    fs::path folder = SettingsFolder();
    if (folder.empty()) return {};
    return folder / fileName;
}

uint32_t GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                  const std::string& defaultValue, char* returned,
                                  uint32_t size, const std::string& fileName) {
    std::string value;
    bool found = false;
    const std::string_view wantKey = Trim(key);
    ForEachSectionLine(fileName, section, [&](const IniLine& line) {
        if (line.kind == IniLine::Key && SameName(line.name, wantKey)) {
            value.assign(line.value);
            found = true;
            return false;
        }
        return true;
    });
    if (!found) {
        value.assign(text::TrimTrailingBlanks(defaultValue));
    }
    return CopyOut(value, returned, size);
}

std::vector<std::string> ProfileSectionLines(const std::string& section, const std::string& fileName) {
    fs::path path = ResolveSettingsFile(fileName);
    if (path.empty()) return {};
    return text::IniSectionLines(path.string(), section);
}

uint32_t GetPrivateProfileSectionA(const std::string& section, char* returned, uint32_t size,
                                   const std::string& fileName) {
    if (size == 0 || returned == nullptr) return 0;
    std::string joined;
    for (const std::string& line : ProfileSectionLines(section, fileName)) {
        joined += line;
        joined += '\0';
    }
    if (size < 2) {
        returned[0] = '\0';
        return 0;
    }
    if (joined.empty()) {
        returned[0] = returned[1] = '\0';
        return 0;
    }
    if (joined.size() + 1 <= size) {
        std::memcpy(returned, joined.data(), joined.size());
        returned[joined.size()] = '\0';
        return static_cast<uint32_t>(joined.size());
    }
    std::memcpy(returned, joined.data(), size - 2);
    returned[size - 2] = returned[size - 1] = '\0';
    return size - 2;
}

int32_t WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                   const std::string& value, const std::string& fileName) {
    return WritePrivateProfileKeys(section, {{key, value}}, fileName);
}

int32_t WritePrivateProfileKeys(const std::string& section, const std::vector<ProfileKey>& keys,
                                const std::string& fileName) {
    // Every key is checked before anything is touched: a set of settings
    // saved in part would be worse than none saved.
    if (keys.empty()) return 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!WriteIsSafe(section, keys[i].first, keys[i].second)) return 0;
        for (size_t j = 0; j < i; ++j)
            if (SameName(Trim(keys[j].first), Trim(keys[i].first))) return 0;
    }
    bool bare = fileName.find('/') == std::string::npos;
    fs::path target = ResolveSettingsFile(fileName);
    if (target.empty()) return 0;
    std::error_code ec;
    if (bare) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return 0;
    }
    if (!FollowLinks(target)) return 0;

    mode_t mode = S_IRUSR | S_IWUSR;  // new files may come to hold passwords
    struct stat st {};
    bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode)) return 0;
        if (!MayWrite(target, st)) return 0;
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return 0;
    }

    TempFile out(target);
    if (!out.Ok()) return 0;

    std::string_view wantSection = Trim(section);
    std::string newline = "\n";
    bool endingKnown = false;
    bool inside = false, sectionSeen = false, done = false;
    bool lastHadEnding = true, lastBlank = true, anyLine = false;
    std::string heldBlanks;  // blank lines at the end of the target section
    std::vector<bool> written(keys.size(), false);
    size_t left = keys.size();
    // The keys not found in the section go at its end, in the order given.
    auto putMissing = [&] {
        for (size_t i = 0; i < keys.size(); ++i)
            if (!written[i]) out.Put(KeyLine(Trim(keys[i].first), keys[i].second) + newline);
    };
    // The key still to write that a line of the section names, if any.
    auto wantedKey = [&](std::string_view name) {
        for (size_t i = 0; i < keys.size(); ++i)
            if (!written[i] && SameName(name, Trim(keys[i].first))) return i;
        return keys.size();
    };

    if (exists) {
        text::IniLineReader reader(target.string());
        if (!reader.IsOpen()) return 0;
        std::string raw, ending;
        while (reader.Next(raw, ending)) {
            if (!anyLine && reader.HadBom()) out.Put("\xEF\xBB\xBF");
            anyLine = true;
            if (!endingKnown && !ending.empty()) {
                newline = ending;
                endingKnown = true;
            }
            IniLine line = Classify(raw);
            std::string whole = raw + ending;
            lastHadEnding = !ending.empty();
            lastBlank = line.kind == IniLine::Blank;
            if (inside && !done) {
                if (line.kind == IniLine::Blank) {
                    heldBlanks += whole;
                    continue;
                }
                if (line.kind == IniLine::Section) {
                    putMissing();
                    done = true;
                } else if (const size_t i = line.kind == IniLine::Key ? wantedKey(line.name) : keys.size();
                           i < keys.size()) {
                    out.Put(heldBlanks);
                    heldBlanks.clear();
                    out.Put(KeyLine(line.name, keys[i].second) + (ending.empty() ? newline : ending));
                    written[i] = true;
                    done = --left == 0;
                    lastHadEnding = true;
                    continue;
                }
                out.Put(heldBlanks);
                heldBlanks.clear();
            }
            if (line.kind == IniLine::Section) {
                inside = !sectionSeen && SameName(line.name, wantSection);
                sectionSeen = sectionSeen || inside;
            }
            out.Put(whole);
        }
        // A read that stopped short (an I/O error looks like the end of the
        // file to the stream) must not become a shorter settings file.
        if (reader.Consumed() != static_cast<uintmax_t>(st.st_size)) return 0;
    }
    if (!done) {
        if (anyLine && !lastHadEnding && heldBlanks.empty()) out.Put(newline);
        if (!inside) {
            if (anyLine && !lastBlank) out.Put(newline);
            out.Put("[" + std::string(wantSection) + "]" + newline);
        }
        putMissing();
        out.Put(heldBlanks);
    }
    return out.Commit(target, mode, exists ? &st : nullptr) ? 1 : 0;
}

}  // namespace vendral::platform
