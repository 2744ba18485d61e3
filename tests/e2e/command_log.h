#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quillmere::e2e {

// One start of a console tool, as the stub recorded it.
struct LoggedCommand {
    unsigned long long startedAt;  // creation time of the process that started it (FILETIME)
    std::wstring toolPath;         // where the started program lay
    std::wstring command;          // tool name without ".exe", then its arguments: "sc stop SysMain"
    std::wstring commandLine;      // the whole command line as the tool got it
};

// The log the command stubs append to; the sandbox names it in QUILLMERE_COMMAND_LOG.
class CommandLog {
public:
    explicit CommandLog(std::filesystem::path file) : file_(std::move(file)) {}

    // In the order the program started them.
    std::vector<LoggedCommand> Entries() const;
    std::vector<std::wstring> Commands() const;
    void Clear() const;

private:
    std::filesystem::path file_;
};

}  // namespace quillmere::e2e
