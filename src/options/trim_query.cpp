#include "options/trim_query.h"

#include <utility>
#include <vector>

#include "platform/app_error.h"
#include "platform/text_file.h"

namespace quillmere::options {
namespace {

constexpr wchar_t kTrimFileName[] = L"trim.txt";
constexpr wchar_t kTrimQueryLockName[] = L"Quillmere.TrimQuery";

std::wstring FolderOf(const std::wstring& filePath) {
    const auto slash = filePath.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : filePath.substr(0, slash);
}

}  // namespace

TrimQuery::TrimQuery(platform::ShellServices& shell, platform::FileSystem& files)
    : files_(files), outputPath_(FolderOf(shell.ProgramFilePath()) + L"\\" + kTrimFileName) {
    lock_ = shell.HoldNamedLock(kTrimQueryLockName);
    // The console runs in the system folder, so the output file is named by its full path.
    command_ = shell.StartCommand(L"fsutil behavior query DisableDeleteNotify > \"" + outputPath_ + L"\"");
}

std::optional<std::wstring> TrimQuery::Answer() {
    if (command_) std::exchange(command_, nullptr)->WaitForEnd();
    // The lock goes once the answer is read, whatever it was.
    const platform::SystemHandlePtr lock = std::move(lock_);
    if (!files_.FileExists(outputPath_)) return std::nullopt;
    const auto bytes = files_.ReadFile(outputPath_);
    if (!bytes) throw AppError(L"Не удаётся прочитать файл \"" + outputPath_ + L"\"");
    // A leftover output file does no harm; the next start overwrites it.
    static_cast<void>(files_.RemoveFile(outputPath_));
    const std::vector<std::wstring> lines = platform::SplitTextLines(*bytes);
    return lines.empty() ? std::wstring() : lines.front();
}

}  // namespace quillmere::options
