#include "ui/main_window.h"

#include <variant>
#include <vector>

#include "options/session_advice.h"
#include "persistence/language_file.h"
#include "platform/app_error.h"
#include "platform/toolkit/application.h"
#include "texts/language_choice.h"
#include "texts/product.h"
#include "texts/texts.h"
#include "ui/harm_question.h"
#include "ui/message_dialog.h"
#include "ui/plan_outcome_text.h"
#include "ui/startup.h"
#include "ui/system_disk_line.h"
#include "ui/window_colour.h"
#include "ui/window_controls.h"

namespace quillmere::ui {
namespace {

std::vector<std::unique_ptr<toolkit::CheckBox>> MakeOptionBoxes(toolkit::Form& window) {
    // One per option, in OptionId order.
    std::vector<std::unique_ptr<toolkit::CheckBox>> boxes;
    while (boxes.size() < options::kAllOptions.size()) boxes.push_back(std::make_unique<toolkit::CheckBox>(window));
    return boxes;
}

std::unique_ptr<toolkit::Control> MakeControl(toolkit::Form& window, toolkit::ControlKind kind) {
    switch (kind) {
    case toolkit::ControlKind::Link: return std::make_unique<toolkit::Link>(window);
    case toolkit::ControlKind::Button: return std::make_unique<toolkit::Button>(window);
    case toolkit::ControlKind::CheckBox:
    case toolkit::ControlKind::Label: break;
    }
    return std::make_unique<toolkit::Label>(window);
}

std::array<std::unique_ptr<toolkit::Control>, ui::kAllWindowRoles.size()> MakeRoleControls(toolkit::Form& window) {
    std::array<std::unique_ptr<toolkit::Control>, ui::kAllWindowRoles.size()> controls;
    // The table's order is the order their windows are made in.
    for (const ui::WindowControl& row : ui::WindowControls()) {
        controls[static_cast<std::size_t>(row.role)] = MakeControl(window, row.kind);
    }
    return controls;
}

}  // namespace

std::wstring ClosingMessage(const std::wstring& failure, texts::Language language) {
    return texts::Text(language, texts::TextId::ClosingMessage, {failure});
}

MainWindow::MainWindow(toolkit::Application& application, const run::RunServices& services)
    : Form(application),
      optionBoxes_(MakeOptionBoxes(*this)),
      controls_(MakeRoleControls(*this)),
      services_(services),
      language_(texts::StartLanguage(std::nullopt,
                                     persistence::ReadChosenLanguage(services.files, services.shell.ProgramFilePath()),
                                     services.machine.DisplayLanguage())),
      statusLine1_(texts::VersionLine()) {
    LayOut();
    BindEvents();
}

void MainWindow::RunStartUp() { StartUp(*this).Run(); }

options::OptionSet MainWindow::Ticks() const {
    options::OptionSet ticks;
    for (const options::OptionId id : options::kAllOptions) ticks.Set(id, optionBoxes_[options::Index(id)]->Checked());
    return ticks;
}

void MainWindow::ShowTicks(const options::OptionSet& ticks) {
    for (const options::OptionId id : options::kAllOptions) OptionBox(id).SetChecked(ticks.Contains(id));
}

void MainWindow::ShowSession() {
    ShowTicks(session_.applied);
    for (const options::OptionId id : options::kAllOptions) {
        OptionBox(id).SetEnabled(!session_.facts.locked.Contains(id));
    }
    SpecialActionLink(options::SpecialAction::RemovePageFile).SetEnabled(options::PageFileLinkEnabled(session_));
    SpecialActionLink(options::SpecialAction::EnableAhciMode).SetEnabled(options::AhciLinkEnabled(session_));
    ControlOf(ui::WindowRole::DefragmenterLink).SetEnabled(options::DefragmenterLinkEnabled(session_));
}

toolkit::Link& MainWindow::SpecialActionLink(options::SpecialAction action) {
    return static_cast<toolkit::Link&>(ControlOf(ui::RoleOf(action)));
}

toolkit::Control& MainWindow::ControlOf(ui::WindowRole role) { return *controls_[static_cast<std::size_t>(role)]; }

std::optional<ui::HelpSubject> MainWindow::HelpSubjectOf(const toolkit::Control* control) {
    if (control == nullptr) return std::nullopt;
    for (const options::OptionId id : options::kAllOptions) {
        if (control == &OptionBox(id)) return id;
    }
    for (const ui::WindowRole role : ui::kAllWindowRoles) {
        if (control == &ControlOf(role)) return role;
    }
    return std::nullopt;
}

void MainWindow::ShowSystemDisk(const platform::SystemDiskKind& disk) {
    systemDisk_ = disk;
    statusLine1_ = ui::SystemDiskLine(texts::VersionLine(), disk, language_);
    ControlOf(ui::WindowRole::VersionLine).SetCaption(statusLine1_);
}

ui::StatusLines MainWindow::StatusLines() {
    // The status lines and the marker are labels in their table.
    const auto label = [this](ui::WindowRole role) -> toolkit::Label& {
        return static_cast<toolkit::Label&>(ControlOf(role));
    };
    return {label(ui::WindowRole::VersionLine),
            label(ui::WindowRole::DescriptionLine),
            label(ui::WindowRole::ShortcutLegend),
            label(ui::WindowRole::HintMarker),
            statusLine1_,
            language_};
}

void MainWindow::Apply() {
    const options::OptionSet wanted = Ticks();
    // Asked before anything is backed up or written; "No" leaves the boxes as chosen.
    const std::vector<options::HarmfulChange> harmful = options::HarmfulChanges(session_, wanted, state_.advice);
    if (!harmful.empty() &&
        !App().System().AskYesNo(this, ui::HarmQuestionText(harmful, state_.advice, language_), Caption())) {
        return;
    }
    run::SilentJournal journal;
    const run::ApplyOutcome outcome = run::ApplyRun(state_, wanted, services_, Face(journal));
    if (const auto* refused = std::get_if<run::BackupRefused>(&outcome)) throw AppError(refused->message);
    if (const auto* failed = std::get_if<run::ApplyFailed>(&outcome)) {
        throw FatalError(PlanOutcomeText(failed->plan, failed->outcome, language_));
    }
    ShowSession();
    if (std::get<run::Applied>(outcome).report.ChangedAnything()) ui::ShowNotice(*this, *dialogs_.appliedNotice);
}

void MainWindow::ShowRecommendedTicks() { ShowTicks(options::RecommendedTicks(session_, state_.advice)); }

run::ExitOutcome MainWindow::RunExit() {
    run::SilentJournal journal;
    return run::ExitRun(state_, services_, Face(journal));
}

void MainWindow::Exit() {
    const run::ExitOutcome outcome = RunExit();
    dialogs_.restartQuestion->SetPosition(toolkit::FormPosition::MainFormCenter);
    if (outcome.restartWanted) {
        dialogs_.restartQuestion->Show();
    } else {
        App().Terminate();
    }
    SetEnabled(false);
}

void MainWindow::CloseByFrame() {
    static_cast<void>(RunExit());
    App().Terminate();
}

void MainWindow::SaveOptionState() {
    const options::OptionSet ticks = Ticks();
    if (persistence::SaveRefused(session_, ticks)) {
        ShowStateFileNotice(texts::TextId::ChangesNotApplied);
        return;
    }
    // A file that cannot be written is reported and nothing is confirmed.
    optionStateFile_.Save(persistence::StateTextOf(ticks, session_.facts));
    ShowStateFileNotice(texts::TextId::StateSaved);
}

void MainWindow::LoadOptionState() {
    const persistence::LoadOutcome outcome = optionStateFile_.Load();
    switch (outcome.result) {
    case persistence::LoadResult::NoFile: return;
    case persistence::LoadResult::Damaged: ui::ShowNotice(*this, *dialogs_.damagedFileNotice); return;
    case persistence::LoadResult::Loaded:
        ShowTicks(persistence::TicksFromState(outcome.firstLine, Ticks(), session_.facts));
        ShowStateFileNotice(texts::TextId::StateLoaded);
        return;
    }
}

void MainWindow::ShowStateFileNotice(texts::TextId text) {
    dialogs_.stateFileNotice->message.SetCaption(std::wstring(texts::Text(language_, text)));
    ui::ShowNotice(*this, *dialogs_.stateFileNotice);
}

void MainWindow::ArmSpecialAction(options::SpecialAction action) {
    toolkit::Link& link = SpecialActionLink(action);
    // An action that is not offered cannot be armed; once armed it stays armed.
    if (!link.Enabled()) return;
    ControlOf(ui::WindowRole::HintMarker).Hide();
    if (action == options::SpecialAction::RemovePageFile) {
        session_.armed.removePageFile = true;
    } else {
        session_.armed.enableAhci = true;
    }
    link.SetEnabled(false);
}

void MainWindow::ChooseWindowColour(const toolkit::MouseEvent& event) {
    const std::vector<toolkit::Form*> windows = AllWindows();
    ui::OnFreeSurfaceMouseDown(event.button, colourDialog, windows, services_.files, language_);
}

std::vector<toolkit::Form*> MainWindow::AllWindows() {
    std::vector<toolkit::Form*> windows{this};
    for (toolkit::Form* dialog : std::initializer_list<toolkit::Form*>{
             dialogs_.restartQuestion, dialogs_.appliedNotice, dialogs_.stateFileNotice, dialogs_.damagedFileNotice}) {
        if (dialog != nullptr) windows.push_back(dialog);
    }
    return windows;
}

}  // namespace quillmere::ui
