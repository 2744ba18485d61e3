#include "support/fakes/file_system_memory.h"

#include "platform/app_error.h"

namespace quillmere::platform {
namespace {

// The texts Windows gives for the failures a test can arrange.
constexpr wchar_t kPathNotFound[] = L"The system cannot find the path specified.";
constexpr wchar_t kAccessDenied[] = L"Access is denied.";
constexpr wchar_t kSharingViolation[] =
    L"The process cannot access the file because it is being used by another process.";
constexpr wchar_t kDiskFull[] = L"There is not enough space on the disk.";
// A user account's identifier of the form Windows gives one.
constexpr wchar_t kProgramAccount[] = L"S-1-5-21-3623811015-3361044348-30300820-1013";

wchar_t FoldLetter(wchar_t c) {
    if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - L'a' + L'A');
    if (c >= 0x0430 && c <= 0x044F) return static_cast<wchar_t>(c - 0x20);  // а..я
    if (c >= 0x0450 && c <= 0x045F) return static_cast<wchar_t>(c - 0x50);  // ѐ..џ
    return c;
}

std::wstring Fold(std::wstring_view text) {
    std::wstring folded(text);
    for (wchar_t& c : folded) c = FoldLetter(c);
    return folded;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool HasDrive(std::wstring_view path) { return path.size() >= 2 && path[1] == L':'; }

// "C:" for a drive root; "C:\a\b" otherwise.
std::wstring ParentOf(const std::wstring& fullPath) {
    const auto separator = fullPath.find_last_of(L'\\');
    if (separator == std::wstring::npos) return {};
    return fullPath.substr(0, separator);
}

std::wstring NameOf(const std::wstring& fullPath) {
    const auto separator = fullPath.find_last_of(L'\\');
    return separator == std::wstring::npos ? fullPath : fullPath.substr(separator + 1);
}

bool IsDriveRoot(const std::wstring& fullPath) { return fullPath.size() == 2 && fullPath[1] == L':'; }

// Windows wildcards: "*" any run, "?" any one character; "*.*" is everything.
bool WildcardMatches(std::wstring_view pattern, std::wstring_view name) {
    if (pattern == L"*.*") pattern = L"*";
    std::size_t p = 0, n = 0, starP = std::wstring_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::wstring_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    return p == pattern.size();
}

}  // namespace

MemoryFileSystem::MemoryFileSystem() : currentAccount_(kProgramAccount) { SetCurrentDirectory(L"C:\\Quillmere"); }

// Full paths are kept without a trailing separator: "C:" is the root of drive C.
std::wstring MemoryFileSystem::FullPath(std::wstring_view path) const {
    std::wstring absolute;
    if (HasDrive(path)) {
        // "C:name" counts from the drive's root here; there is one directory per drive.
        absolute = std::wstring(path.substr(0, 2)) + L"\\" + std::wstring(path.substr(2));
    } else if (!path.empty() && IsSeparator(path.front())) {
        absolute = currentDirectory_.substr(0, 2) + std::wstring(path);
    } else {
        absolute = currentDirectory_ + L"\\" + std::wstring(path);
    }

    std::vector<std::wstring> parts;
    std::wstring part;
    const auto flush = [&] {
        if (part == L"..") {
            if (parts.size() > 1) parts.pop_back();
        } else if (!part.empty() && part != L".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (wchar_t c : absolute) {
        if (IsSeparator(c)) {
            flush();
        } else {
            part += c;
        }
    }
    flush();

    std::wstring full;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) full += L'\\';
        full += parts[i];
    }
    return full;
}

bool MemoryFileSystem::DirectoryExists(const std::wstring& fullPath) const {
    return IsDriveRoot(fullPath) || directories_.count(Fold(fullPath)) > 0;
}

bool MemoryFileSystem::IsReadOnlyDirectory(const std::wstring& fullPath) const {
    return readOnlyDirectories_.count(Fold(fullPath)) > 0;
}

bool MemoryFileSystem::IsUnopenable(const std::wstring& fullPath) const {
    return unopenableFiles_.count(Fold(fullPath)) > 0;
}

bool MemoryFileSystem::IsReadOnlyFile(const std::wstring& fullPath) const {
    return readOnlyFiles_.count(Fold(fullPath)) > 0;
}

void MemoryFileSystem::SetCurrentDirectory(std::wstring_view path) {
    const std::wstring full = FullPath(path);
    AddDirectory(full);
    currentDirectory_ = full;
}

