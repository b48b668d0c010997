// The window layer of the desktop program. The handlers of the two windows and
// the task talk only to these interfaces, so the same handler code drives a
// real window, the terminal form and the scripted fake of the tests.
//
// Geometry is in twips (15 to the pixel), the unit the window layouts are
// drawn in; each implementation converts to what it shows.
#pragma once

#include <cstdint>
#include <string>

namespace vendral {

constexpr int32_t TwipsPerPixel = 15;

enum class MousePointerShape { Arrow, Hourglass };

// What the main window's controls and menus call back.
class MainWindowEvents {
public:
    virtual ~MainWindowEvents() = default;
    virtual void BrowseButtonClick() = 0;
    virtual void PerformMenuClick() = 0;
    virtual void ExitMenuClick() = 0;
    virtual void OptionsMenuClick() = 0;
};

// What the progress window's controls call back.
class SplashWindowEvents {
public:
    virtual ~SplashWindowEvents() = default;
    virtual void CancelButtonClick() = 0;
};

// Position, size, caption and visibility, common to both windows.
class FormWindow {
public:
    virtual ~FormWindow() = default;
    virtual std::string Caption() const = 0;
    virtual void Caption(const std::string& vNewValue) = 0;
    virtual int32_t Width() const = 0;   // outer size, twips
    virtual int32_t Height() const = 0;
    virtual void Move(int32_t iLeft, int32_t iTop) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
};

// frmVendralMain: the file-name box, Browse, the hidden file-type frame with
// its three option buttons and the hidden production-run check box.
class MainWindow : public FormWindow {
public:
    static constexpr int FileTypeOptionCount = 3;

    virtual std::string InputFileText() const = 0;
    virtual void InputFileText(const std::string& vNewValue) = 0;
    // Option buttons of one group: selecting one clears the others; an index
    // outside 0..2 is ignored.
    virtual bool FileTypeOption(int iIndex) const = 0;
    virtual void FileTypeOption(int iIndex, bool vNewValue) = 0;
    virtual bool ProductionRun() const = 0;
};

// frmVendralSplash: four labels and a Cancel button.
class SplashWindow : public FormWindow {
public:
    virtual void StartedText(const std::string& vNewValue) = 0;
    virtual void ProcessingStepText(const std::string& vNewValue) = 0;
    virtual void RecordsRetrievedText(const std::string& vNewValue) = 0;
    virtual void RecordsChangedText(const std::string& vNewValue) = 0;
    virtual void CancelEnabled(bool vNewValue) = 0;
    virtual bool CancelEnabled() const = 0;
};

// The file-open dialog. Its properties persist from one use to the next;
// each implementation shows it its own way.
class FileOpenDialog {
public:
    virtual ~FileOpenDialog() = default;
    std::string InitDir() const { return initDir_; }
    void InitDir(const std::string& vNewValue) { initDir_ = vNewValue; }
    std::string Filter() const { return filter_; }
    void Filter(const std::string& vNewValue) { filter_ = vNewValue; }  // "description|pattern|..."
    std::string DialogTitle() const { return title_; }
    void DialogTitle(const std::string& vNewValue) { title_ = vNewValue; }
    // False when the user cancels or the dialog fails; sChosen is then untouched.
    virtual bool ShowOpen(std::string& sChosen) = 0;

private:
    std::string initDir_, filter_, title_;
};

// The screen, the pointer, message boxes, the event loop and the end of the
// program.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    virtual MainWindow& Main() = 0;
    virtual SplashWindow& Splash() = 0;
    virtual FileOpenDialog& Dialog() = 0;

    virtual int32_t ScreenWidth() const = 0;  // twips
    virtual int32_t ScreenHeight() const = 0;
    virtual void MousePointer(MousePointerShape vNewValue) = 0;
    // Modal, OK button only, no icon; returns when the user has closed it.
    virtual void MessageBox(const std::string& sPrompt, const std::string& sTitle) = 0;
    // Something the user must hear of that does not stop the task. A window
    // shows it as a message box; a terminal prints it as an error.
    virtual void Warning(const std::string& sPrompt, const std::string& sTitle) { MessageBox(sPrompt, sTitle); }
    // One non-blocking pass over waiting window events.
    virtual void DoEvents() = 0;

    // Dispatches user actions to the handlers until End is called.
    virtual void RunEvents(MainWindowEvents& mainEvents, SplashWindowEvents& splashEvents) = 0;
    // Ends the program: no further event is dispatched and the windows go.
    virtual void End() = 0;
    virtual bool Ended() const = 0;
};

}  // namespace vendral
