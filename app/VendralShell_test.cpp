/*
 * Tests the shell's handlers against a scripted fake window layer that logs every call in order,
 * answers the file dialog from a queue and replays user actions as a script. Each test writes MARC
 * records or plain files into a temporary folder that is also the settings folder, points the
 * shell at a settings file with "-i", and drives load, Browse, Perform, Exit or the whole
 * RunVendral loop. It then checks the logged calls, the message boxes, the exit status and the
 * settings file. Settings are reset around each test, and the event pump is routed to a fake's
 * DoEvents, so the task's passes over waiting events appear in the log and can fire menu clicks
 * while the task runs.
 */
#include "app/VendralShell.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/Ini.h"
#include "app/Settings.h"
#include "testsupport/RecordBuilder.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TestSupport.h"
#include "app/platform/Events.h"

namespace vendral {
namespace {

// A scripted window layer: every call the handlers make is logged in order,
// the file dialog answers from a queue, and RunEvents plays a script of user
// actions until the program ends.
class FakeWindowSystem final : public WindowSystem {
public:
    // Holds caption, typed text, selected option and visibility in public fields that tests set
    // and read directly; the fixed size of 6420 by 3825 twips is what the shell centres.
    class FakeMain final : public MainWindow {
    public:
        explicit FakeMain(FakeWindowSystem& ws) : ws_(ws) {}
        std::string Caption() const override { return caption; }
        void Caption(const std::string& v) override { caption = v; ws_.Log("Main.Caption " + v); }
        int32_t Width() const override { return 6420; }
        int32_t Height() const override { return 3825; }
        void Move(int32_t l, int32_t t) override { ws_.Log("Main.Move " + std::to_string(l) + "," + std::to_string(t)); }
        void Show() override { visible = true; ws_.Log("Main.Show"); }
        void Hide() override { visible = false; ws_.Log("Main.Hide"); }
        bool Visible() const override { return visible; }
        std::string InputFileText() const override { return text; }
        void InputFileText(const std::string& v) override { text = v; }
        bool FileTypeOption(int i) const override { return i == selected; }
        // Models a group of option buttons with one index in `selected`: setting true selects that
        // index, and setting false clears only the selected one. Indices outside the range are
        // ignored, which is why a stored type of 7 leaves `selected` at -1.
        void FileTypeOption(int i, bool v) override {
            if (i < 0 || i >= FileTypeOptionCount) return;
            if (v) selected = i;
            else if (selected == i) selected = -1;
        }
        bool ProductionRun() const override { return false; }

        std::string caption, text;
        int selected = -1;
        bool visible = false;

    private:
        FakeWindowSystem& ws_;
    };

    // Only logs what the shell writes; `cancel` starts true, so a "Splash.Cancel off" entry in the
    // log shows the shell turning it off rather than a default.
    class FakeSplash final : public SplashWindow {
    public:
        explicit FakeSplash(FakeWindowSystem& ws) : ws_(ws) {}
        std::string Caption() const override { return caption; }
        void Caption(const std::string& v) override { caption = v; ws_.Log("Splash.Caption " + v); }
        int32_t Width() const override { return 5085; }
        int32_t Height() const override { return 3345; }
        void Move(int32_t l, int32_t t) override { ws_.Log("Splash.Move " + std::to_string(l) + "," + std::to_string(t)); }
        void Show() override { ws_.Log("Splash.Show"); }
        void Hide() override { ws_.Log("Splash.Hide"); }
        bool Visible() const override { return false; }
        void StartedText(const std::string& v) override { started = v; ws_.Log("Splash.Started"); }
        void ProcessingStepText(const std::string& v) override { ws_.Log("Splash.Step " + v); }
        // Brackets make an empty text visible in the log as "[]".
        void RecordsRetrievedText(const std::string& v) override { ws_.Log("Splash.Retrieved [" + v + "]"); }
        void RecordsChangedText(const std::string& v) override { ws_.Log("Splash.Changed [" + v + "]"); }
        void CancelEnabled(bool v) override { cancel = v; ws_.Log(std::string("Splash.Cancel ") + (v ? "on" : "off")); }
        bool CancelEnabled() const override { return cancel; }

