#pragma once

#include <optional>
#include <string>
#include <vector>

#include "persistence/registry_editor_file.h"
#include "platform/registry_store.h"

namespace quillmere::testing {

// A value as a restore names it; an empty name stands for its key.
struct BackupValue {
    std::wstring key;
    std::wstring name;

    friend bool operator==(const BackupValue&, const BackupValue&) = default;
};

struct RestoreFailure {
    BackupValue value;
    std::wstring message;  // the registry layer's: "Failed to set data for 'Start'"
};

// A restore's plan and outcome sorted the way the cases check them.
struct RestoreOutcome {
    bool refused = false;  // the whole file was refused: nothing was planned
    std::vector<std::wstring> keptKeys;
    std::vector<BackupValue> written;
    std::vector<std::wstring> removedKeys;
    std::vector<BackupValue> neverRestored;
    std::vector<BackupValue> keyMissing;
    std::optional<RestoreFailure> failure;
    std::vector<BackupValue> notTried;

    [[nodiscard]] bool ChangedAnything() const { return !written.empty() || !removedKeys.empty(); }
};

// The restore of a backup as the runs carry it out: its plan, carried out to the first
// failure, with a journal that tells nothing.
[[nodiscard]] RestoreOutcome RestoreBackup(const persistence::RegFileContent& content,
                                           platform::RegistryStore& registry);

}  // namespace quillmere::testing
