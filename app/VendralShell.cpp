#include "app/VendralShell.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <utility>

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "app/Utf8MarcFileClass.h"
#include "app/platform/Events.h"
#include "app/platform/SettingsFile.h"
#include "text/StringHelpers.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

namespace {

// The reader treats a file too short to hold a record as one it cannot open;
// the user is better told that such a file holds no record.
bool ReadableFile(const std::string& fileName) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) return false;
    std::ifstream in(fileName, std::ios::binary);
    return in.is_open();
}

// A relative name is good only from the folder the program started in; the
// next start may be elsewhere. One that opens is saved absolute, its "."
// steps dropped (".." stay: a link may stand before them).
std::string FileNameToSave(const std::string& fileName) {
    namespace fs = std::filesystem;
    if (fs::path(fileName).is_absolute() || !ReadableFile(fileName)) return fileName;
    std::error_code ec;
    const fs::path absolute = fs::absolute(fileName, ec);
    if (ec) return fileName;
    fs::path clean;
    for (const fs::path& step : absolute)
        if (step != ".") clean /= step;
    return clean.string();
}

// Where a settings file lives, as the user should be told it.
std::string SettingsFilePlace(const std::string& iniFile) {
    const std::filesystem::path resolved = platform::ResolveSettingsFile(iniFile);
    if (resolved.empty()) return "\"" + iniFile + "\"";
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(resolved, ec);
    return ec ? resolved.string() : absolute.string();
}

}  // namespace

std::string SurveyMessage(const std::string& sFileName, SurveyedFile outcome, const std::string& sVerdict) {
    const std::string start = "Input file " + sFileName;
    switch (outcome) {
    case SurveyedFile::CannotBeOpened: return start + " cannot be opened";
    case SurveyedFile::HoldsNoRecords: return start + " holds no MARC records";
    case SurveyedFile::Opened: break;
    }
    if (sVerdict == "M") return start + " uses generic MARC-8 character set";
    if (sVerdict == "O") return start + " uses OCLC character set";
    if (sVerdict == "V") return start + " uses RLIN/Voyager legacy character set";
    if (sVerdict == "U") return start + " uses Unicode(TM) UTF-8 encoding";
    return {};
}

std::string StartedTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return {};
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) return {};
    return text;
}

VendralShell::VendralShell(WindowSystem& windows, std::string sCommandLine)
    : windows_(windows), commandLine_(std::move(sCommandLine)) {}

VendralShell::~VendralShell() = default;

void VendralShell::CentreOnScreen(FormWindow& form) {
    form.Move((windows_.ScreenWidth() - form.Width()) / 2, (windows_.ScreenHeight() - form.Height()) / 2);
}

// ---- frmVendralMain

void VendralShell::MainFormLoad() {
    MainWindow& main = windows_.Main();
    CentreOnScreen(main);
    main.Caption(MainFormCaption);
    ShellSettings& settings = Settings();
    settings.IniFile = SettingsFileFromCommandLine(commandLine_);
    ReadSettings();
    main.InputFileText(settings.FileName);
    // A stored type without an option button selects none; Perform then
    // writes 1 back.
    for (int i = 0; i < MainWindow::FileTypeOptionCount; ++i) main.FileTypeOption(i, i == settings.FileType);
    InitializeTask();
}

void VendralShell::BrowseButtonClick() {
    MainWindow& main = windows_.Main();
    FileOpenDialog& dialog = windows_.Dialog();
    const std::string text = main.InputFileText();
    if (!text.empty()) {
        // The folder before the last separator; this platform's "/" and the
        // Windows "\" both count.
        Utf8MarcRecordClass& record = SettingsRecord();
        const int32_t p = std::max(record.rat(text, "/"), record.rat(text, "\\"));
        if (p > 1) dialog.InitDir(text.substr(0, static_cast<size_t>(p - 1)));
    }
    dialog.Filter("all files (*.*)|*.*");
    dialog.DialogTitle("Find file of record numbers");
    std::string chosen;
    if (dialog.ShowOpen(chosen)) main.InputFileText(chosen);
}