        std::string caption, started;
        bool cancel = true;

    private:
        FakeWindowSystem& ws_;
    };

    class FakeDialog final : public FileOpenDialog {
    public:
        // Each call takes one queued answer; an empty queue or a nullopt answer acts as Cancel,
        // returning false and leaving `chosen` unchanged.
        bool ShowOpen(std::string& chosen) override {
            std::optional<std::string> answer;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            if (!answer) return false;
            chosen = *answer;
            return true;
        }
        std::deque<std::optional<std::string>> answers;  // nullopt: Cancel
    };

    FakeWindowSystem() : main(*this), splash(*this) {}

    MainWindow& Main() override { return main; }
    SplashWindow& Splash() override { return splash; }
    FileOpenDialog& Dialog() override { return dialog; }
    // A 1024 by 768 pixel screen in twips, from which the expected centring offsets are derived.
    int32_t ScreenWidth() const override { return 1024 * TwipsPerPixel; }
    int32_t ScreenHeight() const override { return 768 * TwipsPerPixel; }
    void MousePointer(MousePointerShape v) override {
        Log(v == MousePointerShape::Hourglass ? "Pointer hourglass" : "Pointer arrow");
    }
    void MessageBox(const std::string& prompt, const std::string& title) override {
        messages.push_back(prompt);
        Log("MessageBox " + title + ": " + prompt);
    }
    // Counts passes and hands the count to `duringPass`, so a test can click a menu in a chosen
    // pass while the task is yielding.
    void DoEvents() override {
        Log("DoEvents");
        ++passes;
        if (duringPass) duringPass(passes);
    }
    // Runs one scripted step at a time and stops once End has been called, leaving any later steps
    // in the queue; splash events are never scripted.
    void RunEvents(MainWindowEvents& events, SplashWindowEvents&) override {
        while (!ended && !script.empty()) {
            auto step = script.front();
            script.pop_front();
            step(events);
        }
    }
    // Only sets the flag; the step that called it runs to its end, and RunEvents stops before the
    // next step.
    void End() override { ended = true; Log("End"); }
    bool Ended() const override { return ended; }

    void Log(const std::string& line) { log.push_back(line); }

    FakeMain main;
    FakeSplash splash;
    FakeDialog dialog;
    std::vector<std::string> log;
    std::vector<std::string> messages;
    std::deque<std::function<void(MainWindowEvents&)>> script;
    // Called with the pass's number during each pass over waiting events.
    std::function<void(int)> duringPass;
    int passes = 0;
    bool ended = false;
};

class VendralShellTest : public ::testing::Test {
protected:
    // The temporary folder becomes the settings folder, so bare settings names resolve inside it,
    // and the pump drives this fixture's window layer.
    void SetUp() override {
        folder.UseAsSettingsFolder();
        Settings() = ShellSettings{};
        platform::InstallEventPump([this] { windows.DoEvents(); });
    }
    void TearDown() override {
        // The pump is cleared because its lambdas capture the fixture or a test's local window
        // layer, which no longer exist once the test is over.
        platform::InstallEventPump({});
        Settings() = ShellSettings{};
    }

    std::string Ini() const { return folder.File("v.ini"); }
    // Reads at most 255 characters; the long-name test reads with a larger limit.
    std::string IniValue(const std::string& key) const { return ReadIniString(Ini(), "File", key, 255); }
    bool IniExists() const { return std::filesystem::exists(Ini()); }
    // One record whose one field holds `body`.
    static std::string Record(const std::string& body, char leader09 = ' ') {
        std::string leader = "00000nam  2200000   4500";
        leader[9] = leader09;
        return testing::BuildRecord(leader, {{"245", body}});
    }
    std::string RecordFile(const std::string& name, const std::string& records) const {
        folder.Write(name, records);
        return folder.File(name);
    }

