#include "run/restore_run.h"

#include <exception>

#include "persistence/backup_files.h"
#include "platform/app_error.h"
#include "run/backup_of_apply.h"

namespace quillmere::run {
namespace {

std::wstring InQuotes(std::wstring_view text) { return L"\"" + std::wstring(text) + L"\""; }

Refusal BadFile(std::wstring reason) { return {std::nullopt, ExitCode::BadArguments, std::move(reason)}; }

}  // namespace

std::variant<persistence::RegFileContent, Refusal> ReadBackupFile(std::wstring_view backupFile,
                                                                   platform::FileSystem& files) {
    persistence::BackupFile file = persistence::ReadBackupFile(files, backupFile);
    switch (file.problem) {
    case persistence::BackupFileProblem::None: return std::move(file.content);
    case persistence::BackupFileProblem::CannotBeRead:
        return BadFile(L"The backup file " + InQuotes(backupFile) + L" cannot be read.");
    case persistence::BackupFileProblem::TooLarge:
        return BadFile(L"The backup file " + InQuotes(backupFile) + L" is larger than any backup of this program.");
    case persistence::BackupFileProblem::NotARegistryFile:
        break;
    }
    return BadFile(L"The backup file " + InQuotes(backupFile) + L" is damaged or no registry file.");
}

RestoreResult RestoreRun(std::wstring_view backupFile, const persistence::RegFileContent& content,
                         const RunServices& services, RunState* readAgainInto) {
    try {
        const persistence::RestoreOutcome outcome = persistence::RestoreBackup(content, services.registry);
        if (outcome.refused) {
            return BadFile(L"The backup file " + InQuotes(backupFile) +
                           L" is cut short, or asks for more or other data than this program's values; nothing was "
                           L"changed.");
        }
        // Also after a write that failed half-way: the session shows the truth.
        if (readAgainInto != nullptr) {
            ReadSystemAgain(*readAgainInto, services);
            // The next backup keeps the values as the restore left them.
            readAgainInto->snapshot = TakeBackupSnapshot(services.registry);
        }
        return Restored{outcome};
    } catch (const std::exception& error) {
        return RunFailure{FatalErrorFrom(error).Message()};
    }
}

}  // namespace quillmere::run
