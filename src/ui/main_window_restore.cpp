#include "ui/main_window.h"

#include <variant>

#include "ui/restart_windows.h"
#include "platform/app_error.h"
#include "platform/toolkit/application.h"
#include "run/backup_of_apply.h"
#include "run/restore_run.h"
#include "texts/texts.h"
#include "texts/product.h"

namespace quillmere::ui {
namespace {

using texts::TextId;

constexpr const wchar_t* kCaption = texts::kProductName;

std::wstring ValueText(const persistence::BackupValue& value) {
    return L"HKEY_LOCAL_MACHINE\\" + value.key + (value.name.empty() ? L"" : L"\\" + value.name);
}

std::wstring Listed(const std::vector<persistence::BackupValue>& values) {
    std::wstring text;
    for (const persistence::BackupValue& value : values) text += (text.empty() ? L"" : L", ") + ValueText(value);
    return text;
}

void AddLines(std::wstring& text, std::wstring_view heading, const std::vector<std::wstring>& lines) {
    if (lines.empty()) return;
    text += heading;
    for (const std::wstring& line : lines) text += L"\n" + line;
    text += L"\n";
}

// What the restore left as it was, and why.
std::wstring LeftAlone(const persistence::RestoreOutcome& outcome, texts::Language language) {
    std::wstring text;
    std::vector<std::wstring> kept;
    for (const std::wstring& key : outcome.keptKeys) kept.push_back(L"HKEY_LOCAL_MACHINE\\" + key);
    AddLines(text, texts::Text(language, TextId::KeptKeys), kept);
    std::vector<std::wstring> never;
    for (const auto& value : outcome.neverRestored) never.push_back(ValueText(value));
    AddLines(text, texts::Text(language, TextId::NeverRestored), never);
    std::vector<std::wstring> missing;
    for (const auto& value : outcome.keyMissing) missing.push_back(ValueText(value));
    AddLines(text, texts::Text(language, TextId::KeyMissing), missing);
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
    const auto text = [this](TextId id) { return texts::Text(language_, id); };
    const std::wstring question =
        texts::Fill(text(TextId::ConfirmRestore), {persistence::DateAndTimeText(backup->time), backup->path});
    if (!system.AskYesNo(this, question, kCaption)) return;

    auto content = run::ReadBackupFile(backup->path, services_.files);
    const run::RestoreResult result =
        std::holds_alternative<run::Refusal>(content)
            ? run::RestoreResult(std::get<run::Refusal>(std::move(content)))
            : run::RestoreRun(backup->path, std::get<persistence::RegFileContent>(content), services_, &state_);
    if (std::holds_alternative<run::Refusal>(result)) {
        system.ShowMessageBox(this, texts::Fill(text(TextId::BackupRefused), {backup->path}), kCaption,
                              toolkit::MessageIcon::Error);
        return;
    }
    if (const auto* failure = std::get_if<run::RunFailure>(&result)) throw AppError(failure->message);
    ShowSession();
    const persistence::RestoreOutcome& outcome = std::get<run::Restored>(result).outcome;
    if (outcome.failure) {
        // The boxes show the truth; the user learns what is back and what is not.
        std::wstring message = texts::Fill(text(TextId::PartlyRestored), {outcome.failure->message});
        if (!outcome.written.empty()) {
            message += texts::Fill(text(TextId::RestoredBeforeFailure), {Listed(outcome.written)});
        }
        std::vector<persistence::BackupValue> notRestored{outcome.failure->value};
        notRestored.insert(notRestored.end(), outcome.notTried.begin(), outcome.notTried.end());
        message += texts::Fill(text(TextId::NotRestored), {Listed(notRestored)}) + L"\n";
        message += LeftAlone(outcome, language_);
        if (!outcome.ChangedAnything()) {
            system.ShowMessageBox(this, message, kCaption, toolkit::MessageIcon::Error);
            return;
        }
        if (system.AskYesNo(this, message + L"\n" + std::wstring(text(TextId::RestartQuestion)), kCaption)) {
            App().Terminate();
            RestartWindows(services_.shell);
        }
        return;
    }
    if (!outcome.ChangedAnything()) {
        const std::wstring leftAlone = LeftAlone(outcome, language_);
        const std::wstring nothing(text(TextId::NothingToRestore));
        system.ShowMessageBox(this, leftAlone.empty() ? nothing : nothing + (L"\n" + leftAlone),
                              kCaption, toolkit::MessageIcon::Information);
        return;
    }
    if (system.AskYesNo(this,
                        std::wstring(text(TextId::Restored)) + LeftAlone(outcome, language_) +
                            std::wstring(text(TextId::RestartQuestion)),
                        kCaption)) {
        App().Terminate();
        RestartWindows(services_.shell);
    }
}

}  // namespace quillmere::ui
