#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/toolkit/error_report.h"
#include "support/program_world.h"
#include "ui/message_dialog.h"

namespace quillmere::ui {
namespace {

using toolkit::Colour;
using toolkit::MouseButton;
namespace colours = toolkit::colours;

constexpr wchar_t kColourFile[] = L"C:\\Quillmere\\Color";
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kTeal = 0x808000;

// Stands in for a form's window: notes each colour it is given, with the form.
class ColourLog final : public toolkit::Peer {
public:
    ColourLog(const toolkit::Form& form, std::vector<const toolkit::Form*>& log) : form_(form), log_(log) {}
    void Sync(toolkit::Change what) override {
        if (what == toolkit::Change::Colour) log_.push_back(&form_);
    }

private:
    const toolkit::Form& form_;
    std::vector<const toolkit::Form*>& log_;
};

class WindowColourTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    void Start() {
        peers.clear();
        world.Start();
        for (toolkit::Form* form : Windows()) {
            peers.push_back(std::make_unique<ColourLog>(*form, recolouredWindows));
            form->AttachPeer(peers.back().get());
        }
    }

    MainWindow& Main() { return world.Main(); }
    // In the order they must be recoloured.
    std::vector<toolkit::Form*> Windows() {
        Program& program = *world.program;
        return {&program.MainForm(), &program.RestartQuestion(), &program.AppliedNotice(), &program.StateFileNotice(),
                &program.DamagedFileNotice()};
    }
    std::vector<Colour> WindowColours() {
        std::vector<Colour> result;
        for (toolkit::Form* form : Windows()) result.push_back(form->GetColour());
        return result;
    }
    // As the window delivers it: a failure is reported and the program goes on.
    void PressFreeSurface(MouseButton button) {
        toolkit::RunReportingFailures(world.application, [&] {
            Main().RaiseMouseDown(toolkit::MouseEvent{200, 530, button, {}});
        });
    }
    void ChooseInPicker(std::optional<Colour> answer) {
        world.windows.colourAnswers.push_back(answer);
        PressFreeSurface(MouseButton::Middle);
    }
    std::optional<std::string> ColourFile() const { return world.files.FileText(kColourFile); }

    testing::ProgramWorld world;
    std::vector<const toolkit::Form*> recolouredWindows;
    std::vector<std::unique_ptr<ColourLog>> peers;
};

const std::vector<Colour> kAllWhite(5, colours::kWhite);

TEST_F(WindowColourTest, LeftAndRightPressesOnTheSurfaceDoNothing) {
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right}) {
        world.windows.colourAnswers.push_back(colours::kRed);
        PressFreeSurface(button);
    }
    EXPECT_TRUE(world.windows.colourDialogInitialColours.empty());
    EXPECT_EQ(WindowColours(), kAllWhite);
    EXPECT_FALSE(world.files.HasFile(kColourFile));
    EXPECT_TRUE(world.shell.Calls().empty());
}

// While a high-contrast theme is on the windows draw in its colours: the press says that the
// colour choice is off, opens no picker and leaves the colours and the file as they were.
TEST_F(WindowColourTest, HighContrastTurnsTheChoiceOffAndSaysSo) {
    world.files.AddTextFile(kColourFile, "8421376");
    world.windows.highContrast = true;
    world.windows.colourAnswers.push_back(colours::kRed);
    PressFreeSurface(MouseButton::Middle);
    EXPECT_TRUE(world.windows.colourDialogInitialColours.empty());
    ASSERT_EQ(world.windows.messageBoxes.size(), 1u);
    EXPECT_EQ(world.windows.messageBoxes[0].text,
              L"Пока в Windows включена высокая контрастность, окна программы рисуются цветами её темы; "
              L"цвет окна выбрать нельзя.");
    EXPECT_EQ(world.windows.messageBoxes[0].icon, toolkit::MessageIcon::Information);
    EXPECT_TRUE(recolouredWindows.empty());
    EXPECT_EQ(ColourFile(), "8421376");

    // Once the theme is off the choice works again.
    world.windows.highContrast = false;
    PressFreeSurface(MouseButton::Middle);
    EXPECT_EQ(WindowColours(), std::vector<Colour>(5, colours::kRed));
}

TEST_F(WindowColourTest, CancellingThePickerChangesNothing) {
    world.files.AddTextFile(kColourFile, "16777215");
    ChooseInPicker(std::nullopt);
    EXPECT_EQ(world.windows.colourDialogInitialColours.size(), 1u);
    EXPECT_EQ(WindowColours(), kAllWhite);
    EXPECT_TRUE(recolouredWindows.empty());
    EXPECT_EQ(ColourFile(), "16777215");
}

TEST_F(WindowColourTest, PickerOpensOverTheMainWindow) {
    ChooseInPicker(std::nullopt);
    ASSERT_EQ(world.windows.colourDialogOwners.size(), 1u);
    EXPECT_EQ(world.windows.colourDialogOwners[0], &Main());
}

TEST_F(WindowColourTest, PureRedTurnsAllFiveWindowsRedInOrderAndIsStoredAs255) {
    ChooseInPicker(colours::kRed);
    EXPECT_EQ(WindowColours(), std::vector<Colour>(5, colours::kRed));
    const std::vector<toolkit::Form*> windows = Windows();
    EXPECT_EQ(recolouredWindows, std::vector<const toolkit::Form*>(windows.begin(), windows.end()));
    EXPECT_EQ(ColourFile(), "255");
    EXPECT_TRUE(world.windows.messageBoxes.empty());
}

