#pragma once

#include <string_view>
#include <variant>

#include "options/change_plan.h"
#include "persistence/registry_editor_file.h"
#include "run/refusal.h"
#include "run/start_run.h"

namespace quillmere::run {

// A backup file read and decoded; a missing or damaged one is refused. Nothing else is read.
[[nodiscard]] std::variant<persistence::RegFileContent, Refusal> ReadBackupFile(std::wstring_view backupFile,
                                                                                platform::FileSystem& files);

// A restore carried out, whole or up to a failed step: its plan (with what it leaves alone)
// and what came of it.
struct Restored {
    options::ChangePlan plan;
    options::PlanOutcome outcome;
};

using RestoreResult = std::variant<Restored, Refusal, RunFailure>;

// A restore as a run of its own (the command line's): the backup file read and checked
// before anything else; the start gates, as StartRun passes them, their instance held until
// the restore is done; the restore's plan carried out through the same executor and journal
// as an apply's, stopping at a failed step. The values take effect after a restart.
[[nodiscard]] RestoreResult RestoreRun(std::wstring_view backupFile, const RunServices& services, const RunFace& face);

// A restore within a started run (the window's, which passed the gates at its start): the
// same plan and executor; then, also after a failed step, the system read again into the
// run's state, so that it shows the truth, and the next backup keeps the values as the
// restore left them.
[[nodiscard]] RestoreResult RestoreRun(std::wstring_view backupFile, RunState& state, const RunServices& services,
                                       const RunFace& face);

}  // namespace quillmere::run
