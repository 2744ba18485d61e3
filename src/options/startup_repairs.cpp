#include "options/startup_repairs.h"

#include "options/option_catalogue.h"
#include "options/registry_paths.h"
#include "platform/registry.h"

namespace quillmere::options {
namespace {

using platform::RegKey;
using platform::RegistryRoot;

void WriteNumber(platform::RegistryStore& registry, std::wstring_view path, std::wstring_view name,
                 std::int32_t number) {
    RegKey::CreateOrRaise(registry, RegistryRoot::LocalMachine, path).WriteInteger(name, number);
}

// An empty key where the value may be created later; a key that cannot be made is left
// for the apply to report.
void CreateKey(platform::RegistryStore& registry, std::wstring_view path) {
    static_cast<void>(RegKey::Create(registry, RegistryRoot::LocalMachine, path));
}

}  // namespace

void WriteStartUpDefaults(const ProbeResult& probe, platform::RegistryStore& registry) {
    for (const OptionId id : ScreenOrder()) {
        const OptionInfo& option = Option(id);
        if (probe.missingDefaults.Contains(id)) WriteNumber(registry, option.key, option.value, *option.startDefault);
    }
    if (probe.facts.pageFileState == PageFileState::NoPageFile) {
        const OptionInfo& clearing = Option(OptionId::KeepPageFileAtShutdown);
        WriteNumber(registry, clearing.key, clearing.value, clearing.ticked.number);
    }
    CreateKey(registry, paths::kDefragServiceKey);
    CreateKey(registry, paths::kSearchServiceKey);
}

void KeepServicesAsFound(const ProbeResult& probe, platform::RegistryStore& registry, platform::ShellServices& shell) {
    for (const OptionId id : ProbeOrder()) {
        const OptionInfo& option = Option(id);
        if (option.valueMayBeMissing && !probe.facts.locked.Contains(id)) CreateKey(registry, option.key);
        if (id == OptionId::DisableSuperfetch && probe.ticks.Contains(id)) {
            // Superfetch switched off keeps its service off too.
            WriteNumber(registry, paths::kSysMainServiceKey, L"Start", 4);
            shell.RunHiddenCommand(option.tickedCommands.before[0]);  // "sc stop SysMain"
        }
        if (id == OptionId::DisableDefragService && probe.ticks.Contains(id) && !probe.facts.locked.Contains(id)) {
            shell.RunHiddenCommand(option.tickedCommands.before[0]);  // "sc stop defragsvc"
        }
    }
}

ProbeResult ProbeAndRepair(platform::RegistryStore& registry, platform::FileSystem& files,
                           platform::ShellServices& shell, const ProbeInputs& inputs) {
    ProbeResult probe = ReadSystemState(registry, files, inputs);
    WriteStartUpDefaults(probe, registry);
    ReadOptionTicks(registry, probe);
    KeepServicesAsFound(probe, registry, shell);
    return probe;
}

}  // namespace quillmere::options