    testing::TempFolder folder;
    FakeWindowSystem windows;
};

// A fresh window layer per case keeps the logs apart, while Settings is global and checked after
// each load.
TEST_F(VendralShellTest, LoadDecidesTheSettingsFileAndShowsTheStoredFile) {
    struct Case {
        const char* storedType;  // nullptr: no Type key
        int selected;            // -1: no option button
    };
    // "0" to "2" select that option, no Type key selects 1, "1.5" selects 2, an empty value
    // selects 0, and 7 or -1 select none because the fake ignores indices outside its range.
    const Case cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {nullptr, 1}, {"1.5", 2}, {"7", -1}, {"-1", -1}, {"", 0}};
    for (const auto& c : cases) {
        std::filesystem::remove(Ini());
        WriteIniString(Ini(), "File", "Name", "/data/x.mrc", 0);
        if (c.storedType) WriteIniString(Ini(), "File", "Type", c.storedType, 0);
        FakeWindowSystem fresh;
        VendralShell shell(fresh, "-i " + Ini());
        shell.MainFormLoad();
        EXPECT_EQ(Settings().IniFile, Ini());
        EXPECT_EQ(fresh.main.caption, "Vendral program for demonstration");
        EXPECT_EQ(fresh.main.text, "/data/x.mrc");
        EXPECT_EQ(fresh.main.selected, c.selected) << (c.storedType ? c.storedType : "(none)");
        // Centred: (1024 * 15 - 6420) / 2 and (768 * 15 - 3825) / 2.
        ASSERT_FALSE(fresh.log.empty());
        // Move is the first logged call; the load centres the window but does not show it.
        EXPECT_EQ(fresh.log.front(), "Main.Move 4470,3847");
        EXPECT_FALSE(fresh.main.visible);
    }
}

// Without a leading lower-case "-i" the settings file is the bare name "Vendral.INI", found in the
// settings folder that SetUp set up; "-I" and "x-i" do not count as the option.
TEST_F(VendralShellTest, LoadWithoutTheOptionReadsVendralIniInTheSettingsFolder) {
    WriteIniString(folder.File("Vendral.INI"), "File", "Name", "stored.mrc", 0);
    // The same window layer is reused, and each load overwrites the text from the stored Name.
    for (const char* line : {"", "-I other.ini", "x-i other.ini"}) {
        VendralShell shell(windows, line);
        shell.MainFormLoad();
        EXPECT_EQ(Settings().IniFile, "Vendral.INI") << line;
        EXPECT_EQ(windows.main.text, "stored.mrc") << line;
    }
}

TEST_F(VendralShellTest, BrowseStartsInTheFolderOfTheNamedFile) {
    struct Case {
        const char* text;
        std::optional<std::string> answer;
        const char* initDir;
        const char* textAfter;
    };
    // The start folder is the text before the last separator of either kind, so a trailing
    // separator yields the folder without it, and leading spaces are kept; with nothing before the
    // last separator, or no separator at all, the dialog's earlier folder stays.
    const Case cases[] = {
        {"/data/x.mrc", "/data/y.mrc", "/data", "/data/y.mrc"},
        {"C:\\data\\x.mrc", "C:\\data\\y.mrc", "C:\\data", "C:\\data\\y.mrc"},
        {"/data/sub/", "/z.mrc", "/data/sub", "/z.mrc"},
        // No folder before the last separator: the earlier folder stays.
        {"x.mrc", "/a.mrc", "earlier", "/a.mrc"},
        {"/x.mrc", "/a.mrc", "earlier", "/a.mrc"},
        {"\\x.mrc", "/a.mrc", "earlier", "/a.mrc"},
        {"", "/a.mrc", "earlier", "/a.mrc"},
        // Cancel leaves the text as it was.
        {"/data/x.mrc", std::nullopt, "/data", "/data/x.mrc"},
        {"  /data/x.mrc", std::nullopt, "  /data", "  /data/x.mrc"},
    };
    for (const auto& c : cases) {
        FakeWindowSystem fresh;
        fresh.dialog.InitDir("earlier");
        fresh.dialog.answers.push_back(c.answer);
        fresh.main.text = c.text;
        VendralShell shell(fresh, "");
        shell.BrowseButtonClick();
        EXPECT_EQ(fresh.dialog.InitDir(), c.initDir) << c.text;
        EXPECT_EQ(fresh.main.text, c.textAfter) << c.text;
        // Filter and title are set whatever the typed text and whether or not the dialog is
        // cancelled.
        EXPECT_EQ(fresh.dialog.Filter(), "all files (*.*)|*.*");
        EXPECT_EQ(fresh.dialog.DialogTitle(), "Find file of record numbers");
    }
}

TEST_F(VendralShellTest, PerformWithoutANameAsksForOneAndWritesNothing) {
    // A blank name counts as none, so the text is trimmed before the check.
    for (const char* text : {"", "   "}) {
        FakeWindowSystem fresh;
        fresh.main.text = text;
        VendralShell shell(fresh, "-i " + Ini());
        shell.MainFormLoad();
        shell.PerformMenuClick();
        EXPECT_EQ(fresh.messages, std::vector<std::string>{"Supply a file name"});
        EXPECT_FALSE(fresh.ended);
        // The load just before did not write the settings file, and a refused Perform does not
        // either.
        EXPECT_FALSE(IniExists());
    }
}

TEST_F(VendralShellTest, PerformWritesTheFileBackAndReportsTheSurvey) {
    // The survey weighs the records together: an OCLC file shows octet 190
    // beside plain records, an RLIN one other-group octets beside 192-198.
    const std::string marc8 = RecordFile("m8.mrc", Record("001 ab\x1e" "245 \x1f" "a caf\xe2" "e"));
    // Leader position 9 is 'a' here, and the name is typed with spaces on both sides to show that
    // it is trimmed before it is surveyed and saved.
    const std::string utf8 = RecordFile("u8.mrc", Record("245 caf\xc3\xa9", 'a'));
    const std::string oclc = RecordFile("oclc.mrc", Record("plain") + Record("x\xbey"));
    const std::string rlin = RecordFile("rlin.mrc", Record("x\x90y") + Record("x\xc0y"));
    // Files that open but yield no record, as against missing paths, a folder and a pipe, which
    // cannot be opened.
    folder.Write("text.txt", "this text file holds no record at all, not even a digit");
    // Digits start records for the reader, and these survey as UTF-8 and
    // MARC-8; none has the shape of a MARC record.
    folder.Write("notes.txt", "Version 2.1 (2024) of the notes, caf\xc3\xa9.\n" + std::string(60, '-'));
    folder.Write("noise.bin", "12345" + std::string(200, '\xbe') + "9");
    folder.Write("short.mrc", "00010");
    folder.Write("empty.mrc", "");
    // Opening a pipe nobody writes to must not wait for a writer.
    const std::string pipe = folder.File("pipe.mrc");
    // Creates a FIFO with no writer; a blocking open for reading would hang, so the test expects a
    // prompt "cannot be opened".
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string typed;
        const char* storedType;
        std::string message;
        const char* writtenType;
    };
    const Case cases[] = {
        {marc8, "1", "Input file " + marc8 + " uses generic MARC-8 character set", "1"},
        {"  " + utf8 + "  ", "2", "Input file " + utf8 + " uses Unicode(TM) UTF-8 encoding", "2"},
        {oclc, "0", "Input file " + oclc + " uses OCLC character set", "0"},
        {rlin, "9", "Input file " + rlin + " uses RLIN/Voyager legacy character set", "1"},
        {folder.File("missing.mrc"), "1", "Input file " + folder.File("missing.mrc") + " cannot be opened", "1"},
        {folder.File("text.txt"), "1", "Input file " + folder.File("text.txt") + " holds no MARC records", "1"},
        {folder.File("notes.txt"), "1", "Input file " + folder.File("notes.txt") + " holds no MARC records", "1"},
        {folder.File("noise.bin"), "1", "Input file " + folder.File("noise.bin") + " holds no MARC records", "1"},
        {folder.File("short.mrc"), "1", "Input file " + folder.File("short.mrc") + " holds no MARC records", "1"},
        {folder.File("empty.mrc"), "1", "Input file " + folder.File("empty.mrc") + " holds no MARC records", "1"},
        {folder.Path().string(), "1", "Input file " + folder.Path().string() + " cannot be opened", "1"},
        {pipe, "1", "Input file " + pipe + " cannot be opened", "1"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(Ini());
        WriteIniString(Ini(), "File", "Type", c.storedType, 0);
        FakeWindowSystem fresh;
        // Each fresh window layer needs its own pump, or the task's passes would go to the
        // fixture's layer.
        platform::InstallEventPump([&fresh] { fresh.DoEvents(); });
        VendralShell shell(fresh, "-i " + Ini());
        shell.MainFormLoad();
        fresh.main.text = c.typed;
        fresh.log.clear();
        shell.PerformMenuClick();
        EXPECT_EQ(fresh.messages, std::vector<std::string>{c.message});
        // Every outcome of a survey, including failure to open, ends the program.
        EXPECT_TRUE(fresh.ended);
        const auto first = c.typed.find_first_not_of(' ');
        // The saved name is the typed text trimmed of spaces at both ends; every typed case holds
        // a non-space, so `first` is never npos.
        EXPECT_EQ(IniValue("Name"), c.typed.substr(first, c.typed.find_last_not_of(' ') - first + 1));
        EXPECT_EQ(IniValue("Type"), c.writtenType);
    }
}

TEST_F(VendralShellTest, TaskShowsProgressHidesTheMainWindowAndLetsEventsRunThreeTimes) {
    const std::string marc8 = RecordFile("m8.mrc", Record("001 ab"));
    VendralShell shell(windows, "-i " + Ini());
    shell.MainFormLoad();
    windows.main.text = marc8;
    windows.log.clear();
    shell.PerformMenuClick();
    // The splash is filled and centred, with its offsets traced as (15360 - 5085) / 2 = 5137 and
    // (11520 - 3345) / 2 = 4087 under integer division. One pass runs before it is shown, then the
    // main window is hidden and the hourglass set for two more passes; the arrow returns before
    // the verdict and End.
    const std::vector<std::string> expected = {
        "Splash.Caption Vendral program",
        "Splash.Started",
        "Splash.Step Performing task",
        "Splash.Retrieved []",
        "Splash.Changed []",
        "Splash.Move 5137,4087",
        "Splash.Cancel off",
        "DoEvents",
        "Splash.Show",
        "Main.Hide",
        "Pointer hourglass",
        "DoEvents",
        "DoEvents",
        "Pointer arrow",
        "MessageBox Vendral: Input file " + marc8 + " uses generic MARC-8 character set",
        "End",
    };
    EXPECT_EQ(windows.log, expected);
    // "Started: yyyy-mm-dd hh:mm:ss"
    const std::string pattern = "Started: 9999-99-99 99:99:99";
    const std::string& started = windows.splash.started;
    ASSERT_EQ(started.size(), pattern.size()) << started;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '9')
            EXPECT_TRUE(started[i] >= '0' && started[i] <= '9') << started;
        else
            EXPECT_EQ(started[i], pattern[i]) << started;
    }
}

