#include "options/apply_engine.h"

#include "options/option_catalogue.h"
#include "options/registry_paths.h"
#include "platform/registry.h"
#include "platform/text_encoding.h"

namespace quillmere::options {
namespace {

using platform::RegKey;
using platform::RegistryRoot;

constexpr wchar_t kAhciBaseVersion[] = L"6.1";

RegKey CreateMachineKey(platform::RegistryStore& registry, std::wstring_view path) {
    return RegKey::CreateOrRaise(registry, RegistryRoot::LocalMachine, path);
}

void WriteData(platform::RegistryStore& registry, const OptionInfo& option, const RegistryData& data) {
    RegKey key = CreateMachineKey(registry, option.key);
    if (data.IsText()) {
        key.WriteString(option.value, data.text);
    } else {
        key.WriteInteger(option.value, data.number);
    }
}

void RunCommands(platform::ShellServices& shell, const auto& commands) {
    for (const std::wstring_view command : commands) {
        if (!command.empty()) shell.RunHiddenCommand(command);
    }
}

// Ticking the Layout.ini option also deletes the file and the value that names it; a
// missing layout file is what we want anyway.
void DisableLayoutFile(const ApplyServices& services, const OptionInfo& option) {
    const std::wstring layoutFile = services.shell.WindowsDirectory().substr(0, 1) + L":\\Windows\\Prefetch\\Layout.ini";
    static_cast<void>(services.files.RemoveFile(layoutFile));
    RegKey key = CreateMachineKey(services.registry, option.key);
    key.WriteInteger(option.value, option.ticked.number);
    static_cast<void>(key.DeleteValue(L"LayoutFilePath"));
}

// One row: commands before, the registry data, commands after.
void ApplyOption(const ApplyServices& services, const OptionInfo& option, bool ticked) {
    const Commands& commands = ticked ? option.tickedCommands : option.untickedCommands;
    RunCommands(services.shell, commands.before);
    if (option.written) {
        if (option.id == OptionId::DisableLayoutIni && ticked) {
            DisableLayoutFile(services, option);
        } else {
            WriteData(services.registry, option, ticked ? option.ticked : option.unticked);
        }
    }
    if (!commands.after.empty()) services.shell.RunHiddenCommand(commands.after);
}

bool RowApplies(const OptionInfo& option, const SystemFacts& facts) {
    switch (option.applyWhen) {
    case ApplyWhen::Always: return true;
    case ApplyWhen::Unlocked: return !facts.locked.Contains(option.id);
    case ApplyWhen::ValuePresent: return facts.valuesPresent.Contains(option.id);
    case ApplyWhen::Never: return false;
    }
    return false;
}

// The page file: automatic management off now, the file itself deleted at exit. Without the
// console tool for it, the list of page files is emptied, as removing every page file does;
// Windows goes without one from the next start.
void RemovePageFile(const ApplyServices& services, ApplyReport& report) {
    if (report.facts.wmicAvailable) {
        services.shell.RunHiddenCommand(
            L"/c wmic computersystem where name=\"%computername%\" set AutomaticManagedPagefile=False");
    } else {
        CreateMachineKey(services.registry, paths::kMemoryManagementAbsoluteKey).WriteStringList(L"PagingFiles", {});
    }
    const OptionInfo& clearing = Option(OptionId::KeepPageFileAtShutdown);
    WriteData(services.registry, clearing, clearing.ticked);
    // Nothing is left to clear: the box stays ticked and locked.
    if (!report.applied.Contains(clearing.id)) report.changed.Set(clearing.id, true);
    report.applied.Set(clearing.id, true);
    report.facts.locked.Set(clearing.id, true);
    report.facts.pageFileState = PageFileState::RemovalPending;
    report.actionCarriedOut = true;
}

void EnableAhci(const ApplyServices& services, ApplyReport& report) {
    const std::wstring& version = report.facts.windowsVersion;
    if (version == kAhciBaseVersion) {
        EnableMsahciDriver(services.registry);
    } else if (CompareOrdinalUtf16(version, kAhciBaseVersion) > 0) {
        EnableStorahciDriver(services.registry);
    } else {
        return;
    }
    report.facts.ahciState = AhciState::NotApplicable;
    report.actionCarriedOut = true;
}

}  // namespace

ApplyReport ApplyChanges(const OptionSession& session, const OptionSet& wanted, const ApplyServices& services) {
    ApplyReport report{session.facts, wanted, ChangedOptions(session.facts, session.applied, wanted)};
    SystemFacts& facts = report.facts;

    // A value that may be missing is created when its box is ticked.
    for (const OptionInfo& option : OptionCatalogue()) {
        if (option.valueMayBeMissing && wanted.Contains(option.id) && !facts.locked.Contains(option.id)) {
            facts.valuesPresent.Set(option.id, true);
        }
    }

    const OptionInfo& trim = Option(OptionId::EnableTrim);
    if (!facts.trimEnabled && wanted.Contains(trim.id)) {
        RunCommands(services.shell, trim.tickedCommands.before);
        facts.trimEnabled = true;
    }
    const OptionInfo& hibernation = Option(OptionId::DisableHibernation);
    RunCommands(services.shell, wanted.Contains(hibernation.id) ? hibernation.tickedCommands.before
                                                                : hibernation.untickedCommands.before);

    if (session.armed.removePageFile && facts.pageFileState == PageFileState::PageFilePresent) {
        RemovePageFile(services, report);
    }
    if (session.armed.enableAhci && facts.ahciState == AhciState::CanEnable) EnableAhci(services, report);

    for (const OptionId id : ApplyOrder()) {
        const OptionInfo& option = Option(id);
        if (RowApplies(option, facts)) ApplyOption(services, option, report.applied.Contains(id));
    }
    report.restartSysMainOnExit = !report.applied.Contains(OptionId::DisableSuperfetch);
    return report;
}

void RecordApply(OptionSession& session, const ApplyReport& report) {
    session.facts = report.facts;
    session.applied = report.applied;
    session.changesApplied |= report.changed;
    session.actionApplied = session.actionApplied || report.actionCarriedOut;
    session.restartSysMainOnExit = report.restartSysMainOnExit;
}

void EnableMsahciDriver(platform::RegistryStore& registry) {
    CreateMachineKey(registry, paths::kMsahciServiceKey).WriteInteger(L"Start", 0);
}

void EnableStorahciDriver(platform::RegistryStore& registry) {
    CreateMachineKey(registry, paths::kStorahciServiceKey).WriteInteger(L"ErrorControl", 0);
    CreateMachineKey(registry, paths::kStorahciStartOverrideKey).WriteInteger(L"0", 0);
}

}  // namespace quillmere::options
