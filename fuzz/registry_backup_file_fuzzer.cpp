// A backup file from the program's folder, with any content: reading it never fails in any
// other way than refusing it; what is read writes back to the same file content; and a
// restore from it either writes nothing or only values the program itself changes, with
// data of the type and form the catalogue allows, never the AHCI driver's values, and in
// no key it had to make.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "options/change_plan.h"
#include "options/option_catalogue.h"
#include "persistence/allowed_data.h"
#include "persistence/registry_backup.h"
#include "persistence/registry_editor_file.h"
#include "platform/text_case.h"
#include "support/fakes/file_system_memory.h"
#include "support/fakes/registry_store_memory.h"
#include "support/fakes/shell_services_recording.h"

namespace {

using quillmere::LowerCaseText;
using quillmere::options::ChangedValueData;
using quillmere::platform::MemoryRegistryStore;
using quillmere::platform::RegistryRoot;
namespace options = quillmere::options;
namespace platform = quillmere::platform;
namespace persistence = quillmere::persistence;

// Every key at and under `key`, folded.
void CollectKeys(const MemoryRegistryStore& registry, const std::wstring& key, std::set<std::wstring>& keys) {
    keys.insert(LowerCaseText(key));
    for (const std::wstring& subkey : registry.SubkeyNames(RegistryRoot::LocalMachine, key)) {
        CollectKeys(registry, key.empty() ? subkey : key + L"\\" + subkey, keys);
    }
}

// Every value anywhere under HKEY_LOCAL_MACHINE is one the program changes and a restore
// writes back, holding data it may hold.
void CheckOnlyOwnValues(const MemoryRegistryStore& registry, const std::wstring& key) {
    for (const std::wstring& name : registry.ValueNames(RegistryRoot::LocalMachine, key)) {
        const ChangedValueData* row = options::DataOfChangedValue(key, name);
        FUZZ_CHECK(row != nullptr);
        FUZZ_CHECK(!row->neverRestored);
        const auto data = registry.GetValue(RegistryRoot::LocalMachine, key, name);
        FUZZ_CHECK(data.has_value() && persistence::IsAllowedData(*row, *data));
    }
    for (const std::wstring& subkey : registry.SubkeyNames(RegistryRoot::LocalMachine, key)) {
        CheckOnlyOwnValues(registry, key.empty() ? subkey : key + L"\\" + subkey);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto content = persistence::DecodeRegFile(quillmere::fuzz::Bytes(data, size));
    if (!content) return 0;
    FUZZ_CHECK(persistence::DecodeRegFile(persistence::EncodeRegFile(*content)) == content);

    // The keys of the program's values, empty: whatever the restore writes shows, and a key
    // it made would too.
    MemoryRegistryStore registry;
    for (const ChangedValueData& row : options::ChangedValueTable()) {
        registry.CreateKey(RegistryRoot::LocalMachine, row.value.key);
    }
    std::set<std::wstring> keysBefore;
    CollectKeys(registry, L"", keysBefore);
    registry.ResetCounters();

    std::optional<options::ChangePlan> plan;
    options::PlanOutcome outcome;
    try {
        plan = persistence::PlanRestore(*content, registry);
        if (plan) {
            platform::RecordingShellServices shell;
            platform::MemoryFileSystem files;
            options::PlanJournal silent;
            outcome = options::CarryOut(*plan, {registry, shell, files}, options::CommandWaiting::Awaited,
                                        options::OnFailure::Stop, silent);
        }
    } catch (const std::exception&) {
        FUZZ_FAIL("a restore raised");
    }
    if (!plan) {
        FUZZ_CHECK(registry.Counters().writes == 0);  // a refused file writes nothing
    } else {
        FUZZ_CHECK(outcome.completed);  // the registry takes every write
        // Each value set or removed and each key removed is one write, and nothing else is.
        FUZZ_CHECK(registry.Counters().writes == outcome.changed.size());
    }
    CheckOnlyOwnValues(registry, L"");
    std::set<std::wstring> keysAfter;
    CollectKeys(registry, L"", keysAfter);
    FUZZ_CHECK(std::includes(keysBefore.begin(), keysBefore.end(), keysAfter.begin(), keysAfter.end()));
    return 0;
}
