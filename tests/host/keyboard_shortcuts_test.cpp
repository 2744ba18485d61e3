#include "ui/keyboard_shortcuts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/program_world.h"

namespace quillmere::app {
namespace {

using options::AppState;
using options::OptionId;
using platform::ShellCallKind;
using Names = std::vector<std::wstring>;

constexpr std::uint16_t kF1 = 112;
constexpr wchar_t kCtrlA = 1;
constexpr wchar_t kCtrlZ = 26;
constexpr wchar_t kSpace = 32;

// Where a key can arrive: the window itself or one of the sixteen controls that take the focus.
struct KeySource {
    std::wstring name;
    std::function<void(TForm1&, std::uint16_t&, toolkit::ShiftState)> keyDown;
    std::function<void(TForm1&, wchar_t&)> keyPress;
};

template <typename ControlType>
KeySource ControlSource(ControlType TForm1::*control, std::wstring name) {
    return {std::move(name),
            [control](TForm1& form, std::uint16_t& key, toolkit::ShiftState shift) {
                (form.*control).RaiseKeyDown(key, shift);
            },
            [control](TForm1& form, wchar_t& key) { (form.*control).RaiseKeyPress(key); }};
}

std::vector<KeySource> AllKeySources() {
    std::vector<KeySource> sources;
    sources.push_back({L"the window", [](TForm1& form, std::uint16_t& key, toolkit::ShiftState shift) {
                           form.RaiseKeyDown(key, shift);
                       },
                       [](TForm1& form, wchar_t& key) { form.RaiseKeyPress(key); }});
    sources.push_back(ControlSource(&TForm1::Button1, L"Button1"));
    sources.push_back(ControlSource(&TForm1::Button2, L"Button2"));
    toolkit::CheckBox TForm1::*const boxes[] = {
        &TForm1::CheckBox1,  &TForm1::CheckBox2,  &TForm1::CheckBox3,  &TForm1::CheckBox4,  &TForm1::CheckBox5,
        &TForm1::CheckBox6,  &TForm1::CheckBox7,  &TForm1::CheckBox8,  &TForm1::CheckBox9,  &TForm1::CheckBox10,
        &TForm1::CheckBox11, &TForm1::CheckBox12, &TForm1::CheckBox13, &TForm1::CheckBox14};
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        sources.push_back(ControlSource(boxes[i], L"CheckBox" + std::to_wstring(i + 1)));
    }
    return sources;
}

class KeyboardShortcuts : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        ASSERT_FALSE(world.application.Terminated());
    }

    TForm1& Main() { return world.Main(); }
    AppState& State() { return world.program->State(); }
    toolkit::CheckBox& Box(OptionId id) { return Main().OptionControlsView().Box(id); }
    static std::wstring BoxName(OptionId id) { return L"CheckBox" + std::to_wstring(options::Number(id)); }

    void SetAll(bool ticked, bool enabled) {
        for (const auto& option : options::OptionCatalogue()) {
            Box(option.id).SetEnabled(enabled);
            Box(option.id).SetChecked(ticked);
        }
        options::ClearChangeFields(State());
    }

    std::vector<bool> Ticks() {
        std::vector<bool> ticks;
        for (const auto& option : options::OptionCatalogue()) ticks.push_back(Box(option.id).Checked());
        return ticks;
    }

    // Records the order in which the boxes raise their click notification, then hands it
    // on to the box's own click handling, if it has one.
    Names& RecordClickOrder() {
        for (const auto& option : options::OptionCatalogue()) {
            toolkit::CheckBox& box = Box(option.id);
            auto own = box.onClick;
            box.onClick = [this, own, name = BoxName(option.id)] {
                clickOrder.push_back(name);
                if (own) own();
            };
        }
        return clickOrder;
    }

    // Typed while the apply button has the focus; a disabled box would raise nothing.
    void Press(wchar_t key) { Main().Button1.RaiseKeyPress(key); }

    std::vector<std::wstring> OpenedDocuments() const { return world.shell.TextsOf(ShellCallKind::OpenDocument); }

    testing::ProgramWorld world;
    Names clickOrder;
};

