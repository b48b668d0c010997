/*
 * Builds the FLTK side of the window layer: a fixed-size form template shared by the main and
 * progress windows, an open-file dialog, and a window system that owns them and runs the event
 * loop. Positions and sizes arrive in twips and go through Px, and the size getters multiply back
 * by TwipsPerPixel. Widget callbacks reach the shell only through an events_ pointer, which
 * RunEvents sets and clears again on return, so clicks outside RunEvents are ignored. The progress
 * window and dialog are made on first request. MessageBox and ShowOpen each spin Fl::wait until
 * their own window is hidden.
 */
#include "app/desktop/FltkWindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "text/StringHelpers.h"

namespace vendral {

namespace {

// Integer division truncates, so a twip count that is not a multiple of TwipsPerPixel loses its
// remainder, and Width or Height then report the truncated pixel size times TwipsPerPixel rather
// than the twips passed in.
constexpr int Px(int twips) { return twips / TwipsPerPixel; }

// The main window's menu bar sits above its 428 x 255 client area.
constexpr int MenuBarHeight = 25;
constexpr int LabelSize = 12;

// A window that neither Escape nor the window manager's close button can
// close: the forms have no control box, and their menus are the way out.
void IgnoreClose(Fl_Widget*, void*) {}

// The box starts with no text; the main window gives it a literal through label(), which FLTK does
// not copy, while the progress window sets text through copy_label.
Fl_Box* MakeLabel(int x, int y, int width, int height) {
    auto* box = new Fl_Box(x, y, width, height);
    box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    box->labelsize(LabelSize);
    return box;
}

// "description|pattern|..." to FLTK's "description (pattern)\t...". The
// Windows pattern *.* means every file, dotted or not.
std::string FltkFilter(const std::string& filter) {
    // Example: "Text files (*.txt)|*.txt|All files|*.*" becomes "Text files (*.txt)\tAll files
    // (*)": the first description loses its own " (*.txt)" before the pattern is appended, and
    // "*.*" turns into "*".
    std::string result;
    size_t start = 0;
    while (start < filter.size()) {
        const auto bar = filter.find('|', start);
        // A trailing description with no bar after it is dropped.
        if (bar == std::string::npos) break;
        auto end = filter.find('|', bar + 1);
        if (end == std::string::npos) end = filter.size();
        std::string description = filter.substr(start, bar - start);
        std::string pattern = filter.substr(bar + 1, end - bar - 1);
        // Cutting at " (" keeps a description that already names its pattern from showing it
        // twice.
        if (const auto paren = description.find(" ("); paren != std::string::npos) description.resize(paren);
        if (pattern == "*.*") pattern = "*";
        if (!result.empty()) result += '\t';
        result += description + " (" + pattern + ")";
        start = end + 1;
    }
    return result;
}

// The lines of `text` no wider than `maxWidth` pixels in the current font.
// A line breaks after its last blank that fits, else between any two
// characters (a path has no blanks to break at), and at every LF.
std::vector<std::string> WrapLines(const std::string& text, int maxWidth) {
    // Each pass of the outer loop emits one line starting at pos and moves pos to where the next
    // line begins.
    std::vector<std::string> lines;
    const size_t n = text.size();
    size_t pos = 0;
    while (pos < n) {
        size_t hardEnd = text.find('\n', pos);
        if (hardEnd == std::string::npos) hardEnd = n;
        size_t end = pos, lastBlank = std::string::npos;
        while (end < hardEnd) {
            // Continuation octets are stepped over so that a UTF-8 character is measured whole and
            // never split across two lines.
            size_t next = end + 1;
            while (next < hardEnd && text::IsContinuationOctet(static_cast<unsigned char>(text[next]))) ++next;
            // A line holds at least one character, however narrow the box.
            if (end > pos && fl_width(text.data() + pos, static_cast<int>(next - pos)) > maxWidth) break;
            if (text[end] == ' ') lastBlank = end;
            end = next;
        }
        size_t cut = end, resume = end;
        // A blank that fits is used only when the width, not an LF, ended the line. The blank
        // itself is dropped, so "ab cd" with room for "ab c" gives "ab" and "cd". A blank at pos
        // is not used, because it would give an empty line.
        if (end < hardEnd && lastBlank != std::string::npos && lastBlank > pos) {
            cut = lastBlank;
            resume = lastBlank + 1;
        } else if (end == hardEnd && hardEnd < n) {
            resume = hardEnd + 1;
        }
        lines.push_back(text.substr(pos, cut - pos));
        pos = resume;
    }
    // Empty input still yields one empty line, so the box keeps the height of one line.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

// Lines of text drawn as they stand. A label would take "@..." for a symbol
// and cut a file name holding "@" short.
class PlainText final : public Fl_Box {
public:
    PlainText(int x, int y, int width, int height, std::vector<std::string> lines)
        : Fl_Box(x, y, width, height), lines_(std::move(lines)) {}
    void draw() override {
        draw_box();
        fl_font(labelfont(), labelsize());
        fl_color(labelcolor());
        // The clip keeps lines that run past the box's height from drawing over neighbouring
        // widgets.
        fl_push_clip(x(), y(), w(), h());
        const int lineHeight = fl_height();
        // The first baseline sits one line height below the top, less the descent, so that
        // descenders stay inside the box.
        int baseline = y() + lineHeight - fl_descent();
        for (const std::string& line : lines_) {
            // Inset as labels are, 3 pixels from the left.
            fl_draw(line.data(), static_cast<int>(line.size()), x() + 3, baseline);
            baseline += lineHeight;
        }
        fl_pop_clip();
    }

private:
    std::vector<std::string> lines_;
};

void SetCursor(Fl_Window* window, Fl_Cursor cursor) {
    // Null windows and windows not yet shown are skipped.
    if (window && window->shown()) window->cursor(cursor);
}

}  // namespace

// ---- both forms

template <class Form>
FltkForm<Form>::FltkForm(int width, int height) : window_(std::make_unique<Fl_Window>(width, height)) {
    // Replacing FLTK's default window callback, which would hide the window, is what makes Escape
    // and the close button do nothing.
    window_->callback(IgnoreClose);
    // Equal minimum and maximum sizes fix the window at its first size.
    window_->size_range(width, height, width, height);
}
template <class Form>
FltkForm<Form>::~FltkForm() = default;
template <class Form>
std::string FltkForm<Form>::Caption() const {
    // The label is null until a caption is set, and an empty string is returned then.
    return window_->label() ? window_->label() : "";
}
template <class Form>
void FltkForm<Form>::Caption(const std::string& vNewValue) {
    // copy_label makes the window own the text, so the caller's string need not outlive the call.
    window_->copy_label(vNewValue.c_str());
}
template <class Form>
int32_t FltkForm<Form>::Width() const {
    return window_->w() * TwipsPerPixel;
}
template <class Form>
int32_t FltkForm<Form>::Height() const {
    return window_->h() * TwipsPerPixel;
}
template <class Form>
void FltkForm<Form>::Move(int32_t iLeft, int32_t iTop) {
    window_->position(Px(iLeft), Px(iTop));
}
template <class Form>
void FltkForm<Form>::Show() {
    window_->show();
}
template <class Form>
void FltkForm<Form>::Hide() {
    window_->hide();
}
template <class Form>
bool FltkForm<Form>::Visible() const {
    // A window counts as visible only when it has been shown and its visible flag is still set.
    return window_->shown() && window_->visible();
}

// The member templates are defined only in this file, so both form types are instantiated here
// explicitly.
template class FltkForm<MainWindow>;
template class FltkForm<SplashWindow>;

// ---- main window

FltkMainWindow::FltkMainWindow() : FltkForm(Px(6420), Px(3825) + MenuBarHeight) {
    // The menu bar spans the full window width above the client area, which begins at
    // MenuBarHeight.
    menu_ = new Fl_Menu_Bar(0, 0, window_->w(), MenuBarHeight);
    menu_->textsize(LabelSize);
    // Each capture-free lambda converts to an FLTK callback pointer, and `this` rides along as its
    // user data.
    menu_->add("E&xit", FL_ALT + 'x', [](Fl_Widget*, void* self) { OnExit(self); }, this);
    menu_->add("&Perform", FL_ALT + 'p', [](Fl_Widget*, void* self) { OnPerform(self); }, this);
    // The Options entry starts out inactive and cannot be chosen.
    menu_->add("&Options", FL_ALT + 'o', [](Fl_Widget*, void* self) { OnOptions(self); }, this,
               FL_MENU_INACTIVE);

    auto* client = new Fl_Group(0, MenuBarHeight, window_->w(), Px(3825));
    // Turns a twip offset inside the client area into a window pixel offset below the menu bar.
    auto at = [](int twips) { return Px(twips) + MenuBarHeight; };

    MakeLabel(Px(240), at(240), Px(2535), Px(255))->label("Name of the file to inspect");

    input_ = new Fl_Input(Px(480), at(480), Px(5775), Px(375));
    input_->textsize(LabelSize);

    auto* browse = new Fl_Button(Px(5280), at(960), Px(975), Px(495), "Browse");
    browse->labelsize(LabelSize);
    browse->callback([](Fl_Widget*, void* self) { OnBrowse(self); }, this);

    auto* frame = new Fl_Group(Px(2760), at(2160), Px(2295), Px(1575), "The type data of in the file");
    frame->box(FL_ENGRAVED_FRAME);
    frame->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
    frame->labelsize(LabelSize);
    // The three tables are indexed in step with the option index that FileTypeOption takes.
    static const char* const optionCaptions[FileTypeOptionCount] = {
        "Authority numbers", "Bibliographic numbers", "Holdings numbers"};
    static const int optionTops[FileTypeOptionCount] = {360, 720, 1080};
    static const int optionWidths[FileTypeOptionCount] = {1575, 1935, 1815};
    for (int i = 0; i < FileTypeOptionCount; ++i) {
        // The option buttons are placed relative to the frame's own origin.
        options_[i] = new Fl_Round_Button(frame->x() + Px(240), frame->y() + Px(optionTops[i]),
                                          Px(optionWidths[i]), Px(255), optionCaptions[i]);
        // The radio type makes choosing one button clear the others inside the same frame group.
        options_[i]->type(FL_RADIO_BUTTON);
        options_[i]->labelsize(LabelSize);
    }
    frame->end();
    // The frame and the check box are hidden from the start, yet their values can still be read.
    frame->hide();

    productionRun_ = new Fl_Check_Button(Px(240), at(2880), Px(1335), Px(255), "Production run");
    productionRun_->labelsize(LabelSize);
    productionRun_->hide();

    // end() closes each group so that widgets made later are not added to it.
    client->end();
    window_->end();
}

FltkMainWindow::~FltkMainWindow() = default;

void FltkMainWindow::OnExit(void* self) {
    // events_ is null outside RunEvents, and then the click does nothing.
    if (auto* events = static_cast<FltkMainWindow*>(self)->events_) events->ExitMenuClick();
}
void FltkMainWindow::OnPerform(void* self) {
    if (auto* events = static_cast<FltkMainWindow*>(self)->events_) events->PerformMenuClick();
}
void FltkMainWindow::OnOptions(void* self) {
    if (auto* events = static_cast<FltkMainWindow*>(self)->events_) events->OptionsMenuClick();
}
void FltkMainWindow::OnBrowse(void* self) {
    if (auto* events = static_cast<FltkMainWindow*>(self)->events_) events->BrowseButtonClick();
}

void FltkMainWindow::Show() {
    FltkForm::Show();
    // Focus goes to the input only after the window is shown.
    input_->take_focus();
}
std::string FltkMainWindow::InputFileText() const { return input_->value(); }
void FltkMainWindow::InputFileText(const std::string& vNewValue) {
    // Passing the length makes FLTK copy exactly that many octets.
    input_->value(vNewValue.data(), static_cast<int>(vNewValue.size()));
}
bool FltkMainWindow::FileTypeOption(int iIndex) const {
    // An index out of range reads as false instead of indexing past the array.
    return iIndex >= 0 && iIndex < FileTypeOptionCount && options_[iIndex]->value() != 0;
}
void FltkMainWindow::FileTypeOption(int iIndex, bool vNewValue) {
    if (iIndex < 0 || iIndex >= FileTypeOptionCount) return;
    // setonly selects this button and clears its siblings. Clearing sets only this one to 0, so no
    // option may be selected afterwards.
    if (vNewValue)
        options_[iIndex]->setonly();
    else
        options_[iIndex]->value(0);
}
bool FltkMainWindow::ProductionRun() const { return productionRun_->value() != 0; }

// ---- progress window

FltkSplashWindow::FltkSplashWindow() : FltkForm(Px(5085), Px(3345)) {
    // The four labels stay empty until their setters are called.
    started_ = MakeLabel(Px(360), Px(240), Px(3015), Px(255));
    step_ = MakeLabel(Px(720), Px(720), Px(3855), Px(375));
    retrieved_ = MakeLabel(Px(1200), Px(1320), Px(3255), Px(255));
    changed_ = MakeLabel(Px(1200), Px(1800), Px(3255), Px(375));
    cancel_ = new Fl_Button(Px(2040), Px(2760), Px(1215), Px(495), "&Cancel");
    cancel_->labelsize(LabelSize);
    cancel_->callback(
        [](Fl_Widget*, void* self) {
            if (auto* events = static_cast<FltkSplashWindow*>(self)->events_) events->CancelButtonClick();
        },
        this);
    window_->end();
}

FltkSplashWindow::~FltkSplashWindow() = default;

void FltkSplashWindow::StartedText(const std::string& vNewValue) { started_->copy_label(vNewValue.c_str()); }
void FltkSplashWindow::ProcessingStepText(const std::string& vNewValue) { step_->copy_label(vNewValue.c_str()); }
void FltkSplashWindow::RecordsRetrievedText(const std::string& vNewValue) {
    retrieved_->copy_label(vNewValue.c_str());
}
void FltkSplashWindow::RecordsChangedText(const std::string& vNewValue) {
    changed_->copy_label(vNewValue.c_str());
}
void FltkSplashWindow::CancelEnabled(bool vNewValue) {
    // A deactivated button is greyed out and sends no callback.
    if (vNewValue)
        cancel_->activate();
    else
        cancel_->deactivate();
}
bool FltkSplashWindow::CancelEnabled() const { return cancel_->active() != 0; }

// ---- file dialog

FltkFileDialog::FltkFileDialog() = default;
FltkFileDialog::~FltkFileDialog() = default;

bool FltkFileDialog::ShowOpen(std::string& sChosen) {
    // The chooser is made once and reused, so it stays in its last directory unless InitDir names
    // one.
    if (!chooser_)
        chooser_ = std::make_unique<Fl_File_Chooser>(nullptr, nullptr, Fl_File_Chooser::SINGLE, nullptr);
    if (!InitDir().empty()) chooser_->directory(InitDir().c_str());
    // Both texts are kept in members because the chooser may keep pointers to them.
    filter_ = FltkFilter(Filter());
    chooser_->filter(filter_.c_str());
    title_ = DialogTitle();
    chooser_->label(title_.c_str());
    chooser_->show();
    while (chooser_->shown()) Fl::wait();
    const char* chosen = chooser_->value();
    // A null or empty value means the user cancelled: false is returned and sChosen is left
    // unchanged.
    if (!chosen || !*chosen) return false;
    sChosen = chosen;
    return true;
}

// ---- the window system

FltkWindowSystem::FltkWindowSystem() : main_(std::make_unique<FltkMainWindow>()) {}

FltkWindowSystem::~FltkWindowSystem() = default;

SplashWindow& FltkWindowSystem::Splash() {
    // A progress window made after RunEvents has started gets the splash events stored there.
    // Before that it gets null, so its Cancel does nothing.
    if (!splash_) {
        splash_ = std::make_unique<FltkSplashWindow>();
        splash_->Events(splashEvents_);
    }
    return *splash_;
}

FileOpenDialog& FltkWindowSystem::Dialog() {
    if (!dialog_) dialog_ = std::make_unique<FltkFileDialog>();
    return *dialog_;
}

int32_t FltkWindowSystem::ScreenWidth() const { return Fl::w() * TwipsPerPixel; }
int32_t FltkWindowSystem::ScreenHeight() const { return Fl::h() * TwipsPerPixel; }

void FltkWindowSystem::MousePointer(MousePointerShape vNewValue) {
    // Every shape other than Hourglass maps to the default cursor.
    const Fl_Cursor cursor = vNewValue == MousePointerShape::Hourglass ? FL_CURSOR_WAIT : FL_CURSOR_DEFAULT;
    SetCursor(main_->Window(), cursor);
    if (splash_) SetCursor(splash_->Window(), cursor);
    // Flushing shows the cursor change at once, without waiting for the event loop.
    Fl::flush();
}

void FltkWindowSystem::MessageBox(const std::string& sPrompt, const std::string& sTitle) {
    constexpr int margin = 20, buttonWidth = 80, buttonHeight = 26;
    constexpr int inset = 12;  // text drawn 3 pixels in from each side, and rounding
    // Room kept for a window manager's title bar and borders, which are not
    // part of the box but must fit the work area too.
    constexpr int frame = 32;
    int areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;
    // The work area is the screen less any panels or docks.
    Fl::screen_work_area(areaX, areaY, areaWidth, areaHeight);
    // Long texts (a deep path) wrap within most of the work area's width; a
    // text taller than the work area allows scrolls, so OK stays in view and
    // every line can still be read.
    fl_font(FL_HELVETICA, LabelSize);
    const int lineHeight = fl_height();
    // Height left for the text after the frame allowance, three margins (above the text, between
    // text and button, below the button) and the button. It is at least one line.
    const int room = std::max(areaHeight - frame - 3 * margin - buttonHeight, lineHeight);
    // Example: a work area 1280 pixels wide gives 960 - 40 - 12 = 908 pixels. It is never narrower
    // than the button.
    int widest = std::max(areaWidth * 3 / 4 - 2 * margin - inset, buttonWidth);
    std::vector<std::string> lines = WrapLines(sPrompt, widest);
    const bool scrolls = static_cast<int>(lines.size()) * lineHeight > room;
    const int scrollbar = scrolls ? Fl::scrollbar_size() : 0;
    // A scrolling text is wrapped again, narrower, to leave room for the scrollbar beside it.
    if (scrolls) {
        widest = std::max(widest - scrollbar, buttonWidth);
        lines = WrapLines(sPrompt, widest);
    }
    int textWidth = 0;
    for (const std::string& line : lines)
        textWidth = std::max(textWidth, static_cast<int>(fl_width(line.data(), static_cast<int>(line.size())) + 0.5));
    // A single character wider than the wrap width can exceed it, so the width is capped before
    // the inset is added.
    textWidth = std::min(textWidth, widest) + inset;
    const int textHeight = static_cast<int>(lines.size()) * lineHeight;
    const int viewHeight = std::min(textHeight, room);
    // Example: a 200-pixel line gives textWidth 212 and a width of 252. A short prompt still
    // leaves room for the button and its margins.
    const int width = std::max(textWidth + scrollbar + 2 * margin, buttonWidth + 2 * margin);
    const int height = viewHeight + 3 * margin + buttonHeight;

    // The dialog lives on the stack; its children are owned by the window group and deleted along
    // with it.
    Fl_Window dialog(width, height);
    dialog.copy_label(sTitle.c_str());
    Fl_Scroll* view = nullptr;
    if (scrolls) {
        // The scroll view is only viewHeight tall, while the text inside it keeps its full height,
        // which gives the scrollbar something to move.
        view = new Fl_Scroll(margin, margin, textWidth + scrollbar, viewHeight);
        view->type(Fl_Scroll::VERTICAL);
    }
    auto* text = new PlainText(margin, margin, textWidth, textHeight, std::move(lines));
    text->labelsize(LabelSize);
    if (view) view->end();
    auto* ok = new Fl_Return_Button((width - buttonWidth) / 2, height - margin - buttonHeight, buttonWidth,
                                    buttonHeight, "OK");
    ok->labelsize(LabelSize);
    auto close = [](Fl_Widget*, void* window) { static_cast<Fl_Window*>(window)->hide(); };
    ok->callback(close, &dialog);
    // Unlike the forms, this window closes from the window manager or Escape as well as from OK.
    dialog.callback(close, &dialog);
    dialog.end();
    // set_modal keeps the other windows from getting events while the box is open.
    dialog.set_modal();
    // Centred in the work area, but never so low that a title bar above it
    // would push its bottom out.
    const int left = areaX + std::max(0, (areaWidth - width) / 2);
    // Example: areaHeight 780 and height 780 give a centred top of 0 and an upper bound of max(0,
    // -32) = 0, so top is 0. With height 700, the centred top is 40 and the bound is 48, so the
    // top stays 40.
    const int top = areaY + std::clamp((areaHeight - height) / 2, 0, std::max(0, areaHeight - frame - height));
    dialog.position(left, top);
    dialog.show();
    while (dialog.shown()) Fl::wait();
}

// Fl::check handles the events already pending and returns without waiting.
void FltkWindowSystem::DoEvents() { Fl::check(); }

// The events stay attached only while the loop runs. splashEvents_ is kept so that a progress
// window made during the loop gets them too.
void FltkWindowSystem::RunEvents(MainWindowEvents& mainEvents, SplashWindowEvents& splashEvents) {
    main_->Events(&mainEvents);
    splashEvents_ = &splashEvents;
    if (splash_) splash_->Events(&splashEvents);
    while (!ended_) Fl::wait();
    main_->Events(nullptr);
    if (splash_) splash_->Events(nullptr);
}

void FltkWindowSystem::End() {
    // The flag ends RunEvents' loop the next time Fl::wait returns.
    ended_ = true;
    main_->Hide();
    if (splash_) splash_->Hide();
    Fl::flush();
}

bool OpenFltkDisplay() {
    // A null name makes Xlib use the DISPLAY environment variable. The open connection is then
    // handed to FLTK, so FLTK never opens one itself.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    fl_open_display(display);
    return true;
}

}  // namespace vendral
