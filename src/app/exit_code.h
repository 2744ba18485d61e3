#pragma once

#include <cstdint>

namespace quillmere::app {

// What a run without a window tells the tool that started it, by the conventions of
// software deployment: 0 success, 3010 success with a restart to follow, anything else a
// failure.
enum class ExitCode : std::uint32_t {
    Applied = 0,                  // applied; nothing needs a restart
    Failure = 1,                  // a failure; its message is in the log
    BadArguments = 2,             // bad arguments, or a missing or damaged state file: nothing changed
    AnotherCopyRunning = 3,       // another copy of the program runs: nothing changed
    UnsupportedWindows = 4,       // Windows below 6.1, or the 32-bit program on 64-bit Windows
    NotAdministrator = 5,         // the program lacks an administrator's rights: nothing changed
    AppliedRestartNeeded = 3010,  // applied; a restart makes it take effect
};

[[nodiscard]] constexpr int ProcessExitCode(ExitCode code) { return static_cast<int>(code); }

}  // namespace quillmere::app
