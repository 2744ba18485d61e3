#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit/application.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/check_box.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/label.h"
#include "support/fake_window_system.h"

namespace quillmere::toolkit {
namespace {

// A pointer position in the window's client area.
MouseEvent PointerAt(int x, int y) {
    MouseEvent event;
    event.x = x;
    event.y = y;
    return event;
}

class SampleForm : public Form {
public:
    explicit SampleForm(Application& application) : Form(application) {}
    CheckBox box{*this};
    CheckBox otherBox{*this};
    Label label{*this};
    Button button{*this};
};

// Records the order of events the form's controls raise.
class ToolkitModel : public ::testing::Test {
protected:
    void SetUp() override {
        form.box.onClick = [this] { events.push_back(L"box click"); };
        form.box.onMouseMove = [this](const MouseEvent&) { events.push_back(L"box move"); };
        form.box.onMouseLeave = [this] { events.push_back(L"box leave"); };
        form.otherBox.onMouseMove = [this](const MouseEvent&) { events.push_back(L"other move"); };
        form.otherBox.onMouseLeave = [this] { events.push_back(L"other leave"); };
        form.onMouseMove = [this](const MouseEvent&) { events.push_back(L"form move"); };
    }

    testing::FakeWindowSystem windows;
    Application application{windows};
    SampleForm form{application};
    std::vector<std::wstring> events;
};

TEST_F(ToolkitModel, CheckBoxRaisesClickExactlyWhenTheTickChanges) {
    form.box.SetChecked(false);
    EXPECT_TRUE(events.empty());
    form.box.SetChecked(true);
    form.box.SetChecked(true);
    // Code may change a disabled box, and that is a change like any other.
    form.box.SetEnabled(false);
    form.box.SetChecked(false);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box click", L"box click"}));
    EXPECT_FALSE(form.box.Checked());
}

TEST_F(ToolkitModel, UserClickTogglesOnlyAnEnabledBox) {
    form.box.UserClick();
    EXPECT_TRUE(form.box.Checked());
    form.box.SetEnabled(false);
    form.box.UserClick();
    EXPECT_TRUE(form.box.Checked());
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box click"}));
}

TEST_F(ToolkitModel, PointerMovesRaiseLeaveBeforeTheNextControlMoves) {
    form.DispatchPointerMove(&form.box, {});
    form.DispatchPointerMove(&form.box, {});
    form.DispatchPointerMove(&form.otherBox, {});
    form.DispatchPointerMove(nullptr, {});
    form.DispatchPointerMove(&form.box, {});
    form.DispatchPointerLeave(&form.box);
    form.DispatchPointerLeave(&form.box);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box move", L"box move", L"box leave", L"other move",
                                                 L"other leave", L"form move", L"box move", L"box leave"}));
}

TEST_F(ToolkitModel, PointerOverADisabledControlCountsAsOverTheForm) {
    form.box.SetEnabled(false);
    form.DispatchPointerMove(&form.box, {});
    form.DispatchPointerLeave(&form.box);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"form move"}));
}

// Events treat a disabled control as the form's surface, but the form still knows what the
// pointer stands over: the binding delivers a move over a disabled control to the form.
TEST_F(ToolkitModel, ControlUnderPointerIncludesADisabledOneFoundByItsBounds) {
    form.box.SetBounds({10, 10, 100, 16});
    form.otherBox.SetBounds({10, 30, 100, 16});
    EXPECT_EQ(form.ControlUnderPointer(), nullptr) << "no move yet";

    form.DispatchPointerMove(&form.box, {});
    EXPECT_EQ(form.ControlUnderPointer(), &form.box);
    // Disabled while the pointer stays on it, as a clicked action link is.
    form.box.SetEnabled(false);
    EXPECT_EQ(form.ControlUnderPointer(), &form.box);

    form.DispatchPointerMove(nullptr, PointerAt(15, 12));
    EXPECT_EQ(form.ControlUnderPointer(), &form.box) << "a move on the surface over the disabled box";
    form.DispatchPointerMove(nullptr, PointerAt(15, 32));
    EXPECT_EQ(form.ControlUnderPointer(), nullptr) << "over the enabled box the box itself gets the move";
    form.DispatchPointerMove(nullptr, PointerAt(200, 200));
    EXPECT_EQ(form.ControlUnderPointer(), nullptr) << "the free surface";
    form.DispatchPointerMove(&form.box, {});
    EXPECT_EQ(form.ControlUnderPointer(), &form.box) << "a disabled control named by the binding";

    form.box.Hide();
    form.DispatchPointerMove(nullptr, PointerAt(15, 12));
    EXPECT_EQ(form.ControlUnderPointer(), nullptr) << "a hidden control is not under the pointer";

    form.DispatchPointerMove(&form.otherBox, {});
    EXPECT_EQ(form.ControlUnderPointer(), &form.otherBox);
    form.DispatchPointerLeave(&form.otherBox);
    EXPECT_EQ(form.ControlUnderPointer(), nullptr);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box move", L"form move", L"form move", L"form move", L"form move",
                                                 L"form move", L"other move", L"other leave"}));
}

