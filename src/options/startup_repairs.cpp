#include "options/startup_repairs.h"

#include "options/option_catalogue.h"
#include "platform/app_error.h"
#include "platform/registry_values.h"

namespace quillmere::options {
namespace {

namespace values = platform::registry_values;

platform::RegistryValue Number(std::int32_t number) { return values::Dword(static_cast<std::uint32_t>(number)); }

bool ServiceMayBeMissing(LockedWhen lockedWhen) {
    return lockedWhen == LockedWhen::DefragServiceMissing || lockedWhen == LockedWhen::SearchServiceMissing;
}

// The first of the ticked commands that stops a service.
std::wstring_view StopCommandOf(const OptionInfo& option) {
    for (const std::wstring_view command : option.tickedCommands.before) {
        if (!command.empty() && EffectOf(command) == CommandEffect::RunState) return command;
    }
    return {};
}

void CarryOutOrRaise(const ChangePlan& plan, const StartUpCarrying& carrying) {
    const PlanOutcome outcome = CarryOut(plan, carrying.services, carrying.waiting, OnFailure::Stop, carrying.journal);
    if (!outcome.completed) throw AppError(outcome.failure);
}

}  // namespace

ChangePlan PlanStartUpDefaults(const ProbeResult& probe, platform::RegistryStore& registry) {
    ChangePlan plan;
    for (const OptionId id : ScreenOrder()) {
        const OptionInfo& option = Option(id);
        if (probe.missingDefaults.Contains(id))
            plan.SetValue(option.key, option.value, Number(*option.startDefault), registry);
    }
    if (probe.facts.pageFileState == PageFileState::NoPageFile) {
        for (const OptionInfo& option : OptionCatalogue()) {
            if (option.lockedWhen == LockedWhen::NoPageFile) {
                plan.SetValue(option.key, option.value, Number(option.ticked.number), registry);
            }
        }
    }
    for (const OptionId id : ScreenOrder()) {
        if (ServiceMayBeMissing(Option(id).lockedWhen)) plan.MakeKey(Option(id).key);
    }
    return plan;
}

ChangePlan PlanServicesAsFound(const ProbeResult& probe, platform::RegistryStore& registry) {
    ChangePlan plan;
    for (const OptionId id : ProbeOrder()) {
        const OptionInfo& option = Option(id);
        const bool locked = probe.facts.locked.Contains(id);
        if (option.valueMayBeMissing && !locked) plan.MakeKey(option.key);
        if (!option.startUpStopsService || !probe.ticks.Contains(id) || locked) continue;
        if (option.startUpAlsoChangesTo) {
            plan.SetValue(option.alsoChanges.key, option.alsoChanges.name, Number(*option.startUpAlsoChangesTo),
                          registry);
        }
        plan.RunCommand(StopCommandOf(option), {});
    }
    return plan;
}

ProbeResult ProbeAndRepair(platform::FileSystem& files, const ProbeInputs& inputs, const StartUpCarrying& carrying) {
    platform::RegistryStore& registry = carrying.services.registry;
    ProbeResult probe = ReadSystemState(registry, files, inputs);
    CarryOutOrRaise(PlanStartUpDefaults(probe, registry), carrying);
    ReadOptionTicks(registry, probe);
    CarryOutOrRaise(PlanServicesAsFound(probe, registry), carrying);
    return probe;
}

}  // namespace quillmere::options
