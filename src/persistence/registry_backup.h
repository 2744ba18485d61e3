#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "options/option_catalogue.h"
#include "persistence/backup_files.h"
#include "persistence/registry_editor_file.h"
#include "platform/registry_store.h"
#include "texts/language.h"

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
// removed with what is under it. The values a restore never writes back (the catalogue's
// AHCI driver values) are left out, with the keys made for them. Its comments, which say what
// the file is, are in the language given; a restore reads a backup of either language.
[[nodiscard]] RegFileContent BackupContent(const RegistrySnapshot& before, platform::RegistryStore& now,
                                           const std::vector<options::ValueRef>& applyChanges,
                                           texts::Language language);

// A value in a backup: its key under HKEY_LOCAL_MACHINE, without a leading backslash, and
// its name; an empty name stands for the removal of the key itself.
struct BackupValue {
    std::wstring key;
    std::wstring name;

    friend bool operator==(const BackupValue&, const BackupValue&) = default;
};

struct RestoreFailure {
    BackupValue value;
    std::wstring message;  // the registry layer's: "Failed to set data for 'Start'"
};

struct RestoreOutcome {
    bool refused = false;  // the whole file was refused: nothing was written
    // Keys the backup removes that now hold other data too (other programs', or the AHCI
    // driver's values): left as they are.
    std::vector<std::wstring> keptKeys;
    // What the restore changed, in the file's order: values set or removed because they
    // differed from the backup, and keys removed.
    std::vector<BackupValue> written;
    std::vector<std::wstring> removedKeys;
    // Left as they are: the AHCI driver's values, which a restore never writes back
    // (older backups hold them), and values whose key is gone, which a restore never makes.
    std::vector<BackupValue> neverRestored;
    std::vector<BackupValue> keyMissing;
    // The write that failed; what came after it in the file was not tried.
    std::optional<RestoreFailure> failure;
    std::vector<BackupValue> notTried;

    // False when the registry already held what the backup holds, or the file was refused.
    [[nodiscard]] bool ChangedAnything() const { return !written.empty() || !removedKeys.empty(); }

    // A file refused before its first write.
    [[nodiscard]] static RestoreOutcome Refused() {
        RestoreOutcome outcome;
        outcome.refused = true;
        return outcome;
    }
};

// Writes a backup's data back. The whole file is checked first: it must end as a backup
// ends (not cut short), it may only set or remove values the program changes and remove
// keys on their way, and every value's data must be of the type and form the catalogue
// gives it; a file that asks anything else is refused whole and nothing is written. Then
// each value is compared with the registry and written only where it differs. A value
// whose key is missing is skipped (no key is ever made), as are the values the catalogue
// marks never restored. A key is removed only while it holds nothing but the program's
// keys and values. A write that fails ends the restore: the outcome tells what was
// written before it.
[[nodiscard]] RestoreOutcome RestoreBackup(const RegFileContent& content, platform::RegistryStore& registry);

}  // namespace quillmere::persistence
