#include "options/probe.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "options/option_catalogue.h"
#include "options/registry_paths.h"
#include "options/trim_answer.h"
#include "platform/registry.h"

namespace quillmere::options {
namespace {

using platform::RegistryRoot;
using platform::RegistryStore;
using platform::RegKey;

// The "InfSection" values of controllers on Windows' own IDE drivers, in the spellings Windows
// has used for them; case matters. Any other driver (RAID, a maker's AHCI) disables the link.
constexpr std::array<std::wstring_view, 22> kStandardIdeSections = {
    L"atapi_Inst",
    L"atapi_Inst_Server",
    L"pciide_Inst",
    L"atapi_inst",
    L"atapi_inst_server",
    L"pciide_inst",
    L"Atapi_Inst",
    L"Atapi_Inst_Server",
    L"Pciide_Inst",
    L"PciIde_Inst",
    // Windows' own drivers for Intel, VIA and CMD IDE controllers run them in IDE mode too.
    L"intelide_Inst",
    L"intelide_inst",
    L"Intelide_Inst",
    L"IntelIde_Inst",
    L"viaide_Inst",
    L"viaide_inst",
    L"Viaide_Inst",
    L"ViaIde_Inst",
    L"cmdide_Inst",
    L"cmdide_inst",
    L"Cmdide_Inst",
    L"CmdIde_Inst",
};

bool IsStandardIdeSection(std::wstring_view section) {
    return std::find(kStandardIdeSections.begin(), kStandardIdeSections.end(), section) != kStandardIdeSections.end();
}

std::optional<RegKey> OpenMachineKey(RegistryStore& registry, std::wstring_view path) {
    return RegKey::Open(registry, RegistryRoot::LocalMachine, path);
}

bool ValueExists(RegistryStore& registry, std::wstring_view path, std::wstring_view name) {
    const auto key = OpenMachineKey(registry, path);
    return key && key->ValueExists(name);
}

// Whether the value holds the data a tick stands for. A missing integer raises: only values
// that exist or that start-up has written are read this way.
bool HoldsTickedData(RegistryStore& registry, const OptionInfo& option) {
    if (option.ticked.IsText()) {
        const auto key = OpenMachineKey(registry, option.key);
        return key && key->ReadString(option.value) == option.ticked.text;
    }
    return platform::ReadInteger(registry, RegistryRoot::LocalMachine, option.key, option.value) ==
           option.ticked.number;
}

AhciState ReadAhciState(RegistryStore& registry) {
    std::vector<std::wstring> names;
    if (const auto classKey =
            RegKey::OpenForWriting(registry, RegistryRoot::LocalMachine, paths::kStorageControllerClassKey)) {
        names = classKey->SubkeyNames();
    }
    AhciState state = AhciState::CanEnable;
    for (const std::wstring& name : names) {
        const auto instance = OpenMachineKey(registry, std::wstring(paths::kStorageControllerClassKey) + L"\\" + name);
        if (instance && instance->ValueExists(L"InfSection") &&
            !IsStandardIdeSection(instance->ReadString(L"InfSection"))) {
            state = AhciState::OtherDriverInUse;
        }
    }
    // Only the first name tells whether there are controller instances at all.
    if (names.empty() || names.front() == L"Properties" || names.front() == L"Configuration") {
        state = AhciState::NotApplicable;
    }
    return state;
}

PageFileState ReadPageFileState(RegistryStore& registry) {
    const auto key = OpenMachineKey(registry, paths::kMemoryManagementKey);
    const std::vector<std::wstring> pagingFiles = key ? key->ReadStringList(L"PagingFiles")
                                                      : std::vector<std::wstring>{};
    // Without the value, or with no entry in it, no page file is configured.
    if (pagingFiles.empty() || pagingFiles.front().empty()) return PageFileState::NoPageFile;
    return PageFileState::PageFilePresent;
}

bool HibernationFilePresent(platform::FileSystem& files, const std::wstring& windowsDirectory) {
    const auto found = files.FindFile(windowsDirectory.substr(0, 1) + L":\\hiberfil.sys");
    return found && *found == L"hiberfil.sys";
}

void Lock(ProbeResult& result, OptionId id) {
    result.ticks.Set(id, true);
    result.facts.locked.Set(id, true);
}

// One registry option of the probe's readings.
void ReadOption(RegistryStore& registry, ProbeResult& result, const OptionInfo& option) {
    const OptionId id = option.id;
    switch (option.lockedWhen) {
    case LockedWhen::ServerEdition:
        if (result.facts.serverEdition) return Lock(result, id);
        break;
    case LockedWhen::SearchServiceMissing:
        if (!result.searchServiceUsable) return Lock(result, id);
        break;
    case LockedWhen::DefragServiceMissing:
        if (!result.defragServiceUsable) return Lock(result, id);
        break;
    case LockedWhen::NoPageFile:
        // Start-up writes the value 0 whatever it holds.
        if (result.facts.pageFileState == PageFileState::NoPageFile) return Lock(result, id);
        break;
    case LockedWhen::Never: break;
    }

    if (option.valueMayBeMissing) {
        if (!ValueExists(registry, option.key, option.value)) return;
        result.facts.valuesPresent.Set(id, true);
    }
    // Still missing after start-up (a restore took it away again): Windows goes by the default.
    if (result.missingDefaults.Contains(id) && !ValueExists(registry, option.key, option.value)) {
        result.ticks.Set(id, *option.startDefault == option.ticked.number);
        return;
    }
    result.ticks.Set(id, HoldsTickedData(registry, option));
}

}  // namespace

bool WmicAvailable(platform::ShellServices& shell) {
    return shell.SystemFileExists(L"wbem\\wmic.exe") || shell.SystemFileExists(L"wmic.exe");
}

ProbeInputs ProbeInputsFor(std::wstring windowsVersion, bool serverEdition, platform::ShellServices& shell,
                           TrimQuery& trimQuery) {
    ProbeInputs inputs{std::move(windowsVersion), serverEdition, shell.WindowsDirectory(), WmicAvailable(shell), {}};
    inputs.trimAnswer = trimQuery.Answer();
    return inputs;
}

ProbeResult ReadSystemState(RegistryStore& registry, platform::FileSystem& files, const ProbeInputs& inputs) {
    ProbeResult result;
    result.facts.windowsVersion = inputs.windowsVersion;
    result.facts.serverEdition = inputs.serverEdition;
    result.facts.wmicAvailable = inputs.wmicAvailable;
    result.facts.trimEnabled = inputs.trimAnswer && ReportsTrimOn(*inputs.trimAnswer);
    result.ticks.Set(OptionId::EnableTrim, result.facts.trimEnabled);
    result.ticks.Set(OptionId::DisableHibernation, !HibernationFilePresent(files, inputs.windowsDirectory));
    result.facts.ahciState = ReadAhciState(registry);
    result.facts.pageFileState = ReadPageFileState(registry);

    for (const OptionId id : ScreenOrder()) {
        const OptionInfo& option = Option(id);
        if (option.startDefault && !ValueExists(registry, option.key, option.value))
            result.missingDefaults.Set(id, true);
    }
    result.defragServiceUsable = ValueExists(registry, paths::kDefragServiceKey, L"Start");
    result.searchServiceUsable = ValueExists(registry, paths::kSearchServiceKey, L"Start") &&
                                 ValueExists(registry, paths::kSearchServiceKey, L"DelayedAutoStart");

    return result;
}

void ReadOptionTicks(RegistryStore& registry, ProbeResult& probe) {
    for (const OptionId id : ProbeOrder()) ReadOption(registry, probe, Option(id));
}

}  // namespace quillmere::options
