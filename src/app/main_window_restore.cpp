#include "app/main_window.h"

#include <variant>

#include "platform/app_error.h"
#include "run/backup_of_apply.h"
#include "run/restore_run.h"
#include "app/restart_windows.h"
#include "platform/toolkit/application.h"

namespace quillmere::app {
namespace {

constexpr wchar_t kCaption[] = L"Quillmere";
constexpr wchar_t kConfirmRestore[] = L"Восстановить параметры из резервной копии от ";
constexpr wchar_t kBackupRefused[] =
    L"Файл резервной копии повреждён или создан не этой программой. Параметры не изменены.\n\n";
constexpr wchar_t kRestored[] = L"Параметры восстановлены из резервной копии.\n";
constexpr wchar_t kKeptKeys[] =
    L"Разделы реестра, которые программа создала, а другие программы с тех пор заполнили, оставлены:";
constexpr wchar_t kRestartQuestion[] = L"Выполнить перезагрузку сейчас ?";

}  // namespace

std::optional<persistence::FoundBackup> MainWindow::NewestBackup() {
    return persistence::NewestBackup(services_.files, run::BackupFolder(services_.shell), services_.machine.ComputerName());
}

void MainWindow::RestoreFromBackup() {
    const auto backup = NewestBackup();
    if (!backup) return;
    toolkit::WindowSystem& system = App().System();
    const std::wstring question =
        kConfirmRestore + persistence::DateAndTimeText(backup->time) + L"?\n\n" + backup->path;
    if (!system.AskYesNo(this, question, kCaption)) return;

    auto content = run::ReadBackupFile(backup->path, services_.files);
    const run::RestoreResult result =
        std::holds_alternative<run::Refusal>(content)
            ? run::RestoreResult(std::get<run::Refusal>(std::move(content)))
            : run::RestoreRun(backup->path, std::get<persistence::RegFileContent>(content), RunServicesOf(), &state_);
    if (std::holds_alternative<run::Refusal>(result)) {
        system.ShowMessageBox(this, kBackupRefused + backup->path, kCaption, toolkit::MessageIcon::Error);
        return;
    }
    if (const auto* failure = std::get_if<run::RunFailure>(&result)) throw AppError(failure->message);
    ShowSession();
    const persistence::RestoreOutcome& outcome = std::get<run::Restored>(result).outcome;
    std::wstring restored = kRestored;
    if (!outcome.keptKeys.empty()) {
        restored += kKeptKeys;
        for (const std::wstring& key : outcome.keptKeys) restored += L"\nHKEY_LOCAL_MACHINE\\" + key;
        restored += L"\n";
    }
    if (system.AskYesNo(this, restored + kRestartQuestion, kCaption)) {
        App().Terminate();
        RestartWindows(services_.shell);
    }
}

}  // namespace quillmere::app
