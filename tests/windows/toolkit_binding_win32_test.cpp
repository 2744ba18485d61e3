/*
 * Drives the Win32 binding of the toolkit's form model through real windows. The fixture builds a
 * TestForm and wires each handler to append a line to events. Only then does it create the
 * FormBinding that makes the windows. Tests either change the model and read the windows back with
 * Win32 queries, or send and post messages to the windows and compare the logged events and the
 * model's state. Sent messages reach the window procedure directly, while posted ones go through
 * the program's own loop via RunLoopOverQueued. Sizes are written in design pixels and converted
 * with Device() for the screen's dpi.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/application.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/check_box.h"
#include "platform/toolkit/device_context_win32.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/form_binding_win32.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/window_styles_win32.h"
#include "platform/toolkit/window_system_win32.h"
#include "platform/unique_handle_win32.h"

namespace quillmere::toolkit {
namespace {

// The real window system, except that quit requests are counted instead of posted.
class QuitRecordingWindowSystem : public Win32WindowSystem {
public:
    // Counting instead of posting leaves the test thread's queue without a stray WM_QUIT, and lets
    // the close test check that quitting was asked exactly once.
    void PostQuit() override { ++quitRequests; }
    int quitRequests = 0;
};

// The high bit marks a system colour index rather than an RGB value; the colour test expects it to
// resolve to GetSysColor(COLOR_BTNFACE).
constexpr Colour kSystemButtonFace = static_cast<Colour>(0x80000000u | COLOR_BTNFACE);

// The main form the fixture binds: a fixed-size, screen-centred window with a check box, two
// labels and a button. The captions, fonts and design-pixel bounds set here are the values the
// window tests read back, e.g. the box at {21, 27, 166, 21}.
class TestForm : public Form {
public:
    explicit TestForm(Application& application) : Form(application) {
        SetCaption(L"Quillmere");
        SetClientSize({447, 552});
        SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
        SetPosition(FormPosition::ScreenCenter);

        box.SetFont(Font{L"Arial", -13, colours::kBlack});
        box.SetCaption(L"Отключить Superfetch");
        box.SetBounds({21, 27, 166, 21});
        box.SetTabOrder(1);

        heading.SetFont(Font{L"Arial", -13, colours::kNavy});
        heading.SetLeft(21);
        heading.SetTop(303);
        heading.SetCaption(L"Действия вручную:");
        // The hand cursor is what HandCursorOverALink checks on this label's window.
        heading.SetCursor(Cursor::Hand);

        link.SetFont(Font{L"Arial", -13, colours::kBlack});
        link.SetLeft(21);
        link.SetTop(323);
        link.SetCaption(L"Полностью отключить и удалить файл подкачки");
        // Left disabled so the colour test can look for grey text and the pointer test can send
        // moves over it to the form.
        link.SetEnabled(false);

        // First in the tab order though declared after the box.
        button.SetCaption(L"Применить изменения");
        // These bounds give the button's expected 144-dpi position later: 477 and 147 scale to 716
        // and 221.
        button.SetBounds({21, 477, 147, 23});
        button.SetTabOrder(0);
    }

    CheckBox box{*this};
    Label heading{*this};
    Label link{*this};
    Button button{*this};
};

// A notice-like dialog: dialog frame, no border icons, centred on the main window.
class TestDialog : public Form {
public:
    explicit TestDialog(Application& application) : Form(application) {
        SetCaption(L"Quillmere");
        SetClientSize({310, 75});
        SetBorderStyle(BorderStyle::Dialog);
        SetBorderIcons({.systemMenu = false, .minimize = false, .maximize = false});
        // The centring is measured against the main form's window once the dialog is shown.
        SetPosition(FormPosition::MainFormCenter);
    }
};

std::wstring TextOf(HWND window) {
    // One more than the reported length leaves room for the terminator. The string is then shrunk
    // to the count GetWindowTextW actually copied, so it holds no trailing null.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A child's rectangle in its parent's client coordinates.
RECT ChildRect(HWND child) {
    // The screen rectangle is converted as its two corner points, left-top and right-bottom, into
    // the parent's client space.
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Dispatches everything queued, the way the program's message loop does.
void PumpPending() {
    // Removes and dispatches until PeekMessage finds nothing, so messages queued while dispatching
    // are drained as well.
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchThroughActiveForm(message);
}

// Runs the program's own message loop over what is queued; it ends at the quit request.
void RunLoopOverQueued(Win32WindowSystem& windows) {
    ::PostQuitMessage(0);
    // WM_QUIT is retrieved only after the messages posted ahead of it are handled, so the loop
    // processes those first and then returns the quit code 0.
    EXPECT_EQ(windows.RunMessageLoop(), 0);
}

// A WM_KEYDOWN lParam: a repeat count of 1 in the low word and the scan code from bit 16.
LPARAM KeyDownParameters(UINT scanCode) { return static_cast<LPARAM>(1 | (scanCode << 16)); }
// The same for WM_KEYUP, with bits 30 and 31 set as well: the key was down before and is now being
// released.
LPARAM KeyUpParameters(UINT scanCode) { return static_cast<LPARAM>(1 | (scanCode << 16) | (3u << 30)); }

// Each test gets a fresh model, freshly bound windows and an empty log. Handlers format what they
// receive, so a whole sequence of events can be compared as one vector.
class FormBindingTest : public ::testing::Test {
protected:
    // SetMainForm comes first and the binding is created last, after every handler is in place.
    FormBindingTest() {
        application.SetMainForm(form);
        // The check state is read inside the handler, so the log shows the state after the toggle:
        // 1 after the first click, 0 after the second.
        form.box.onClick = [this] { events.push_back(L"box click " + std::to_wstring(form.box.Checked())); };
        form.box.onMouseMove = [this](const MouseEvent& event) {
            events.push_back(L"box move " + std::to_wstring(event.x) + L"," + std::to_wstring(event.y));
        };
        form.box.onMouseLeave = [this] { events.push_back(L"box leave"); };
        form.box.onMouseDown = [this](const MouseEvent& event) {
            events.push_back(L"box down " + ButtonName(event.button));
        };
        form.box.onKeyDown = [this](std::uint16_t& key, ShiftState) {
            events.push_back(L"box key down " + std::to_wstring(key));
        };
        form.box.onKeyPress = [this](wchar_t& key) {
            // Logging the tick state at key-press time shows whether the press has already toggled
            // the box; the space test expects 0 here and the toggle only on release.
            events.push_back(L"box key press " + std::to_wstring(static_cast<int>(key)) + L" ticked " +
                             std::to_wstring(form.box.Checked()));
        };
        form.button.onClick = [this] { events.push_back(L"button click"); };
        form.button.onKeyDown = [this](std::uint16_t& key, ShiftState) {
            events.push_back(L"button key down " + std::to_wstring(key));
        };
        form.button.onKeyPress = [this](wchar_t& key) {
            events.push_back(L"button key press " + std::to_wstring(static_cast<int>(key)));
        };
        form.heading.onClick = [this] { events.push_back(L"heading click"); };
        form.onMouseMove = [this](const MouseEvent&) { events.push_back(L"form move"); };
        form.onMouseDown = [this](const MouseEvent& event) {
            events.push_back(L"form down " + ButtonName(event.button) + (event.shift.shift ? L" shift" : L""));
        };
        form.onClick = [this] { events.push_back(L"form click"); };
        form.onKeyDown = [this](std::uint16_t& key, ShiftState) {
            events.push_back(L"form key down " + std::to_wstring(key));
        };
        form.onKeyPress = [this](wchar_t& key) {
            events.push_back(L"form key press " + std::to_wstring(static_cast<int>(key)));
        };
        form.onClose = [this] { events.push_back(L"form close"); };
        binding = std::make_unique<FormBinding>(form);
    }

    // Destroying the binding first removes the windows while the form model is still alive.
    // Pumping afterwards drains messages the destruction queued, so none carry over into another
    // test.
    ~FormBindingTest() override {
        binding.reset();
        PumpPending();
    }

    // Any value outside the three named buttons falls through to "?".
    static std::wstring ButtonName(MouseButton button) {
        switch (button) {
        case MouseButton::Left: return L"left";
        case MouseButton::Right: return L"right";
        case MouseButton::Middle: return L"middle";
        }
        return L"?";
    }

    HWND FormWindow() const { return binding->Window(); }
    HWND WindowOf(const Control& control) const { return binding->WindowOf(control); }
    // Converts a design size to device pixels at the screen's dpi, so the expectations hold at any
    // screen scale.
    int Device(int designPixels) const { return ToDevicePixels(designPixels, ScreenDpi()); }

    // Shows the form with the given control focused and drains the activation and focus messages.
    // It then clears the log, so tests see only what they provoke.
    void ShowWithFocusOn(Control* control) {
        form.SetActiveControl(control);
        form.Show();
        PumpPending();
        events.clear();
    }

    // Members are declared in dependency order: the window system before the application, the
    // application before the form, the form before the binding. Destruction runs the other way.
    QuitRecordingWindowSystem windows;
    Application application{windows};
    TestForm form{application};
    std::vector<std::wstring> events;
    std::unique_ptr<FormBinding> binding;
};

// ---- The windows mirror the model ----

TEST_F(FormBindingTest, WindowsStartFromTheModelsState) {
    EXPECT_EQ(TextOf(FormWindow()), L"Quillmere");
    EXPECT_EQ(TextOf(WindowOf(form.box)), L"Отключить Superfetch");

    RECT client{};
    ::GetClientRect(FormWindow(), &client);
    // The client size is checked, not the window size, because the model's size excludes the
    // frame.
    EXPECT_EQ(client.right, Device(447));
    EXPECT_EQ(client.bottom, Device(552));

    const RECT box = ChildRect(WindowOf(form.box));
    EXPECT_EQ(box.left, Device(21));
    EXPECT_EQ(box.top, Device(27));
    EXPECT_EQ(box.right - box.left, Device(166));
    EXPECT_EQ(box.bottom - box.top, Device(21));

    EXPECT_EQ(::SendMessageW(WindowOf(form.box), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(::IsWindowEnabled(WindowOf(form.heading)));
    EXPECT_FALSE(::IsWindowEnabled(WindowOf(form.link)));
    EXPECT_FALSE(::IsWindowVisible(FormWindow())) << "the form is shown only when the model says so";
}

TEST_F(FormBindingTest, FixedSingleFrameWithTheChosenIconsAndTheTaskbarButton) {
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(FormWindow(), GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(FormWindow(), GWL_EXSTYLE));
    // WS_CAPTION is two bits, border and dialog frame, so both must be set for a title bar.
    EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    EXPECT_NE(style & WS_SYSMENU, 0u);
    EXPECT_NE(style & WS_MINIMIZEBOX, 0u);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0u);
    EXPECT_EQ(style & WS_THICKFRAME, 0u) << "no resizing";
    // WS_EX_CONTROLPARENT lets the dialog manager's Tab navigation reach into the form's children.
    EXPECT_NE(exStyle & WS_EX_CONTROLPARENT, 0u);
    EXPECT_EQ(::GetWindow(FormWindow(), GW_OWNER), nullptr) << "the main window owns the taskbar button";
}

TEST_F(FormBindingTest, ControlsAreTheirSystemClassesWithTabStopsInTabOrder) {
    const auto boxStyle = static_cast<DWORD>(::GetWindowLongPtrW(WindowOf(form.box), GWL_STYLE));
    // BS_CHECKBOX, unlike BS_AUTOCHECKBOX, does not toggle itself on a click; the check state has
    // to be set from outside.
    EXPECT_EQ(boxStyle & BS_TYPEMASK, static_cast<DWORD>(BS_CHECKBOX)) << "the model, not the window, ticks";
    EXPECT_NE(boxStyle & WS_TABSTOP, 0u);
    const auto labelStyle = static_cast<DWORD>(::GetWindowLongPtrW(WindowOf(form.heading), GWL_STYLE));
    // SS_NOTIFY makes the static control send click notifications; without it the heading's
    // onClick could not fire.
    EXPECT_NE(labelStyle & SS_NOTIFY, 0u);
    EXPECT_EQ(labelStyle & WS_TABSTOP, 0u);

    // Tab follows the model's tab order, not the order of declaration.
    EXPECT_EQ(::GetWindow(FormWindow(), GW_CHILD), WindowOf(form.button));
    // The button, tab order 0, is the first child in z-order, and that is the order the dialog
    // manager walks.
    EXPECT_EQ(::GetNextDlgTabItem(FormWindow(), WindowOf(form.button), FALSE), WindowOf(form.box));
    // GetNextDlgTabItem wraps around: from the box, the last tab stop, it returns to the button.
    EXPECT_EQ(::GetNextDlgTabItem(FormWindow(), WindowOf(form.box), FALSE), WindowOf(form.button));
}

TEST_F(FormBindingTest, AutosizedLabelIsAsWideAsItsRealText) {
    const HWND label = WindowOf(form.heading);
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    const WindowDc dc(label);
    const SelectedObject selected(dc.Get(), font);
    const std::wstring text = form.heading.Caption();
    SIZE extent{};
    ASSERT_TRUE(::GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent));
    ASSERT_EQ(ScreenDpi(), kDesignDpi) << "design and device pixels agree only at 96 dpi";
    // Autosizing takes the label's width from the text extent in its font, so at 96 dpi the
    // model's width and the window's width both equal that extent.
    EXPECT_EQ(form.heading.Width(), extent.cx);
    EXPECT_EQ(ChildRect(label).right - ChildRect(label).left, extent.cx);
}

TEST_F(FormBindingTest, MeasuringEmptyTextGivesNoWidthAndOneLine) {
    const Font font{L"Arial", -13, colours::kBlack};
    // Empty text still measures one line high, the same height as a single character.
    const Size empty = windows.MeasureText(form, font, L"");
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, windows.MeasureText(form, font, L"Ж").height);
    EXPECT_GT(empty.height, 0);
    // The width grows with the text, so the string itself is measured, not a fixed cell.
    EXPECT_GT(windows.MeasureText(form, font, L"ЖЖ").width, windows.MeasureText(form, font, L"Ж").width);
}

TEST_F(FormBindingTest, ModelChangesReachTheWindows) {
    const HWND label = WindowOf(form.heading);
    const int widthBefore = ChildRect(label).right - ChildRect(label).left;
    const auto fontBefore = ::SendMessageW(label, WM_GETFONT, 0, 0);
    form.heading.SetFont(Font{L"Arial", Font::HeightForPoints(14), colours::kNavy});
    // A different font handle shows the binding created a new font for the label.
    EXPECT_NE(::SendMessageW(label, WM_GETFONT, 0, 0), fontBefore);
    EXPECT_GT(ChildRect(label).right - ChildRect(label).left, widthBefore) << "the label sized itself again";

    form.heading.SetCaption(L"Особые действия:");
    EXPECT_EQ(TextOf(label), L"Особые действия:");
    form.heading.SetCentred(true);
    // SS_TYPEMASK isolates the static's alignment type from the other style bits.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(label, GWL_STYLE)) & SS_TYPEMASK, static_cast<DWORD>(SS_CENTER));

    form.button.SetBounds({30, 40, 100, 25});
    const RECT button = ChildRect(WindowOf(form.button));
    EXPECT_EQ(button.left, Device(30));
    EXPECT_EQ(button.top, Device(40));
    EXPECT_EQ(button.right - button.left, Device(100));

    form.link.SetEnabled(true);
    EXPECT_TRUE(::IsWindowEnabled(WindowOf(form.link)));
    form.link.Hide();
    // The style bit is read instead of calling IsWindowVisible, which would report false anyway
    // while the form itself is hidden.
    EXPECT_EQ(::GetWindowLongPtrW(WindowOf(form.link), GWL_STYLE) & WS_VISIBLE, 0);

    form.SetCaption(L"Другой");
    EXPECT_EQ(TextOf(FormWindow()), L"Другой");
    form.SetClientSize({310, 75});
    RECT client{};
    ::GetClientRect(FormWindow(), &client);
    EXPECT_EQ(client.right, Device(310));
    EXPECT_EQ(client.bottom, Device(75));

    form.Show();
    EXPECT_TRUE(::IsWindowVisible(FormWindow()));
    form.SetEnabled(false);
    EXPECT_FALSE(::IsWindowEnabled(FormWindow()));
    form.SetEnabled(true);
    form.Hide();
    EXPECT_FALSE(::IsWindowVisible(FormWindow()));
}

TEST_F(FormBindingTest, ScreenCentredFormIsCentredOnTheWorkAreaWhenShown) {
    form.Show();
    RECT frame{};
    ::GetWindowRect(FormWindow(), &frame);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Halving integers can put the two centres one pixel apart, hence the tolerance of 1.
    EXPECT_NEAR((frame.left + frame.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (work.top + work.bottom) / 2, 1);
}

TEST_F(FormBindingTest, FormTallerThanTheWorkAreaKeepsItsTitleBarOnTheScreen) {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The work area's height in design pixels, so adding 200 always makes the client area taller
    // than the screen can show.
    const int workHeight = ToDesignPixels(work.bottom - work.top, ScreenDpi());
    form.SetClientSize({447, workHeight + 200});
    form.Show();
    RECT frame{};
    ::GetWindowRect(FormWindow(), &frame);
    EXPECT_GT(frame.bottom - frame.top, work.bottom - work.top);
    EXPECT_EQ(frame.top, work.top) << "screen-centred";

    TestDialog dialog(application);
    dialog.SetClientSize({310, workHeight + 100});
    const FormBinding dialogBinding(dialog);
    dialog.Show();
    RECT shown{};
    ::GetWindowRect(dialogBinding.Window(), &shown);
    // Being taller than the work area as well, the dialog's top is expected at the work area's
    // top, like the main form's.
    EXPECT_EQ(shown.top, work.top) << "centred on the main window";
}

// ---- Resolution ----

LONG FontHeightOf(HWND window) {
    // Returns 0 when the window has no font or the font object cannot be read. Otherwise it
    // returns the LOGFONT height, where a negative value is a character height.
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
    if (handle == nullptr || ::GetObjectW(handle, sizeof(font), &font) == 0) return 0;
    return font.lfHeight;
}

// How wide a window's caption is in the font it draws with.
LONG CaptionWidthOf(HWND window) {
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
    const WindowDc dc(window);
    const SelectedObject selected(dc.Get(), font);
    const std::wstring text = TextOf(window);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

LONG WidthOf(const RECT& rect) { return rect.right - rect.left; }

TEST_F(FormBindingTest, MovedToAScreenOfAnotherResolutionTheWindowLaysItselfOutAgain) {
    ShowWithFocusOn(&form.box);
    // The starting scale must be 96 dpi for the scaled numbers below to be exact multiples of the
    // design.
    ASSERT_EQ(binding->Dpi(), kDesignDpi);
    const HWND box = WindowOf(form.box);
    const HWND label = WindowOf(form.heading);
    ASSERT_EQ(FontHeightOf(box), -13);
    ASSERT_EQ(WidthOf(ChildRect(label)), CaptionWidthOf(label));

    // From 96 to 144 dots per inch, as the system tells a window dragged to another monitor.
    RECT suggested{40, 30, 40 + 700, 30 + 900};
    ::SendMessageW(FormWindow(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    // WM_DPICHANGED carries the new dpi in both words of wParam and a suggested frame in lParam.
    // The binding adopts both, as the frame checks show.
    EXPECT_EQ(binding->Dpi(), 144);
    RECT frame{};
    ::GetWindowRect(FormWindow(), &frame);
    EXPECT_EQ(frame.left, 40);
    EXPECT_EQ(frame.top, 30);
    EXPECT_EQ(frame.right, 740);
    EXPECT_EQ(frame.bottom, 930);

    // The box {21, 27, 166, 21} one and a half times as large, its font too (-13: 10 points).
    const RECT scaledBox = ChildRect(box);
    // Each design value is multiplied by 1.5 and rounded: 21 gives 31.5, so 32; 27 gives 40.5, so
    // 41; 166 gives exactly 249.
    EXPECT_EQ(scaledBox.left, 32);
    EXPECT_EQ(scaledBox.top, 41);
    EXPECT_EQ(WidthOf(scaledBox), 249);
    EXPECT_EQ(scaledBox.bottom - scaledBox.top, 32);
    // -13 × 1.5 = -19.5, which becomes -20 for both the box and the label.
    EXPECT_EQ(FontHeightOf(box), -20);
    EXPECT_EQ(FontHeightOf(label), -20);
    const RECT scaledButton = ChildRect(WindowOf(form.button));
    EXPECT_EQ(scaledButton.left, 32);
    // 477 × 1.5 = 715.5, shown as 716; 147 × 1.5 = 220.5, shown as 221.
    EXPECT_EQ(scaledButton.top, 716);
    EXPECT_EQ(WidthOf(scaledButton), 221);

    // The label measured its text in its new font: all of it shows, with at most the
    // pixel or two the rounding to design pixels adds.
    const LONG needed = CaptionWidthOf(label);
    EXPECT_GE(WidthOf(ChildRect(label)), needed);
    EXPECT_LE(WidthOf(ChildRect(label)), needed + 2);
    // The label's left edge, 21 in the design, scales to 32 like the box's.
    EXPECT_EQ(ChildRect(label).left, 32);

    // The pointer's position reaches the model in design pixels of the new scale.
    ::SendMessageW(box, WM_MOUSEMOVE, 0, MAKELPARAM(30, 15));
    // The device point (30, 15) is divided back by 1.5: 30 × 96 / 144 = 20 and 15 × 96 / 144 = 10.
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box move 20,10"}));

    // And back: the layout is the design's again, to the pixel.
    suggested = {40, 30, 40 + 460, 30 + 600};
    ::SendMessageW(FormWindow(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    // At 96 dpi every value converts exactly again, so the rounding done at 144 leaves no drift.
    EXPECT_EQ(binding->Dpi(), kDesignDpi);
    EXPECT_EQ(ChildRect(box).left, 21);
    EXPECT_EQ(WidthOf(ChildRect(box)), 166);
    EXPECT_EQ(FontHeightOf(box), -13);
    EXPECT_EQ(WidthOf(ChildRect(label)), CaptionWidthOf(label));
    ::GetWindowRect(FormWindow(), &frame);
    // The frame takes the width of the suggested rectangle, 460, not a width derived from the
    // design.
    EXPECT_EQ(frame.right - frame.left, 460);
}

TEST_F(FormBindingTest, TextMeasuredForAFormFollowsItsWindowsResolution) {
    const Font font{L"Arial", -13, colours::kBlack};
    const std::wstring text = L"Отключите индексирование содержимого файлов на диске";
    // Measured before the dpi change, at the form window's starting 96 dpi.
    const Size at96 = windows.MeasureText(form, font, text);
    RECT suggested{0, 0, 700, 900};
    ::SendMessageW(FormWindow(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    const Size at144 = windows.MeasureText(form, font, text);

    // What the 144-dpi font needs, in device pixels, measured here independently.
    const platform::UniqueFont large(::CreateFontW(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                                   DEFAULT_PITCH | FF_DONTCARE, L"Arial"));
    // A null window gives the screen DC. The height -20 is the design height -13 scaled by 1.5.
    const WindowDc screen(nullptr);
    const SelectedObject selected(screen.Get(), large.Get());
    SIZE extent{};
    ::GetTextExtentPoint32W(screen.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
    // MeasureText answers in design pixels, so its result is converted back to device pixels at
    // 144 before the comparison.
    EXPECT_GE(ToDevicePixels(at144.width, 144), extent.cx);
    // The upper bound allows the pixel or two that rounding through design pixels adds.
    EXPECT_LE(ToDevicePixels(at144.width, 144), extent.cx + 2);
    EXPECT_GE(ToDevicePixels(at144.height, 144), extent.cy);
    EXPECT_GT(at96.width, 0);

    // A form without windows is measured at the system's resolution.
    TestDialog unbound(application);
    // An unbound dialog has no window, so it is measured at the system resolution. The match with
    // the pre-change result holds where the system runs at the form's starting 96 dpi.
    EXPECT_EQ(windows.MeasureText(unbound, font, text), at96);
}

// ---- One path for the user's click and for code ----

TEST_F(FormBindingTest, UserClickOnTheBoxTogglesTheModelAndRaisesOneClick) {
    ShowWithFocusOn(&form.box);
    const HWND box = WindowOf(form.box);
    ::SendMessageW(box, BM_CLICK, 0, 0);
    // BM_CLICK simulates a press and a release, so the box also logs a left down before its click.
    EXPECT_TRUE(form.box.Checked());
    EXPECT_EQ(::SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);

    ::SendMessageW(FormWindow(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(box), BN_CLICKED),
                   reinterpret_cast<LPARAM>(box));
    // A BN_CLICKED sent straight to the form takes the same route as a real click and toggles the
    // model back.
    EXPECT_FALSE(form.box.Checked());
    EXPECT_EQ(::SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Each toggle logs the check state after the change: 1, then 0.
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box down left", L"box click 1", L"box click 0"}));
}

TEST_F(FormBindingTest, TickFromCodeShowsInTheWindowAndRaisesOneClickOnlyOnChange) {
    const HWND box = WindowOf(form.box);
    form.box.SetChecked(true);
    EXPECT_EQ(::SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Setting the value the box already has raises nothing, so three calls give two clicks.
    form.box.SetChecked(true);
    form.box.SetChecked(false);
    EXPECT_EQ(::SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box click 1", L"box click 0"}));
}

TEST_F(FormBindingTest, ButtonAndLabelClicksReachTheirHandlers) {
    ShowWithFocusOn(&form.box);
    ::SendMessageW(WindowOf(form.button), BM_CLICK, 0, 0);
    ::SendMessageW(WindowOf(form.heading), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageW(WindowOf(form.heading), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    // The heading's click comes from its down and up pair. No down is logged for it because the
    // heading has no onMouseDown handler.
    EXPECT_EQ(events, (std::vector<std::wstring>{L"button click", L"heading click"}));
}

// ---- Keys reach the focused control's handlers ----

TEST_F(FormBindingTest, FocusFollowsTheModelAndTheModelFollowsTheFocus) {
    ShowWithFocusOn(&form.box);
    EXPECT_EQ(::GetFocus(), WindowOf(form.box));
    form.SetActiveControl(&form.button);
    EXPECT_EQ(::GetFocus(), WindowOf(form.button));
    ::SetFocus(WindowOf(form.box));
    // The model follows focus set directly on the window, not only focus set through the model.
    EXPECT_EQ(form.ActiveControl(), &form.box);

    // A disabled control cannot keep the keys: the next one in the tab order takes them, as
    // the dialog manager passes them on, and the form when no other can.
    form.box.SetEnabled(false);
    EXPECT_EQ(::GetFocus(), WindowOf(form.button));
    // Focus moved by disabling the box is reported back to the model as well.
    EXPECT_EQ(form.ActiveControl(), &form.button);
    form.button.SetEnabled(false);
    EXPECT_EQ(::GetFocus(), FormWindow());
}

TEST_F(FormBindingTest, KeysSentToTheFocusedBoxReachItsHandlers) {
    ShowWithFocusOn(&form.box);
    ::SendMessageW(WindowOf(form.box), WM_CHAR, keys::kCtrlA, KeyDownParameters(0x1E));
    ::SendMessageW(WindowOf(form.box), WM_KEYDOWN, VK_F1, KeyDownParameters(0x3B));
    // Ctrl+A arrives as character 1 and F1 as virtual key 112. The box stays unticked because no
    // space was typed.
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box key press 1 ticked 0", L"box key down 112"}));
}

TEST_F(FormBindingTest, TheMessageLoopDeliversControlKeysToTheFocusedBox) {
    ShowWithFocusOn(&form.box);
    const HWND box = WindowOf(form.box);
    ::PostMessageW(box, WM_CHAR, keys::kCtrlA, KeyDownParameters(0x1E));
    ::PostMessageW(box, WM_CHAR, keys::kCtrlZ, KeyDownParameters(0x2C));
    ::PostMessageW(box, WM_KEYDOWN, VK_F1, KeyDownParameters(0x3B));
    // Posting rather than sending routes the messages through the program's loop, where the dialog
    // manager sees them before the control does.
    RunLoopOverQueued(windows);
    // Ctrl+Z is character 26.
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box key press 1 ticked 0", L"box key press 26 ticked 0",
                                                 L"box key down 112"}));
}

TEST_F(FormBindingTest, TheMessageLoopDeliversControlKeysToAFocusedButton) {
    ShowWithFocusOn(&form.button);
    const HWND button = WindowOf(form.button);
    ::PostMessageW(button, WM_CHAR, keys::kCtrlA, KeyDownParameters(0x1E));
    ::PostMessageW(button, WM_CHAR, keys::kCtrlZ, KeyDownParameters(0x2C));
    ::PostMessageW(button, WM_KEYDOWN, VK_F1, KeyDownParameters(0x3B));
    RunLoopOverQueued(windows);
    EXPECT_EQ(events,
              (std::vector<std::wstring>{L"button key press 1", L"button key press 26", L"button key down 112"}));
}

TEST_F(FormBindingTest, KeysHeldWithAltReachTheKeyDownHandlers) {
    ShowWithFocusOn(&form.box);
    // Bit 29 is the context code, which is set when Alt is held, as on a WM_SYSKEYDOWN.
    const LPARAM withAlt = KeyDownParameters(0x3B) | (1 << 29);
    ::PostMessageW(WindowOf(form.box), WM_SYSKEYDOWN, VK_F1, withAlt);
    RunLoopOverQueued(windows);
    // With no active control the form holds the focus, so the second key goes to the form's own
    // handler.
    form.SetActiveControl(nullptr);
    ::PostMessageW(FormWindow(), WM_SYSKEYDOWN, VK_F1, withAlt);
    RunLoopOverQueued(windows);
    form.SetActiveControl(&form.button);
    ::PostMessageW(WindowOf(form.button), WM_SYSKEYDOWN, VK_F1, withAlt);
    RunLoopOverQueued(windows);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box key down 112", L"form key down 112", L"button key down 112"}));
}

TEST_F(FormBindingTest, SpaceOnTheButtonReachesItsHandlerAndThenClicks) {
    ShowWithFocusOn(&form.button);
    const HWND button = WindowOf(form.button);
    ::PostMessageW(button, WM_KEYDOWN, VK_SPACE, KeyDownParameters(0x39));
    // The first run of the loop translates the press into a space character before the release is
    // posted, so the key down and key press come before the click.
    RunLoopOverQueued(windows);
    ::PostMessageW(button, WM_KEYUP, VK_SPACE, KeyUpParameters(0x39));
    RunLoopOverQueued(windows);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"button key down 32", L"button key press 32", L"button click"}));
}

// The dialog manager keeps a character from a control that does not ask for it, and may
// take it for a mnemonic; the shortcuts' characters must reach the handlers.
TEST_F(FormBindingTest, ButtonsBoxesAndTheFormAskForEveryTypedCharacter) {
    ShowWithFocusOn(&form.box);
    for (const HWND window : {WindowOf(form.box), WindowOf(form.button), FormWindow()}) {
        for (const wchar_t character : {keys::kCtrlA, keys::kCtrlZ, keys::kSpace, L'a', L'\x0416'}) {
            // A hand-built message, as the dialog manager passes one in WM_GETDLGCODE's lParam;
            // the last character is a non-ASCII letter.
            MSG typed{window, WM_CHAR, static_cast<WPARAM>(character), KeyDownParameters(0), 0, {}};
            const LRESULT code = ::SendMessageW(window, WM_GETDLGCODE, typed.wParam, reinterpret_cast<LPARAM>(&typed));
            EXPECT_NE(code & DLGC_WANTCHARS, 0) << static_cast<int>(character);
        }
        // Tab, the arrows, Enter and Escape stay with the dialog manager.
        for (const WPARAM navigation : {VK_TAB, VK_DOWN, VK_RETURN, VK_ESCAPE}) {
            MSG pressed{window, WM_KEYDOWN, navigation, KeyDownParameters(0), 0, {}};
            const LRESULT code = ::SendMessageW(window, WM_GETDLGCODE, navigation, reinterpret_cast<LPARAM>(&pressed));
            // None of the flags that would take navigation keys away from the dialog manager may
            // be set.
            EXPECT_EQ(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTTAB | DLGC_WANTARROWS), 0) << navigation;
        }
    }
    // They stay what they are to the dialog manager.
    EXPECT_NE(::SendMessageW(WindowOf(form.button), WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON, 0);
    EXPECT_NE(::SendMessageW(WindowOf(form.box), WM_GETDLGCODE, 0, 0) & DLGC_BUTTON, 0);
}

TEST_F(FormBindingTest, SpaceOnTheBoxIsPressedFirstAndTogglesOnRelease) {
    ShowWithFocusOn(&form.box);
    const HWND box = WindowOf(form.box);
    // The loop translates the press into the character before the release arrives.
    ::PostMessageW(box, WM_KEYDOWN, VK_SPACE, KeyDownParameters(0x39));
    RunLoopOverQueued(windows);
    ::PostMessageW(box, WM_KEYUP, VK_SPACE, KeyUpParameters(0x39));
    RunLoopOverQueued(windows);
    // "ticked 0" at the press shows the box toggles only on release, after which it logs 1.
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box key down 32", L"box key press 32 ticked 0", L"box click 1"}));
    EXPECT_EQ(::SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(FormBindingTest, TabMovesTheFocusInTabOrderAndTheModelFollows) {
    ShowWithFocusOn(&form.button);
    ::PostMessageW(WindowOf(form.button), WM_KEYDOWN, VK_TAB, KeyDownParameters(0x0F));
    RunLoopOverQueued(windows);
    // Tab from the button, tab order 0, moves to the box, tab order 1.
    EXPECT_EQ(::GetFocus(), WindowOf(form.box));
    EXPECT_EQ(form.ActiveControl(), &form.box);
}

TEST_F(FormBindingTest, EnterPressesTheFocusedButtonAndNothingElse) {
    ShowWithFocusOn(&form.box);
    ::PostMessageW(WindowOf(form.box), WM_KEYDOWN, VK_RETURN, KeyDownParameters(0x1C));
    ::PostMessageW(WindowOf(form.box), WM_KEYDOWN, VK_ESCAPE, KeyDownParameters(0x01));
    RunLoopOverQueued(windows);
    // With the box focused, neither Enter nor Escape raises any event or ticks the box.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(form.box.Checked());

    form.SetActiveControl(&form.button);
    ::PostMessageW(WindowOf(form.button), WM_KEYDOWN, VK_RETURN, KeyDownParameters(0x1C));
    RunLoopOverQueued(windows);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"button click"}));
}

TEST_F(FormBindingTest, KeysReachTheFormWhileItHoldsTheFocusItself) {
    ShowWithFocusOn(nullptr);
    EXPECT_EQ(::GetFocus(), FormWindow());
    ::PostMessageW(FormWindow(), WM_CHAR, keys::kSpace, KeyDownParameters(0x39));
    RunLoopOverQueued(windows);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"form key press 32"}));
}

// ---- Pointer ----

TEST_F(FormBindingTest, PointerMovesAndLeavesReachTheModelInDesignPixels) {
    ShowWithFocusOn(&form.box);
    const HWND box = WindowOf(form.box);
    ::SendMessageW(box, WM_MOUSEMOVE, 0, MAKELPARAM(Device(5), Device(6)));
    ::SendMessageW(box, WM_MOUSELEAVE, 0, 0);
    ::SendMessageW(box, WM_MOUSELEAVE, 0, 0);
    // The repeated leave adds nothing, so only one leave follows the move.
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box move 5,6", L"box leave"}));

    // The pointer over a disabled link reaches the form, which counts it as its own surface.
    events.clear();
    ::SendMessageW(box, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    // The form's move is sent at a point two pixels inside the link's corner, in the form's client
    // coordinates.
    const RECT link = ChildRect(WindowOf(form.link));
    ::SendMessageW(FormWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(link.left + 2, link.top + 2));
    PumpPending();  // leave notifications the tracking may have queued change nothing more
    // The display may add a move of its own while messages are pumped; a repeated move of
    // the form says nothing new.
    events.erase(std::unique(events.begin(), events.end()), events.end());
    // Moving from the box onto the form ends the box's hover, so its leave is logged before the
    // form's move.
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box move 1,1", L"box leave", L"form move"}));
}

TEST_F(FormBindingTest, PressesReachTheControlOrTheFormWithTheirButton) {
    ShowWithFocusOn(&form.box);
    ::SendMessageW(WindowOf(form.box), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
    ::SendMessageW(WindowOf(form.box), WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
    ::SendMessageW(FormWindow(), WM_MBUTTONDOWN, MK_MBUTTON | MK_SHIFT, MAKELPARAM(400, 300));
    ::SendMessageW(FormWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 300));
    ::SendMessageW(FormWindow(), WM_LBUTTONUP, 0, MAKELPARAM(400, 300));
    // The right press on the box logs its button. The shift flag in the middle press's wParam
    // reaches the model. The form's left down and up together make one click.
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box down right", L"form down middle shift", L"form down left",
                                                 L"form click"}));
    EXPECT_FALSE(form.box.Checked()) << "a right press does not tick";
}

TEST_F(FormBindingTest, HandCursorOverALink) {
    ShowWithFocusOn(&form.box);
    const HWND label = WindowOf(form.heading);
    // WM_SETCURSOR for the client area makes the label set the cursor itself and return TRUE, so
    // GetCursor then shows its choice.
    EXPECT_EQ(::SendMessageW(label, WM_SETCURSOR, reinterpret_cast<WPARAM>(label), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
}

// ---- Colour ----

COLORREF PixelAt(HWND window, int x, int y) {
    const WindowDc dc(window);
    return ::GetPixel(dc.Get(), x, y);
}

TEST_F(FormBindingTest, ColourChangeRepaintsWithTheNewBrush) {
    ShowWithFocusOn(&form.box);
    form.SetColour(colours::kRed);
    EXPECT_EQ(binding->BackgroundColour(), RGB(255, 0, 0));
    ::UpdateWindow(FormWindow());
    // UpdateWindow paints at once. Design point (400, 200) lies below the box and above the
    // labels, so it shows the form's new brush.
    EXPECT_EQ(PixelAt(FormWindow(), Device(400), Device(200)), RGB(255, 0, 0));

    form.SetColour(kSystemButtonFace);
    // The flagged value resolves through the system colour table rather than being read as an RGB
    // triple.
    EXPECT_EQ(binding->BackgroundColour(), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(FormBindingTest, DisabledLabelDrawsGreyTextOnTheFormColour) {
    ShowWithFocusOn(&form.box);
    form.SetColour(colours::kRed);
    const HWND link = WindowOf(form.link);
    ::UpdateWindow(FormWindow());
    ::UpdateWindow(link);
    RECT client{};
    ::GetClientRect(link, &client);
    // Pixels fall into three bins; antialiased edges blend text and background into neither
    // colour.
    int background = 0;
    int grey = 0;
    int other = 0;
    const COLORREF greyText = ::GetSysColor(COLOR_GRAYTEXT);
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            const COLORREF pixel = PixelAt(link, x, y);
            if (pixel == RGB(255, 0, 0)) {
                ++background;
            } else if (pixel == greyText) {
                ++grey;
            } else {
                ++other;
            }
        }
    }
    EXPECT_GT(background, grey) << "the label's background is the form's colour";
    EXPECT_GT(grey, 0) << "the text is grey";
    EXPECT_GT(grey, other) << "blended edge pixels aside, the text is grey";
}

// ---- Closing and dialogs ----

TEST_F(FormBindingTest, ClosingTheMainWindowRaisesCloseAndAsksOnceToQuit) {
    ShowWithFocusOn(&form.box);
    ::SendMessageW(FormWindow(), WM_CLOSE, 0, 0);
    // Closing the main form logs its close, terminates the application and asks the window system
    // to quit.
    EXPECT_EQ(events, (std::vector<std::wstring>{L"form close"}));
    EXPECT_TRUE(application.Terminated());
    EXPECT_EQ(windows.quitRequests, 1);
    EXPECT_TRUE(::IsWindow(FormWindow())) << "the window goes with the binding, after the loop";

    ::SendMessageW(FormWindow(), WM_CLOSE, 0, 0);
    // A second close, after the application is already terminated, asks to quit no more.
    EXPECT_EQ(windows.quitRequests, 1);
}

TEST_F(FormBindingTest, DialogIsOwnedByTheMainWindowAndCentredOnIt) {
    form.Show();
    TestDialog dialog(application);
    bool closed = false;
    dialog.onClose = [&closed] { closed = true; };
    const FormBinding dialogBinding(dialog);
    const HWND dialogWindow = dialogBinding.Window();

    // The dialog's owner is the main form's window, so it stays above that window and has no
    // taskbar button of its own.
    EXPECT_EQ(::GetWindow(dialogWindow, GW_OWNER), FormWindow());
    // The static lookup finds a form's window from the model's pointer, here the dialog's.
    EXPECT_EQ(FormBinding::WindowOf(&dialog), dialogWindow);
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(dialogWindow, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(dialogWindow, GWL_EXSTYLE));
    EXPECT_EQ(style & WS_SYSMENU, 0u) << "no border icons";
    EXPECT_NE(exStyle & WS_EX_DLGMODALFRAME, 0u);
    RECT client{};
    ::GetClientRect(dialogWindow, &client);
    EXPECT_EQ(client.right, Device(310));
    EXPECT_EQ(client.bottom, Device(75));

    dialog.Show();
    RECT main{};
    RECT shown{};
    ::GetWindowRect(FormWindow(), &main);
    ::GetWindowRect(dialogWindow, &shown);
    EXPECT_NEAR((shown.left + shown.right) / 2, (main.left + main.right) / 2, 1);
    EXPECT_NEAR((shown.top + shown.bottom) / 2, (main.top + main.bottom) / 2, 1);
    // Showing the dialog also activates it.
    EXPECT_EQ(::GetActiveWindow(), dialogWindow);

    // Without a close box the frame cannot close it, Alt+F4 included.
    ::SendMessageW(dialogWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(dialog.Visible());
    EXPECT_EQ(windows.quitRequests, 0);
}

TEST_F(FormBindingTest, AcknowledgedNoticeGivesTheFocusBackToTheMainWindowsControl) {
    ShowWithFocusOn(&form.box);
    TestDialog dialog(application);
    const FormBinding dialogBinding(dialog);
    // Shown as a notice: the main window disabled, then the notice.
    form.SetEnabled(false);
    dialog.Show();
    EXPECT_EQ(::GetActiveWindow(), dialogBinding.Window());
    EXPECT_EQ(::GetFocus(), dialogBinding.Window()) << "a form without an active control keeps the keys";

    // Acknowledged: hidden first, while the main window is still disabled.
    dialog.Hide();
    form.SetEnabled(true);
    // Focus hands the keys to the form's remembered active control, the box, not to the form
    // window.
    form.Focus();
    EXPECT_EQ(::GetActiveWindow(), FormWindow());
    EXPECT_EQ(::GetFocus(), WindowOf(form.box));
    EXPECT_EQ(form.ActiveControl(), &form.box);
}

TEST_F(FormBindingTest, DestroyingTheBindingDetachesTheModelAndDestroysTheWindows) {
    const HWND window = FormWindow();
    const HWND box = WindowOf(form.box);
    // Resetting the binding destroys the form window and its children, and clears the model's
    // peer.
    binding.reset();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(::IsWindow(box));
    EXPECT_EQ(form.AttachedPeer(), nullptr);
    form.box.SetChecked(true);  // the model goes on alone
    form.SetCaption(L"Quillmere");
    // Only the box's click is logged; the caption change has no handler, and no window is left to
    // react.
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box click 1"}));
}

}  // namespace
}  // namespace quillmere::toolkit
