// Links as keyboard stops, the focus and help requests in the model, and what screen readers
// are told of each control, through the real windows.
#include <windows.h>
#include <oleacc.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/toolkit/application.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/check_box.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/form_binding_win32.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/link.h"
#include "platform/toolkit/window_styles_win32.h"
#include "platform/toolkit/window_system_win32.h"

namespace quillmere::toolkit {
namespace {

class LinkForm : public Form {
public:
    explicit LinkForm(Application& application) : Form(application) {
        SetCaption(L"Quillmere");
        SetClientSize({447, 552});
        SetPosition(FormPosition::ScreenCenter);
        const Font text{L"Arial", -13, colours::kBlack};
        box.SetFont(text);
        box.SetCaption(L"Отключить Superfetch");
        box.SetBounds({21, 27, 166, 21});
        box.SetTabOrder(0);
        // Each tuple gives a link, its top, its caption and its tab order. The button takes order
        // 3, so the save link, at 4, comes after the button in tab order.
        for (auto [link, top, caption, tab] :
             {std::tuple{&pageFileLink, 387, L"Полностью отключить и удалить файл подкачки", 1},
              std::tuple{&ahciLink, 408, L"Включить режим AHCI в операционной системе", 2},
              std::tuple{&saveLink, 527, L"Сохранить состояние опций.", 4}}) {
            link->SetFont(text);
            link->SetLeft(21);
            link->SetTop(top);
            link->SetCaption(caption);
            link->SetTabOrder(tab);
        }
        button.SetFont(text);
        button.SetCaption(L"Применить изменения");
        button.SetBounds({21, 477, 147, 23});
        button.SetTabOrder(3);
        status.SetFont(Font{L"Arial", -13, colours::kNavy});
        status.SetLeft(21);
        status.SetTop(453);
        status.SetCaption(L"Программа для быстрой настройки системы под SSD.");
    }

    CheckBox box{*this};
    Link pageFileLink{*this};
    Link ahciLink{*this};
    Link saveLink{*this};
    Button button{*this};
    Label status{*this};
};

// Puts a repeat count of 1 in bits 0 to 15 and the scan code in bits 16 to 23; for 0x0F this gives
// 0x000F0001.
LPARAM KeyDownParameters(UINT scanCode) { return static_cast<LPARAM>(1 | (scanCode << 16)); }
// Adds bits 30 and 31, the previous-state and transition bits that a key release sets; for 0x0F
// this gives 0xC00F0001.
LPARAM KeyUpParameters(UINT scanCode) { return static_cast<LPARAM>(1 | (scanCode << 16) | (3u << 30)); }

// The real window system, with the high-contrast theme switched by the test.
class ThemedWindowSystem : public Win32WindowSystem {
public:
    // Does nothing here, so whatever the base class does for a quit request is skipped while these
    // tests run.
    void PostQuit() override {}
    bool HighContrast() const override { return highContrast; }
    // Returned by HighContrast(). The test sets it and then sends the theme-change message itself.
    bool highContrast = false;
};

// The accessible object a screen reader gets for a window's client area.
struct Accessible {
    // If AccessibleObjectFromWindow fails, object stays null; the tests assert on it before using
    // it.
    explicit Accessible(HWND window) {
        ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                     reinterpret_cast<void**>(&object));
    }
    ~Accessible() {
        if (object != nullptr) object->Release();
    }
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    [[nodiscard]] LONG Role() const { return Integer(&IAccessible::get_accRole); }
    [[nodiscard]] LONG State() const { return Integer(&IAccessible::get_accState); }
    [[nodiscard]] std::wstring Name() const {
        BSTR name = nullptr;
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        // A failed call or a missing name gives the marker (no name), which no caption in these
        // tests equals.
        if (FAILED(object->get_accName(self, &name)) || name == nullptr) return L"(no name)";
        std::wstring result(name);
        ::SysFreeString(name);
        return result;
    }