// The task lets waiting events run three times; Exit chosen meanwhile ends
// the program there and then, a second Perform is ignored.
TEST_F(VendralShellTest, MenusChosenWhileTheTaskLetsEventsRun) {
    const std::string marc8 = RecordFile("m8.mrc", Record("001 ab"));
    const std::string done = "Input file " + marc8 + " uses generic MARC-8 character set";
    struct Case {
        int pass;
        bool exit;  // else Perform
        std::vector<std::string> messages;
        bool splashShown;
    };
    // Exit in pass 1 ends before the splash is shown, and in passes 2 or 3 after it. A Perform
    // during the task is ignored, so there is one verdict and all three passes still run.
    const Case cases[] = {
        {1, true, {}, false},
        {2, true, {}, true},
        {3, true, {}, true},
        {1, false, {done}, true},
        {3, false, {done}, true},
    };
    for (const auto& c : cases) {
        FakeWindowSystem fresh;
        platform::InstallEventPump([&fresh] { fresh.DoEvents(); });
        VendralShell shell(fresh, "-i " + Ini());
        shell.MainFormLoad();
        fresh.main.text = marc8;
        fresh.passes = 0;
        // Calls back into the shell while its own PerformMenuClick is still on the stack.
        fresh.duringPass = [&](int pass) {
            if (pass != c.pass) return;
            if (c.exit)
                shell.ExitMenuClick();
            else
                shell.PerformMenuClick();
        };
        shell.PerformMenuClick();
        const std::string what = std::string(c.exit ? "Exit" : "Perform") + " in pass " + std::to_string(c.pass);
        EXPECT_TRUE(fresh.ended) << what;
        EXPECT_EQ(fresh.messages, c.messages) << what;
        // After an Exit no further pass runs, so the task checks for the end after each pass.
        EXPECT_EQ(fresh.passes, c.exit ? c.pass : 3) << what;
        const bool shown = std::find(fresh.log.begin(), fresh.log.end(), "Splash.Show") != fresh.log.end();
        EXPECT_EQ(shown, c.splashShown) << what;
        // The name is saved in every case, so the save comes before the first pass.
        EXPECT_EQ(IniValue("Name"), marc8) << what;
    }
}

