#include "options/apply_plan.h"

#include <vector>

#include "options/registry_paths.h"
#include "options/windows_release.h"
#include "platform/registry_values.h"
#include "platform/text_encoding.h"

namespace quillmere::options {
namespace {

namespace values = platform::registry_values;

constexpr const wchar_t* kAhciBaseVersion = kWindows7Version;

platform::RegistryValue DataOf(const RegistryData& data) {
    return data.IsText() ? values::String(data.text) : values::Dword(static_cast<std::uint32_t>(data.number));
}

// Plans an apply step by step, with the facts as the steps so far leave them.
class ApplyPlanner {
public:
    ApplyPlanner(const OptionSession& session, const OptionSet& wanted, platform::RegistryStore& registry,
                 std::wstring_view windowsDirectory)
        : session_(session), registry_(registry), windowsDirectory_(windowsDirectory) {
        plan_.report = {session.facts, wanted, ChangedOptions(session.facts, session.applied, wanted)};
        // A value that may be missing is created when its box is ticked.
        for (const OptionInfo& option : OptionCatalogue()) {
            if (option.valueMayBeMissing && wanted.Contains(option.id) && !Facts().locked.Contains(option.id)) {
                Facts().valuesPresent.Set(option.id, true);
            }
        }
    }

    ApplyPlan Plan() && {
        for (const OptionInfo& option : OptionCatalogue()) PlanFirstRow(option);
        if (session_.armed.removePageFile && Facts().pageFileState == PageFileState::PageFilePresent) {
            PlanPageFileRemoval();
        }
        if (session_.armed.enableAhci && Facts().ahciState == AhciState::CanEnable) PlanAhciSwitch();
        for (const OptionId id : ApplyOrder()) {
            const OptionInfo& option = Option(id);
            if (RowApplies(option)) PlanRow(option, Report().applied.Contains(id));
        }
        Report().restartSysMainOnExit = !Report().applied.Contains(OptionId::DisableSuperfetch);
        return std::move(plan_);
    }

private:
    ApplyReport& Report() { return plan_.report; }
    SystemFacts& Facts() { return plan_.report.facts; }
    ChangePlan& Steps() { return plan_.changes; }

    void RunCommands(const OptionInfo& option, const auto& commands) {
        for (const std::wstring_view command : commands) {
            if (!command.empty()) Steps().RunCommand(command, ValuesChangedBy(option));
        }
    }

    // The rows whose commands come before the special actions.
    void PlanFirstRow(const OptionInfo& option) {
        const bool ticked = Report().applied.Contains(option.id);
        switch (option.applyWhen) {
        case ApplyWhen::FirstWhenSwitchedOn:
            if (ticked && !Facts().trimEnabled) {
                RunCommands(option, option.tickedCommands.before);
                Facts().trimEnabled = true;
            }
            return;
        case ApplyWhen::FirstAlways:
            RunCommands(option, ticked ? option.tickedCommands.before : option.untickedCommands.before);
            return;
        default: return;
        }
    }

    bool RowApplies(const OptionInfo& option) {
        switch (option.applyWhen) {
        case ApplyWhen::Always: return true;
        case ApplyWhen::Unlocked: return !Facts().locked.Contains(option.id);
        case ApplyWhen::ValuePresent: return Facts().valuesPresent.Contains(option.id);
        case ApplyWhen::FirstWhenSwitchedOn:
        case ApplyWhen::FirstAlways: return false;
        }
        return false;
    }

    // One row: commands before, the registry data, commands after.
    void PlanRow(const OptionInfo& option, bool ticked) {
        const Commands& commands = ticked ? option.tickedCommands : option.untickedCommands;
        RunCommands(option, commands.before);
        if (option.written) {
            if (ticked && !option.tickedRemovesSystemDriveFile.empty()) {
                Steps().RemoveFile(windowsDirectory_.substr(0, 1) + std::wstring(option.tickedRemovesSystemDriveFile));
            }
            Steps().SetValue(option.key, option.value, DataOf(ticked ? option.ticked : option.unticked), registry_);
            if (ticked && option.tickedDeletesAlsoChanged) {
                Steps().DeleteValue(option.alsoChanges.key, option.alsoChanges.name, registry_);
            }
        }
        if (!commands.after.empty()) Steps().RunCommand(commands.after, ValuesChangedBy(option));
    }

    // The page file: automatic management off now, the file itself deleted at exit. Without
    // the console tool for it, the list of page files is emptied, as removing every page file
    // does; Windows goes without one from the next start.
    void PlanPageFileRemoval() {
        const SpecialActionInfo& action = Action(SpecialAction::RemovePageFile);
        if (Facts().wmicAvailable) {
            Steps().RunCommand(action.applyCommand, {action.changes.front()});
        } else {
            Steps().SetValue(paths::kMemoryManagementKey, L"PagingFiles", values::MultiString({}), registry_);
        }
        // Nothing is left for the option it ticks: the box stays ticked and locked.
        const OptionInfo& ticked = Option(*action.ticksAndLocks);
        Steps().SetValue(ticked.key, ticked.value, DataOf(ticked.ticked), registry_);
        if (!Report().applied.Contains(ticked.id)) Report().changed.Set(ticked.id, true);
        Report().applied.Set(ticked.id, true);
        Facts().locked.Set(ticked.id, true);
        Facts().pageFileState = PageFileState::RemovalPending;
        Report().actionCarriedOut = true;
    }

    void PlanAhciSwitch() {
        std::vector<FixedWrite> writes;
        const std::wstring& version = Facts().windowsVersion;
        if (version == kAhciBaseVersion) {
            writes.assign(MsahciDriverWrites().begin(), MsahciDriverWrites().end());
        } else if (CompareOrdinalUtf16(version, kAhciBaseVersion) > 0) {
            writes.assign(StorahciDriverWrites().begin(), StorahciDriverWrites().end());
        }
        if (writes.empty()) return;
        for (const FixedWrite& write : writes) {
            Steps().SetValue(write.value.key, write.value.name, values::Dword(static_cast<std::uint32_t>(write.number)),
                             registry_);
        }
        Facts().ahciState = AhciState::NotApplicable;
        Report().actionCarriedOut = true;
    }

    const OptionSession& session_;
    platform::RegistryStore& registry_;
    std::wstring windowsDirectory_;
    ApplyPlan plan_;
};

}  // namespace

ApplyPlan PlanApply(const OptionSession& session, const OptionSet& wanted, platform::RegistryStore& registry,
                    std::wstring_view windowsDirectory) {
    return ApplyPlanner(session, wanted, registry, windowsDirectory).Plan();
}

void RecordApply(OptionSession& session, const ApplyReport& report) {
    session.facts = report.facts;
    session.applied = report.applied;
    session.changesApplied |= report.changed;
    session.actionApplied = session.actionApplied || report.actionCarriedOut;
    session.restartSysMainOnExit = report.restartSysMainOnExit;
}

}  // namespace quillmere::options
