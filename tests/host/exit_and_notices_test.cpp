#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/restart_question_form.h"
#include "persistence/option_state_file.h"
#include "support/program_world.h"
#include "ui/notice_form.h"

namespace quillmere::app {
namespace {

using Commands = std::vector<std::wstring>;
using options::OptionId;

class ExitAndNotices : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        ASSERT_FALSE(world.application.Terminated());
        ASSERT_TRUE(world.windows.messageBoxes.empty());
    }

    MainWindow& Main() { return world.Main(); }
    toolkit::CheckBox& Box(OptionId option) { return Main().OptionBox(option); }
    TForm3& Question() { return world.program->RestartQuestion(); }
    ui::TForm4& AppliedNotice() { return world.program->AppliedNotice(); }
    ui::TForm5& StateFileNotice() { return world.program->StateFileNotice(); }

    // Clicks "save" and acknowledges the notice; returns what the notice said.
    std::wstring SaveAndAcknowledge() {
        Main().saveLink.UserClick();
        EXPECT_TRUE(StateFileNotice().Visible());
        const std::wstring text = StateFileNotice().Label1.Caption();
        StateFileNotice().RaiseClick();
        return text;
    }

    testing::ProgramWorld world;
};

TEST_F(ExitAndNotices, ExitWithoutApplyEndsWithoutQuestionOrCommands) {
    Main().exitButton.UserClick();
    EXPECT_TRUE(world.application.Terminated());
    EXPECT_FALSE(Question().Visible());
    EXPECT_FALSE(Main().Enabled());
    EXPECT_TRUE(world.HiddenCommands().empty());
}

TEST_F(ExitAndNotices, AppliedSuperfetchChangeAsksAndYesRestartsLettingProgramsSave) {
    Box(OptionId::DisableSuperfetch).UserClick();
    Main().applyButton.UserClick();
    ASSERT_TRUE(AppliedNotice().Visible());
    EXPECT_FALSE(Main().Enabled());
    AppliedNotice().Label1.UserClick();
    EXPECT_FALSE(AppliedNotice().Visible());
    EXPECT_TRUE(Main().Enabled());

    world.shell.ClearCalls();
    Main().exitButton.UserClick();
    EXPECT_TRUE(Question().Visible());
    EXPECT_EQ(Question().Position(), toolkit::FormPosition::MainFormCenter);
    EXPECT_FALSE(Main().Enabled());
    EXPECT_FALSE(world.application.Terminated());
    // Ticking Superfetch keeps SysMain stopped: no start at exit.
    EXPECT_TRUE(world.HiddenCommands().empty());

    Question().Button1.UserClick();
    EXPECT_TRUE(world.application.Terminated());
    EXPECT_EQ(world.shell.TextsOf(platform::ShellCallKind::Shutdown), Commands{L"flags 0x12 reason 0x80020004"});
}

TEST_F(ExitAndNotices, NoEndsWithoutRestarting) {
    Box(OptionId::DisablePrefetcher).UserClick();
    Main().applyButton.UserClick();
    AppliedNotice().Button1Click();
    Main().exitButton.UserClick();
    ASSERT_TRUE(Question().Visible());
    Question().Button2.UserClick();
    EXPECT_TRUE(world.application.Terminated());
    EXPECT_TRUE(world.shell.TextsOf(platform::ShellCallKind::Shutdown).empty());
}

TEST_F(ExitAndNotices, UntickedSuperfetchStartsSysMainAgainOnBothExitRoutes) {
    // An apply with Superfetch unticked sets SysMain to start automatically again.
    Main().applyButton.UserClick();
    for (const bool byFrame : {false, true}) {
        world.shell.ClearCalls();
        if (byFrame) {
            Main().RaiseClose();
        } else {
            Main().exitButton.UserClick();
        }
        EXPECT_EQ(world.HiddenCommands(), Commands{L"/c sc start SysMain"});
    }
}

