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

void WriteFixed(platform::RegistryStore& registry, const std::vector<FixedWrite>& writes) {
    for (const FixedWrite& write : writes) {
        CreateMachineKey(registry, write.value.key).WriteInteger(write.value.name, write.number);
    }
}

// What an apply of these ticks does beyond the rows' own conditions, decided before it
// starts, so that the values it changes are known beforehand.
struct ApplySteps {
    SystemFacts facts;  // with the values this apply creates counted as present
    bool switchTrimOn = false;
    bool removePageFile = false;
    std::vector<FixedWrite> ahciWrites;  // empty: no switch to AHCI
};

std::vector<FixedWrite> AhciWritesFor(const std::wstring& version) {
    if (version == kAhciBaseVersion) return {MsahciDriverWrites().begin(), MsahciDriverWrites().end()};
    if (CompareOrdinalUtf16(version, kAhciBaseVersion) > 0) {
        return {StorahciDriverWrites().begin(), StorahciDriverWrites().end()};
    }
    return {};
}

ApplySteps StepsOf(const OptionSession& session, const OptionSet& wanted) {
    ApplySteps steps;
    steps.facts = session.facts;
    // A value that may be missing is created when its box is ticked.
    for (const OptionInfo& option : OptionCatalogue()) {
        if (option.valueMayBeMissing && wanted.Contains(option.id) && !steps.facts.locked.Contains(option.id)) {
            steps.facts.valuesPresent.Set(option.id, true);
        }
    }
    steps.switchTrimOn = !steps.facts.trimEnabled && wanted.Contains(OptionId::EnableTrim);
    steps.removePageFile = session.armed.removePageFile && steps.facts.pageFileState == PageFileState::PageFilePresent;
    if (session.armed.enableAhci && steps.facts.ahciState == AhciState::CanEnable) {
        steps.ahciWrites = AhciWritesFor(steps.facts.windowsVersion);
    }
    return steps;
}

}  // namespace

ApplyReport ApplyChanges(const OptionSession& session, const OptionSet& wanted, const ApplyServices& services) {
    ApplySteps steps = StepsOf(session, wanted);
    ApplyReport report{steps.facts, wanted, ChangedOptions(session.facts, session.applied, wanted)};
    SystemFacts& facts = report.facts;

    const OptionInfo& trim = Option(OptionId::EnableTrim);
    if (steps.switchTrimOn) {
        RunCommands(services.shell, trim.tickedCommands.before);
        facts.trimEnabled = true;
    }
    const OptionInfo& hibernation = Option(OptionId::DisableHibernation);
    RunCommands(services.shell, wanted.Contains(hibernation.id) ? hibernation.tickedCommands.before
                                                                : hibernation.untickedCommands.before);

    if (steps.removePageFile) RemovePageFile(services, report);
    if (!steps.ahciWrites.empty()) {
        WriteFixed(services.registry, steps.ahciWrites);
        facts.ahciState = AhciState::NotApplicable;
        report.actionCarriedOut = true;
    }

    for (const OptionId id : ApplyOrder()) {
        const OptionInfo& option = Option(id);
        if (RowApplies(option, facts)) ApplyOption(services, option, report.applied.Contains(id));
    }
    report.restartSysMainOnExit = !report.applied.Contains(OptionId::DisableSuperfetch);
    return report;
}

std::vector<ValueRef> ValuesAnApplyChanges(const OptionSession& session, const OptionSet& wanted) {
    const ApplySteps steps = StepsOf(session, wanted);
    std::vector<ValueRef> values;
    const auto add = [&values](const std::vector<ValueRef>& more) { values.insert(values.end(), more.begin(), more.end()); };
    if (steps.switchTrimOn) add(ValuesChangedBy(Option(OptionId::EnableTrim)));
    add(ValuesChangedBy(Option(OptionId::DisableHibernation)));
    if (steps.removePageFile) {
        for (const ValueRef& value : Action(SpecialAction::RemovePageFile).changes) {
            if (!value.None()) values.push_back(value);
        }
        add(ValuesChangedBy(Option(OptionId::KeepPageFileAtShutdown)));
    }
    for (const FixedWrite& write : steps.ahciWrites) values.push_back(write.value);
    for (const OptionId id : ApplyOrder()) {
        const OptionInfo& option = Option(id);
        if (RowApplies(option, steps.facts)) add(ValuesChangedBy(option));
    }
    return values;
}

void RecordApply(OptionSession& session, const ApplyReport& report) {
    session.facts = report.facts;
    session.applied = report.applied;
    session.changesApplied |= report.changed;
    session.actionApplied = session.actionApplied || report.actionCarriedOut;
    session.restartSysMainOnExit = report.restartSysMainOnExit;
}

}  // namespace quillmere::options
