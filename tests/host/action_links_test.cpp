#include "ui/action_links.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "options/registry_paths.h"
#include "platform/registry_values.h"
#include "platform/text_encoding.h"
#include "support/program_world.h"
#include "ui/author_web_site.h"

namespace quillmere::ui {
namespace {

using platform::ShellCall;
using platform::ShellCallKind;

class ActionLinksTest : public ::testing::Test {
protected:
    void SetUp() override { world.Start(); }

    MainWindow& Main() { return world.Main(); }
    toolkit::CheckBox& Box(options::OptionId option) { return Main().OptionBox(option); }

    testing::ProgramWorld world;
};

TEST_F(ActionLinksTest, DefragmenterLinkStartsTheDefragmenterFromTheSystemFolder) {
    ASSERT_TRUE(Main().ControlOf(WindowRole::DefragmenterLink).Enabled());
    Main().ControlOf(WindowRole::DefragmenterLink).UserClick();
    EXPECT_EQ(world.shell.Calls(), (std::vector<ShellCall>{{ShellCallKind::StartSystemProgram, L"dfrgui.exe"}}));
}

TEST_F(ActionLinksTest, DefragmenterLinkDoesNothingOnceTheServiceIsDisabled) {
    Box(options::OptionId::DisableDefragService).UserClick();
    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    world.program->AppliedNotice().OnAcknowledge();
    ASSERT_FALSE(Main().ControlOf(WindowRole::DefragmenterLink).Enabled());
    world.shell.ClearCalls();

    Main().ControlOf(WindowRole::DefragmenterLink).UserClick();
    EXPECT_TRUE(world.shell.Calls().empty());
}

TEST_F(ActionLinksTest, DefragmenterLinkDoesNothingWhenTheProbeFoundTheServiceDisabled) {
    testing::ProgramWorld disabledService;
    disabledService.registry.SetValue(platform::RegistryRoot::LocalMachine, options::paths::kDefragServiceKey, L"Start",
                                      platform::registry_values::Dword(4));
    disabledService.Start();
    ASSERT_FALSE(disabledService.Main().ControlOf(WindowRole::DefragmenterLink).Enabled());
    disabledService.Main().ControlOf(WindowRole::DefragmenterLink).UserClick();
    EXPECT_TRUE(disabledService.shell.TextsOf(ShellCallKind::StartSystemProgram).empty());
}

struct DriveCase {
    const wchar_t* windowsDirectory;
    std::optional<std::wstring> sheetPath;  // nullopt: no sheet is asked for
};

void PrintTo(const DriveCase& c, std::ostream* out) { *out << '"' << ToUtf8(c.windowsDirectory) << '"'; }

class DrivePropertiesLink : public ActionLinksTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DrivePropertiesLink, OpensTheSheetOfTheSystemDriveRoot) {
    world.shell.SetWindowsDirectory(GetParam().windowsDirectory);
    Main().ControlOf(WindowRole::DrivePropertiesLink).UserClick();
    std::vector<ShellCall> expected;
    if (GetParam().sheetPath) expected.push_back({ShellCallKind::ShowPropertySheet, *GetParam().sheetPath});
    EXPECT_EQ(world.shell.Calls(), expected);
}

INSTANTIATE_TEST_SUITE_P(WindowsDirectories, DrivePropertiesLink,
                         ::testing::Values(DriveCase{L"C:\\Windows", L"C:\\"}, DriveCase{L"D:\\WINDOWS", L"D:\\"},
                                           DriveCase{L"e:\\win", L"e:\\"},
                                           // A Windows directory that cannot be read, or names no drive.
                                           DriveCase{L"", std::nullopt},
                                           DriveCase{L"\\\\server\\windows", std::nullopt}));

TEST_F(ActionLinksTest, DrivePropertiesLinkStaysEnabled) {
    // Disabling the defragmentation service and search indexing leaves the link alone.
    Box(options::OptionId::DisableDefragService).UserClick();
    Box(options::OptionId::DisableSearchIndexing).UserClick();
    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    ASSERT_FALSE(Main().ControlOf(WindowRole::DefragmenterLink).Enabled());
    EXPECT_TRUE(Main().ControlOf(WindowRole::DrivePropertiesLink).Enabled());
}

TEST_F(ActionLinksTest, VersionAndDescriptionLinesOpenTheAuthorsSite) {
    const std::vector<ShellCall> opened{{ShellCallKind::OpenUrl, ui::kAuthorWebSite}};
    for (toolkit::Control* label :
         {&Main().ControlOf(WindowRole::VersionLine), &Main().ControlOf(WindowRole::DescriptionLine)}) {
        world.shell.ClearCalls();
        label->UserClick();
        EXPECT_EQ(world.shell.Calls(), opened) << ToUtf8(label->Caption());
        // Whatever the status lines show there at the moment, the line stays a link.
        label->SetCaption(L"Другой текст");
        world.shell.ClearCalls();
        label->UserClick();
        EXPECT_EQ(world.shell.Calls(), opened) << ToUtf8(label->Caption());
    }
}

TEST(AuthorWebSite, IsAWebAddress) {
    const std::wstring address = ui::kAuthorWebSite;
    EXPECT_TRUE(address.rfind(L"https://", 0) == 0 || address.rfind(L"http://", 0) == 0) << ToUtf8(address);
    EXPECT_EQ(address.find_first_of(L" \"<>"), std::wstring::npos);
}

}  // namespace
}  // namespace quillmere::ui
