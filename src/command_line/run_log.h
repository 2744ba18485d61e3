#pragma once

#include <string>
#include <string_view>

#include "platform/console_output.h"
#include "platform/file_system.h"
#include "platform/local_machine.h"
#include "platform/quoted_text.h"

namespace quillmere::command_line {

// The log file a run without a window appends to when no other is named.
inline constexpr wchar_t kDefaultLogFileName[] = L"quillmere.log";

// The log of a run without a window: one line per event, led by the local time, appended in
// UTF-8 to the log file and written to the console the program was started from, if any. A
// log file that cannot be written stops nothing; the console is told once.
class RunLog {
public:
    RunLog(platform::LocalMachine& clock, platform::FileSystem& files, platform::ConsoleOutput& console,
           std::wstring path);
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // One event; line ends inside it become blanks, so that it stays one line.
    void Write(std::wstring_view event);
    // The registry backup made before the apply, named by its file.
    void BackupWritten(std::wstring_view backupFile);

    [[nodiscard]] const std::wstring& Path() const noexcept { return path_; }

private:
    platform::LocalMachine& clock_;
    platform::FileSystem& files_;
    platform::ConsoleOutput& console_;
    std::wstring path_;
    bool fileFailureTold_ = false;
};

// "2024-03-09 07:05:01": the local time as each log line starts.
[[nodiscard]] std::wstring TimeStamp(const platform::LocalTime& time);

// quillmere.log in the folder of the program's file.
[[nodiscard]] std::wstring DefaultLogPath(std::wstring_view programFilePath);

using platform::InQuotes;

}  // namespace quillmere::command_line