    IAccessible* object = nullptr;

private:
    // Calls the given IAccessible getter on the object itself; a failure or a result that is not
    // VT_I4 gives -1. Since -1 has every bit set, a failed State() would pass a statesSet check
    // but fail the statesClear one.
    LONG Integer(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) const {
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        VARIANT value{};
        if (FAILED((object->*get)(self, &value)) || value.vt != VT_I4) return -1;
        return value.lVal;
    }
};

class KeyboardAndAccessibility : public ::testing::Test {
protected:
    // COM is initialised on this thread for the accessibility calls. Handlers are installed and
    // the AHCI link is disabled before the binding exists. The box is made active before Show, and
    // the events from the setup pump are then cleared.
    KeyboardAndAccessibility() {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        application.SetMainForm(form);
        for (Control* control : std::initializer_list<Control*>{&form.box, &form.pageFileLink, &form.ahciLink,
                                                                &form.saveLink, &form.button}) {
            control->onFocus = [this, control] { events.push_back(control->Caption() + L": focus"); };
            control->onClick = [this, control] { events.push_back(control->Caption() + L": click"); };
        }
        // about is null when the request concerns the form itself.
        form.onHelp = [this](Control* about, ShiftState shift) {
            events.push_back(std::wstring(L"help about ") + (about != nullptr ? about->Caption() : L"the form") +
                             (shift.shift ? L" with shift" : L""));
        };
        form.ahciLink.SetEnabled(false);
        binding = std::make_unique<FormBinding>(form);
        form.SetActiveControl(&form.box);
        form.Show();
        Pump();
        events.clear();
    }
    ~KeyboardAndAccessibility() override {
        // The windows are destroyed and their messages handled before COM is uninitialised.
        binding.reset();
        Pump();
        ::CoUninitialize();
    }

    HWND Window(const Control& control) const { return binding->WindowOf(control); }
    void Pump() {
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchThroughActiveForm(message);
    }
    // A key pressed and released on the focused window, through the program's message loop.
    void Press(WPARAM key, UINT scanCode) {
        // The focus is read again for the key release, since the key press can move it, as Tab
        // does.
        const HWND focused = ::GetFocus();
        ::PostMessageW(focused, WM_KEYDOWN, key, KeyDownParameters(scanCode));
        Pump();
        ::PostMessageW(::GetFocus(), WM_KEYUP, key, KeyUpParameters(scanCode));
        Pump();
    }
    // The number of pixels in a control's window of a colour (by default: any but the form's).
    int InkIn(const Control& control, std::optional<COLORREF> colour = std::nullopt) {
        const HWND window = Window(control);
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        RECT client{};
        ::GetClientRect(window, &client);
        const HDC dc = ::GetDC(window);
        int ink = 0;
        for (LONG y = client.top; y < client.bottom; ++y) {
            for (LONG x = client.left; x < client.right; ++x) {
                const COLORREF pixel = ::GetPixel(dc, x, y);
                // With no colour given, every pixel that differs from the form's background counts
                // as ink.
                if (colour ? pixel == *colour : pixel != binding->BackgroundColour()) ++ink;
            }
        }
        ::ReleaseDC(window, dc);
        return ink;
    }

    ThemedWindowSystem windows;
    Application application{windows};
    LinkForm form{application};
    std::vector<std::wstring> events;
    std::unique_ptr<FormBinding> binding;
};

TEST_F(KeyboardAndAccessibility, TabReachesEveryEnabledLinkInTabOrderAndTheModelHearsEachMove) {
    std::vector<HWND> reached;
    // Starting from the box, four Tabs visit order 1, then 3, because the disabled link at 2 is
    // skipped, then 4, then wrap back to 0.
    for (int step = 0; step < 4; ++step) {
        Press(VK_TAB, 0x0F);
        reached.push_back(::GetFocus());
    }
    // The disabled AHCI link is skipped, as a disabled box would be.
    EXPECT_EQ(reached, (std::vector<HWND>{Window(form.pageFileLink), Window(form.button), Window(form.saveLink),
                                          Window(form.box)}));
    // The model's active control follows the focus back to the box.
    EXPECT_EQ(form.ActiveControl(), &form.box);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"Полностью отключить и удалить файл подкачки: focus",
                                                 L"Применить изменения: focus", L"Сохранить состояние опций.: focus",
                                                 L"Отключить Superfetch: focus"}));
}

