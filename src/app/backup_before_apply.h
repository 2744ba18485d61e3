#pragma once

#include <string>

#include "options/option_session.h"
#include "persistence/registry_backup.h"
#include "platform/file_system.h"
#include "platform/local_machine.h"
#include "platform/registry_store.h"
#include "platform/shell_services.h"

namespace quillmere::app {

// What the program may change, read now: before start-up's first write.
[[nodiscard]] persistence::RegistrySnapshot TakeBackupSnapshot(platform::RegistryStore& registry);

// "Backups" beside the program.
[[nodiscard]] std::wstring BackupFolder(platform::ShellServices& shell);

// What the backup is written with.
struct BackupServices {
    platform::RegistryStore& registry;
    platform::ShellServices& shell;
    platform::FileSystem& files;
    platform::LocalMachine& machine;
};

// Writes the backup of an apply of `wanted` and returns its path. Raises AppError ending in
// "Изменения не применены." when it cannot be written: the apply must then not start.
std::wstring WriteBackupBeforeApply(const persistence::RegistrySnapshot& snapshot, const options::OptionSession& session,
                                    const options::OptionSet& wanted, const BackupServices& services);

}  // namespace quillmere::app