TEST_F(VendralShellTest, RunPlaysUserActionsUntilTheProgramEnds) {
    const std::string marc8 = RecordFile("m8.mrc", Record("001 ab"));
    WriteIniString(Ini(), "File", "Name", "old.mrc", 0);
    // The Browse in the script is cancelled and leaves the text as loaded.
    windows.dialog.answers.push_back(std::nullopt);
    // Options has no effect that is checked; a blank Perform only asks for a name, and the second
    // Perform surveys and ends the program, so the Exit step stays queued.
    windows.script = {
        [](MainWindowEvents& e) { e.OptionsMenuClick(); },
        [](MainWindowEvents& e) { e.BrowseButtonClick(); },
        [this](MainWindowEvents&) { windows.main.text = " "; },
        [](MainWindowEvents& e) { e.PerformMenuClick(); },
        [this, marc8](MainWindowEvents&) { windows.main.text = marc8; },
        [](MainWindowEvents& e) { e.PerformMenuClick(); },
        [](MainWindowEvents& e) { e.ExitMenuClick(); },  // never reached
    };
    EXPECT_EQ(RunVendral(windows, "-i " + Ini()), 0);
    EXPECT_EQ(windows.messages, (std::vector<std::string>{
                                    "Supply a file name",
                                    "Input file " + marc8 + " uses generic MARC-8 character set"}));
    EXPECT_EQ(windows.script.size(), 1u);
    EXPECT_EQ(IniValue("Name"), marc8);
    // RunVendral loads the main window before playing any step.
    EXPECT_EQ(windows.log.front(), "Main.Move 4470,3847");
}

