#pragma once

#include <string>
#include <variant>
#include <vector>

#include "options/apply_plan.h"
#include "run/start_run.h"

namespace quillmere::run {

struct Applied {
    options::ApplyReport report;
    std::wstring backupPath;  // empty: the apply changed nothing, and wrote no backup
    // Awaited commands that set something and failed or did not finish.
    std::vector<std::wstring> failedCommands;
};

// The backup could not be written: nothing was changed.
struct BackupRefused {
    std::wstring message;  // ends in "No changes were applied."
};

// A step failed half-way; the registry steps done before it were put back (the outcome
// names what could not be, and the commands that had run, which cannot be undone).
struct ApplyFailed {
    options::ChangePlan plan;
    options::PlanOutcome outcome;
};

using ApplyOutcome = std::variant<Applied, BackupRefused, ApplyFailed>;

// An apply of the wanted ticks and the armed actions: its plan, the backup of what the plan
// touches, the plan carried out, then the session takes it. The session is left as it was
// unless the apply went through.
[[nodiscard]] ApplyOutcome ApplyRun(RunState& state, const options::OptionSet& wanted, const RunServices& services,
                                    const RunFace& face);

// What a plan undone after a failure tells the user: what failed, that the registry was put
// back or what could not be, which commands had run.
[[nodiscard]] std::wstring UndoneFailureText(const options::PlanOutcome& outcome, texts::Language language);

}  // namespace quillmere::run