std::vector<std::int32_t> ChangeFieldsOf(const AppState& state) {
    std::vector<std::int32_t> fields;
    for (const auto field : options::kChangeFields) fields.push_back(state.*field);
    fields.push_back(state.userChangedOptions);
    return fields;
}

TEST_F(KeyboardShortcuts, CtrlATicksTheBoxesInItsOrderTheFourDisablableLast) {
    SetAll(false, true);
    const Names& order = RecordClickOrder();
    Press(kCtrlA);
    EXPECT_EQ(order, (Names{L"CheckBox1", L"CheckBox2", L"CheckBox3", L"CheckBox4", L"CheckBox7", L"CheckBox8",
                            L"CheckBox9", L"CheckBox10", L"CheckBox11", L"CheckBox13", L"CheckBox6", L"CheckBox12",
                            L"CheckBox5", L"CheckBox14"}));
    EXPECT_EQ(Ticks(), std::vector<bool>(14, true));
}

TEST_F(KeyboardShortcuts, CtrlZUnticksInItsOrderTrimBetweenTheDisablablePairs) {
    const Names& order = RecordClickOrder();
    for (const int trimEnabled : {0, 1}) {
        SetAll(true, true);
        State().trimEnabled = trimEnabled;
        clickOrder.clear();
        Press(kCtrlZ);
        Names expected = {L"CheckBox1", L"CheckBox2", L"CheckBox4",  L"CheckBox7",  L"CheckBox8",
                          L"CheckBox9", L"CheckBox10", L"CheckBox11", L"CheckBox13", L"CheckBox6",
                          L"CheckBox12"};
        if (trimEnabled == 0) expected.push_back(L"CheckBox3");
        expected.insert(expected.end(), {L"CheckBox5", L"CheckBox14"});
        EXPECT_EQ(order, expected) << "trimEnabled " << trimEnabled;
        std::vector<bool> ticks(14, false);
        ticks[options::Index(OptionId::EnableTrim)] = trimEnabled == 1;
        EXPECT_EQ(Ticks(), ticks) << "trimEnabled " << trimEnabled;
    }
}

TEST_F(KeyboardShortcuts, DisabledBoxKeepsItsTickOnlyAmongTheFourTheProgramDisables) {
    struct Case {
        OptionId id;
        bool keepsTick;  // when disabled
    };
    const Case cases[] = {
        {OptionId::DisableSearchIndexing, true}, {OptionId::DisableDefragService, true},
        {OptionId::DisableSystemRestore, true},  {OptionId::KeepPageFileAtShutdown, true},
        {OptionId::DisableSuperfetch, false},    {OptionId::EnableTrim, false},
        {OptionId::DisableHibernation, false},   {OptionId::RaiseNtfsMemoryLimit, false},
    };
    for (const Case& c : cases) {
        for (const wchar_t key : {kCtrlA, kCtrlZ}) {
            State().trimEnabled = 0;
            SetAll(key == kCtrlZ, true);
            Box(c.id).SetEnabled(false);
            Press(key);
            const bool expected = c.keepsTick ? key == kCtrlZ : key == kCtrlA;
            EXPECT_EQ(Box(c.id).Checked(), expected)
                << BoxName(c.id) << " disabled, " << (key == kCtrlA ? "Ctrl+A" : "Ctrl+Z");
        }
    }
}

TEST_F(KeyboardShortcuts, CtrlZWhileTrimIsOffUntinksTheTrimBoxAndRecordsNothingForIt) {
    SetAll(false, true);
    State().trimEnabled = 0;
    Box(OptionId::EnableTrim).SetChecked(true);
    Press(kCtrlZ);
    EXPECT_FALSE(Box(OptionId::EnableTrim).Checked());
    EXPECT_EQ(ChangeFieldsOf(State()), ChangeFieldsOf(AppState{}));
}

