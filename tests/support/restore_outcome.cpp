#include "support/restore_outcome.h"

#include "options/change_plan.h"
#include "persistence/registry_backup.h"
#include "support/fakes/file_system_memory.h"
#include "support/fakes/shell_services_recording.h"

namespace quillmere::testing {

RestoreOutcome RestoreBackup(const persistence::RegFileContent& content, platform::RegistryStore& registry) {
    RestoreOutcome summary;
    const std::optional<options::ChangePlan> plan = persistence::PlanRestore(content, registry);
    if (!plan) {
        summary.refused = true;
        return summary;
    }
    // A restore starts no command and removes no file: these only complete the bundle.
    platform::RecordingShellServices shell;
    platform::MemoryFileSystem files;
    options::PlanJournal silent;
    const options::PlanOutcome outcome = options::CarryOut(
        *plan, {registry, shell, files}, options::CommandWaiting::Awaited, options::OnFailure::Stop, silent);
    for (const options::PlanNote& note : plan->notes) {
        const BackupValue value{note.key.Text(), note.name};
        switch (note.why) {
        case options::LeftAlone::KeyHoldsOthersData: summary.keptKeys.push_back(note.key.Text()); break;
        case options::LeftAlone::NeverRestored: summary.neverRestored.push_back(value); break;
        case options::LeftAlone::KeyMissing: summary.keyMissing.push_back(value); break;
        }
    }
    for (const options::RegistryTarget& target : outcome.changed) {
        if (target.name.empty()) {
            summary.removedKeys.push_back(target.key.Text());
        } else {
            summary.written.push_back({target.key.Text(), target.name});
        }
    }
    if (!outcome.completed) {
        const std::vector<options::RegistryTarget> notDone = plan->RegistryTargetsFrom(outcome.failedStep);
        summary.failure = RestoreFailure{{notDone.front().key.Text(), notDone.front().name}, outcome.failure};
        for (std::size_t index = 1; index < notDone.size(); ++index) {
            summary.notTried.push_back({notDone[index].key.Text(), notDone[index].name});
        }
    }
    return summary;
}

}  // namespace quillmere::testing
