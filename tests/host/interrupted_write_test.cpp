// A write that stops half way (a full disk, a removed device) leaves the program's files as
// they were, so the next start still finds the last good content.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/toolkit/error_report.h"
#include "support/program_world.h"
#include "ui/message_dialog.h"

namespace quillmere::ui {
namespace {

constexpr wchar_t kSavePath[] = L"C:\\Quillmere\\Save";
constexpr wchar_t kColourPath[] = L"C:\\Quillmere\\Color";
constexpr wchar_t kDiskFull[] = L"There is not enough space on the disk.";

class InterruptedWrite : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        ASSERT_TRUE(world.windows.messageBoxes.empty());
    }

    MainWindow& Main() { return world.Main(); }
    // As the window system delivers it: a failure the handler raises reaches the error report.
    void Click(toolkit::Control& control) {
        toolkit::RunReportingFailures(world.application, [&control] { control.UserClick(); });
    }
    void ExpectOneErrorReport(const std::wstring& text) {
        ASSERT_EQ(world.windows.messageBoxes.size(), 1u);
        EXPECT_EQ(world.windows.messageBoxes[0].text, text);
        EXPECT_EQ(world.windows.messageBoxes[0].icon, toolkit::MessageIcon::Error);
        EXPECT_FALSE(world.application.Terminated());
        EXPECT_TRUE(Main().Enabled());
        world.windows.messageBoxes.clear();
    }

    testing::ProgramWorld world;
};

TEST_F(InterruptedWrite, SaveStoppedHalfWayKeepsTheOldFile) {
    world.files.AddTextFile(kSavePath, "11111111111111");
    world.files.FailWritesAfter(7);

    Click(Main().ControlOf(WindowRole::SaveLink));

    ExpectOneErrorReport(std::wstring(L"Cannot write the file \"C:\\Quillmere\\Save\". ") + kDiskFull);
    EXPECT_FALSE(world.program->StateFileNotice().Visible());
    EXPECT_EQ(world.files.FileText(kSavePath), "11111111111111");

    // With room again, the same save goes through whole.
    world.files.FailWritesAfter(std::nullopt);
    Click(Main().ControlOf(WindowRole::SaveLink));
    EXPECT_TRUE(world.windows.messageBoxes.empty());
    EXPECT_TRUE(world.program->StateFileNotice().Visible());
    const std::optional<std::string> saved = world.files.FileText(kSavePath);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->size(), 14u);
    EXPECT_NE(*saved, "11111111111111");
}

TEST_F(InterruptedWrite, ColourStoppedHalfWayKeepsTheOldFileForTheNextStart) {
    world.files.AddTextFile(kColourPath, "16711680");
    world.files.FailWritesAfter(2);

    world.windows.colourAnswers.push_back(toolkit::colours::kRed);
    toolkit::RunReportingFailures(world.application, [this] {
        Main().RaiseMouseDown(toolkit::MouseEvent{200, 530, toolkit::MouseButton::Middle, {}});
    });

    ExpectOneErrorReport(kDiskFull);
    EXPECT_EQ(Main().GetColour(), toolkit::colours::kRed) << "the window keeps the new colour for this run";
    EXPECT_EQ(world.files.FileText(kColourPath), "16711680");

    world.Start();
    EXPECT_EQ(Main().GetColour(), 16711680) << "the last colour that was written whole";
    EXPECT_TRUE(world.windows.messageBoxes.empty());
}

}  // namespace
}  // namespace quillmere::ui
