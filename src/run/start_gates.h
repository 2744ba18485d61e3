#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system_handle.h"
#include "run/exit_code.h"
#include "run/run_services.h"

namespace quillmere::run {

inline constexpr wchar_t kLowestWindowsVersion[] = L"6.1";

// The gates every start passes, in this order. Once one refuses, nothing after it reads or
// writes the system, starts a command or writes a file.
enum class StartGate {
    ThirtyTwoBitProgramOnSixtyFourBitWindows,
    AnotherCopyRunning,
    // What the face needs: the window a current folder that accepts files, the command line
    // an administrator's rights.
    CurrentFolderNotWritable,
    NotAdministrator,
    WindowsTooOld,
};

// A run that ends before it changes anything: which gate or check stopped it, its exit code
// and its reason for the log.
struct Refusal {
    std::optional<StartGate> gate;  // none: a file the run was given
    ExitCode code;
    std::wstring reason;
};

struct PassedGates {
    WindowsEdition edition;
    platform::SystemHandlePtr instanceMutex;  // keeps other copies out while it is held
};

// The version and edition as the registry names them. A value of the wrong type raises AppError.
[[nodiscard]] WindowsEdition ReadWindowsEdition(platform::RegistryStore& registry);

// The version is compared as text, code unit by code unit, as the program always has.
[[nodiscard]] bool WindowsVersionSupported(std::wstring_view version);

// The mutex every copy of a program file shares: one copy at a time runs.
[[nodiscard]] std::wstring InstanceMutexName(std::wstring_view programTitle);

// The gates in their one order. Reads nothing but the instance mutex, the edition and what
// the face's own check needs. A value of the wrong type raises AppError.
[[nodiscard]] std::optional<Refusal> PassStartGates(const RunServices& services, Face face, PassedGates& passed);

}  // namespace quillmere::run
