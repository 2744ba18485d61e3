#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "options/windows_release.h"
#include "platform/system_handle.h"
#include "run/exit_code.h"
#include "run/refusal.h"
#include "run/run_services.h"

namespace quillmere::run {

inline constexpr const wchar_t* kLowestWindowsVersion = options::kWindows7Version;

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

// The gates in their one order (RefusalCause's first five). Once one refuses, nothing after
// it reads or writes the system, starts a command or writes a file. Reads nothing but the
// instance mutex, the edition and what the face needs (NeedsOf). A value of the wrong type
// raises AppError.
[[nodiscard]] std::optional<Refusal> PassStartGates(const RunServices& services, Face face, PassedGates& passed);

}  // namespace quillmere::run
