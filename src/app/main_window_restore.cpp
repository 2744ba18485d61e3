#include "app/main_window.h"

#include <variant>

#include "app/restart_windows.h"
#include "platform/app_error.h"
#include "platform/toolkit/application.h"
#include "run/backup_of_apply.h"
#include "run/restore_run.h"

namespace quillmere::app {
namespace {

constexpr wchar_t kCaption[] = L"Quillmere";
constexpr wchar_t kConfirmRestore[] = L"Восстановить параметры из резервной копии от ";
constexpr wchar_t kBackupRefused[] =
    L"Файл резервной копии повреждён или создан не этой программой. Параметры не изменены.\n\n";
constexpr wchar_t kRestored[] = L"Параметры восстановлены из резервной копии.\n";
constexpr wchar_t kNothingToRestore[] = L"Параметры уже такие, как в резервной копии.";
constexpr wchar_t kPartlyRestored[] = L"Восстановить параметры удалось не полностью: ";
constexpr wchar_t kRestoredBeforeFailure[] = L"\nВосстановлено до ошибки: ";
constexpr wchar_t kNotRestored[] = L"\nНе восстановлено: ";
constexpr wchar_t kKeptKeys[] =
    L"Разделы реестра, которые программа создала, а другие программы с тех пор заполнили, оставлены:";
constexpr wchar_t kNeverRestored[] =
    L"Параметры драйвера AHCI не возвращаются никогда: без драйвера AHCI Windows в режиме AHCI не загрузится. "
    L"Оставлены:";
constexpr wchar_t kKeyMissing[] = L"Разделов этих параметров больше нет, программа их не создаёт. Пропущены:";
constexpr wchar_t kRestartQuestion[] = L"Выполнить перезагрузку сейчас ?";

std::wstring ValueText(const persistence::BackupValue& value) {
    return L"HKEY_LOCAL_MACHINE\\" + value.key + (value.name.empty() ? L"" : L"\\" + value.name);
}

std::wstring Listed(const std::vector<persistence::BackupValue>& values) {
    std::wstring text;
    for (const persistence::BackupValue& value : values) text += (text.empty() ? L"" : L", ") + ValueText(value);
    return text;
}

void AddLines(std::wstring& text, const wchar_t* heading, const std::vector<std::wstring>& lines) {
    if (lines.empty()) return;
    text += heading;
    for (const std::wstring& line : lines) text += L"\n" + line;
    text += L"\n";
}

// What the restore left as it was, and why.
std::wstring LeftAlone(const persistence::RestoreOutcome& outcome) {
    std::wstring text;
    std::vector<std::wstring> kept;
    for (const std::wstring& key : outcome.keptKeys) kept.push_back(L"HKEY_LOCAL_MACHINE\\" + key);
    AddLines(text, kKeptKeys, kept);
    std::vector<std::wstring> never;
    for (const auto& value : outcome.neverRestored) never.push_back(ValueText(value));
    AddLines(text, kNeverRestored, never);
    std::vector<std::wstring> missing;
    for (const auto& value : outcome.keyMissing) missing.push_back(ValueText(value));
    AddLines(text, kKeyMissing, missing);
    return text;
}

}  // namespace

std::optional<persistence::FoundBackup> MainWindow::Backup(persistence::WhichBackup which) {
    const std::wstring folder = run::BackupFolder(services_.shell);
    const std::wstring computer = services_.machine.ComputerName();
    const platform::LocalTime now = services_.machine.Now();
    return which == persistence::WhichBackup::Newest ? persistence::NewestBackup(services_.files, folder, computer, now)
                                                     : persistence::OldestBackup(services_.files, folder, computer, now);
}

void MainWindow::RestoreFromBackup(persistence::WhichBackup which) {
    const auto backup = Backup(which);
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
    if (outcome.failure) {
        // The boxes show the truth; the user learns what is back and what is not.
        std::wstring text = kPartlyRestored + outcome.failure->message + L".";
        if (!outcome.written.empty()) text += kRestoredBeforeFailure + Listed(outcome.written) + L".";
        std::vector<persistence::BackupValue> notRestored{outcome.failure->value};
        notRestored.insert(notRestored.end(), outcome.notTried.begin(), outcome.notTried.end());
        text += kNotRestored + Listed(notRestored) + L".\n" + LeftAlone(outcome);
        if (!outcome.ChangedAnything()) {
            system.ShowMessageBox(this, text, kCaption, toolkit::MessageIcon::Error);
            return;
        }
        if (system.AskYesNo(this, text + L"\n" + kRestartQuestion, kCaption)) {
            App().Terminate();
            RestartWindows(services_.shell);
        }
        return;
    }
    if (!outcome.ChangedAnything()) {
        const std::wstring leftAlone = LeftAlone(outcome);
        system.ShowMessageBox(this, leftAlone.empty() ? std::wstring(kNothingToRestore) : kNothingToRestore + (L"\n" + leftAlone),
                              kCaption, toolkit::MessageIcon::Information);
        return;
    }
    if (system.AskYesNo(this, kRestored + LeftAlone(outcome) + kRestartQuestion, kCaption)) {
        App().Terminate();
        RestartWindows(services_.shell);
    }
}

}  // namespace quillmere::app
