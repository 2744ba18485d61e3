#pragma once

#include <string>

#include "app/services.h"
#include "options/option_session.h"
#include "persistence/registry_backup.h"

namespace quillmere::app {

// What the program may change, read now: before start-up's first write.
[[nodiscard]] persistence::RegistrySnapshot TakeBackupSnapshot(platform::RegistryStore& registry);

// "Backups" beside the program.
[[nodiscard]] std::wstring BackupFolder(platform::ShellServices& shell);

// Writes the backup of an apply of `wanted` and returns its path. Raises AppError when it
// cannot be written: the apply must then not start.
std::wstring WriteBackupBeforeApply(const persistence::RegistrySnapshot& snapshot, const options::OptionSession& session,
                                    const options::OptionSet& wanted, const Services& services);

}  // namespace quillmere::app
