/*
 * Checks that a DeferredFormBinding creates no window for its form while the form is hidden. At
 * the first Show it builds one from the model's state at that moment, and it keeps that window
 * across Hide and Show. It binds at once to a form that is already shown, and it detaches the
 * model when it is destroyed. The fixture binds the main form eagerly with a FormBinding and makes
 * it the application's main form. Each test then creates the notice's deferred binding when it
 * needs it and checks window ownership and centring against a real main window.
 */
#include "platform/toolkit/deferred_form_binding_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/toolkit/application.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/form_binding_win32.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/window_styles_win32.h"
#include "platform/toolkit/window_system_win32.h"

namespace quillmere::toolkit {
namespace {

class MainForm : public Form {
public:
    explicit MainForm(Application& application) : Form(application) {
        SetCaption(L"Quillmere");
        SetClientSize({447, 552});
        SetPosition(FormPosition::ScreenCenter);
    }
};

// A notice: dialog frame, centred on the main window, a line of text and a button.
class Notice : public Form {
public:
    explicit Notice(Application& application) : Form(application) {
        SetCaption(L"Quillmere");
        SetClientSize({310, 75});
        SetBorderStyle(BorderStyle::Dialog);
        SetBorderIcons({.systemMenu = false, .minimize = false, .maximize = false});
        SetPosition(FormPosition::MainFormCenter);
        text.SetCaption(L"Изменения успешно применены !");
        text.SetLeft(8);
        text.SetTop(8);
        button.SetCaption(L"OK");
        // 118 + 75 / 2 = 155.5, against half of the 310-pixel client width, 155, so the button
        // sits centred under the text.
        button.SetBounds({118, 40, 75, 25});
        button.SetTabOrder(0);
    }

    Label text{*this};
    Button button{*this};
};

// Reads at most 255 characters plus the terminator; a longer title comes back cut short rather
// than as an error, and the captions compared here are far shorter.
std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

// Walks only the direct children of parent in the order GetWindow gives them and returns the first
// whose text matches exactly, or nullptr; grandchildren are not searched.
HWND ChildWithText(HWND parent, const std::wstring& text) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (TextOf(child) == text) return child;
    }
    return nullptr;
}

// Drains the thread's queue without waiting and hands each message to DispatchThroughActiveForm,
// so messages posted by Show, Hide or window destruction are handled before the next check.
void PumpPending() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchThroughActiveForm(message);
}

class DeferredFormBindingTest : public ::testing::Test {
protected:
    // The main form is made the application's main form before it is bound; the first test expects
    // main's window as the notice window's owner and centres the notice against it.
    DeferredFormBindingTest() {
        application.SetMainForm(main);
        mainBinding = std::make_unique<FormBinding>(main);
    }

    // The notice's binding goes first because its window is owned by main's window, and destroying
    // an owner window also destroys the windows it owns; this order lets the notice binding
    // destroy its own window. The pump then handles messages that destruction left queued.
    ~DeferredFormBindingTest() override {
        noticeBinding.reset();
        mainBinding.reset();
        PumpPending();
    }

    int Device(int designPixels) const { return ToDevicePixels(designPixels, ScreenDpi()); }

    // Declared in construction order: the application uses windows and the forms use the
    // application. The bindings, empty until set, are declared last, so they are destroyed before
    // the forms they watch.
    Win32WindowSystem windows;
    Application application{windows};
    MainForm main{application};
    Notice notice{application};
    std::unique_ptr<FormBinding> mainBinding;
    std::unique_ptr<DeferredFormBinding> noticeBinding;
};

