#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/restart_question_form.h"
#include "support/program_world.h"
#include "ui/notice_form.h"

namespace quillmere::app {
namespace {

using Commands = std::vector<std::wstring>;

class ExitAndNotices : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        ASSERT_FALSE(world.application.Terminated());
        ASSERT_TRUE(world.windows.messageBoxes.empty());
    }

    TForm1& Main() { return world.Main(); }
    TForm3& Question() { return world.program->RestartQuestion(); }

    testing::ProgramWorld world;
};

TEST_F(ExitAndNotices, ExitWithoutApplyEndsWithoutQuestionOrCommands) {
    Main().Button2.UserClick();
    EXPECT_TRUE(world.application.Terminated());
    EXPECT_FALSE(Question().Visible());
    EXPECT_FALSE(Main().Enabled());
    EXPECT_TRUE(world.HiddenCommands().empty());
}

TEST_F(ExitAndNotices, AppliedSuperfetchChangeAsksAndYesRestartsLettingProgramsSave) {
    Main().CheckBox1.UserClick();
    Main().Button1.UserClick();
    ui::TForm4& notice = world.program->AppliedNotice();
    ASSERT_TRUE(notice.Visible());
    EXPECT_FALSE(Main().Enabled());
    notice.Label1.UserClick();
    EXPECT_FALSE(notice.Visible());
    EXPECT_TRUE(Main().Enabled());
    EXPECT_EQ(world.program->State().userChangedOptions, 0);

    world.shell.ClearCalls();
    Main().Button2.UserClick();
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
    Main().CheckBox2.UserClick();
    Main().Button1.UserClick();
    Main().Button2.UserClick();
    ASSERT_TRUE(Question().Visible());
    Question().Button2.UserClick();
    EXPECT_TRUE(world.application.Terminated());
    EXPECT_TRUE(world.shell.TextsOf(platform::ShellCallKind::Shutdown).empty());
}

TEST_F(ExitAndNotices, UntickedSuperfetchStartsSysMainAgainOnBothExitRoutes) {
    // An apply with Superfetch unticked sets SysMain to start automatically again.
    Main().Button1.UserClick();
    for (const bool byFrame : {false, true}) {
        world.shell.ClearCalls();
        if (byFrame) {
            Main().RaiseClose();
        } else {
            Main().Button2.UserClick();
        }
        EXPECT_EQ(world.HiddenCommands(), Commands{L"/c sc start SysMain"});
    }
}

TEST_F(ExitAndNotices, PageFileRemovalDeletesThePageFileAtExitAndClosingNeverAsks) {
    Main().Label10.UserClick();
    Main().Button1.UserClick();
    world.program->AppliedNotice().Button1Click();
    world.shell.ClearCalls();
    Main().RaiseClose();
    EXPECT_EQ(world.HiddenCommands(), (Commands{L"/c sc start SysMain", L"/c wmic pagefileset delete"}));
    EXPECT_FALSE(Question().Visible());
    EXPECT_TRUE(world.application.Terminated());
}

TEST_F(ExitAndNotices, NoticeIgnoresEveryKeyButTheSpaceBar) {
    Main().CheckBox4.UserClick();
    Main().Button1.UserClick();
    ui::TForm4& notice = world.program->AppliedNotice();
    for (wchar_t key : {L'\r', wchar_t{27}, L'a', toolkit::keys::kCtrlA}) {
        notice.RaiseKeyPress(key);
        EXPECT_TRUE(notice.Visible());
    }
    wchar_t space = toolkit::keys::kSpace;
    notice.RaiseKeyPress(space);
    EXPECT_FALSE(notice.Visible());
    EXPECT_TRUE(Main().Enabled());
}

TEST_F(ExitAndNotices, OnlyTheAppliedNoticeClearsTheUserChange) {
    Main().CheckBox4.UserClick();
    ASSERT_EQ(world.program->State().userChangedOptions, 1);
    ui::TForm5& saved = world.program->StateFileNotice();
    ui::TForm6& damaged = world.program->DamagedFileNotice();
    for (ui::NoticeForm* notice : std::vector<ui::NoticeForm*>{&saved, &damaged}) {
        ui::ShowNotice(Main(), *notice);
        EXPECT_FALSE(Main().Enabled());
        notice->RaiseClick();
        EXPECT_FALSE(notice->Visible());
        EXPECT_TRUE(Main().Enabled());
        EXPECT_EQ(world.program->State().userChangedOptions, 1);
    }
}

TEST_F(ExitAndNotices, ApplyWithoutChangeShowsNoNotice) {
    Main().Button1.UserClick();
    EXPECT_FALSE(world.program->AppliedNotice().Visible());
    EXPECT_TRUE(Main().Enabled());
}

TEST_F(ExitAndNotices, DialogsCentreTheirTextAcrossTheWholeWindow) {
    for (toolkit::Label* label : {&Question().Label1, &world.program->AppliedNotice().Label1,
                                  &world.program->StateFileNotice().Label1,
                                  &world.program->DamagedFileNotice().Label1}) {
        EXPECT_EQ(label->Left(), 0);
        EXPECT_EQ(label->Width(), 310);
        EXPECT_TRUE(label->Centred());
        EXPECT_EQ(label->GetFont().height, -13);
    }
    EXPECT_EQ(world.program->DamagedFileNotice().Button1.Caption(), L"OK");
    EXPECT_EQ(world.program->AppliedNotice().Button1.Caption(), L"ОК");
}

}  // namespace
}  // namespace quillmere::app
