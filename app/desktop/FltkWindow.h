// The window layer on FLTK: a real main window, progress window, file dialog
// and message box.
#pragma once

#include <memory>
#include <string>

#include "app/platform/Window.h"

class Fl_Window;
class Fl_Menu_Bar;
class Fl_Box;
class Fl_Input;
class Fl_Button;
class Fl_Group;
class Fl_Round_Button;
class Fl_Check_Button;
class Fl_File_Chooser;

namespace vendral {

// What both forms share: a fixed-size window that Escape and the window
// manager cannot close, its caption, position and visibility.
template <class Form>
class FltkForm : public Form {
public:
    std::string Caption() const override;
    void Caption(const std::string& vNewValue) override;
    int32_t Width() const override;
    int32_t Height() const override;
    void Move(int32_t iLeft, int32_t iTop) override;
    void Show() override;
    void Hide() override;
    bool Visible() const override;
    Fl_Window* Window() const { return window_.get(); }

protected:
    FltkForm(int width, int height);
    ~FltkForm() override;
    std::unique_ptr<Fl_Window> window_;
};

class FltkMainWindow final : public FltkForm<MainWindow> {
public:
    FltkMainWindow();
    ~FltkMainWindow() override;
    void Show() override;
    std::string InputFileText() const override;
    void InputFileText(const std::string& vNewValue) override;
    bool FileTypeOption(int iIndex) const override;
    void FileTypeOption(int iIndex, bool vNewValue) override;
    bool ProductionRun() const override;

    void Events(MainWindowEvents* events) { events_ = events; }

private:
    static void OnExit(void*);
    static void OnPerform(void*);
    static void OnOptions(void*);
    static void OnBrowse(void*);

    Fl_Menu_Bar* menu_ = nullptr;
    Fl_Input* input_ = nullptr;
    Fl_Round_Button* options_[FileTypeOptionCount] = {};
    Fl_Check_Button* productionRun_ = nullptr;
    MainWindowEvents* events_ = nullptr;
};

class FltkSplashWindow final : public FltkForm<SplashWindow> {
public:
    FltkSplashWindow();
    ~FltkSplashWindow() override;
    void StartedText(const std::string& vNewValue) override;
    void ProcessingStepText(const std::string& vNewValue) override;
    void RecordsRetrievedText(const std::string& vNewValue) override;
    void RecordsChangedText(const std::string& vNewValue) override;
    void CancelEnabled(bool vNewValue) override;
    bool CancelEnabled() const override;

    void Events(SplashWindowEvents* events) { events_ = events; }

private:
    Fl_Box* started_ = nullptr;
    Fl_Box* step_ = nullptr;
    Fl_Box* retrieved_ = nullptr;
    Fl_Box* changed_ = nullptr;
    Fl_Button* cancel_ = nullptr;
    SplashWindowEvents* events_ = nullptr;
};

class FltkFileDialog final : public FileOpenDialog {
public:
    FltkFileDialog();
    ~FltkFileDialog() override;
    bool ShowOpen(std::string& sChosen) override;

private:
    std::unique_ptr<Fl_File_Chooser> chooser_;
    // The chooser may keep pointers to the texts it is given.
    std::string filter_, title_;
};

class FltkWindowSystem final : public WindowSystem {
public:
    FltkWindowSystem();
    ~FltkWindowSystem() override;
    MainWindow& Main() override { return *main_; }
    SplashWindow& Splash() override;
    FileOpenDialog& Dialog() override;
    int32_t ScreenWidth() const override;
    int32_t ScreenHeight() const override;
    void MousePointer(MousePointerShape vNewValue) override;
    void MessageBox(const std::string& sPrompt, const std::string& sTitle) override;
    void DoEvents() override;
    void RunEvents(MainWindowEvents& mainEvents, SplashWindowEvents& splashEvents) override;
    void End() override;
    bool Ended() const override { return ended_; }

private:
    std::unique_ptr<FltkMainWindow> main_;
    std::unique_ptr<FltkSplashWindow> splash_;
    std::unique_ptr<FltkFileDialog> dialog_;
    SplashWindowEvents* splashEvents_ = nullptr;
    bool ended_ = false;
};

// Opens the X display for FLTK when one is available, without letting FLTK
// try first (it ends the process when it cannot). False: use the terminal.
bool OpenFltkDisplay();

}  // namespace vendral
