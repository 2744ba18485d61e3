#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "options/change_plan.h"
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
        platform::KeyPath key;  // under HKEY_LOCAL_MACHINE
        std::wstring name;
        std::optional<platform::RegistryValue> data;  // none: the value did not exist
        // The highest key on the way to `key` that did not exist; empty when `key` did.
        platform::KeyPath firstMissingKey;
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

// A backup's data written back, as a plan carried out like an apply's, but stopping at its
// first failure (OnFailure::Stop): what came before stays, and the outcome names it. The
// whole file is checked first: it must end as a backup ends (not cut short), it may only
// set or remove values the program changes and remove keys on their way, and every value's
// data must be of the type and form the catalogue gives it; a file that asks anything else is
// refused whole (nullopt). Then each value is compared with the registry and a step planned
// only where it differs. A value whose key is missing is left alone (a restore makes no key),
// as are the values the catalogue marks never restored; a key is removed only while it holds
// nothing but the program's keys and values. The plan's notes name what it leaves alone.
[[nodiscard]] std::optional<options::ChangePlan> PlanRestore(const RegFileContent& content,
                                                             platform::RegistryStore& registry);

}  // namespace quillmere::persistence
