// The desktop program's shell: the handlers of the main window
// (frmVendralMain) and the progress window (frmVendralSplash), and the task
// (VendralMyCode). They reach the screen only through the window layer, so
// the same code runs in a real window, on a terminal and under test.
#pragma once

#include <memory>
#include <string>

#include "app/platform/Window.h"

namespace vendral {

class Utf8MarcFileClass;

// The caption of message boxes.
inline constexpr const char* ApplicationTitle = "Vendral";
inline constexpr const char* MainFormCaption = "Vendral program for demonstration";
inline constexpr const char* SplashFormCaption = "Vendral program";

// What the task learnt of the file besides the survey's letter.
enum class SurveyedFile { Opened, CannotBeOpened, HoldsNoRecords };

// "Input file " with the name and the ending for the outcome; a file that was
// surveyed gets the ending of its verdict ("M", "O", "V" or "U"), and any
// other verdict gives "" (no message).
std::string SurveyMessage(const std::string& sFileName, SurveyedFile outcome, const std::string& sVerdict);

// The local time as "yyyy-mm-dd hh:mm:ss".
std::string StartedTimeText();

class VendralShell final : public MainWindowEvents, public SplashWindowEvents {
public:
    VendralShell(WindowSystem& windows, std::string sCommandLine);
    ~VendralShell() override;

    // frmVendralMain
    void MainFormLoad();
    void BrowseButtonClick() override;
    void PerformMenuClick() override;
    void ExitMenuClick() override;
    void OptionsMenuClick() override;

    // frmVendralSplash
    void SplashFormLoad();
    void CancelButtonClick() override;

    // VendralMyCode
    void PerformTask();
    void InitializeTask();

    // The program's exit status: 1 once a Perform found that the file could
    // not be opened or held no record, else 0.
    int ExitStatus() const { return exitStatus_; }

private:
    // The progress window, loaded by its first touch.
    SplashWindow& SplashForm();
    void CentreOnScreen(FormWindow& form);
    bool PendingEventsEndedTheProgram();

    WindowSystem& windows_;
    std::string commandLine_;
    bool splashLoaded_ = false;
    bool taskRunning_ = false;
    int exitStatus_ = 0;
    std::unique_ptr<Utf8MarcFileClass> TaskFile;
};

// Loads and shows the main window, then runs the program's events until it
// ends; the program's exit status (0 after a verdict or when nothing was
// surveyed, 1 when the named file could not be opened or held no record).
int RunVendral(WindowSystem& windows, const std::string& sCommandLine);

}  // namespace vendral
