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
        std::ostringstream out;
        TerminalWindowSystem ws(in, out);
        RecordingHandlers handlers(ws);
        ws.RunEvents(handlers, handlers);
        EXPECT_EQ(handlers.calls, c.calls) << "[" << c.input << "]";
        EXPECT_EQ(ws.Main().InputFileText(), c.finalText) << "[" << c.input << "]";
        EXPECT_TRUE(ws.Ended());
    }
}

TEST(TerminalWindowSystem, PrintsTheFormsAndWaitsForEnterOnAMessage) {
    std::istringstream in("\nnext\n");
    std::ostringstream out;
    TerminalWindowSystem ws(in, out);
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

TEST(TerminalWindowSystem, OptionButtonsFormOneGroup) {
    std::istringstream in;
    std::ostringstream out;
    TerminalWindowSystem ws(in, out);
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
