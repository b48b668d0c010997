/*
 * Loads the shell's settings from two INI files into one shared ShellSettings, and supplies the
 * two text conversions that loading needs. ReadSettings reads each key from the file named by
 * IniFile. For most keys it tries the fixed fallback file when that value comes back empty, or
 * zero for Happening. The connection keys fall back as one group, keyed on DSN. Numeric keys go
 * through SettingNumber, which rounds and clamps before narrowing, and password keys go through
 * DecodePassword. Settings and SettingsRecord hand out function-local singletons, so IniFile must
 * be set on Settings() before the no-argument ReadSettings runs.
 */
#include "app/Settings.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "app/Ini.h"
#include "app/UtilMiscNonUtf8.h"
#include "text/StringHelpers.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

namespace {

constexpr const char* kFallbackFile = "ZoDefaultConnection.ini";
constexpr int16_t kFileNameBufferSize = 4096;  // PATH_MAX on Linux, its NUL included

// Only space and tab count as blanks inside a number; any other whitespace ends it like any other
// non-digit.
bool IsNumberBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

ShellSettings& Settings() {
    static ShellSettings settings;
    return settings;
}

Utf8MarcRecordClass& SettingsRecord() {
    static std::unique_ptr<Utf8MarcRecordClass> record;
    if (!record) record = std::make_unique<Utf8MarcRecordClass>();
    return *record;
}

// Blanks are skipped around and between digits, so "1 2" gives 12 and "- 3" gives -3; parsing
// stops at the first other character, so "1e3" gives 1.
int64_t SettingNumber(const std::string& sText, int64_t lowest, int64_t highest) {
    // Saturates well above any 32-bit value, so the clamp below sees the sign
    // and size of whatever was written.
    constexpr int64_t kCeiling = int64_t{1} << 40;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < sText.size() && IsNumberBlank(sText[i])) ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < sText.size() && (sText[i] == '-' || sText[i] == '+')) {
        negative = sText[i] == '-';
        ++i;
    }
    int64_t whole = 0;
    for (skipBlanks(); i < sText.size() && text::IsAsciiDigit(static_cast<unsigned char>(sText[i]));
         skipBlanks()) {
        whole = std::min(kCeiling, whole * 10 + (sText[i] - '0'));
        ++i;
    }
    // The fraction only matters as below, at or above one half.
    int half = -1;  // -1 below, 0 exactly, 1 above
    if (i < sText.size() && sText[i] == '.') {
        ++i;
        bool firstDigit = true;
        for (skipBlanks(); i < sText.size() && text::IsAsciiDigit(static_cast<unsigned char>(sText[i]));
             skipBlanks()) {
            int d = sText[i] - '0';
            if (firstDigit) {
                // The first fraction digit decides unless it is 5; after a 5, any later nonzero
                // digit means above one half, so "2.500" is a tie but "2.5001" rounds to 3.
                half = d > 5 ? 1 : d == 5 ? 0 : -1;
                firstDigit = false;
            } else if (half == 0 && d != 0) {
                half = 1;
            }
            ++i;
        }
    }
    // Ties go to the even neighbour of the magnitude before the sign is applied: "2.5" stays 2,
    // "3.5" becomes 4, "-1.5" becomes -2 and "-0.5" gives 0.
    if (half > 0 || (half == 0 && whole % 2 == 1)) ++whole;
    int64_t value = negative ? -whole : whole;
    return value < lowest ? lowest : value > highest ? highest : value;
}

// The stored form is decimal numbers separated by blanks, one per octet of
// the password; octet i (counting from 0) is the number less (101 + 37 * i),
// modulo 256. Numbers above 255 count modulo 256; a piece that is not a
// number counts as 0; repeated blanks are only separators.
std::string DecodePassword(const std::string& sStoredPassword) {
    std::string_view trimmed = text::TrimBlanks(sStoredPassword);
    // The blank test comes first, so front() and back() never run on an empty view; a single
    // number such as "12345" is kept as clear text.
    if (trimmed.find(' ') == std::string_view::npos ||
        !text::IsAsciiDigit(static_cast<unsigned char>(trimmed.front())) ||
        !text::IsAsciiDigit(static_cast<unsigned char>(trimmed.back()))) {
        return sStoredPassword;
    }
    std::string rest(trimmed), piece, clear;
    unsigned index = 0;
    while (!rest.empty()) {
        TakeNextPiece(rest, piece, " ");
        if (piece.empty()) continue;
        unsigned value = 0;
        for (char c : piece) {
            if (!text::IsAsciiDigit(static_cast<unsigned char>(c))) break;
            // Reducing after each digit keeps value below 256 for any run of digits: "357" goes 3,
            // 35, then 357 % 256 = 101.
            value = (value * 10 + static_cast<unsigned>(c - '0')) % 256;
        }
        // Adding 512 keeps the unsigned difference from going below zero before the final modulo;
        // at index 1 a stored 138 gives 138 - 138 = 0.
        clear += static_cast<char>((value + 256 * 2 - (101 + 37 * index) % 256) % 256);
        ++index;
    }
    // The scrambled pieces held the password too; leave no copy behind.
    std::fill(rest.begin(), rest.end(), '\0');
    std::fill(piece.begin(), piece.end(), '\0');
    return clear;
}

