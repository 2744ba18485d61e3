// A backup file from the program's folder, with any content: reading it never fails in any
// other way than refusing it; what is read writes back to the same file content; and a
// restore from it either writes nothing or only values the program itself changes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "options/option_catalogue.h"
#include "persistence/registry_backup.h"
#include "persistence/registry_editor_file.h"
#include "platform/app_error.h"
#include "platform/registry_store_memory.h"
#include "platform/text_case.h"

namespace {

using quillmere::LowerCaseText;
using quillmere::options::AllChangedValues;
using quillmere::options::ValueRef;
using quillmere::platform::MemoryRegistryStore;
using quillmere::platform::RegistryRoot;
namespace persistence = quillmere::persistence;

std::wstring WithoutLeadingSeparator(std::wstring_view key) {
    if (!key.empty() && key.front() == L'\\') key.remove_prefix(1);
    return std::wstring(key);
}

bool ProgramChanges(const std::wstring& key, const std::wstring& name) {
    const std::vector<ValueRef> values = AllChangedValues();
    return std::any_of(values.begin(), values.end(), [&](const ValueRef& value) {
        return LowerCaseText(WithoutLeadingSeparator(value.key)) == LowerCaseText(key) &&
               LowerCaseText(value.name) == LowerCaseText(name);
    });
}

// Every value anywhere under HKEY_LOCAL_MACHINE is one the program changes.
void CheckOnlyOwnValues(const MemoryRegistryStore& registry, const std::wstring& key) {
    for (const std::wstring& name : registry.ValueNames(RegistryRoot::LocalMachine, key)) {
        FUZZ_CHECK(ProgramChanges(key, name));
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

    // An empty registry shows whatever the restore writes.
    MemoryRegistryStore registry;
    persistence::RestoreOutcome outcome;
    try {
        outcome = persistence::RestoreBackup(*content, registry);
    } catch (const quillmere::AppError&) {
        FUZZ_FAIL("a restore into a registry that takes every write failed");
    }
    if (outcome.refused) FUZZ_CHECK(registry.Counters().writes == 0);
    CheckOnlyOwnValues(registry, L"");
    return 0;
}
