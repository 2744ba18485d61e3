#pragma once

#include <optional>
#include <string>
#include <vector>

#include "texts/language.h"

namespace quillmere::command_line {

// What the program was asked to do by its arguments.
enum class RunMode {
    Window,        // no arguments: the window, as always
    Apply,         // /apply <state file> [/log <file>], or /apply recommended
    Restore,       // /restore <backup file> [/log <file>]
    Usage,         // /?
    BadArguments,  // anything else
};

struct CommandLine {
    RunMode mode = RunMode::Window;
    std::wstring file;                        // the state file of /apply, the backup file of /restore
    bool recommended = false;                 // /apply recommended: the ticks today's advice gives this PC
    std::wstring logFile;                     // from /log; empty: the log beside the program
    std::wstring problem;                     // with BadArguments: what is wrong, for the user
    std::optional<texts::Language> language;  // from /lang ru or /lang en
};

// The language the first /lang that names one asks for.
[[nodiscard]] std::optional<texts::Language> AskedLanguage(const std::vector<std::wstring>& arguments);

// Switches start with "/" or "-" and are told apart without regard to case; a file argument
// is the next argument, which must not look like a switch. Each switch may be given once,
// and only one of /apply, /restore and /?; /lang goes with any of them. The problem is told
// in `language`, the run's (texts::StartLanguage with AskedLanguage first).
[[nodiscard]] CommandLine ParseCommandLine(const std::vector<std::wstring>& arguments, texts::Language language);

}  // namespace quillmere::command_line
