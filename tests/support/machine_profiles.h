#pragma once

#include <string_view>

#include "support/option_engine_fixture.h"

namespace quillmere::testing {

// The sandbox's machine profiles (sandbox/prefix.sh), for the option engine's world.
enum class MachineProfile {
    Windows7,         // "win7": IDE driver, page file, hibernation file, Trim on
    Windows81,        // "win81": already on AHCI, no page file, no hibernation file, Trim off
    Windows11,        // "win11": IDE driver with storahci held back, page file, no wmic
    WithoutServices,  // "no-services": win7 without the search and defragmentation services
    ServerEdition,    // "server": the server edition of win7
};

[[nodiscard]] std::string_view ProfileName(MachineProfile profile);

// Lays the profile's registry fixtures into the world's registry, as the sandbox imports
// them, and gives it the profile's hibernation file, console tools and Trim answer; the
// Windows version and edition are those the fixtures name, as start-up reads them.
void SeedProfile(OptionEngineWorld& world, MachineProfile profile);

// Every box the window lets the user change set to `ticked`; locked boxes keep their tick.
[[nodiscard]] options::OptionSet EveryOpenBox(const OptionEngineWorld& world, bool ticked);
// Arms each special action whose link the window offers.
void ArmOfferedActions(OptionEngineWorld& world);

}  // namespace quillmere::testing