TEST_F(ExitAndNotices, PageFileRemovalDeletesThePageFileAtExitAndClosingNeverAsks) {
    Main().pageFileLink.UserClick();
    Main().applyButton.UserClick();
    AppliedNotice().Button1Click();
    world.shell.ClearCalls();
    Main().RaiseClose();
    EXPECT_EQ(world.HiddenCommands(), (Commands{L"/c sc start SysMain", L"/c wmic pagefileset delete"}));
    EXPECT_FALSE(Question().Visible());
    EXPECT_TRUE(world.application.Terminated());
}

TEST_F(ExitAndNotices, NoticeIgnoresEveryKeyButTheSpaceBar) {
    Box(OptionId::KeepKernelInMemory).UserClick();
    Main().applyButton.UserClick();
    ui::TForm4& notice = AppliedNotice();
    for (wchar_t key : {L'\r', wchar_t{27}, L'a', toolkit::keys::kCtrlA}) {
        notice.RaiseKeyPress(key);
        EXPECT_TRUE(notice.Visible());
    }
    wchar_t space = toolkit::keys::kSpace;
    notice.RaiseKeyPress(space);
    EXPECT_FALSE(notice.Visible());
    EXPECT_TRUE(Main().Enabled());
}

TEST_F(ExitAndNotices, AChangeWaitsForTheApplyWhateverOtherNoticeIsAcknowledged) {
    Box(OptionId::KeepKernelInMemory).UserClick();
    ui::TForm6& damaged = world.program->DamagedFileNotice();
    for (ui::NoticeForm* notice : std::vector<ui::NoticeForm*>{&StateFileNotice(), &damaged}) {
        ui::ShowNotice(Main(), *notice);
        EXPECT_FALSE(Main().Enabled());
        notice->RaiseClick();
        EXPECT_FALSE(notice->Visible());
        EXPECT_TRUE(Main().Enabled());
        EXPECT_EQ(SaveAndAcknowledge(), persistence::kChangesNotAppliedText) << "still waiting: saving is refused";
    }

    Main().applyButton.UserClick();
    ASSERT_TRUE(AppliedNotice().Visible());
    AppliedNotice().Button1Click();
    EXPECT_EQ(SaveAndAcknowledge(), persistence::kStateSavedText);
}

struct UnchangedCase {
    const char* name;
    std::vector<OptionId> clicks;  // boxes clicked before the apply
};

void PrintTo(const UnchangedCase& c, std::ostream* out) { *out << c.name; }

class ApplyWithoutChange : public ExitAndNotices, public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(ApplyWithoutChange, ShowsNoNoticeAndTheExitAsksNothing) {
    for (const OptionId option : GetParam().clicks) Box(option).UserClick();
    Main().applyButton.UserClick();
    EXPECT_FALSE(AppliedNotice().Visible());
    EXPECT_TRUE(Main().Enabled());
    Main().exitButton.UserClick();
    EXPECT_FALSE(Question().Visible());
    EXPECT_TRUE(world.application.Terminated());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ApplyWithoutChange,
    ::testing::Values(UnchangedCase{"NothingClicked", {}},
                      // Ticked and unticked again before the apply: no change at all.
                      UnchangedCase{"SuperfetchTickedAndUnticked",
                                    {OptionId::DisableSuperfetch, OptionId::DisableSuperfetch}},
                      UnchangedCase{"TwoBoxesEachClickedTwice",
                                    {OptionId::KeepKernelInMemory, OptionId::DisableShortNames,
                                     OptionId::DisableShortNames, OptionId::KeepKernelInMemory}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitAndNotices, DialogsCentreTheirTextAcrossTheWholeWindow) {
    for (toolkit::Label* label : {&Question().Label1, &AppliedNotice().Label1, &StateFileNotice().Label1,
                                  &world.program->DamagedFileNotice().Label1}) {
        EXPECT_EQ(label->Left(), 0);
        EXPECT_EQ(label->Width(), 310);
        EXPECT_TRUE(label->Centred());
        EXPECT_EQ(label->GetFont().height, -13);
    }
    EXPECT_EQ(world.program->DamagedFileNotice().Button1.Caption(), L"OK");
    EXPECT_EQ(AppliedNotice().Button1.Caption(), L"ОК");
}

}  // namespace
}  // namespace quillmere::app
