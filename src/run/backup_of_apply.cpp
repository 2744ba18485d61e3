#include "run/backup_of_apply.h"

#include "options/option_catalogue.h"
#include "platform/app_error.h"
#include "texts/texts.h"

namespace quillmere::run {

persistence::RegistrySnapshot TakeBackupSnapshot(platform::RegistryStore& registry) {
    return persistence::RegistrySnapshot::Take(registry, options::AllChangedValues());
}

std::wstring BackupFolder(platform::ShellServices& shell) {
    return persistence::BackupFolderOf(shell.ProgramFilePath());
}

bool BackupFolderAcceptsFiles(const RunServices& services) {
    const std::wstring folder = BackupFolder(services.shell);
    if (!services.files.MakeDirectory(folder)) return false;
    const std::wstring scratch = folder + L"\\~quillmere-write-test.tmp";
    switch (services.files.CreateNewEmptyFile(scratch)) {
    case platform::CreateOutcome::Created: static_cast<void>(services.files.RemoveFile(scratch)); return true;
    case platform::CreateOutcome::AlreadyExists:
        // Left by a run that ended before removing it: the folder took it then.
        return services.files.RemoveFile(scratch);
    case platform::CreateOutcome::Failed: return false;
    }
    return false;
}

std::wstring WriteBackupOf(const options::ChangePlan& plan, const persistence::RegistrySnapshot& snapshot,
                           const RunServices& services, texts::Language language) {
    const persistence::RegFileContent content =
        persistence::BackupContent(snapshot, services.registry, plan.TouchedValues(), language);
    try {
        return persistence::WriteBackupFile(services.files, BackupFolder(services.shell),
                                            services.machine.ComputerName(), services.machine.Now(), content, language);
    } catch (const MessageError& error) {
        throw AppError(texts::Text(language, texts::TextId::ChangesNotMade, {error.Message()}));
    }
}

}  // namespace quillmere::run
