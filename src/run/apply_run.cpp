#include "run/apply_run.h"

#include <variant>

#include "platform/app_error.h"
#include "run/backup_of_apply.h"
#include "texts/texts.h"

namespace quillmere::run {
namespace {

using texts::TextId;

std::wstring Listed(const std::vector<std::wstring>& items, const wchar_t* prefix) {
    std::wstring text;
    for (const std::wstring& item : items) {
        if (!text.empty()) text += L", ";
        text += prefix + item;
    }
    return text;
}

// The apply changes an option, carries out an action or writes other data than the registry
// holds, or the registry differs from the snapshot (start-up's repairs, earlier applies).
bool BackupWanted(const options::ApplyPlan& plan, const persistence::RegistrySnapshot& snapshot,
                  platform::RegistryStore& registry, texts::Language language) {
    if (plan.report.ChangedAnything()) return true;
    for (const options::PlanStep& step : plan.changes.steps) {
        const auto* value = std::get_if<options::ValueStep>(&step.action);
        if (value != nullptr && value->ChangesData()) return true;
    }
    return !persistence::BackupContent(snapshot, registry, {}, language).keys.empty();
}

}  // namespace

ApplyOutcome ApplyRun(RunState& state, const options::OptionSet& wanted, const RunServices& services,
                      const RunFace& face) {
    const options::ApplyPlan plan =
        options::PlanApply(state.session, wanted, services.registry, state.windowsDirectory);
    std::wstring backupPath;
    // Nothing changes without a backup of what it changes; an apply that changes nothing
    // adds no backup beside the last.
    if (BackupWanted(plan, state.snapshot, services.registry, face.language)) {
        try {
            backupPath = WriteBackupOf(plan.changes, state.snapshot, services, face.language);
        } catch (const MessageError& error) {
            return BackupRefused{error.Message()};
        }
        face.journal.BackupWritten(backupPath);
    }

    const options::PlanOutcome outcome =
        options::CarryOut(plan.changes, services.ForPlans(), face.Waiting(), options::OnFailure::Undo, face.journal);
    if (!outcome.completed) {
        return ApplyFailed{plan.changes, outcome};
    }
    options::RecordApply(state.session, plan.report);
    return Applied{plan.report, backupPath, outcome.failedCommands};
}

std::wstring UndoneFailureText(const options::PlanOutcome& outcome, texts::Language language) {
    const auto said = [language](TextId id) { return std::wstring(texts::Text(language, id)); };
    std::wstring text = outcome.failure;
    text += outcome.undoneWhole ? said(TextId::ApplyUndone)
                                : said(TextId::ApplyNotUndone) + Listed(outcome.notUndone, L"HKEY_LOCAL_MACHINE\\");
    if (!outcome.commandsRun.empty()) text += said(TextId::ApplyCommandsRun) + Listed(outcome.commandsRun, L"cmd.exe ");
    return text;
}

}  // namespace quillmere::run
