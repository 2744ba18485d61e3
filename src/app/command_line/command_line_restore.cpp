#include <exception>
#include <variant>

#include "app/command_line/change_logging_registry.h"
#include "app/command_line/command_line_run.h"
#include "app/command_line/log_journal.h"
#include "platform/app_error.h"
#include "run/restore_run.h"
#include "run/start_gates.h"

namespace quillmere::app {

run::ExitCode RestoreBackupFile(std::wstring_view backupFile, const run::RunServices& services, RunLog& log) {
    const auto content = run::ReadBackupFile(backupFile, services.files);
    if (const auto* refusal = std::get_if<run::Refusal>(&content)) {
        log.Write(refusal->reason);
        return refusal->code;
    }
    ChangeLoggingRegistry registry(services.registry, log);
    const run::RunServices logged{registry, services.shell, services.files, services.machine, services.disk,
                                  services.power};
    // Held until the restore is done: no other copy changes the values meanwhile.
    run::PassedGates passed;
    try {
        if (const auto refusal = run::PassStartGates(logged, run::Face::CommandLine, passed)) {
            log.Write(refusal->reason);
            return refusal->code;
        }
    } catch (const std::exception& error) {
        log.Write(L"Failure: " + FatalErrorFrom(error).Message());
        return run::ExitCode::Failure;
    }
    LogJournal(log).WindowsFound(passed.edition);
    const run::RestoreResult result =
        run::RestoreRun(backupFile, std::get<persistence::RegFileContent>(content), logged);
    if (const auto* refusal = std::get_if<run::Refusal>(&result)) {
        log.Write(refusal->reason);
        return refusal->code;
    }
    if (const auto* failure = std::get_if<run::RunFailure>(&result)) {
        log.Write(L"Failure: " + failure->message);
        return run::ExitCode::Failure;
    }
    for (const std::wstring& key : std::get<run::Restored>(result).outcome.keptKeys) {
        log.Write(L"Kept HKLM\\" + key + L": other programs' data is in it now.");
    }
    log.Write(L"Restored from " + InQuotes(backupFile) + L".");
    return run::ExitCode::DoneRestartNeeded;
}

}  // namespace quillmere::app