TEST_F(ToolkitModel, DisabledControlRaisesNoInputEvents) {
    int raised = 0;
    form.button.onClick = [&] { ++raised; };
    form.button.onMouseDown = [&](const MouseEvent&) { ++raised; };
    form.button.onKeyDown = [&](std::uint16_t&, ShiftState) { ++raised; };
    form.button.onKeyPress = [&](wchar_t&) { ++raised; };
    form.button.SetEnabled(false);
    std::uint16_t key = keys::kF1;
    wchar_t character = keys::kCtrlA;
    form.button.UserClick();
    form.button.RaiseMouseDown({0, 0, MouseButton::Right, {}});
    form.button.RaiseKeyDown(key, {});
    form.button.RaiseKeyPress(character);
    EXPECT_EQ(raised, 0);
    form.button.SetEnabled(true);
    form.button.RaiseKeyPress(character);
    EXPECT_EQ(raised, 1);
}

TEST_F(ToolkitModel, LabelSizesItselfToItsTextAndFont) {
    form.label.SetCaption(L"abcde");
    const int fiveCharacters = form.label.Width();
    form.label.SetCaption(L"abcdefghij");
    EXPECT_GT(form.label.Width(), fiveCharacters);
    const int twelvePixels = form.label.Width();
    form.label.SetFont(Font{L"Tahoma", Font::HeightForPoints(10), colours::kBlack});
    EXPECT_EQ(form.label.GetFont().height, -13);
    EXPECT_GT(form.label.Width(), twelvePixels);

    form.label.SetAutoSize(false);
    form.label.SetBounds({5, 6, 300, 26});
    form.label.SetCaption(L"x");
    EXPECT_EQ(form.label.Bounds(), (Rect{5, 6, 300, 26}));
}

TEST_F(ToolkitModel, PointSizesGiveWindowsPixelHeights) {
    EXPECT_EQ(Font::HeightForPoints(9), -12);
    EXPECT_EQ(Font::HeightForPoints(10), -13);
    EXPECT_EQ(Font::HeightForPoints(12), -16);
}

TEST_F(ToolkitModel, TerminateAsksTheLoopToEndAndReturns) {
    EXPECT_FALSE(application.Terminated());
    application.Terminate();
    EXPECT_TRUE(application.Terminated());
    EXPECT_EQ(windows.quitRequests, 1);
}

TEST_F(ToolkitModel, TabSequenceFollowsTabOrderNotDeclarationOrder) {
    form.button.SetTabOrder(0);
    form.otherBox.SetTabOrder(1);
    form.box.SetTabOrder(2);
    const std::vector<Control*> expected{&form.button, &form.otherBox, &form.box};
    EXPECT_EQ(form.TabSequence(), expected);
}

TEST(DefaultApplicationTitle, CutsAtTheFirstDotAndLowersAllButTheFirstCharacter) {
    struct Case {
        const wchar_t* path;
        const wchar_t* title;
    };
    const Case cases[] = {
        {L"C:\\Program Files\\Quillmere\\quillmere.exe", L"quillmere"},
        {L"C:\\Tools\\QUILLMERE.EXE", L"Quillmere"},
        {L"D:\\x\\Quill.Mere.exe", L"Quill"},
        {L"quillmere", L"quillmere"},
        {L"C:\\ТЕСТ.exe", L"Тест"},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultApplicationTitle(c.path), c.title) << c.path;
}

}  // namespace
}  // namespace quillmere::toolkit