void MemoryFileSystem::AddDirectory(std::wstring_view path) {
    for (std::wstring full = FullPath(path); !full.empty() && !IsDriveRoot(full); full = ParentOf(full)) {
        directories_.emplace(Fold(full), full);
    }
}

void MemoryFileSystem::AddFile(std::wstring_view path, std::vector<std::uint8_t> bytes) {
    const std::wstring full = FullPath(path);
    AddDirectory(ParentOf(full));
    files_[Fold(full)] = StoredFile{full, std::move(bytes), kAdministratorsSid};
}

void MemoryFileSystem::AddTextFile(std::wstring_view path, std::string_view text) {
    AddFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void MemoryFileSystem::MakeDirectoryReadOnly(std::wstring_view path) {
    readOnlyDirectories_.insert(Fold(FullPath(path)));
}

void MemoryFileSystem::MakeFileUnopenable(std::wstring_view path) { unopenableFiles_.insert(Fold(FullPath(path))); }

void MemoryFileSystem::MakeFileReadOnly(std::wstring_view path) { readOnlyFiles_.insert(Fold(FullPath(path))); }

void MemoryFileSystem::FailWritesAfter(std::optional<std::size_t> bytes) { writeLimit_ = bytes; }

void MemoryFileSystem::SetCurrentAccount(std::wstring sid) { currentAccount_ = std::move(sid); }

void MemoryFileSystem::SetFileOwner(std::wstring_view path, std::optional<std::wstring> sid) {
    const auto found = files_.find(Fold(FullPath(path)));
    if (found != files_.end()) found->second.owner = std::move(sid);
}

bool MemoryFileSystem::IsPrivateDirectory(std::wstring_view path) const {
    return privateDirectories_.count(Fold(FullPath(path))) > 0;
}

bool MemoryFileSystem::HasFile(std::wstring_view path) const { return files_.count(Fold(FullPath(path))) > 0; }

bool MemoryFileSystem::HasDirectory(std::wstring_view path) const { return DirectoryExists(FullPath(path)); }

std::optional<std::vector<std::uint8_t>> MemoryFileSystem::FileBytes(std::wstring_view path) const {
    const auto found = files_.find(Fold(FullPath(path)));
    if (found == files_.end()) return std::nullopt;
    return found->second.bytes;
}

std::optional<std::string> MemoryFileSystem::FileText(std::wstring_view path) const {
    const auto bytes = FileBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::vector<std::wstring> MemoryFileSystem::FilePaths() const {
    std::vector<std::wstring> paths;
    for (const auto& [key, file] : files_) paths.push_back(file.path);
    return paths;
}

std::wstring MemoryFileSystem::CurrentDirectory() {
    return IsDriveRoot(currentDirectory_) ? currentDirectory_ + L"\\" : currentDirectory_;
}

bool MemoryFileSystem::FileExists(std::wstring_view path) { return HasFile(path); }

CreateOutcome MemoryFileSystem::CreateNewEmptyFile(std::wstring_view path) {
    const std::wstring full = FullPath(path);
    if (files_.count(Fold(full)) > 0 || DirectoryExists(full)) return CreateOutcome::AlreadyExists;
    const std::wstring parent = ParentOf(full);
    if (!DirectoryExists(parent) || IsReadOnlyDirectory(parent)) return CreateOutcome::Failed;
    files_[Fold(full)] = StoredFile{full, {}, currentAccount_};
    return CreateOutcome::Created;
}

bool MemoryFileSystem::RemoveFile(std::wstring_view path) {
    const std::wstring full = FullPath(path);
    const auto found = files_.find(Fold(full));
    if (found == files_.end() || IsUnopenable(full) || IsReadOnlyFile(full) || IsReadOnlyDirectory(ParentOf(full))) {
        return false;
    }
    files_.erase(found);
    return true;
}

std::optional<std::vector<std::uint8_t>> MemoryFileSystem::ReadFile(std::wstring_view path) {
    const std::wstring full = FullPath(path);
    if (IsUnopenable(full)) return std::nullopt;
    ++reads_;
    return FileBytes(full);
}

void MemoryFileSystem::WriteFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) {
    const std::wstring full = FullPath(path);
    const std::wstring parent = ParentOf(full);
    if (!DirectoryExists(parent)) throw AppError(kPathNotFound);
    if (DirectoryExists(full)) throw AppError(kAccessDenied);
    if (IsUnopenable(full)) throw AppError(kSharingViolation);
    const auto found = files_.find(Fold(full));
    if (found != files_.end() && IsReadOnlyFile(full)) throw AppError(kAccessDenied);
    // The new content is made beside the old file before it takes its place.
    if (IsReadOnlyDirectory(parent)) throw AppError(kAccessDenied);
    if (writeLimit_ && bytes.size() > *writeLimit_) throw AppError(kDiskFull);
    // The new content is a new file: it belongs to the program's account.
    if (found != files_.end()) {
        found->second.bytes = bytes;
        found->second.owner = currentAccount_;
        return;
    }
    files_[Fold(full)] = StoredFile{full, bytes, currentAccount_};
}

bool MemoryFileSystem::AppendToFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) {
    const std::wstring full = FullPath(path);
    const std::wstring parent = ParentOf(full);
    if (!DirectoryExists(parent) || DirectoryExists(full) || IsUnopenable(full) || IsReadOnlyFile(full)) return false;
    const auto found = files_.find(Fold(full));
    if (found == files_.end()) {
        if (IsReadOnlyDirectory(parent)) return false;
        files_[Fold(full)] = StoredFile{full, bytes, currentAccount_};
        return true;
    }
    found->second.bytes.insert(found->second.bytes.end(), bytes.begin(), bytes.end());
    return true;
}

