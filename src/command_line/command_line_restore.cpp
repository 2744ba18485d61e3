#include <variant>

#include "command_line/command_line_run.h"
#include "command_line/log_journal.h"
#include "command_line/plan_outcome_log.h"
#include "command_line/refusal_text.h"
#include "run/restore_run.h"

namespace quillmere::command_line {

run::ExitCode RestoreBackupFile(std::wstring_view backupFile, const run::RunServices& services,
                                texts::Language language, RunLog& log) {
    LogJournal journal(log);
    const run::RestoreResult result =
        run::RestoreRun(backupFile, services, {run::Face::CommandLine, journal, language});
    if (const auto* refusal = std::get_if<run::Refusal>(&result)) {
        log.Write(RefusalText(*refusal, language));
        return run::ExitCodeOf(refusal->cause);
    }
    if (const auto* failure = std::get_if<run::RunFailure>(&result)) {
        log.Write(L"Failure: " + failure->message);
        return run::ExitCode::Failure;
    }
    const auto& [plan, outcome] = std::get<run::Restored>(result);
    LogPlanOutcome(log, plan, outcome, language);
    if (!outcome.completed) return run::ExitCode::Failure;
    if (!outcome.ChangedRegistry()) {
        log.Write(L"The registry already holds what " + InQuotes(backupFile) + L" holds; nothing was changed.");
        return run::ExitCode::Done;
    }
    log.Write(L"Restored from " + InQuotes(backupFile) + L".");
    return run::ExitCode::DoneRestartNeeded;
}

}  // namespace quillmere::command_line
