#pragma once

#include <cstdint>

#include "options/app_state.h"
#include "options/option_controls.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "platform/shell_services.h"

namespace quillmere::options {

// What the probe works on: the registry accessor of start-up, the window's option
// controls, the program-wide state and the system services.
struct ProbeContext {
    platform::TRegistry& registry;
    OptionControls controls;
    AppState& state;
    platform::ShellServices& shell;
    platform::FileSystem& files;
    // Set by start-up; cleared when the service's key lacks its values.
    std::int32_t searchServiceUsable = 1;
    std::int32_t defragServiceUsable = 1;
};

enum class ProbeEnd {
    Completed,     // every step ran; the change fields are to be cleared
    NoTrimOutput,  // the Trim query left no output: nothing after it ran
};

// Reads the current state of every option and shows it. Failures raise AppError.
ProbeEnd RunProbe(ProbeContext& context);

}  // namespace quillmere::options
