#pragma once

#include <string>

#include "options/change_plan.h"
#include "persistence/registry_backup.h"
#include "run/run_services.h"

namespace quillmere::run {

// What the program may ever change, read now: before start-up's first write.
[[nodiscard]] persistence::RegistrySnapshot TakeBackupSnapshot(platform::RegistryStore& registry);

// "Backups" beside the program.
[[nodiscard]] std::wstring BackupFolder(platform::ShellServices& shell);

// Whether a backup can be written now: the folder is made where needed and a scratch file
// made in it and removed again.
[[nodiscard]] bool BackupFolderAcceptsFiles(const RunServices& services);

// Writes the backup of a plan and returns its path: every value the plan touches, and every
// value that differs from the snapshot, as the snapshot holds it, with comments in the run's
// language. Raises AppError ending in "No changes were applied." when it cannot be written:
// the plan must then not start.
std::wstring WriteBackupOf(const options::ChangePlan& plan, const persistence::RegistrySnapshot& snapshot,
                           const RunServices& services, texts::Language language);

}  // namespace quillmere::run
