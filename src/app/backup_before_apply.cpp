#include "app/backup_before_apply.h"

#include "options/apply_engine.h"
#include "options/option_catalogue.h"
#include "platform/app_error.h"

namespace quillmere::app {

persistence::RegistrySnapshot TakeBackupSnapshot(platform::RegistryStore& registry) {
    return persistence::RegistrySnapshot::Take(registry, options::AllChangedValues());
}

std::wstring BackupFolder(platform::ShellServices& shell) { return persistence::BackupFolderOf(shell.ProgramFilePath()); }

std::wstring WriteBackupBeforeApply(const persistence::RegistrySnapshot& snapshot, const options::OptionSession& session,
                                    const options::OptionSet& wanted, const BackupServices& services) {
    const persistence::RegFileContent content =
        persistence::BackupContent(snapshot, services.registry, options::ValuesAnApplyChanges(session, wanted));
    try {
        return persistence::WriteBackupFile(services.files, BackupFolder(services.shell),
                                            services.machine.ComputerName(), services.machine.Now(), content);
    } catch (const MessageError& error) {
        throw AppError(error.Message() + L". Изменения не применены.");
    }
}

}  // namespace quillmere::app
