#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "options/option_catalogue.h"
#include "persistence/registry_editor_file.h"
#include "platform/file_system.h"
#include "platform/local_machine.h"
#include "platform/registry_store.h"

namespace quillmere::persistence {

// The values the program may change, as they were before its first write in this run.
class RegistrySnapshot {
public:
    struct Entry {
        std::wstring key;   // under HKEY_LOCAL_MACHINE, without a leading backslash
        std::wstring name;
        std::optional<platform::RegistryValue> data;  // none: the value did not exist
        // The highest key on the way to `key` that did not exist; empty when `key` did.
        std::wstring firstMissingKey;
        // There but denied to the program (the value or a key on its way): its data is not
        // known, and the backup leaves it alone.
        bool unreadable = false;
    };

    // Reads each value once; call it before the first write.
    [[nodiscard]] static RegistrySnapshot Take(platform::RegistryStore& registry,
                                               const std::vector<options::ValueRef>& values);

    [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// The backup of an apply: the data, as the snapshot holds it, of each value the apply is
// about to change and of each value that differs from the snapshot now (start-up's own
// writes, earlier applies); a value that did not exist is removed; a key made since is
// removed with what is under it.
[[nodiscard]] RegFileContent BackupContent(const RegistrySnapshot& before, platform::RegistryStore& now,
                                           const std::vector<options::ValueRef>& applyChanges);

// "<program folder>\Backups".
[[nodiscard]] std::wstring BackupFolderOf(std::wstring_view programFilePath);
// "<computer>-<yyyy-MM-dd-HHmmss>.reg".
[[nodiscard]] std::wstring BackupFileName(std::wstring_view computerName, const platform::LocalTime& time);

// Writes the backup file in one step, making the folder where needed, and returns its path.
// Raises AppError, naming the file, when it cannot be written.
std::wstring WriteBackupFile(platform::FileSystem& files, std::wstring_view folder, std::wstring_view computerName,
                             const platform::LocalTime& time, const RegFileContent& content);

struct FoundBackup {
    std::wstring path;
    platform::LocalTime time;  // as its name tells
};

// The newest backup of this computer in the folder, by the time in its name.
[[nodiscard]] std::optional<FoundBackup> NewestBackup(platform::FileSystem& files, std::wstring_view folder,
                                                      std::wstring_view computerName);

// "16.12.2026 09:30:05".
[[nodiscard]] std::wstring DateAndTimeText(const platform::LocalTime& time);

struct RestoreOutcome {
    bool refused = false;  // nothing was written
    // Keys the backup removes that now hold other programs' data too: left as they are.
    std::vector<std::wstring> keptKeys;
};

// Writes a backup's data back. The whole file is checked first: it must end as a backup
// ends (not cut short), and it may only set or remove values the program changes and
// remove keys on their way; a file that asks anything else is refused whole and nothing is
// written. A key is removed only while it holds nothing but such keys and values. A write
// that fails raises AppError.
[[nodiscard]] RestoreOutcome RestoreBackup(const RegFileContent& content, platform::RegistryStore& registry);

}  // namespace quillmere::persistence
