#include "run/backup_of_apply.h"

#include "options/option_catalogue.h"
#include "platform/app_error.h"

namespace quillmere::run {

persistence::RegistrySnapshot TakeBackupSnapshot(platform::RegistryStore& registry) {
    return persistence::RegistrySnapshot::Take(registry, options::AllChangedValues());
}

std::wstring BackupFolder(platform::ShellServices& shell) { return persistence::BackupFolderOf(shell.ProgramFilePath()); }

std::wstring WriteBackupOf(const options::ChangePlan& plan, const persistence::RegistrySnapshot& snapshot,
                           const RunServices& services) {
    const persistence::RegFileContent content =
        persistence::BackupContent(snapshot, services.registry, plan.TouchedValues());
    try {
        return persistence::WriteBackupFile(services.files, BackupFolder(services.shell),
                                            services.machine.ComputerName(), services.machine.Now(), content);
    } catch (const MessageError& error) {
        throw AppError(error.Message() + L". Изменения не применены.");
    }
}

}  // namespace quillmere::run
