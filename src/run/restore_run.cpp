#include "run/restore_run.h"

#include <exception>

#include "persistence/registry_editor_file.h"
#include "platform/app_error.h"
#include "run/backup_of_apply.h"

namespace quillmere::run {
namespace {

std::wstring InQuotes(std::wstring_view text) { return L"\"" + std::wstring(text) + L"\""; }

Refusal BadFile(std::wstring reason) { return {std::nullopt, ExitCode::BadArguments, std::move(reason)}; }

}  // namespace

std::variant<persistence::RegFileContent, Refusal> ReadBackupFile(std::wstring_view backupFile,
                                                                   platform::FileSystem& files) {
    const auto bytes = files.ReadFile(backupFile);
    if (!bytes) return BadFile(L"The backup file " + InQuotes(backupFile) + L" cannot be read.");
    auto content = persistence::DecodeRegFile(*bytes);
    if (!content) return BadFile(L"The backup file " + InQuotes(backupFile) + L" is damaged or no registry file.");
    return *std::move(content);
}

RestoreResult RestoreRun(std::wstring_view backupFile, const persistence::RegFileContent& content,
                         const RunServices& services, RunState* readAgainInto) {
    try {
        const persistence::RestoreOutcome outcome = persistence::RestoreBackup(content, services.registry);
        if (outcome.refused) {
            return BadFile(L"The backup file " + InQuotes(backupFile) +
                           L" is cut short or asks for more than this program's values; nothing was changed.");
        }
        if (readAgainInto != nullptr) ReadSystemAgain(*readAgainInto, services);
        return Restored{outcome};
    } catch (const std::exception& error) {
        return RunFailure{FatalErrorFrom(error).Message()};
    }
}

}  // namespace quillmere::run