TEST_F(KeyboardShortcuts, CtrlAWhenEveryBoxHasItsTickAlreadyRunsNoClickHandling) {
    SetAll(true, true);
    const Names& order = RecordClickOrder();
    Press(kCtrlA);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(ChangeFieldsOf(State()), ChangeFieldsOf(AppState{}));
}

TEST_F(KeyboardShortcuts, ChangedTicksCountAsTheUsersChanges) {
    SetAll(false, true);
    State().systemRestoreValuePresent = 1;
    Press(kCtrlA);
    EXPECT_EQ(State().superfetchChanged, 1);
    EXPECT_EQ(State().ntfsMemoryChanged, 1);
    EXPECT_EQ(State().pageFileClearChanged, 1);
    EXPECT_EQ(State().hibernationChanged, 0) << "its click handling clears it";
    EXPECT_EQ(State().trimChanged, 0) << "the Trim box has no click handling";
    EXPECT_EQ(State().userChangedOptions, 1);
    EXPECT_TRUE(world.shell.Calls().empty()) << "nothing reaches the system before an apply";
}

TEST_F(KeyboardShortcuts, EveryFocusableControlAndTheWindowCarryTheShortcuts) {
    for (const KeySource& source : AllKeySources()) {
        State().trimEnabled = 0;
        SetAll(false, true);
        wchar_t key = kCtrlA;
        source.keyPress(Main(), key);
        EXPECT_EQ(Ticks(), std::vector<bool>(14, true)) << source.name << ": Ctrl+A";
        EXPECT_EQ(key, kCtrlA) << source.name << ": the character is never changed";

        key = kCtrlZ;
        source.keyPress(Main(), key);
        EXPECT_EQ(Ticks(), std::vector<bool>(14, false)) << source.name << ": Ctrl+Z";
        EXPECT_EQ(key, kCtrlZ) << source.name;

        world.shell.ClearCalls();
        std::uint16_t code = kF1;
        source.keyDown(Main(), code, {});
        EXPECT_EQ(OpenedDocuments(), Names{L"C:\\Quillmere\\Quillmere.chm"}) << source.name << ": F1";
        EXPECT_EQ(code, kF1) << source.name << ": the key code is never changed";
    }
}

TEST_F(KeyboardShortcuts, OtherKeysDoNothing) {
    for (const KeySource& source : AllKeySources()) {
        SetAll(false, true);
        world.shell.ClearCalls();
        for (wchar_t key : {L'a', L'A', L'z', static_cast<wchar_t>(2), static_cast<wchar_t>(27), L'\r'}) {
            source.keyPress(Main(), key);
        }
        for (std::uint16_t code : {std::uint16_t{65}, std::uint16_t{90}, std::uint16_t{113}, std::uint16_t{27}}) {
            source.keyDown(Main(), code, {.control = true});
        }
        EXPECT_EQ(Ticks(), std::vector<bool>(14, false)) << source.name;
        EXPECT_TRUE(world.shell.Calls().empty()) << source.name;
    }
}

TEST_F(KeyboardShortcuts, F1OpensTheHelpFileWhateverModifiersAreHeld) {
    const toolkit::ShiftState modifiers[] = {
        {}, {.shift = true}, {.control = true}, {.alt = true}, {.shift = true, .control = true, .alt = true}};
    for (const toolkit::ShiftState& shift : modifiers) {
        world.shell.ClearCalls();
        std::uint16_t code = kF1;
        Main().Button2.RaiseKeyDown(code, shift);
        EXPECT_EQ(world.shell.Calls(),
                  (std::vector<platform::ShellCall>{{ShellCallKind::OpenDocument, L"C:\\Quillmere\\Quillmere.chm"}}))
            << "shift " << shift.shift << " control " << shift.control << " alt " << shift.alt;
    }
}

