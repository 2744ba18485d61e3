#include "platform/file_system_win32.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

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

// Full control for Administrators and SYSTEM, passed on to every file and folder made
// inside; "P": nothing inherited from the parent.
constexpr wchar_t kPrivateFolderAccess[] = L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)";

[[noreturn]] void RaiseLastError() { throw AppError(SystemErrorText(::GetLastError())); }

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
    const UniqueFileHandle existing(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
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

    // Takes the name only while nothing has it, in one step that reaches the disk; false
    // when a file or folder has it, even one made a moment ago.
    [[nodiscard]] bool MoveToFreeName(const std::wstring& target) {
        if (!::MoveFileExW(path_.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
            throw AppError(SystemErrorText(error));
        }
        path_.clear();
        return true;
    }

private:
    std::wstring path_;
};

// Writes the bytes into the scratch file and makes sure they reached the disk.
void FillFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    UniqueFileHandle file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) RaiseLastError();
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - offset, kChunkSize));
        DWORD written = 0;
        if (!::WriteFile(file.Get(), bytes.data() + offset, piece, &written, nullptr)) RaiseLastError();
        if (written == 0) throw AppError(SystemErrorText(ERROR_WRITE_FAULT));
        offset += written;
    }
    if (!::FlushFileBuffers(file.Get())) RaiseLastError();
    // Closing is a step that can fail too (a network share reporting a late write error).
    if (!::CloseHandle(file.Release())) RaiseLastError();
}

std::optional<std::wstring> SidText(PSID sid) {
    LPWSTR text = nullptr;
    if (sid == nullptr || !::ConvertSidToStringSidW(sid, &text)) return std::nullopt;
    const UniqueLocalAllocation held(text);
    return std::wstring(text);
}

}  // namespace

std::wstring Win32FileSystem::CurrentDirectory() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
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
    const UniqueFileHandle file(::CreateFileW(std::wstring(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return CreateOutcome::Created;
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
        return CreateOutcome::AlreadyExists;
    }
    return CreateOutcome::Failed;
}

bool Win32FileSystem::RemoveFile(std::wstring_view path) { return ::DeleteFileW(std::wstring(path).c_str()) != FALSE; }

std::optional<std::vector<std::uint8_t>> Win32FileSystem::ReadFile(std::wstring_view path) {
    // Another program may hold the file open for writing; reading it is still fine.
    const UniqueFileHandle file(::CreateFileW(std::wstring(path).c_str(), GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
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
    FillFile(replacement.Path(), bytes);
    replacement.KeepAttributes(keptAttributes);
    replacement.MoveOver(target);
}

bool Win32FileSystem::WriteNewFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) {
    const std::wstring target(path);
    // Nothing is written for a name that is taken; the move still refuses one taken since.
    // A folder that is missing or denied fails here, as WriteFile fails there.
    if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    if (const DWORD error = ::GetLastError(); error != ERROR_FILE_NOT_FOUND) throw AppError(SystemErrorText(error));
    ReplacementFile replacement(FolderOf(target));
    FillFile(replacement.Path(), bytes);
    return replacement.MoveToFreeName(target);
}

std::optional<std::uint64_t> Win32FileSystem::FileSize(std::wstring_view path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(std::wstring(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::optional<std::wstring> Win32FileSystem::FileOwner(std::wstring_view path) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(std::wstring(path).c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                                nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    const UniqueLocalAllocation held(descriptor);
    return SidText(owner);
}

std::wstring Win32FileSystem::CurrentAccount() {
    UniqueKernelHandle token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.Receive())) return {};
    DWORD size = 0;
    ::GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    if (size == 0) return {};
    // Pointer-aligned, as TOKEN_USER holds a pointer.
    std::vector<void*> buffer(size / sizeof(void*) + 1);
    if (!::GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size)) return {};
    return SidText(reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid).value_or(std::wstring());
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

bool Win32FileSystem::MakePrivateDirectory(std::wstring_view path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(kPrivateFolderAccess, SDDL_REVISION_1, &descriptor,
                                                                nullptr)) {
        return false;
    }
    const UniqueLocalAllocation held(descriptor);
    SECURITY_ATTRIBUTES security{sizeof(security), descriptor, FALSE};
    // Made with its access list in the one call: it is never there with its parent's.
    const std::wstring folder(path);
    if (::CreateDirectoryW(folder.c_str(), &security)) return true;
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace quillmere::platform
