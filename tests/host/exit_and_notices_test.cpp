#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/option_state_file.h"
#include "support/program_world.h"
#include "ui/message_dialog.h"

namespace quillmere::ui {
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
    ui::MessageDialog& Question() { return world.program->RestartQuestion(); }
    ui::MessageDialog& AppliedNotice() { return world.program->AppliedNotice(); }
    ui::MessageDialog& StateFileNotice() { return world.program->StateFileNotice(); }

    // Clicks "save" and acknowledges the notice; returns what the notice said.
    std::wstring SaveAndAcknowledge() {
        Main().ControlOf(WindowRole::SaveLink).UserClick();
        EXPECT_TRUE(StateFileNotice().Visible());
        const std::wstring text = StateFileNotice().message.Caption();
        StateFileNotice().RaiseClick();
        return text;
    }

    testing::ProgramWorld world;
};

TEST_F(ExitAndNotices, ExitWithoutApplyEndsWithoutQuestionOrCommands) {
    Main().ControlOf(WindowRole::ExitButton).UserClick();
    EXPECT_TRUE(world.application.Terminated());
    EXPECT_FALSE(Question().Visible());
    EXPECT_FALSE(Main().Enabled());
    EXPECT_TRUE(world.HiddenCommands().empty());
}

TEST_F(ExitAndNotices, AppliedSuperfetchChangeAsksAndYesRestartsLettingProgramsSave) {
    Box(OptionId::DisableSuperfetch).UserClick();
    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    ASSERT_TRUE(AppliedNotice().Visible());
    EXPECT_FALSE(Main().Enabled());
    AppliedNotice().message.UserClick();
    EXPECT_FALSE(AppliedNotice().Visible());
    EXPECT_TRUE(Main().Enabled());

    world.shell.ClearCalls();
    Main().ControlOf(WindowRole::ExitButton).UserClick();
    EXPECT_TRUE(Question().Visible());
    EXPECT_EQ(Question().Position(), toolkit::FormPosition::MainFormCenter);
    EXPECT_FALSE(Main().Enabled());
    EXPECT_FALSE(world.application.Terminated());
    // Ticking Superfetch keeps SysMain stopped: no start at exit.
    EXPECT_TRUE(world.HiddenCommands().empty());

    Question().yesButton->UserClick();
    EXPECT_TRUE(world.application.Terminated());
    EXPECT_EQ(world.shell.TextsOf(platform::ShellCallKind::Shutdown), Commands{L"flags 0x12 reason 0x80020004"});
}

TEST_F(ExitAndNotices, NoEndsWithoutRestarting) {
    Box(OptionId::DisablePrefetcher).UserClick();
    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    AppliedNotice().OnAcknowledge();
    Main().ControlOf(WindowRole::ExitButton).UserClick();
    ASSERT_TRUE(Question().Visible());
    Question().noButton->UserClick();
    EXPECT_TRUE(world.application.Terminated());
    EXPECT_TRUE(world.shell.TextsOf(platform::ShellCallKind::Shutdown).empty());
}

TEST_F(ExitAndNotices, UntickedSuperfetchStartsSysMainAgainOnBothExitRoutes) {
    // An apply with Superfetch unticked sets SysMain to start automatically again.
    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    for (const bool byFrame : {false, true}) {
        world.shell.ClearCalls();
        if (byFrame) {
            Main().RaiseClose();
        } else {
            Main().ControlOf(WindowRole::ExitButton).UserClick();
        }
        EXPECT_EQ(world.HiddenCommands(), Commands{L"/c sc start SysMain"});
    }
}

TEST_F(ExitAndNotices, PageFileRemovalDeletesThePageFileAtExitAndClosingNeverAsks) {
    Main().ControlOf(WindowRole::PageFileLink).UserClick();
    world.windows.yesNoAnswers.push_back(true);  // the removal is not recommended: asked first
    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    ASSERT_EQ(world.windows.questions.size(), 1u);
    AppliedNotice().OnAcknowledge();
    world.shell.ClearCalls();
    Main().RaiseClose();
    EXPECT_EQ(world.HiddenCommands(), (Commands{L"/c sc start SysMain", L"/c wmic pagefileset delete"}));
    EXPECT_FALSE(Question().Visible());
    EXPECT_TRUE(world.application.Terminated());
}

