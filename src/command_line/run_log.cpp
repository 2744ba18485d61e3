/*
 * Writes each event as one time-stamped line to both the log file and the console. Each line is
 * encoded as UTF-8 and appended through the file system. A failed append is told on the console
 * once per RunLog, as fileFailureTold_ records, and every line still reaches the console. The
 * injected clock gives the time on every write.
 */
#include "command_line/run_log.h"

#include <cstdint>
#include <vector>

#include "platform/decimal_text.h"
#include "platform/file_path.h"
#include "platform/text_encoding.h"

namespace quillmere::command_line {
namespace {

std::wstring OneLine(std::wstring_view text) {
    std::wstring line(text);
    for (wchar_t& c : line) {
        // Each CR and LF becomes one blank, so "a\r\nb" becomes "a  b" and cannot break the
        // one-line-per-event layout.
        if (c == L'\r' || c == L'\n') c = L' ';
    }
    return line;
}

}  // namespace

RunLog::RunLog(platform::LocalMachine& clock, platform::FileSystem& files, platform::ConsoleOutput& console,
               std::wstring path)
    : clock_(clock), files_(files), console_(console), path_(std::move(path)) {}

void RunLog::Write(std::wstring_view event) {
    const std::wstring line = TimeStamp(clock_.Now()) + L" " + OneLine(event) + L"\r\n";
    const std::string bytes = ToUtf8(line);
    // The file is tried first, so on the first failure the console note comes before the line it
    // could not store.
    if (!files_.AppendToFile(path_, std::vector<std::uint8_t>(bytes.begin(), bytes.end())) && !fileFailureTold_) {
        fileFailureTold_ = true;
        console_.Write(TimeStamp(clock_.Now()) + L" The log file " + InQuotes(path_) +
                       L" cannot be written; the run goes on without it.\r\n");
    }
    // The console gets every line, whether or not the file took it.
    console_.Write(line);
}

void RunLog::BackupWritten(std::wstring_view backupFile) {
    Write(L"Backup of the values to change: " + InQuotes(backupFile) + L".");
}

std::wstring TimeStamp(const platform::LocalTime& time) {
    // Each field has a fixed width, four digits for the year and two for the rest, so the stamps
    // line up.
    return DecimalText(time.year, 4) + L"-" + DecimalText(time.month, 2) + L"-" + DecimalText(time.day, 2) + L" " +
           DecimalText(time.hour, 2) + L":" + DecimalText(time.minute, 2) + L":" + DecimalText(time.second, 2);
}

std::wstring DefaultLogPath(std::wstring_view programFilePath) {
    // PathBeside puts the default file name next to the program's file.
    return platform::PathBeside(programFilePath, kDefaultLogFileName);
}

}  // namespace quillmere::command_line