TEST_F(DeferredFormBindingTest, NoWindowUntilShownThenOneFromTheModelsCurrentState) {
    main.Show();
    noticeBinding = std::make_unique<DeferredFormBinding>(notice);
    // The form is still hidden, so the deferred binding holds no FormBinding and the form has no
    // window.
    EXPECT_EQ(noticeBinding->Binding(), nullptr);
    EXPECT_EQ(FormBinding::WindowOf(&notice), nullptr);

    // Changed while there is no window: the window starts from what the model says then.
    notice.SetCaption(L"Quillmere — notice");
    notice.SetClientSize({320, 90});
    notice.text.SetCaption(L"Состояние опций сохранено.");
    // The active control is set before any window exists; the last check expects the focus on the
    // button's window once the form is shown.
    notice.SetActiveControl(&notice.button);
    main.SetEnabled(false);
    notice.Show();

    ASSERT_NE(noticeBinding->Binding(), nullptr);
    const HWND window = FormBinding::WindowOf(&notice);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, noticeBinding->Binding()->Window());
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(TextOf(window), L"Quillmere — notice");
    EXPECT_EQ(::GetWindow(window, GW_OWNER), mainBinding->Window());
    RECT client{};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, Device(320));
    EXPECT_EQ(client.bottom, Device(90));
    EXPECT_NE(ChildWithText(window, L"Состояние опций сохранено."), nullptr);

    RECT mainFrame{};
    RECT shown{};
    ::GetWindowRect(mainBinding->Window(), &mainFrame);
    ::GetWindowRect(window, &shown);
    // Centres are compared within 1 pixel because each halving rounds down: a frame from 100 to
    // 411 has centre 255, and one from 101 to 411 has centre 256.
    EXPECT_NEAR((shown.left + shown.right) / 2, (mainFrame.left + mainFrame.right) / 2, 1);
    EXPECT_NEAR((shown.top + shown.bottom) / 2, (mainFrame.top + mainFrame.bottom) / 2, 1);
    EXPECT_EQ(::GetFocus(), noticeBinding->Binding()->WindowOf(notice.button));
}

TEST_F(DeferredFormBindingTest, ShownAgainInTheSameWindowWhichFollowsTheModelFromThenOn) {
    noticeBinding = std::make_unique<DeferredFormBinding>(notice);
    notice.Show();
    const HWND window = FormBinding::WindowOf(&notice);
    ASSERT_NE(window, nullptr);

    notice.Hide();
    EXPECT_FALSE(::IsWindowVisible(window));
    notice.text.SetCaption(L"Файл состояния опций повреждён.");
    notice.Show();
    // The handle is the same as before Hide, so the binding kept its window. The caption changed
    // while the form was hidden reached the existing label window.
    EXPECT_EQ(FormBinding::WindowOf(&notice), window);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_NE(ChildWithText(window, L"Файл состояния опций повреждён."), nullptr);
}

TEST_F(DeferredFormBindingTest, AFormAlreadyShownGetsItsWindowAtOnce) {
    notice.Show();
    // The form was visible before the binding existed, so the constructor binds at once instead of
    // waiting for a Show.
    noticeBinding = std::make_unique<DeferredFormBinding>(notice);
    ASSERT_NE(noticeBinding->Binding(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(FormBinding::WindowOf(&notice)));
}

TEST_F(DeferredFormBindingTest, DestroyingItDetachesTheModelWhetherOrNotItWasShown) {
    noticeBinding = std::make_unique<DeferredFormBinding>(notice);
    // Reset before any Show: no window was ever made, and the model is left detached.
    noticeBinding.reset();
    EXPECT_EQ(notice.AttachedPeer(), nullptr);
    notice.Show();  // the model goes on alone
    EXPECT_TRUE(notice.Visible());
    notice.Hide();

    noticeBinding = std::make_unique<DeferredFormBinding>(notice);
    notice.Show();
    const HWND window = FormBinding::WindowOf(&notice);
    ASSERT_NE(window, nullptr);
    // Destroying the deferred binding after a Show destroys the window it made.
    noticeBinding.reset();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(notice.AttachedPeer(), nullptr);
    notice.button.SetCaption(L"Закрыть");  // no window of its own to reach any more
    notice.Hide();
    EXPECT_FALSE(notice.Visible());
}

}  // namespace
}  // namespace quillmere::toolkit