TEST_F(ExitAndNotices, NoticeIgnoresEveryKeyButTheSpaceBar) {
    Box(OptionId::KeepKernelInMemory).UserClick();
    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    ui::MessageDialog& notice = AppliedNotice();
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
    ui::MessageDialog& damaged = world.program->DamagedFileNotice();
    for (ui::MessageDialog* notice : std::vector<ui::MessageDialog*>{&StateFileNotice(), &damaged}) {
        ui::ShowNotice(Main(), *notice);
        EXPECT_FALSE(Main().Enabled());
        notice->RaiseClick();
        EXPECT_FALSE(notice->Visible());
        EXPECT_TRUE(Main().Enabled());
        EXPECT_EQ(SaveAndAcknowledge(), L"Кнопка \"Применить изменения\" не была нажата.")
            << "still waiting: saving is refused";
    }

    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    ASSERT_TRUE(AppliedNotice().Visible());
    AppliedNotice().OnAcknowledge();
    EXPECT_EQ(SaveAndAcknowledge(), L"Состояние опций успешно сохранено.");
}

struct UnchangedCase {
    const char* name;
    std::vector<OptionId> clicks;  // boxes clicked before the apply
};

void PrintTo(const UnchangedCase& c, std::ostream* out) { *out << c.name; }

class ApplyWithoutChange : public ExitAndNotices, public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(ApplyWithoutChange, ShowsNoNoticeAndTheExitAsksNothing) {
    for (const OptionId option : GetParam().clicks) Box(option).UserClick();
    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    EXPECT_FALSE(AppliedNotice().Visible());
    EXPECT_TRUE(Main().Enabled());
    Main().ControlOf(WindowRole::ExitButton).UserClick();
    EXPECT_FALSE(Question().Visible());
    EXPECT_TRUE(world.application.Terminated());
}

