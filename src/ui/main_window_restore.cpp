#include <variant>

#include "platform/app_error.h"
#include "platform/toolkit/application.h"
#include "run/backup_of_apply.h"
#include "run/restore_run.h"
#include "texts/product.h"
#include "texts/texts.h"
#include "ui/main_window.h"
#include "ui/plan_outcome_text.h"
#include "ui/restart_windows.h"

namespace quillmere::ui {
namespace {

using texts::TextId;

constexpr const wchar_t* kCaption = texts::kProductName;

}  // namespace

std::optional<persistence::FoundBackup> MainWindow::Backup(persistence::WhichBackup which) {
    const std::wstring folder = run::BackupFolder(services_.shell);
    const std::wstring computer = services_.machine.ComputerName();
    const platform::LocalTime now = services_.machine.Now();
    return which == persistence::WhichBackup::Newest
               ? persistence::NewestBackup(services_.files, folder, computer, now)
               : persistence::OldestBackup(services_.files, folder, computer, now);
}

void MainWindow::RestoreFromBackup(persistence::WhichBackup which) {
    const auto backup = Backup(which);
    if (!backup) return;
    toolkit::WindowSystem& system = App().System();
    const auto text = [this](TextId id) { return std::wstring(texts::Text(language_, id)); };
    const std::wstring question =
        texts::Fill(text(TextId::ConfirmRestore), {persistence::DateAndTimeText(backup->time), backup->path});
    if (!system.AskYesNo(this, question, kCaption)) return;

    run::SilentJournal journal;
    const run::RestoreResult result = run::RestoreRun(backup->path, state_, services_, Face(journal));
    if (std::holds_alternative<run::Refusal>(result)) {
        system.ShowMessageBox(this, texts::Fill(text(TextId::BackupRefused), {backup->path}), kCaption,
                              toolkit::MessageIcon::Error);
        return;
    }
    if (const auto* failure = std::get_if<run::RunFailure>(&result)) throw AppError(failure->message);
    // The boxes show the truth; the user learns what is back and what is not.
    ShowSession();
    const auto& [plan, outcome] = std::get<run::Restored>(result);
    const std::wstring told = PlanOutcomeText(plan, outcome, language_);
    if (!outcome.ChangedRegistry()) {
        const bool failed = !outcome.completed;
        const std::wstring nothing = failed ? told
                                            : text(TextId::NothingToRestore) + (told.empty() ? L"" : L"\n" + told);
        system.ShowMessageBox(this, nothing, kCaption,
                              failed ? toolkit::MessageIcon::Error : toolkit::MessageIcon::Information);
        return;
    }
    OfferRestart(outcome.completed ? text(TextId::Restored) + told : told + L"\n");
}

void MainWindow::OfferRestart(const std::wstring& message) {
    if (!App().System().AskYesNo(this, message + std::wstring(texts::Text(language_, TextId::RestartQuestion)),
                                 kCaption)) {
        return;
    }
    App().Terminate();
    RestartWindows(services_.shell);
}

}  // namespace quillmere::ui
