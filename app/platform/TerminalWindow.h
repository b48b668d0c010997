// The terminal form of the window layer, for machines without a display.
// Windows are printed as their texts; the user types a new file name or one
// of the commands Browse, Perform and Exit, one per line. A message box is
// printed and waits for Enter; a warning goes to the error output and waits
// for nothing. The end of the input means Exit, so a script never hangs.
#pragma once

#include <iosfwd>
#include <string>

#include "app/platform/Window.h"

namespace vendral {

// What both forms share on a terminal: no geometry, a caption, visibility.
template <class Form>
class TerminalForm : public Form {
public:
    std::string Caption() const override { return caption_; }
    void Caption(const std::string& vNewValue) override { caption_ = vNewValue; }
    void Move(int32_t, int32_t) override {}
    void Hide() override { visible_ = false; }
    bool Visible() const override { return visible_; }

protected:
    explicit TerminalForm(std::ostream& out) : out_(out) {}
    std::ostream& out_;
    std::string caption_;
    bool visible_ = false;
};

class TerminalMainWindow final : public TerminalForm<MainWindow> {
public:
    explicit TerminalMainWindow(std::ostream& out) : TerminalForm(out) {}
    int32_t Width() const override;
    int32_t Height() const override;
    void Show() override;
    std::string InputFileText() const override { return text_; }
    void InputFileText(const std::string& vNewValue) override { text_ = vNewValue; }
    bool FileTypeOption(int iIndex) const override;
    void FileTypeOption(int iIndex, bool vNewValue) override;
    bool ProductionRun() const override { return false; }

    void PrintFileName() const;

private:
    std::string text_;
    int selectedType_ = -1;
};

class TerminalSplashWindow final : public TerminalForm<SplashWindow> {
public:
    explicit TerminalSplashWindow(std::ostream& out) : TerminalForm(out) {}
    int32_t Width() const override;
    int32_t Height() const override;
    void Show() override;
    void StartedText(const std::string& vNewValue) override { started_ = vNewValue; }
    void ProcessingStepText(const std::string& vNewValue) override { step_ = vNewValue; }
    void RecordsRetrievedText(const std::string& vNewValue) override { retrieved_ = vNewValue; }
    void RecordsChangedText(const std::string& vNewValue) override { changed_ = vNewValue; }
    void CancelEnabled(bool vNewValue) override { cancelEnabled_ = vNewValue; }
    bool CancelEnabled() const override { return cancelEnabled_; }

private:
    std::string started_, step_, retrieved_, changed_;
    bool cancelEnabled_ = true;
};

class TerminalFileDialog final : public FileOpenDialog {
public:
    TerminalFileDialog(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
    // Reads one line as the chosen path; an empty line or the end of the
    // input cancels. A relative path is taken in the folder shown (InitDir).
    bool ShowOpen(std::string& sChosen) override;

private:
    std::istream& in_;
    std::ostream& out_;
};

class TerminalWindowSystem final : public WindowSystem {
public:
    TerminalWindowSystem(std::istream& in, std::ostream& out, std::ostream& err);

    MainWindow& Main() override { return main_; }
    SplashWindow& Splash() override { return splash_; }
    FileOpenDialog& Dialog() override { return dialog_; }
    int32_t ScreenWidth() const override;
    int32_t ScreenHeight() const override;
    void MousePointer(MousePointerShape) override {}
    void MessageBox(const std::string& sPrompt, const std::string& sTitle) override;
    void Warning(const std::string& sPrompt, const std::string& sTitle) override;
    void DoEvents() override {}
    void RunEvents(MainWindowEvents& mainEvents, SplashWindowEvents& splashEvents) override;
    void End() override { ended_ = true; }
    bool Ended() const override { return ended_; }

    // Flushes the output; false when anything printed could not be written
    // (a full disk, a closed output), so the program can say it failed.
    bool OutputWritten();

private:
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    TerminalMainWindow main_;
    TerminalSplashWindow splash_;
    TerminalFileDialog dialog_;
    bool ended_ = false;
};

}  // namespace vendral
