#include "options/trim_query.h"

#include <utility>
#include <vector>

#include "platform/file_path.h"
#include "platform/text_file.h"

namespace quillmere::options {
namespace {

constexpr wchar_t kTrimFileName[] = L"trim.txt";
// In the global namespace: a run as SYSTEM in session 0 (a deployment tool) and the window in
// an administrator's session must not query into the same file at once.
constexpr wchar_t kTrimQueryLockName[] = L"Global\\Quillmere.TrimQuery";
constexpr wchar_t kTrimQueryTool[] = L"fsutil.exe";
constexpr wchar_t kTrimQueryArguments[] = L"behavior query DisableDeleteNotify";

}  // namespace

TrimQuery::TrimQuery(platform::ShellServices& shell, platform::FileSystem& files)
    : files_(files), outputPath_(platform::PathBeside(shell.ProgramFilePath(), kTrimFileName)) {
    lock_ = shell.HoldNamedLock(kTrimQueryLockName, kTrimQueryTimeLimit);
    // Past the limit another copy's query is taken for hung. Its file is its own: this run
    // goes on without an answer rather than read or delete what the other one writes.
    if (lock_) command_ = shell.StartSystemToolWithOutput(kTrimQueryTool, kTrimQueryArguments, outputPath_);
}

std::optional<std::wstring> TrimQuery::Answer() {
    // The lock goes once the answer is read, whatever it was.
    const platform::SystemHandlePtr lock = std::move(lock_);
    if (!lock) return std::nullopt;
    const bool ended = !command_ || std::exchange(command_, nullptr)->WaitForEnd(kTrimQueryTimeLimit);
    // A query still running may not have written all of its answer; its file is left to
    // it, and the next start overwrites it.
    if (!ended || !files_.FileExists(outputPath_)) return std::nullopt;
    const auto bytes = files_.ReadFile(outputPath_);
    // A leftover output file does no harm; the next start overwrites it.
    static_cast<void>(files_.RemoveFile(outputPath_));
    if (!bytes) return std::nullopt;
    const std::vector<std::wstring> lines = platform::SplitTextLines(*bytes);
    return lines.empty() ? std::wstring() : lines.front();
}

}  // namespace quillmere::options
