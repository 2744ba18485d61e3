#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/shell_services.h"
#include "platform/system_handle.h"

namespace quillmere::options {

// How long start-up waits for the query, and for another copy's query before its own: a
// tool that hangs must not keep the window from opening.
inline constexpr std::chrono::seconds kTrimQueryTimeLimit{20};

// The Trim query, fsutil's answer written into "trim.txt" beside the program. It is started
// early and awaited only where its answer is needed, so the windows can be made meanwhile.
class TrimQuery {
public:
    // Takes the lock every copy of the program shares for the query, in every session,
    // waiting for it no longer than the time limit, then starts the query; without the lock
    // nothing is started.
    TrimQuery(platform::ShellServices& shell, platform::FileSystem& files);

    // Waits for the query within the time limit, reads its output's first line and deletes
    // the file. Nullopt when there is no usable answer: no lock, no output, output that cannot
    // be read, or a query still running at the limit, which is then left alone with its file.
    [[nodiscard]] std::optional<std::wstring> Answer();

private:
    platform::FileSystem& files_;
    std::wstring outputPath_;
    // Copies of the program started together query into the same file; each must read its
    // own answer before another overwrites or deletes it.
    platform::SystemHandlePtr lock_;
    std::unique_ptr<platform::RunningCommand> command_;
};

}  // namespace quillmere::options
