#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/shell_services.h"
#include "platform/system_handle.h"

namespace quillmere::options {

// The console's Trim query, answered into "trim.txt" beside the program. It is started
// early and awaited only where its answer is needed, so the windows can be made meanwhile.
class TrimQuery {
public:
    // Takes the lock every copy of the program shares for the query, then starts it.
    TrimQuery(platform::ShellServices& shell, platform::FileSystem& files);

    // Waits for the query, reads its output's first line and deletes the file. Nullopt when
    // it left no output; raises AppError when the output exists but cannot be read.
    [[nodiscard]] std::optional<std::wstring> Answer();

    [[nodiscard]] const std::wstring& OutputPath() const { return outputPath_; }

private:
    platform::FileSystem& files_;
    std::wstring outputPath_;
    // Copies of the program started together query into the same file; each must read its
    // own answer before another overwrites or deletes it.
    platform::SystemHandlePtr lock_;
    std::unique_ptr<platform::RunningCommand> command_;
};

}  // namespace quillmere::options
