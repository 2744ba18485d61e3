#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/registry_editor_file.h"
#include "platform/file_system.h"
#include "platform/local_machine.h"
#include "texts/language.h"

namespace quillmere::persistence {

// A backup file larger than this is refused unread: the program's are a few kilobytes.
inline constexpr std::uint64_t kBackupFileSizeLimit = 1'048'576;

// "<program folder>\Backups".
[[nodiscard]] std::wstring BackupFolderOf(std::wstring_view programFilePath);
// "<computer>-<yyyy-MM-dd-HHmmss>.reg"; the second and later copies of one second
// "<computer>-<yyyy-MM-dd-HHmmss>-2.reg", "-3.reg", ...
[[nodiscard]] std::wstring BackupFileName(std::wstring_view computerName, const platform::LocalTime& time,
                                          int copy = 1);
// The comment line that tells when the backup was written, without its ";":
// " Время: 2026-12-16 09:30:05", " Time: 2026-12-16 09:30:05". The backups are found by
// this line in either language.
[[nodiscard]] std::wstring BackupTimeComment(const platform::LocalTime& time, texts::Language language);

// Writes the backup, with its time comment added after the content's comments, under a
// name no file has (a name taken by another backup of the same second gets the next copy
// number; nothing is ever replaced), and returns its path. The folder is made where needed,
// open to Administrators and SYSTEM alone. Raises AppError, naming the file, when it cannot
// be written.
std::wstring WriteBackupFile(platform::FileSystem& files, std::wstring_view folder, std::wstring_view computerName,
                             const platform::LocalTime& time, const RegFileContent& content, texts::Language language);

enum class BackupFileProblem {
    None,
    CannotBeRead,
    TooLarge,          // larger than kBackupFileSizeLimit; not read
    NotARegistryFile,  // not a registry editor's file of version 5.00, or damaged
};

struct BackupFile {
    BackupFileProblem problem = BackupFileProblem::None;
    RegFileContent content;  // when there is no problem
};

// The file's content, its size asked before anything is read.
[[nodiscard]] BackupFile ReadBackupFile(platform::FileSystem& files, std::wstring_view path);

struct FoundBackup {
    std::wstring path;
    platform::LocalTime time;  // as its time comment tells; from a file without one, its name
};

// This computer's backups in the folder, the oldest first, by the time written inside each
// (from a file without it, or one too large to read, the time in its name; then by copy
// number). Only files owned by the Administrators group, SYSTEM or the account the program
// runs as are listed, and none whose name or time lies after `now`.
[[nodiscard]] std::vector<FoundBackup> BackupsOf(platform::FileSystem& files, std::wstring_view folder,
                                                 std::wstring_view computerName, const platform::LocalTime& now);
// The last of them: what the latest apply found.
[[nodiscard]] std::optional<FoundBackup> NewestBackup(platform::FileSystem& files, std::wstring_view folder,
                                                      std::wstring_view computerName, const platform::LocalTime& now);
// The first of them: the computer as it was before the program's first apply.
[[nodiscard]] std::optional<FoundBackup> OldestBackup(platform::FileSystem& files, std::wstring_view folder,
                                                      std::wstring_view computerName, const platform::LocalTime& now);

enum class WhichBackup { Newest, Oldest };

// "16.12.2026 09:30:05".
[[nodiscard]] std::wstring DateAndTimeText(const platform::LocalTime& time);

}  // namespace quillmere::persistence
