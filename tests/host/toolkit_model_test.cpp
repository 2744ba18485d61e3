#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit/application.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/check_box.h"
#include "platform/toolkit/drawing_colours.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/link.h"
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
    Link link{*this};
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
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box move", L"box move", L"box leave", L"other move", L"other leave",
                                                 L"form move", L"box move", L"box leave"}));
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

namespace quillmere::toolkit {
namespace {

TEST_F(ToolkitModel, ALinkIsALabelThatTakesTheFocusAndActs) {
    form.link.SetCaption(L"Save option state.");
    form.label.SetCaption(L"Save option state.");
    EXPECT_EQ(form.link.Kind(), ControlKind::Link);
    EXPECT_EQ(form.link.GetCursor(), Cursor::Hand);
    EXPECT_GT(form.link.Width(), 0);
    EXPECT_EQ(form.link.Bounds(), form.label.Bounds()) << "measured as a label is";
    form.link.onClick = [this] { events.push_back(L"link click"); };
    form.link.SetTabOrder(3);
    EXPECT_TRUE(form.link.CanFocus());
    form.link.SetEnabled(false);
    EXPECT_FALSE(form.link.CanFocus()) << "a disabled link is skipped as a disabled box is";
    form.link.UserClick();
    form.link.SetEnabled(true);
    form.link.UserClick();
    EXPECT_EQ(events, (std::vector<std::wstring>{L"link click"}));
}

TEST_F(ToolkitModel, FocusIsRaisedForEnabledControlsOnly) {
    form.box.onFocus = [this] { events.push_back(L"box focus"); };
    form.link.onFocus = [this] { events.push_back(L"link focus"); };
    form.box.RaiseFocus();
    form.link.SetEnabled(false);
    form.link.RaiseFocus();
    form.link.SetEnabled(true);
    form.link.RaiseFocus();
    // Code that places the focus raises nothing: only the user's move is announced.
    form.SetActiveControl(&form.box);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"box focus", L"link focus"}));
}

TEST_F(ToolkitModel, HelpRequestsNameTheFocusedControlAndTheModifiers) {
    std::vector<std::pair<Control*, bool>> requests;
    form.onHelp = [&](Control* about, ShiftState shift) { requests.emplace_back(about, shift.shift); };
    form.RaiseHelp(&form.link, {});
    form.RaiseHelp(nullptr, {.shift = true});
    EXPECT_EQ(requests, (std::vector<std::pair<Control*, bool>>{{&form.link, false}, {nullptr, true}}));
}

// Normally the form's and the fonts' own colours; under a high-contrast theme the theme's,
// whatever colour the user chose; a disabled control's text is grey either way.
TEST_F(ToolkitModel, DrawingColoursFollowAHighContrastTheme) {
    form.SetColour(0x80FF80);
    form.box.SetFont(Font{L"Arial", -13, colours::kRed});
    form.link.SetFont(Font{L"Arial", -13, colours::kNavy});
    form.label.SetFont(Font{L"Arial", -13, colours::kNavy});
    form.button.SetFont(Font{L"Arial", -13, colours::kBlack});
    struct Case {
        const char* name;
        const Control* control;
        bool enabled;
        bool highContrast;
        Colour text;
    };
    const Case cases[] = {
        {"box", &form.box, true, false, colours::kRed},
        {"box, high contrast", &form.box, true, true, colours::kSystemWindowText},
        {"link", &form.link, true, false, colours::kNavy},
        {"link, high contrast", &form.link, true, true, colours::kSystemHotLight},
        {"label, high contrast", &form.label, true, true, colours::kSystemWindowText},
        {"button, high contrast", &form.button, true, true, colours::kSystemWindowText},
        {"disabled link", &form.link, false, false, colours::kSystemGreyText},
        {"disabled link, high contrast", &form.link, false, true, colours::kSystemGreyText},
        {"disabled box, high contrast", &form.box, false, true, colours::kSystemGreyText},
    };
    for (const Case& c : cases) {
        const_cast<Control*>(c.control)->SetEnabled(c.enabled);
        EXPECT_EQ(TextColourOf(*c.control, c.highContrast), c.text) << c.name;
    }
    EXPECT_EQ(BackgroundColourOf(form, false), 0x80FF80);
    EXPECT_EQ(BackgroundColourOf(form, true), colours::kSystemWindow);
    EXPECT_EQ(form.GetColour(), 0x80FF80) << "the chosen colour is kept for when the theme goes";
    // System colours are told apart from every RGB colour by their sign.
    for (const Colour colour :
         {colours::kSystemWindow, colours::kSystemWindowText, colours::kSystemGreyText, colours::kSystemHotLight}) {
        EXPECT_LT(colour, 0);
    }
}

}  // namespace
}  // namespace quillmere::toolkit
