#pragma once

#include "options/change_plan.h"
#include "options/probe.h"
#include "platform/registry_store.h"

namespace quillmere::options {

// What start-up puts right around the probe, whatever the Trim query answered: two plans,
// one before and one after the probe reads the ticks. The registry is only read.

// After ReadSystemState: the missing defaults, the value of the option that has nothing to
// do without a page file, and empty keys for services that are not installed.
[[nodiscard]] ChangePlan PlanStartUpDefaults(const ProbeResult& probe, platform::RegistryStore& registry);
// After ReadOptionTicks, in the order of the readings: the keys of values that may be
// missing, and services switched off kept off and stopped.
[[nodiscard]] ChangePlan PlanServicesAsFound(const ProbeResult& probe, platform::RegistryStore& registry);

// How start-up carries its plans out; a failing step ends start-up with its message and
// leaves what was done.
struct StartUpCarrying {
    PlanServices services;
    CommandWaiting waiting;
    PlanJournal& journal;
};

// The probe with the repairs around it, in start-up's order. A failure raises AppError.
[[nodiscard]] ProbeResult ProbeAndRepair(platform::FileSystem& files, const ProbeInputs& inputs,
                                         const StartUpCarrying& carrying);

}  // namespace quillmere::options
