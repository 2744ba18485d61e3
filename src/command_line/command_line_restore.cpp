#include <exception>
#include <variant>

#include "command_line/change_logging_registry.h"
#include "command_line/command_line_run.h"
#include "command_line/log_journal.h"
#include "command_line/refusal_text.h"
#include "platform/app_error.h"
#include "run/restore_run.h"
#include "run/start_gates.h"

namespace quillmere::command_line {
namespace {

std::wstring ValueText(const persistence::BackupValue& value) {
    return L"HKLM\\" + value.key + (value.name.empty() ? L"" : L" " + InQuotes(value.name));
}

}  // namespace

run::ExitCode RestoreBackupFile(std::wstring_view backupFile, const run::RunServices& services,
                                texts::Language language, RunLog& log) {
    const auto content = run::ReadBackupFile(backupFile, services.files);
    if (const auto* refusal = std::get_if<run::Refusal>(&content)) {
        log.Write(RefusalText(*refusal, language));
        return run::ExitCodeOf(refusal->cause);
    }
    ChangeLoggingRegistry registry(services.registry, log);
    const run::RunServices logged{registry, services.shell, services.files, services.machine, services.disk,
                                  services.power,    services.console, services.windows};
    // Held until the restore is done: no other copy changes the values meanwhile.
    run::PassedGates passed;
    try {
        if (const auto refusal = run::PassStartGates(logged, run::Face::CommandLine, passed)) {
            log.Write(RefusalText(*refusal, language));
            return run::ExitCodeOf(refusal->cause);
        }
    } catch (const std::exception& error) {
        log.Write(L"Failure: " + FatalErrorFrom(error).Message());
        return run::ExitCode::Failure;
    }
    LogJournal(log).WindowsFound(passed.edition);
    const run::RestoreResult result =
        run::RestoreRun(backupFile, std::get<persistence::RegFileContent>(content), logged);
    if (const auto* refusal = std::get_if<run::Refusal>(&result)) {
        log.Write(RefusalText(*refusal, language));
        return run::ExitCodeOf(refusal->cause);
    }
    if (const auto* failure = std::get_if<run::RunFailure>(&result)) {
        log.Write(L"Failure: " + failure->message);
        return run::ExitCode::Failure;
    }
    const persistence::RestoreOutcome& outcome = std::get<run::Restored>(result).outcome;
    for (const std::wstring& key : outcome.keptKeys) {
        log.Write(L"Kept HKLM\\" + key + L": other programs' data is in it now.");
    }
    for (const persistence::BackupValue& value : outcome.neverRestored) {
        log.Write(L"Skipped " + ValueText(value) +
                  L": the AHCI driver's values are never restored; without the driver Windows in AHCI mode does not "
                  L"start.");
    }
    for (const persistence::BackupValue& value : outcome.keyMissing) {
        log.Write(L"Skipped " + ValueText(value) + L": its key no longer exists, and a restore makes none.");
    }
    if (outcome.failure) {
        std::wstring notRestored = ValueText(outcome.failure->value);
        for (const persistence::BackupValue& value : outcome.notTried) notRestored += L", " + ValueText(value);
        log.Write(L"Failure: " + outcome.failure->message + L". Not restored: " + notRestored + L".");
        return run::ExitCode::Failure;
    }
    if (!outcome.ChangedAnything()) {
        log.Write(L"The registry already holds what " + InQuotes(backupFile) + L" holds; nothing was changed.");
        return run::ExitCode::Done;
    }
    log.Write(L"Restored from " + InQuotes(backupFile) + L".");
    return run::ExitCode::DoneRestartNeeded;
}

}  // namespace quillmere::command_line