void ReadSettings() { ReadSettings(Settings()); }

void ReadSettings(ShellSettings& s) {
    const std::string& ini = s.IniFile;
    const std::string fallback = kFallbackFile;

    // A read password is taken only from the file that supplied the read account name, so the two
    // never come from different files.
    s.ReadUid = ReadIniString(ini, "Read", "UID", 30);
    if (!s.ReadUid.empty()) {
        s.ReadPwd = DecodePassword(ReadIniString(ini, "Read", "PWD", 80));
    } else {
        s.ReadUid = ReadIniString(fallback, "Read", "UID", 30);
        if (!s.ReadUid.empty()) s.ReadPwd = DecodePassword(ReadIniString(fallback, "Read", "PWD", 80));
    }

    // Room for any path the platform allows, so the next start reads back
    // the whole name that Perform wrote.
    s.FileName = ReadIniString(ini, "File", "Name", kFileNameBufferSize);
    // A missing Type reads as "1"; clamping to the int16_t range before the cast makes an
    // oversized number saturate instead of wrapping.
    s.FileType = static_cast<int16_t>(
        SettingNumber(ReadIniStringWithDefault(ini, "File", "Type", "1", 20), INT16_MIN, INT16_MAX));

    auto readConnection = [&s](const std::string& file) {
        s.Dsn = ReadIniString(file, "Connection", "DSN", 30);
        s.Tnp = ReadIniString(file, "Connection", "TNP", 30);
        s.VoyagerPath = ReadIniString(file, "Connection", "VoyagerPath", 260);
    };
    readConnection(ini);
    // The three connection keys fall back as one group on an empty DSN, replacing a TNP or
    // VoyagerPath that the settings file already had.
    if (s.Dsn.empty()) readConnection(fallback);

    std::string tnp = text::AsciiUpper(s.Tnp);
    // AsciiUpper makes the test case-blind; compare(0, 4, ...) on a text shorter than four
    // characters compares what there is and fails, so "QZV" is not home.
    s.IsHomeDatabase = tnp == "QZVDB." || tnp.compare(0, 4, "QZV_") == 0;

    auto readWithFallback = [&](const char* section, const char* key, int16_t length) {
        std::string value = ReadIniString(ini, section, key, length);
        if (value.empty()) value = ReadIniString(fallback, section, key, length);
        return value;
    };
    s.OwningLibraryString = " " + readWithFallback("Miscellaneous", "OwningLibraryString", 260) + " ";
    s.NucCode = ReadIniString(ini, "Miscellaneous", "NucCode", 25);
    s.ValidationPath = readWithFallback("Miscellaneous", "ValidationPath", 260);

    s.Happening = static_cast<int32_t>(
        SettingNumber(ReadIniString(ini, "Miscellaneous", "Happening", 30), INT32_MIN, INT32_MAX));
    // Zero counts as unset, so an explicit Happening=0 in the settings file is replaced by the
    // fallback's number.
    if (s.Happening == 0) {
        s.Happening = static_cast<int32_t>(SettingNumber(
            ReadIniString(fallback, "Miscellaneous", "Happening", 30), INT32_MIN, INT32_MAX));
    }

    std::string booleans = ReadIniString(ini, "Miscellaneous", "BooleansDefaultTrue", 20);
    if (booleans.empty())
        booleans = ReadIniStringWithDefault(fallback, "Miscellaneous", "BooleansDefaultTrue", "TTTTTTTTTT", 20);
    s.BooleansDefaultTrue = SettingsRecord().IsTrue(booleans.substr(0, 1));

    s.FolderForReports = readWithFallback("Folders", "FolderForReports", 260);

    s.WriteUid = ReadIniString(ini, "Write", "UID", 30);
    // Unlike the read pair, the write password is read from the settings file whatever the account
    // name, and both are read again from the fallback when the name is empty, even if it stays
    // empty there.
    s.WritePwd = DecodePassword(ReadIniString(ini, "Write", "PWD", 80));
    if (s.WriteUid.empty()) {
        s.WriteUid = ReadIniString(fallback, "Write", "UID", 30);
        s.WritePwd = DecodePassword(ReadIniString(fallback, "Write", "PWD", 80));
    }
}

}  // namespace vendral