INSTANTIATE_TEST_SUITE_P(Clicks, ApplyWithoutChange,
                         ::testing::Values(UnchangedCase{"NothingClicked", {}},
                                           // Ticked and unticked again before the apply: no change at all.
                                           UnchangedCase{"SuperfetchTickedAndUnticked",
                                                         {OptionId::DisableSuperfetch, OptionId::DisableSuperfetch}},
                                           UnchangedCase{"TwoBoxesEachClickedTwice",
                                                         {OptionId::KeepKernelInMemory, OptionId::DisableShortNames,
                                                          OptionId::DisableShortNames, OptionId::KeepKernelInMemory}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitAndNotices, DialogsCentreTheirTextAcrossTheWholeWindow) {
    for (ui::MessageDialog* dialog :
         {&Question(), &AppliedNotice(), &StateFileNotice(), &world.program->DamagedFileNotice()}) {
        const toolkit::Label& label = dialog->message;
        EXPECT_EQ(label.Left(), 0);
        EXPECT_EQ(label.Width(), 310);
        EXPECT_TRUE(label.Centred());
        EXPECT_EQ(label.GetFont(), (toolkit::Font{L"Arial", -13, toolkit::colours::kBlack}));
        EXPECT_EQ(dialog->ClientSize(), (toolkit::Size{310, 75}));
        EXPECT_EQ(dialog->Caption(), L"Quillmere");
        EXPECT_EQ(dialog->GetBorderStyle(), toolkit::BorderStyle::Dialog);
        EXPECT_EQ(dialog->GetBorderIcons(), (toolkit::BorderIcons{false, false, false}));
    }
    EXPECT_EQ(world.program->DamagedFileNotice().okButton->Caption(), L"OK");
    EXPECT_EQ(AppliedNotice().okButton->Caption(), L"ОК");
}

// One dialog type, its kinds set apart by their table rows: what each shows, where, and
// which buttons it has.
TEST_F(ExitAndNotices, EachKindOfDialogHasItsTextAndButtons) {
    using toolkit::Font;
    using toolkit::Rect;
    const Font arial{L"Arial", -13, toolkit::colours::kBlack};
    const Font tahoma{L"Tahoma", -13, toolkit::colours::kBlack};
    struct Expected {
        ui::MessageDialog* dialog;
        ui::MessageKind kind;
        std::wstring text;
        Rect textBounds;
    };
    const Expected notices[] = {
        {&AppliedNotice(), ui::MessageKind::ChangesApplied, L"Изменения успешно применены !", {0, 24, 310, 26}},
        {&StateFileNotice(),
         ui::MessageKind::StateFileOutcome,
         L"Состояние опций успешно сохранено.",
         {0, 24, 310, 26}},
        {&world.program->DamagedFileNotice(),
         ui::MessageKind::DamagedStateFile,
         L"Файл сохранения повреждён.",
         {0, 24, 310, 26}},
    };
    for (const Expected& notice : notices) {
        SCOPED_TRACE(::testing::PrintToString(notice.text));
        ui::MessageDialog& dialog = *notice.dialog;
        EXPECT_EQ(dialog.Kind(), notice.kind);
        EXPECT_EQ(dialog.message.Caption(), notice.text);
        EXPECT_EQ(dialog.message.Bounds(), notice.textBounds);
        ASSERT_TRUE(dialog.okButton.has_value());
        EXPECT_FALSE(dialog.okButton->Visible()) << "a click anywhere or the space bar stands for it";
        EXPECT_EQ(dialog.okButton->Bounds(), (Rect{224, 50, 77, 23}));
        EXPECT_EQ(dialog.okButton->GetFont(), arial);
        EXPECT_FALSE(dialog.yesButton.has_value());
        EXPECT_FALSE(dialog.noButton.has_value());
        EXPECT_EQ(dialog.Controls().size(), 2u);
    }

    ui::MessageDialog& question = Question();
    EXPECT_EQ(question.Kind(), ui::MessageKind::RestartQuestion);
    EXPECT_EQ(question.message.Caption(), L"Выполнить перезагрузку сейчас ?");
    EXPECT_EQ(question.message.Bounds(), (Rect{0, 15, 310, 25}));
    EXPECT_FALSE(question.okButton.has_value());
    ASSERT_TRUE(question.yesButton.has_value() && question.noButton.has_value());
    EXPECT_EQ(question.yesButton->Caption(), L"Да");
    EXPECT_EQ(question.noButton->Caption(), L"Нет");
    EXPECT_EQ(question.yesButton->Bounds(), (Rect{76, 40, 77, 23}));
    EXPECT_EQ(question.noButton->Bounds(), (Rect{157, 40, 77, 23}));
    EXPECT_EQ(question.yesButton->GetFont(), tahoma);
    EXPECT_EQ(question.noButton->GetFont(), tahoma);
    const std::vector<toolkit::Control*> tabs{&*question.yesButton, &*question.noButton};
    EXPECT_EQ(question.TabSequence(), tabs);
}

// The question answers by its buttons alone: a click on its text or window, or the space
// bar on the window, neither ends the program nor hides it.
TEST_F(ExitAndNotices, TheQuestionIgnoresClicksBesideItsButtonsAndTheSpaceBar) {
    Box(OptionId::DisableSuperfetch).UserClick();
    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    AppliedNotice().OnAcknowledge();
    Main().ControlOf(WindowRole::ExitButton).UserClick();
    ASSERT_TRUE(Question().Visible());
    Question().message.UserClick();
    Question().RaiseClick();
    wchar_t space = toolkit::keys::kSpace;
    Question().RaiseKeyPress(space);
    EXPECT_TRUE(Question().Visible());
    EXPECT_FALSE(world.application.Terminated());
    EXPECT_FALSE(Main().Enabled());
}

}  // namespace
}  // namespace quillmere::ui