void VendralShell::PerformMenuClick() {
    // Events run inside the task; a second Perform must not start a second
    // survey meanwhile.
    if (taskRunning_) return;
    MainWindow& main = windows_.Main();
    ShellSettings& settings = Settings();
    settings.ProductionRun = main.ProductionRun();
    settings.FileName = std::string(text::TrimBlanks(main.InputFileText()));
    if (settings.FileName.empty()) {
        windows_.MessageBox("Supply a file name", ApplicationTitle);
        return;
    }
    settings.FileType = main.FileTypeOption(0) ? 0 : main.FileTypeOption(2) ? 2 : 1;
    // Both or neither: a name that cannot be saved must not leave the type
    // written alone.
    const bool saved = platform::WritePrivateProfileKeys(
                           "File", {{"Name", FileNameToSave(settings.FileName)}, {"Type", std::to_string(settings.FileType)}},
                           settings.IniFile) != 0;
    // The survey goes on without them; the user must know the name is not kept.
    if (!saved)
        windows_.Warning("The settings could not be saved in " + SettingsFilePlace(settings.IniFile), ApplicationTitle);
    InitializeTask();
    taskRunning_ = true;
    PerformTask();
    taskRunning_ = false;
    windows_.End();
}

void VendralShell::ExitMenuClick() { windows_.End(); }

void VendralShell::OptionsMenuClick() {}

// ---- frmVendralSplash

SplashWindow& VendralShell::SplashForm() {
    SplashWindow& splash = windows_.Splash();
    if (!splashLoaded_) {
        splashLoaded_ = true;
        SplashFormLoad();
    }
    return splash;
}

void VendralShell::SplashFormLoad() { windows_.Splash().Caption(SplashFormCaption); }

void VendralShell::CancelButtonClick() { Settings().CancelRequested = true; }

// ---- VendralMyCode

void VendralShell::InitializeTask() {}

// Exit chosen while events run ends the program there: nothing of the task
// may follow it.
bool VendralShell::PendingEventsEndedTheProgram() {
    platform::LetPendingEventsRun();
    return windows_.Ended();
}

void VendralShell::PerformTask() {
    const std::string started = StartedTimeText();
    SplashWindow& splash = SplashForm();
    splash.StartedText("Started: " + started);
    splash.ProcessingStepText("Performing task");
    splash.RecordsRetrievedText("");
    splash.RecordsChangedText("");
    CentreOnScreen(splash);
    splash.CancelEnabled(false);
    if (PendingEventsEndedTheProgram()) return;
    splash.Show();
    windows_.Main().Hide();

    const std::string fileName = Settings().FileName;
    if (!TaskFile) TaskFile = std::make_unique<Utf8MarcFileClass>();
    TaskFile->MarcFileName(fileName);
    const bool opened = TaskFile->FileOpened();
    windows_.MousePointer(MousePointerShape::Hourglass);
    if (PendingEventsEndedTheProgram()) return;
    const std::string verdict = TaskFile->Quillarate();
    if (PendingEventsEndedTheProgram()) return;
    windows_.MousePointer(MousePointerShape::Arrow);

    SurveyedFile outcome = SurveyedFile::Opened;
    if (!opened)
        outcome = ReadableFile(fileName) ? SurveyedFile::HoldsNoRecords : SurveyedFile::CannotBeOpened;
    else if (!TaskFile->SurveyFoundMarcRecord())
        outcome = SurveyedFile::HoldsNoRecords;
    if (outcome != SurveyedFile::Opened) exitStatus_ = 1;
    const std::string message = SurveyMessage(fileName, outcome, verdict);
    if (!message.empty()) windows_.MessageBox(message, ApplicationTitle);
}

int RunVendral(WindowSystem& windows, const std::string& sCommandLine) {
    platform::InstallEventPump([&windows] { windows.DoEvents(); });
    int status = 0;
    {
        VendralShell shell(windows, sCommandLine);
        shell.MainFormLoad();
        windows.Main().Show();
        windows.RunEvents(shell, shell);
        status = shell.ExitStatus();
    }
    platform::InstallEventPump({});
    return status;
}

}  // namespace vendral
