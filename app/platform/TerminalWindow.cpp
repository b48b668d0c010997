/*
 * Gives the window layer a text form. Each window prints its caption and texts to one shared
 * output stream, and the file dialog and message box read single lines from the shared input.
 * RunEvents reads one line per command and calls the main-window handlers. It stops once ended_ is
 * set, either through End or when the input runs out.
 */
#include "app/platform/TerminalWindow.h"

#include <istream>
#include <ostream>

#include "text/StringHelpers.h"

namespace vendral {

namespace {

// A nominal 640 x 480 screen: the terminal has no geometry, but the handlers
// still centre their windows on something.
constexpr int32_t ScreenWidthTwips = 640 * TwipsPerPixel;
constexpr int32_t ScreenHeightTwips = 480 * TwipsPerPixel;

// Trims blanks, tabs and carriage returns at both ends, then lowercases the rest, so "  PERFORM
// \r" gives "perform" and a blank line gives "". Words inside the line are kept, so "Perform
// me.mrc" matches no command.
std::string CommandWord(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = line.find_last_not_of(" \t\r");
    return text::AsciiLower(std::string_view(line).substr(first, last - first + 1));
}

// Drops one trailing carriage return so lines with CRLF endings read the same as LF lines. Returns
// false only at the end of the input or on a read failure; an empty line still returns true.
bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace

int32_t TerminalMainWindow::Width() const { return 428 * TwipsPerPixel; }
int32_t TerminalMainWindow::Height() const { return 255 * TwipsPerPixel; }

void TerminalMainWindow::Show() {
    visible_ = true;
    out_ << "\n== " << caption_ << " ==\n";
    PrintFileName();
    out_ << "Commands: a new file name, Browse, Perform, Exit\n";
}

void TerminalMainWindow::PrintFileName() const {
    out_ << "Name of the file to inspect: " << text_ << "\n";
}

// Only one index is held at a time, and -1 means none is selected.
bool TerminalMainWindow::FileTypeOption(int iIndex) const { return iIndex == selectedType_; }

// Selecting 2 and then 0 leaves only 0 selected. Clearing an index that is not selected changes
// nothing.
void TerminalMainWindow::FileTypeOption(int iIndex, bool vNewValue) {
    if (iIndex < 0 || iIndex >= FileTypeOptionCount) return;
    if (vNewValue)
        selectedType_ = iIndex;
    else if (selectedType_ == iIndex)
        selectedType_ = -1;
}

int32_t TerminalSplashWindow::Width() const { return 339 * TwipsPerPixel; }
int32_t TerminalSplashWindow::Height() const { return 223 * TwipsPerPixel; }

void TerminalSplashWindow::Show() {
    visible_ = true;
    out_ << "\n== " << caption_ << " ==\n" << started_ << "\n" << step_ << "\n";
    if (!retrieved_.empty()) out_ << retrieved_ << "\n";
    if (!changed_.empty()) out_ << changed_ << "\n";
    out_.flush();
}

bool TerminalFileDialog::ShowOpen(std::string& sChosen) {
    out_ << "\n== " << DialogTitle() << " ==\n";
    if (!InitDir().empty()) out_ << "Folder: " << InitDir() << "\n";
    out_ << "Path of the file (an empty line cancels): " << std::flush;
    std::string line;
    if (!ReadLine(in_, line) || line.empty()) {
        out_ << "\n";
        return false;
    }
    // The line stays as typed unless it is joined to the folder. Only the joined form uses the
    // trimmed name, so "/data/marc" with "  sub/x.mrc " gives "/data/marc/sub/x.mrc".
    sChosen = line;
    const std::string_view name = text::TrimBlanks(line);
    if (!InitDir().empty() && !name.empty() && name.front() != '/')
        sChosen = InitDir() + (InitDir().back() == '/' ? "" : "/") + std::string(name);
    return true;
}

TerminalWindowSystem::TerminalWindowSystem(std::istream& in, std::ostream& out, std::ostream& err)
    : in_(in), out_(out), err_(err), main_(out), splash_(out), dialog_(in, out) {}

int32_t TerminalWindowSystem::ScreenWidth() const { return ScreenWidthTwips; }
int32_t TerminalWindowSystem::ScreenHeight() const { return ScreenHeightTwips; }

void TerminalWindowSystem::MessageBox(const std::string& sPrompt, const std::string& sTitle) {
    out_ << "\n-- " << sTitle << " --\n" << sPrompt << "\n[OK: press Enter] " << std::flush;
    std::string ignored;
    // The result is ignored, so at the end of the input the box returns at once.
    ReadLine(in_, ignored);
    out_ << "\n";
}

void TerminalWindowSystem::Warning(const std::string& sPrompt, const std::string& sTitle) {
    err_ << sTitle << ": " << sPrompt << "\n" << std::flush;
}

bool TerminalWindowSystem::OutputWritten() {
    out_.flush();
    // The fail state is sticky, so a write that failed earlier also makes this false, not only a
    // failed flush.
    return !out_.fail();
}

void TerminalWindowSystem::RunEvents(MainWindowEvents& mainEvents, SplashWindowEvents&) {
    std::string line;
    while (!ended_) {
        out_ << "> " << std::flush;
        if (!ReadLine(in_, line)) {
            out_ << "\n";
            mainEvents.ExitMenuClick();
            // A handler that ignored Exit must not spin on a closed input.
            ended_ = true;
            break;
        }
        const std::string word = CommandWord(line);
        if (word == "exit") {
            mainEvents.ExitMenuClick();
        } else if (word == "perform") {
            mainEvents.PerformMenuClick();
            // The name is reprinted only if the handler neither ended the program nor hid the
            // window.
            if (!ended_ && main_.Visible()) main_.PrintFileName();
        } else if (word == "browse") {
            mainEvents.BrowseButtonClick();
            main_.PrintFileName();
        } else if (word == "options") {
            out_ << "Options is not available\n";
        } else if (!line.empty()) {
            main_.InputFileText(line);
            main_.PrintFileName();
        }
    }
    out_.flush();
}

}  // namespace vendral