TEST_F(VendralShellTest, ExitEndsWithoutWriting) {
    windows.script = {[](MainWindowEvents& e) { e.ExitMenuClick(); }};
    // Typed text alone is never saved; only a Perform writes the settings.
    windows.main.text = "typed.mrc";
    EXPECT_EQ(RunVendral(windows, "-i " + Ini()), 0);
    EXPECT_TRUE(windows.ended);
    EXPECT_TRUE(windows.messages.empty());
    EXPECT_FALSE(IniExists());
}

// 0 when a verdict was shown or nothing was asked; 1 when the named file
// could not be opened or held no record.
TEST_F(VendralShellTest, ExitStatusTellsWhetherTheFileWasSurveyed) {
    const std::string marc8 = RecordFile("m8.mrc", Record("001 ab"));
    folder.Write("text.txt", "no record here");
    struct Case {
        // With an empty name the script is only Exit; otherwise the name is typed and Perform runs
        // before Exit, which the Perform's End leaves unplayed.
        std::string typed;  // empty: Exit without Perform
        int status;
    } cases[] = {
        {marc8, 0},
        {folder.File("missing.mrc"), 1},
        {folder.File("text.txt"), 1},
        {folder.Path().string(), 1},
        {"", 0},
    };
    for (const Case& c : cases) {
        FakeWindowSystem fresh;
        const std::string typed = c.typed;
        if (!typed.empty()) {
            fresh.script.push_back([&fresh, typed](MainWindowEvents&) { fresh.main.text = typed; });
            fresh.script.push_back([](MainWindowEvents& e) { e.PerformMenuClick(); });
        }
        fresh.script.push_back([](MainWindowEvents& e) { e.ExitMenuClick(); });
        // 1 only where the file was missing, a folder or held no record.
        EXPECT_EQ(RunVendral(fresh, "-i " + Ini()), c.status) << c.typed;
        EXPECT_TRUE(fresh.ended) << c.typed;
    }
}