std::optional<std::wstring> MemoryFileSystem::FindFile(std::wstring_view pattern) {
    const std::wstring full = FullPath(pattern);
    const std::wstring folder = Fold(ParentOf(full));
    const std::wstring namePattern = Fold(NameOf(full));
    for (const auto& [key, file] : files_) {
        if (ParentOf(key) == folder && WildcardMatches(namePattern, NameOf(key))) {
            return NameOf(file.path);
        }
    }
    return std::nullopt;
}

std::vector<std::wstring> MemoryFileSystem::FindFiles(std::wstring_view pattern) {
    const std::wstring full = FullPath(pattern);
    const std::wstring folder = Fold(ParentOf(full));
    const std::wstring namePattern = Fold(NameOf(full));
    std::vector<std::wstring> names;
    for (const auto& [key, file] : files_) {
        if (ParentOf(key) == folder && WildcardMatches(namePattern, NameOf(key))) names.push_back(NameOf(file.path));
    }
    return names;
}

bool MemoryFileSystem::MakeDirectory(std::wstring_view path) { return MakeDirectoryAs(path, false); }

bool MemoryFileSystem::MakePrivateDirectory(std::wstring_view path) { return MakeDirectoryAs(path, true); }

bool MemoryFileSystem::MakeDirectoryAs(std::wstring_view path, bool makePrivate) {
    const std::wstring full = FullPath(path);
    if (DirectoryExists(full)) return true;
    const std::wstring parent = ParentOf(full);
    if (files_.count(Fold(full)) > 0 || !DirectoryExists(parent) || IsReadOnlyDirectory(parent)) return false;
    directories_.emplace(Fold(full), full);
    if (makePrivate) privateDirectories_.insert(Fold(full));
    return true;
}

std::optional<std::uint64_t> MemoryFileSystem::FileSize(std::wstring_view path) {
    const auto found = files_.find(Fold(FullPath(path)));
    if (found == files_.end()) return std::nullopt;
    return found->second.bytes.size();
}

bool MemoryFileSystem::WriteNewFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) {
    const std::wstring full = FullPath(path);
    const std::wstring parent = ParentOf(full);
    if (!DirectoryExists(parent)) throw AppError(kPathNotFound);
    if (files_.count(Fold(full)) > 0 || DirectoryExists(full)) return false;
    if (IsReadOnlyDirectory(parent)) throw AppError(kAccessDenied);
    if (writeLimit_ && bytes.size() > *writeLimit_) throw AppError(kDiskFull);
    files_[Fold(full)] = StoredFile{full, bytes, currentAccount_};
    return true;
}

std::optional<std::wstring> MemoryFileSystem::FileOwner(std::wstring_view path) {
    const auto found = files_.find(Fold(FullPath(path)));
    if (found == files_.end()) return std::nullopt;
    return found->second.owner;
}

std::wstring MemoryFileSystem::CurrentAccount() { return currentAccount_; }

}  // namespace quillmere::platform
