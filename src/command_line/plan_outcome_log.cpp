/*
 * Writes the notes a change plan carries, one line each, then, unless the plan completed, one
 * failure line. For a failure that was undone, the text comes from run::UndoneFailureText in the
 * run's language. Otherwise the line gives the failure and lists the registry targets
 * RegistryTargetsFrom returns for the failed step as not restored.
 */
#include "command_line/plan_outcome_log.h"

#include "command_line/registry_data_text.h"
#include "run/apply_run.h"

namespace quillmere::command_line {
namespace {

std::wstring NoteText(const options::PlanNote& note) {
    switch (note.why) {
    case options::LeftAlone::KeyHoldsOthersData:
        return L"Kept " + RegistryTargetText(note.key, {}) + L": other programs' data is in it now.";
    case options::LeftAlone::NeverRestored:
        return L"Skipped " + RegistryTargetText(note.key, note.name) +
               L": the AHCI driver's values are never restored; without the driver Windows in AHCI mode does not "
               L"start.";
    case options::LeftAlone::KeyMissing:
        return L"Skipped " + RegistryTargetText(note.key, note.name) +
               L": its key no longer exists, and a restore makes none.";
    }
    // Only for a reason outside the three cases; that note's line is then empty.
    return {};
}

}  // namespace

void LogPlanOutcome(RunLog& log, const options::ChangePlan& plan, const options::PlanOutcome& outcome,
                    texts::Language language) {
    // Notes are written first and whatever the outcome, so a completed plan still logs what it
    // left alone.
    for (const options::PlanNote& note : plan.notes) log.Write(NoteText(note));
    if (outcome.completed) return;
    if (outcome.undone) {
        log.Write(L"Failure: " + run::UndoneFailureText(outcome, language));
        return;
    }
    std::wstring notDone;
    // Targets are joined with ", " and no separator before the first, e.g. two give HKLM\A "x",
    // HKLM\B "y".
    for (const options::RegistryTarget& target : plan.RegistryTargetsFrom(outcome.failedStep)) {
        notDone += (notDone.empty() ? L"" : L", ") + RegistryTargetText(target.key, target.name);
    }
    log.Write(L"Failure: " + outcome.failure + L". Not restored: " + notDone + L".");
}

}  // namespace quillmere::command_line