TEST_F(KeyboardAndAccessibility, EnterAndSpaceOnAFocusedLinkActAsAClick) {
    Press(VK_TAB, 0x0F);
    ASSERT_EQ(::GetFocus(), Window(form.pageFileLink));
    events.clear();
    // Enter and Space each give exactly one click, so the expected list holds two.
    Press(VK_RETURN, 0x1C);
    Press(VK_SPACE, 0x39);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"Полностью отключить и удалить файл подкачки: click",
                                                 L"Полностью отключить и удалить файл подкачки: click"}));
}

TEST_F(KeyboardAndAccessibility, AFocusedLinkShowsAFocusRectangleAroundItsText) {
    // Keyboard cues shown, as after the first key the user presses.
    ::SendMessageW(binding->Window(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    Pump();
    // The unfocused link's ink is its text alone; the focused count must be larger by the
    // rectangle's pixels.
    const int unfocused = InkIn(form.saveLink);
    EXPECT_GT(unfocused, 0) << "the text is drawn";
    form.SetActiveControl(&form.saveLink);
    Pump();
    ASSERT_EQ(::GetFocus(), Window(form.saveLink));
    EXPECT_GT(InkIn(form.saveLink), unfocused) << "no focus rectangle";
    // It looks as a label otherwise: as wide as its text, no frame while unfocused.
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(Window(form.saveLink), GWL_STYLE));
    // An owner-drawn push-button style with WS_TABSTOP: the program draws it, and it is still a
    // keyboard stop.
    EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_NE(style & WS_TABSTOP, 0u);
}

// While a high-contrast theme is on the windows draw in its colours, not the chosen one, and
// follow the theme as it goes on and off.
TEST_F(KeyboardAndAccessibility, AHighContrastThemeDrawsInTheSystemsColours) {
    constexpr Colour kChosen = 0x80FF80;
    form.SetColour(kChosen);
    Pump();
    EXPECT_EQ(binding->BackgroundColour(), static_cast<COLORREF>(kChosen));
    // With the theme off, no pixel of the link is in the hot-light colour.
    EXPECT_EQ(InkIn(form.saveLink, ::GetSysColor(COLOR_HOTLIGHT)), 0);

    // The flag is only a field, so the WM_SYSCOLORCHANGE sent next is what makes the binding look
    // at it again.
    windows.highContrast = true;
    ::SendMessageW(binding->Window(), WM_SYSCOLORCHANGE, 0, 0);
    Pump();
    EXPECT_EQ(binding->BackgroundColour(), ::GetSysColor(COLOR_WINDOW));
    EXPECT_GT(InkIn(form.saveLink, ::GetSysColor(COLOR_HOTLIGHT)), 0) << "links in the hot-light colour";
    EXPECT_GT(InkIn(form.ahciLink, ::GetSysColor(COLOR_GRAYTEXT)), 0) << "a disabled link in grey";
    EXPECT_EQ(form.GetColour(), kChosen) << "the chosen colour is kept";

    // The return to normal colours comes through WM_SETTINGCHANGE with SPI_SETHIGHCONTRAST, the
    // other message that reports a theme switch.
    windows.highContrast = false;
    ::SendMessageW(binding->Window(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    Pump();
    EXPECT_EQ(binding->BackgroundColour(), static_cast<COLORREF>(kChosen));
}

TEST_F(KeyboardAndAccessibility, DisablingTheFocusedLinkPassesTheFocusOn) {
    // After the page-file link in tab order come the disabled AHCI link and then the button, so
    // the focus must land on the button.
    form.SetActiveControl(&form.pageFileLink);
    Pump();
    events.clear();
    form.pageFileLink.SetEnabled(false);
    Pump();
    EXPECT_EQ(::GetFocus(), Window(form.button));
    EXPECT_EQ(form.ActiveControl(), &form.button);
    EXPECT_TRUE(events.empty()) << "the program moved the focus, not the user";
}

TEST_F(KeyboardAndAccessibility, HelpRequestsNameTheFocusedControl) {
    HELPINFO info{};
    info.cbSize = sizeof(info);
    info.iContextType = HELPINFO_WINDOW;
    info.hItemHandle = Window(form.saveLink);
    ::SendMessageW(binding->Window(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    // With the form's own window as the item, the request has no control and is reported as about
    // the form.
    info.hItemHandle = binding->Window();
    ::SendMessageW(binding->Window(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    // A control passes the request on to the form, as every window does.
    info.hItemHandle = Window(form.box);
    ::SendMessageW(Window(form.box), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(events, (std::vector<std::wstring>{L"help about Сохранить состояние опций.", L"help about the form",
                                                 L"help about Отключить Superfetch"}));
}

TEST_F(KeyboardAndAccessibility, ScreenReadersGetEachControlsRoleNameAndState) {
    form.box.SetChecked(true);
    struct Case {
        const Control* control;
        LONG role;
        LONG statesSet;
        LONG statesClear;
    };
    // The box is the active control set in the fixture, so it alone is expected to be focused. The
    // disabled AHCI link must be unavailable and not focusable, and the status label must be
    // read-only.
    const Case cases[] = {
        {&form.box, ROLE_SYSTEM_CHECKBUTTON, STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED,
         STATE_SYSTEM_UNAVAILABLE},
        {&form.button, ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_FOCUSED | STATE_SYSTEM_CHECKED},
        {&form.pageFileLink, ROLE_SYSTEM_LINK, STATE_SYSTEM_LINKED | STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_UNAVAILABLE},
        {&form.ahciLink, ROLE_SYSTEM_LINK, STATE_SYSTEM_LINKED | STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_FOCUSABLE},
        {&form.status, ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY, STATE_SYSTEM_FOCUSABLE},
    };
    for (const Case& c : cases) {
        // PrintToString makes the wide caption printable in failure messages.
        const std::string name = ::testing::PrintToString(c.control->Caption());
        const Accessible accessible(Window(*c.control));
        ASSERT_NE(accessible.object, nullptr) << name;
        EXPECT_EQ(accessible.Role(), c.role) << name;
        EXPECT_EQ(accessible.Name(), c.control->Caption()) << name;
        EXPECT_EQ(accessible.State() & c.statesSet, c.statesSet) << name << " state " << accessible.State();
        EXPECT_EQ(accessible.State() & c.statesClear, 0) << name << " state " << accessible.State();
    }
    // The status line's text is what is read, also after it changed.
    form.status.SetCaption(L"Ключ ветки реестра: EnablePrefetcher");
    EXPECT_EQ(Accessible(Window(form.status)).Name(), L"Ключ ветки реестра: EnablePrefetcher");
}

TEST_F(KeyboardAndAccessibility, AScreenReadersDefaultActionClicksALink) {
    const Accessible link(Window(form.saveLink));
    ASSERT_NE(link.object, nullptr);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    // CHILDID_SELF targets the link's own object, not a child element.
    EXPECT_EQ(link.object->accDoDefaultAction(self), S_OK);
    Pump();
    // As a click with the mouse: the link takes the focus, then acts.
    EXPECT_EQ(events,
              (std::vector<std::wstring>{L"Сохранить состояние опций.: focus", L"Сохранить состояние опций.: click"}));
    const Accessible disabled(Window(form.ahciLink));
    // The disabled link's default action must not return S_OK.
    EXPECT_NE(disabled.object->accDoDefaultAction(self), S_OK);
}

}  // namespace
}  // namespace quillmere::toolkit
