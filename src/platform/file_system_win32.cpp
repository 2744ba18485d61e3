#include "platform/file_system_win32.h"

#include <windows.h>

#include <algorithm>

#include "platform/app_error.h"
#include "platform/system_error_text_win32.h"
#include "platform/unique_handle_win32.h"

namespace quillmere::platform {
namespace {

struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) noexcept { ::FindClose(handle); }
};
using UniqueFindHandle = UniqueHandle<FindHandleTraits>;

// Large files are read and written in pieces a DWORD can count.
constexpr DWORD kChunkSize = 1u << 20;

[[noreturn]] void RaiseLastError() {
    throw AppError(SystemErrorText(::GetLastError()));
}

// The folder a path names its file in, as GetTempFileNameW takes it.
std::wstring FolderOf(const std::wstring& path) {
    const auto separator = path.find_last_of(L"\\/");
    if (separator != std::wstring::npos) return path.substr(0, separator + 1);
    if (path.size() >= 2 && path[1] == L':') return path.substr(0, 2) + L".";  // "C:Save"
    return L".";
}

// The attributes a replacement takes over from the file it replaces.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Writing in place refused a file another program holds, a read-only, hidden or system
// file and a directory of that name; they are refused as before, with the same reason,
// before anything is made. Gives the attributes to keep of a file that is there.
DWORD RefuseWhatAnInPlaceWriteWouldRefuse(const std::wstring& path) {
    const UniqueFileHandle existing(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!existing) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return 0;
        throw AppError(SystemErrorText(error));
    }
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) RaiseLastError();
    // Truncating a hidden or system file without naming those attributes is denied.
    if (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) {
        throw AppError(SystemErrorText(ERROR_ACCESS_DENIED));
    }
    return attributes & kKeptAttributes;
}

// The new content, written beside the file it is to replace so that the move is a
// rename on the same volume. Removed unless it has taken the old file's place.
class ReplacementFile {
public:
    explicit ReplacementFile(const std::wstring& folder) {
        wchar_t name[MAX_PATH] = {};
        if (::GetTempFileNameW(folder.c_str(), L"~qm", 0, name) == 0) RaiseLastError();
        path_ = name;
    }
    ~ReplacementFile() {
        if (path_.empty()) return;
        ::SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);  // a read-only file cannot be deleted
        ::DeleteFileW(path_.c_str());
    }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    [[nodiscard]] const std::wstring& Path() const noexcept { return path_; }

    void KeepAttributes(DWORD attributes) {
        if (attributes != 0 && !::SetFileAttributesW(path_.c_str(), attributes)) RaiseLastError();
    }

    // The old file, if any, is replaced in one step, and the step reaches the disk.
    void MoveOver(const std::wstring& target) {
        if (!::MoveFileExW(path_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            RaiseLastError();
        }
        path_.clear();
    }

private:
    std::wstring path_;
};

}  // namespace

std::wstring Win32FileSystem::CurrentDirectory() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0) return {};
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(length);  // the length asked for counts the terminating null
    }
}

bool Win32FileSystem::FileExists(std::wstring_view path) {
    const DWORD attributes = ::GetFileAttributesW(std::wstring(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

CreateOutcome Win32FileSystem::CreateNewEmptyFile(std::wstring_view path) {
    const UniqueFileHandle file(::CreateFileW(std::wstring(path).c_str(), GENERIC_WRITE, 0,
                                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                              nullptr));
    if (file) return CreateOutcome::Created;
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
        return CreateOutcome::AlreadyExists;
    }
    return CreateOutcome::Failed;
}

bool Win32FileSystem::RemoveFile(std::wstring_view path) {
    return ::DeleteFileW(std::wstring(path).c_str()) != FALSE;
}

std::optional<std::vector<std::uint8_t>> Win32FileSystem::ReadFile(std::wstring_view path) {
    // Another program may hold the file open for writing; reading it is still fine.
    const UniqueFileHandle file(::CreateFileW(std::wstring(path).c_str(), GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;

    std::vector<std::uint8_t> content;
    std::vector<std::uint8_t> chunk(kChunkSize);
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file.Get(), chunk.data(), kChunkSize, &read, nullptr)) return std::nullopt;
        if (read == 0) return content;
        content.insert(content.end(), chunk.begin(), chunk.begin() + read);
    }
}

void Win32FileSystem::WriteFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) {
    const std::wstring target(path);
    const DWORD keptAttributes = RefuseWhatAnInPlaceWriteWouldRefuse(target);

    ReplacementFile replacement(FolderOf(target));
    {
        UniqueFileHandle file(::CreateFileW(replacement.Path().c_str(), GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) RaiseLastError();
        std::size_t offset = 0;
        while (offset < bytes.size()) {
            const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - offset, kChunkSize));
            DWORD written = 0;
            if (!::WriteFile(file.Get(), bytes.data() + offset, piece, &written, nullptr)) {
                RaiseLastError();
            }
            if (written == 0) throw AppError(SystemErrorText(ERROR_WRITE_FAULT));
            offset += written;
        }
        if (!::FlushFileBuffers(file.Get())) RaiseLastError();
        // Closing is a step that can fail too (a network share reporting a late write error).
        if (!::CloseHandle(file.Release())) RaiseLastError();
    }
    replacement.KeepAttributes(keptAttributes);
    replacement.MoveOver(target);
}

bool Win32FileSystem::AppendToFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) {
    // Append access alone: the system puts every write at the current end of the file.
    // Others may read it meanwhile, and append to it themselves.
    const UniqueFileHandle file(::CreateFileW(std::wstring(path).c_str(), FILE_APPEND_DATA,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    if (bytes.empty()) return true;
    if (bytes.size() > MAXDWORD) return false;  // one write, never split
    DWORD written = 0;
    return ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

std::optional<std::wstring> Win32FileSystem::FindFile(std::wstring_view pattern) {
    WIN32_FIND_DATAW found{};
    const UniqueFindHandle search(::FindFirstFileW(std::wstring(pattern).c_str(), &found));
    if (!search) return std::nullopt;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            return std::wstring(found.cFileName);
        }
    } while (::FindNextFileW(search.Get(), &found));
    return std::nullopt;
}

std::vector<std::wstring> Win32FileSystem::FindFiles(std::wstring_view pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const UniqueFindHandle search(::FindFirstFileW(std::wstring(pattern).c_str(), &found));
    if (!search) return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.emplace_back(found.cFileName);
    } while (::FindNextFileW(search.Get(), &found));
    return names;
}

bool Win32FileSystem::MakeDirectory(std::wstring_view path) {
    const std::wstring folder(path);
    if (::CreateDirectoryW(folder.c_str(), nullptr)) return true;
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace quillmere::platform