// Any path the platform allows is stored whole and read back whole by the
// next start, so a second Perform surveys the same file.
TEST_F(VendralShellTest, LongFileNameIsReadBackWhole) {
    std::filesystem::path deep = folder.Path();
    while (deep.string().size() < 600) deep /= std::string(100, 'd');
    std::filesystem::create_directories(deep);
    const std::string name = (deep / "records.mrc").string();
    ASSERT_GE(name.size(), 600u);
    {
        std::ofstream out(name, std::ios::binary);
        out << Record("001 ab");
    }
    const std::string verdict = "Input file " + name + " uses generic MARC-8 character set";
    for (int start = 1; start <= 2; ++start) {
        FakeWindowSystem fresh;
        // Only the first start types the name; the second relies on the load to fill the text from
        // the settings, so its verdict proves that the name was read back whole.
        if (start == 1) fresh.script.push_back([&fresh, name](MainWindowEvents&) { fresh.main.text = name; });
        fresh.script.push_back([](MainWindowEvents& e) { e.PerformMenuClick(); });
        EXPECT_EQ(RunVendral(fresh, "-i " + Ini()), 0) << "start " << start;
        EXPECT_EQ(fresh.messages, std::vector<std::string>{verdict}) << "start " << start;
        EXPECT_EQ(ReadIniString(Ini(), "File", "Name", 4096), name) << "start " << start;
    }
}

// The survey's verdict stands, but the user hears that the name typed will
// not be there at the next start, and where the settings should have gone.
TEST_F(VendralShellTest, SettingsThatCannotBeSavedAreReported) {
    const std::string marc8 = RecordFile("m8.mrc", Record("001 ab"));
    const std::string verdict = "Input file " + marc8 + " uses generic MARC-8 character set";
    folder.Write("plain-file", "x");
    std::filesystem::create_directory(folder.File("a-folder"));
    struct Case {
        std::string ini;
        std::string typed;
        std::string place;  // empty: saved
    } cases[] = {
        {folder.File("v.ini"), marc8, ""},
        {folder.File("no/such/dir/v.ini"), marc8, folder.File("no/such/dir/v.ini")},
        {folder.File("a-folder"), marc8, folder.File("a-folder")},
        {folder.File("plain-file/v.ini"), marc8, folder.File("plain-file/v.ini")},
        // A name holding a line end cannot be written as a value.
        {folder.File("v.ini"), marc8 + "\nmore", folder.File("v.ini")},
    };
    for (const Case& c : cases) {
        FakeWindowSystem fresh;
        platform::InstallEventPump([&fresh] { fresh.DoEvents(); });
        VendralShell shell(fresh, "-i " + c.ini);
        shell.MainFormLoad();
        fresh.main.text = c.typed;
        shell.PerformMenuClick();
        std::vector<std::string> expected;
        // The failed save is reported before the verdict, and the verdict still follows.
        if (!c.place.empty()) expected.push_back("The settings could not be saved in " + c.place);
        if (c.typed == marc8) expected.push_back(verdict);
        else expected.push_back("Input file " + c.typed + " cannot be opened");
        EXPECT_EQ(fresh.messages, expected) << c.ini;
    }
    // A bare name lives in the settings folder, which here is a file.
    ::setenv("VENDRAL_SETTINGS_DIR", folder.File("plain-file").c_str(), 1);
    FakeWindowSystem fresh;
    platform::InstallEventPump([&fresh] { fresh.DoEvents(); });
    VendralShell shell(fresh, "");
    shell.MainFormLoad();
    fresh.main.text = marc8;
    shell.PerformMenuClick();
    EXPECT_EQ(fresh.messages, (std::vector<std::string>{
                                  "The settings could not be saved in " + folder.File("plain-file/Vendral.INI"), verdict}));
}

