#include "app/platform/TerminalWindow.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vendral {
namespace {

// Records what the terminal dispatched, and acts like the real handlers where
// the loop depends on it (Exit ends, Browse asks the dialog).
class RecordingHandlers : public MainWindowEvents, public SplashWindowEvents {
public:
    explicit RecordingHandlers(TerminalWindowSystem& ws) : ws_(ws) {}
    void BrowseButtonClick() override {
        calls.push_back("Browse");
        std::string chosen;
        if (ws_.Dialog().ShowOpen(chosen)) ws_.Main().InputFileText(chosen);
    }
    void PerformMenuClick() override { calls.push_back("Perform:" + ws_.Main().InputFileText()); }
    void ExitMenuClick() override {
        calls.push_back("Exit");
        ws_.End();
    }
    void OptionsMenuClick() override { calls.push_back("Options"); }
    void CancelButtonClick() override { calls.push_back("Cancel"); }

    std::vector<std::string> calls;

private:
    TerminalWindowSystem& ws_;
};

struct TerminalCase {
    const char* input;
    std::vector<std::string> calls;
    const char* finalText;
};

TEST(TerminalWindowSystem, DispatchesCommandsAndFileNames) {
    const TerminalCase cases[] = {
        // The end of the input is Exit, with or without a final line end.
        {"", {"Exit"}, ""},
        {"a.mrc", {"Exit"}, "a.mrc"},
        {"a.mrc\nPerform\n", {"Perform:a.mrc", "Exit"}, "a.mrc"},
        // Commands are single words in any case, with blanks around them.
        {"  PERFORM \r\nexit\nPerform\n", {"Perform:", "Exit"}, ""},
        // A line that is not a command is the new file name, as typed.
        {"/data/Perform me.mrc\n  \n", {"Exit"}, "  "},
        {"x.mrc\n\nperform\n", {"Perform:x.mrc", "Exit"}, "x.mrc"},
        // Browse reads one path; an empty line or the end of input cancels.
        {"old\nbrowse\n/new/file.mrc\n", {"Browse", "Exit"}, "/new/file.mrc"},
        {"old\nBrowse\n\n", {"Browse", "Exit"}, "old"},
        {"old\nBrowse", {"Browse", "Exit"}, "old"},
        // The disabled menu does nothing.
        {"options\n", {"Exit"}, ""},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream out, err;
        TerminalWindowSystem ws(in, out, err);
        RecordingHandlers handlers(ws);
        ws.RunEvents(handlers, handlers);
        EXPECT_EQ(handlers.calls, c.calls) << "[" << c.input << "]";
        EXPECT_EQ(ws.Main().InputFileText(), c.finalText) << "[" << c.input << "]";
        EXPECT_TRUE(ws.Ended());
    }
}

TEST(TerminalWindowSystem, PrintsTheFormsAndWaitsForEnterOnAMessage) {
    std::istringstream in("\nnext\n");
    std::ostringstream out, err;
    TerminalWindowSystem ws(in, out, err);
    ws.Main().Caption("Main caption");
    ws.Main().InputFileText("/data/x.mrc");
    ws.Main().Show();
    EXPECT_NE(out.str().find("== Main caption ==\nName of the file to inspect: /data/x.mrc\n"), std::string::npos)
        << out.str();

    ws.Splash().Caption("Progress");
    ws.Splash().StartedText("Started: now");
    ws.Splash().ProcessingStepText("Working");
    ws.Splash().Show();
    EXPECT_NE(out.str().find("== Progress ==\nStarted: now\nWorking\n"), std::string::npos) << out.str();

    ws.MessageBox("The message", "Title");
    EXPECT_NE(out.str().find("-- Title --\nThe message\n"), std::string::npos) << out.str();
    // The message took exactly one line of input.
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "next");

    // At the end of the input a message box returns at once.
    ws.MessageBox("Again", "Title");
}

TEST(TerminalWindowSystem, WarningGoesToTheErrorOutputWithoutTakingALine) {
    std::istringstream in("next\n");
    std::ostringstream out, err;
    TerminalWindowSystem ws(in, out, err);
    ws.Warning("The settings could not be saved in /x/v.ini", "Vendral");
    EXPECT_EQ(err.str(), "Vendral: The settings could not be saved in /x/v.ini\n");
    EXPECT_EQ(out.str(), "");
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "next");
}

// The folder the dialog shows is where a relative path typed at it is found.
TEST(TerminalWindowSystem, BrowseTakesARelativePathInTheFolderShown) {
    struct Case {
        const char* initDir;
        const char* typed;
        const char* chosen;
    } cases[] = {
        {"/data/marc", "x.mrc", "/data/marc/x.mrc"},
        {"/data/marc", "  sub/x.mrc ", "/data/marc/sub/x.mrc"},
        {"/data/marc", "../y.mrc", "/data/marc/../y.mrc"},
        {"/data/marc/", "x.mrc", "/data/marc/x.mrc"},
        {"/data/marc", "/elsewhere/x.mrc", "/elsewhere/x.mrc"},
        {"rel/dir", "x.mrc", "rel/dir/x.mrc"},
        // No folder shown: taken as typed.
        {"", "x.mrc", "x.mrc"},
        {"", "  x.mrc", "  x.mrc"},
    };
    for (const Case& c : cases) {
        std::istringstream in(std::string(c.typed) + "\n");
        std::ostringstream out, err;
        TerminalWindowSystem ws(in, out, err);
        ws.Dialog().InitDir(c.initDir);
        std::string chosen;
        ASSERT_TRUE(ws.Dialog().ShowOpen(chosen)) << c.typed;
        EXPECT_EQ(chosen, c.chosen) << c.initDir << " + " << c.typed;
        if (*c.initDir) {
            EXPECT_NE(out.str().find(std::string("Folder: ") + c.initDir + "\n"), std::string::npos);
        }
    }
}

// A stream buffer that takes nothing, as a full disk.
class FullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(TerminalWindowSystem, TellsWhetherTheOutputWasWritten) {
    {
        std::istringstream in("x.mrc\n");
        std::ostringstream out, err;
        TerminalWindowSystem ws(in, out, err);
        RecordingHandlers handlers(ws);
        ws.RunEvents(handlers, handlers);
        EXPECT_TRUE(ws.OutputWritten());
    }
    FullBuffer full;
    std::ostream out(&full);
    std::istringstream in("x.mrc\nPerform\n");
    std::ostringstream err;
    TerminalWindowSystem ws(in, out, err);
    RecordingHandlers handlers(ws);
    ws.RunEvents(handlers, handlers);
    EXPECT_EQ(handlers.calls, (std::vector<std::string>{"Perform:x.mrc", "Exit"}));
    EXPECT_FALSE(ws.OutputWritten());
}

TEST(TerminalWindowSystem, OptionButtonsFormOneGroup) {
    std::istringstream in;
    std::ostringstream out, err;
    TerminalWindowSystem ws(in, out, err);
    MainWindow& main = ws.Main();
    main.FileTypeOption(2, true);
    main.FileTypeOption(0, true);
    EXPECT_TRUE(main.FileTypeOption(0));
    EXPECT_FALSE(main.FileTypeOption(2));
    main.FileTypeOption(7, true);
    main.FileTypeOption(-1, true);
    EXPECT_TRUE(main.FileTypeOption(0));
    EXPECT_FALSE(main.FileTypeOption(7));
    main.FileTypeOption(0, false);
    for (int i = 0; i < MainWindow::FileTypeOptionCount; ++i) EXPECT_FALSE(main.FileTypeOption(i));
}

}  // namespace
}  // namespace vendral