TEST_F(KeyboardShortcuts, HelpFileComesFromTheProgramsFolderNotTheCurrentDirectory) {
    world.files.SetCurrentDirectory(L"D:\\Downloads");
    world.shell.SetProgramFilePath(L"C:\\Program Files\\Quillmere\\quillmere.exe");
    std::uint16_t code = kF1;
    Main().RaiseKeyDown(code, {});
    EXPECT_EQ(OpenedDocuments(), Names{L"C:\\Program Files\\Quillmere\\Quillmere.chm"});

    // Without a full path of its own the program opens nothing rather than a bare name.
    world.shell.ClearCalls();
    world.shell.SetProgramFilePath(L"");
    Main().RaiseKeyDown(code, {});
    EXPECT_TRUE(world.shell.Calls().empty());
}

TEST(HelpFilePath, BesideTheProgramOnlyForAFullPath) {
    struct Case {
        std::wstring programFile;
        std::optional<std::wstring> help;
    };
    const Case cases[] = {
        {L"C:\\Program Files\\Quillmere\\quillmere.exe", L"C:\\Program Files\\Quillmere\\Quillmere.chm"},
        {L"C:\\quillmere.exe", L"C:\\Quillmere.chm"},
        {L"\\\\server\\tools\\quillmere.exe", L"\\\\server\\tools\\Quillmere.chm"},
        {L"\\\\?\\C:\\Tools\\quillmere.exe", L"\\\\?\\C:\\Tools\\Quillmere.chm"},
        {L"quillmere.exe", std::nullopt},
        {L"", std::nullopt},
        {L"C:quillmere.exe", std::nullopt},
        {L"Tools\\quillmere.exe", std::nullopt},
        {L"\\Tools\\quillmere.exe", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::HelpFilePath(c.programFile), c.help) << ::testing::PrintToString(c.programFile);
    }
}

TEST_F(KeyboardShortcuts, SpaceOnTheTrimBoxWhileTrimIsOnEndsTicked) {
    toolkit::CheckBox& trim = Main().CheckBox3;
    State().trimEnabled = 1;
    for (const bool tickedBefore : {true, false}) {
        trim.SetChecked(true);
        if (!tickedBefore) trim.UserClick();  // unticked by a mouse click
        ASSERT_EQ(trim.Checked(), tickedBefore);
        wchar_t key = kSpace;
        trim.RaiseKeyPress(key);
        EXPECT_FALSE(trim.Checked()) << "the key press unticks it first";
        EXPECT_EQ(key, kSpace) << "the box's own reaction still follows";
        trim.UserClick();  // the box's own toggle on the key's release
        EXPECT_TRUE(trim.Checked()) << "ticked before: " << tickedBefore;
    }
}

TEST_F(KeyboardShortcuts, SpaceTogglesTheTrimBoxWhileTrimIsOffAndEveryOtherBoxAlways) {
    State().trimEnabled = 0;
    for (const bool ticked : {false, true}) {
        Main().CheckBox3.SetChecked(ticked);
        wchar_t key = kSpace;
        Main().CheckBox3.RaiseKeyPress(key);
        EXPECT_EQ(Main().CheckBox3.Checked(), ticked) << "the key press leaves it alone";
        Main().CheckBox3.UserClick();
        EXPECT_EQ(Main().CheckBox3.Checked(), !ticked);
    }

    State().trimEnabled = 1;
    Main().CheckBox3.SetChecked(true);
    for (const auto& option : options::OptionCatalogue()) {
        if (option.id == OptionId::EnableTrim) continue;
        toolkit::CheckBox& box = Box(option.id);
        for (const bool ticked : {false, true}) {
            box.SetChecked(ticked);
            wchar_t key = kSpace;
            box.RaiseKeyPress(key);
            EXPECT_EQ(box.Checked(), ticked) << BoxName(option.id) << ": no shortcut handling takes part";
            EXPECT_TRUE(Main().CheckBox3.Checked()) << BoxName(option.id) << ": the space rule is the Trim box's own";
            box.UserClick();
            EXPECT_EQ(box.Checked(), !ticked) << BoxName(option.id);
        }
    }
}

}  // namespace
}  // namespace quillmere::app
