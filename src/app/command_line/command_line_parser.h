#pragma once

#include <string>
#include <vector>

namespace quillmere::app {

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
    std::wstring file;     // the state file of /apply, the backup file of /restore
    bool recommended = false;  // /apply recommended: the ticks today's advice gives this PC
    std::wstring logFile;  // from /log; empty: the log beside the program
    std::wstring problem;  // with BadArguments: what is wrong, for the user
};

// Switches start with "/" or "-" and are told apart without regard to case; a file argument
// is the next argument, which must not look like a switch. Each switch may be given once,
// and only one of /apply, /restore and /?.
[[nodiscard]] CommandLine ParseCommandLine(const std::vector<std::wstring>& arguments);

}  // namespace quillmere::app
