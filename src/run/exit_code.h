#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "texts/text_id.h"

namespace quillmere::run {

// What a run without a window tells the tool that started it, by the conventions of
// software deployment: 0 success, 3010 success with a restart to follow, anything else a
// failure.
enum class ExitCode : std::uint32_t {
    Done = 0,                  // applied or restored; nothing needs a restart
    Failure = 1,               // a failure; its message is in the log
    BadArguments = 2,          // bad arguments, or a missing or damaged file: nothing changed
    AnotherCopyRunning = 3,    // another copy of the program runs: nothing changed
    UnsupportedWindows = 4,    // Windows below 6.1, or the 32-bit program on 64-bit Windows
    NotAdministrator = 5,      // the program lacks an administrator's rights: nothing changed
    DoneRestartNeeded = 3010,  // applied or restored; a restart makes it take effect
};

[[nodiscard]] constexpr int ProcessExitCode(ExitCode code) { return static_cast<int>(code); }

// What each exit code means: for the usage text (in the language the window speaks) and for
// the log's result line (English, as the log is written).
struct ExitCodeMeaning {
    ExitCode code;
    texts::TextId usage;
    const wchar_t* result;  // after what was done, for the two codes of success
};

// In the order an administrator checks them.
[[nodiscard]] const std::array<ExitCodeMeaning, 7>& ExitCodeMeanings();
[[nodiscard]] const ExitCodeMeaning& MeaningOf(ExitCode code);

// The log's result: "applied, a restart is needed", "nothing changed: another copy is
// running". `done` names what a run that went through did.
[[nodiscard]] std::wstring ResultText(ExitCode code, std::wstring_view done);

}  // namespace quillmere::run