struct StoredColour {
    Colour colour;
    const char* text;
};

class ColourFileContent : public WindowColourTest, public ::testing::WithParamInterface<StoredColour> {};

TEST_P(ColourFileContent, IsTheDecimalValueAloneAndTheNextStartReadsIt) {
    world.files.AddTextFile(kColourFile, "  12345678901234567890 stale longer content\r\n");
    ChooseInPicker(GetParam().colour);
    EXPECT_EQ(ColourFile(), GetParam().text);

    Start();
    EXPECT_EQ(WindowColours(), std::vector<Colour>(5, GetParam().colour));
    EXPECT_FALSE(world.application.Terminated());
    EXPECT_TRUE(world.windows.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourFileContent,
                         ::testing::Values(StoredColour{colours::kRed, "255"}, StoredColour{colours::kBlack, "0"},
                                           StoredColour{colours::kWhite, "16777215"}, StoredColour{0x123456, "1193046"},
                                           StoredColour{kBlue, "16711680"}));

TEST_F(WindowColourTest, TheSameColourTwiceWritesTheFileTwice) {
    ChooseInPicker(kTeal);
    ASSERT_EQ(ColourFile(), "8421376");
    // Something else changes the file between the two choices.
    world.files.AddTextFile(kColourFile, "255");
    recolouredWindows.clear();

    ChooseInPicker(kTeal);
    EXPECT_EQ(ColourFile(), "8421376");
    EXPECT_EQ(recolouredWindows.size(), 5u);
}

TEST_F(WindowColourTest, PickerOpensWithTheColourLastChosenInThisRun) {
    // The colour read at start is the windows', not the picker's.
    world.files.AddTextFile(kColourFile, "255");
    Start();
    ASSERT_EQ(Main().GetColour(), colours::kRed);

    ChooseInPicker(kBlue);
    ChooseInPicker(std::nullopt);
    ChooseInPicker(kTeal);
    ChooseInPicker(std::nullopt);
    EXPECT_EQ(world.windows.colourDialogInitialColours, (std::vector<Colour>{colours::kBlack, kBlue, kBlue, kTeal}));
    EXPECT_EQ(WindowColours(), std::vector<Colour>(5, kTeal));
}

TEST_F(WindowColourTest, NothingWhileANoticeHoldsTheMainWindow) {
    Main().OptionBox(options::OptionId::KeepKernelInMemory).UserClick();
    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    ASSERT_FALSE(Main().Enabled());
    ChooseInPicker(colours::kRed);
    EXPECT_TRUE(world.windows.colourDialogInitialColours.empty());
    EXPECT_EQ(WindowColours(), kAllWhite);
}

enum class WriteFault { FolderReadOnly, FileLocked, FileReadOnly, FolderOfThatName };

class ColourFileWriteFault : public WindowColourTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(ColourFileWriteFault, IsReportedAndTheWindowsKeepTheNewColour) {
    switch (GetParam()) {
    case WriteFault::FolderReadOnly: world.files.MakeDirectoryReadOnly(L"C:\\Quillmere"); break;
    case WriteFault::FileLocked:
        world.files.AddTextFile(kColourFile, "16777215");
        world.files.MakeFileUnopenable(kColourFile);
        break;
    case WriteFault::FileReadOnly:
        world.files.AddTextFile(kColourFile, "16777215");
        world.files.MakeFileReadOnly(kColourFile);
        break;
    case WriteFault::FolderOfThatName: world.files.AddDirectory(kColourFile); break;
    }

    ChooseInPicker(colours::kRed);

    EXPECT_EQ(WindowColours(), std::vector<Colour>(5, colours::kRed));
    ASSERT_EQ(world.windows.messageBoxes.size(), 1u);
    const testing::ShownMessageBox& report = world.windows.messageBoxes[0];
    EXPECT_FALSE(report.text.empty());
    EXPECT_EQ(report.caption, world.application.Title());
    EXPECT_EQ(report.icon, toolkit::MessageIcon::Error);
    EXPECT_FALSE(world.application.Terminated());
    EXPECT_TRUE(Main().Enabled());
    if (GetParam() == WriteFault::FileLocked || GetParam() == WriteFault::FileReadOnly) {
        EXPECT_EQ(ColourFile(), "16777215");
    } else {
        EXPECT_FALSE(world.files.HasFile(kColourFile));
    }

    // The program goes on: the next choice is tried and reported afresh.
    ChooseInPicker(kBlue);
    EXPECT_EQ(Main().GetColour(), kBlue);
    EXPECT_EQ(world.windows.messageBoxes.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Faults, ColourFileWriteFault,
                         ::testing::Values(WriteFault::FolderReadOnly, WriteFault::FileLocked, WriteFault::FileReadOnly,
                                           WriteFault::FolderOfThatName));

TEST_F(WindowColourTest, TheFileIsWrittenInTheCurrentDirectoryOfTheMoment) {
    world.files.SetCurrentDirectory(L"D:\\Elsewhere");
    ChooseInPicker(colours::kRed);
    EXPECT_EQ(world.files.FileText(L"D:\\Elsewhere\\Color"), "255");
    EXPECT_FALSE(world.files.HasFile(kColourFile));
}

}  // namespace
}  // namespace quillmere::ui