// A name the settings cannot hold is not saved, and neither is the type:
// the settings file stays absent, or byte for byte as it was.
TEST_F(VendralShellTest, ASaveThatFailsLeavesTheSettingsAsTheyWere) {
    // Both names open as files and survey as MARC-8, yet neither can be written as a value.
    const std::string crName = RecordFile("a\rb.mrc", Record("001 ab"));
    const std::string lfName = RecordFile("a\nb.mrc", Record("001 ab"));
    // No file, a file without Type, and a file with CRLF line ends and spaces around Type; none
    // may be changed in any byte.
    const std::optional<std::string> starts[] = {
        std::nullopt,
        "[File]\nName=old.mrc\n",  // no type: a type saved alone would be added
        "[File]\r\n  Type = 2 \r\n",
    };
    for (const std::string& name : {crName, lfName}) {
        for (const auto& start : starts) {
            const std::string what = ::testing::PrintToString(name) + " " +
                                     (start ? ::testing::PrintToString(*start) : "no file");
            std::filesystem::remove(Ini());
            if (start) folder.Write("v.ini", *start);
            FakeWindowSystem fresh;
            platform::InstallEventPump([&fresh] { fresh.DoEvents(); });
            VendralShell shell(fresh, "-i " + Ini());
            shell.MainFormLoad();
            fresh.main.text = name;
            shell.PerformMenuClick();
            EXPECT_EQ(fresh.messages, (std::vector<std::string>{
                                          "The settings could not be saved in " + Ini(),
                                          "Input file " + name + " uses generic MARC-8 character set"}))
                << what;
            // The settings file must be exactly as written before, or absent when there was none.
            if (start)
                EXPECT_EQ(testing::ReadWholeFile(Ini()), *start) << what;
            else
                EXPECT_FALSE(IniExists()) << what;
        }
    }
}

// Relative names that open are saved absolute, so that a start from another
// folder finds the same file; others are saved as typed.
TEST_F(VendralShellTest, RelativeNamesThatOpenAreSavedAbsolute) {
    std::filesystem::create_directories(folder.Path() / "sub");
    folder.Write("sub/m8.mrc", Record("001 ab"));
    const std::filesystem::path started = std::filesystem::current_path();
    // Relative names are resolved against the current folder, so it is moved to the temporary
    // folder and restored after the cases.
    std::filesystem::current_path(folder.Path());
    struct Case {
        const char* typed;
        std::string saved;
    } cases[] = {
        {"sub/m8.mrc", folder.File("sub/m8.mrc")},
        {"  ./sub/./m8.mrc ", folder.File("sub/m8.mrc")},
        {"sub/../sub/m8.mrc", folder.File("sub/../sub/m8.mrc")},
        {"sub/missing.mrc", "sub/missing.mrc"},
        {"sub", "sub"},
    };
    for (const Case& c : cases) {
        FakeWindowSystem fresh;
        platform::InstallEventPump([&fresh] { fresh.DoEvents(); });
        VendralShell shell(fresh, "-i " + Ini());
        shell.MainFormLoad();
        fresh.main.text = c.typed;
        shell.PerformMenuClick();
        EXPECT_EQ(IniValue("Name"), c.saved) << c.typed;
    }
    std::filesystem::current_path(started);
}

TEST(SurveyMessage, EndsByVerdictAndOutcome) {
    // An opened file ends by its verdict letter, and an unknown or empty letter gives ""; the
    // other outcomes ignore the letter.
    EXPECT_EQ(SurveyMessage("C:\\data\\x.mrc", SurveyedFile::Opened, "O"),
              "Input file C:\\data\\x.mrc uses OCLC character set");
    EXPECT_EQ(SurveyMessage("f", SurveyedFile::Opened, "X"), "");
    EXPECT_EQ(SurveyMessage("f", SurveyedFile::Opened, ""), "");
    EXPECT_EQ(SurveyMessage("f", SurveyedFile::CannotBeOpened, "M"), "Input file f cannot be opened");
    EXPECT_EQ(SurveyMessage("f", SurveyedFile::HoldsNoRecords, "M"), "Input file f holds no MARC records");
}

}  // namespace
}  // namespace vendral
