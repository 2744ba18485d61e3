#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace quillmere::e2e {

// The program under test, started as a user starts it: its own folder holds it, the
// current directory is whatever the caller chooses, the arguments follow its quoted path.
// Ended by force if a test leaves it.
class ProgramProcess {
public:
    ProgramProcess(const std::filesystem::path& program, const std::filesystem::path& currentDirectory,
                   const std::wstring& arguments = {});
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool Started() const { return process_ != nullptr; }
    DWORD Id() const { return id_; }
    // The exit code once the process has ended within the time, else nothing.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout);
    bool Running() const;

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

}  // namespace quillmere::e2e
