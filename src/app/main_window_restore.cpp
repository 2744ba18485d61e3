#include "app/main_window.h"

#include "app/backup_before_apply.h"
#include "app/restart_windows.h"
#include "options/probe.h"
#include "options/trim_query.h"
#include "platform/app_error.h"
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
    return persistence::NewestBackup(services_.files, BackupFolder(services_.shell), services_.machine.ComputerName(),
                                     services_.machine.Now());
}

void MainWindow::RestoreFromBackup() {
    const auto backup = NewestBackup();
    if (!backup) return;
    toolkit::WindowSystem& system = App().System();
    const std::wstring question =
        kConfirmRestore + persistence::DateAndTimeText(backup->time) + L"?\n\n" + backup->path;
    if (!system.AskYesNo(this, question, kCaption)) return;

    const persistence::BackupFile file = persistence::ReadBackupFile(services_.files, backup->path);
    const persistence::RestoreOutcome outcome = file.problem == persistence::BackupFileProblem::None
                                                    ? persistence::RestoreBackup(file.content, services_.registry)
                                                    : persistence::RestoreOutcome::Refused();
    if (outcome.failure) throw AppError(outcome.failure->message);
    if (outcome.refused) {
        system.ShowMessageBox(this, kBackupRefused + backup->path, kCaption, toolkit::MessageIcon::Error);
        return;
    }
    ReadSystemAgain();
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

void MainWindow::ReadSystemAgain() {
    options::TrimQuery trimQuery(services_.shell, services_.files);
    const options::ProbeInputs inputs = options::ProbeInputsFor(
        session_.facts.windowsVersion, session_.facts.serverEdition, services_.shell, trimQuery);
    options::ProbeResult probe = options::ReadSystemState(services_.registry, services_.files, inputs);
    options::ReadOptionTicks(services_.registry, probe);
    session_.facts = probe.facts;
    session_.applied = probe.ticks;
    // What was armed refers to the system as it was.
    session_.armed = {};
    ShowSession();
}

}  // namespace quillmere::app
