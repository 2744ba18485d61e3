#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace quillmere::platform {

// Files in memory, for tests. Paths behave as on Windows: letters compare without case
// (ASCII and Cyrillic), "\" and "/" both separate, "." and ".." are resolved, and a
// relative path starts at the current directory ("C:\Quillmere" unless set). Drive roots
// always exist; a file can only be made in an existing directory. Hidden and system
// attributes are not modelled: FindFile finds every file. A file the program makes belongs to
// its account (CurrentAccount); one a test adds, to the Administrators group.
class MemoryFileSystem final : public FileSystem {
public:
    MemoryFileSystem();

    // Also makes the directory, with its parents.
    void SetCurrentDirectory(std::wstring_view path);
    // Makes the directory and all its parents.
    void AddDirectory(std::wstring_view path);
    // Puts a file there (replacing one that exists), making its directory if needed; it
    // belongs to the Administrators group, as a file an administrator put there.
    void AddFile(std::wstring_view path, std::vector<std::uint8_t> bytes = {});
    void AddTextFile(std::wstring_view path, std::string_view text);
    // No file can be created in, deleted from or replaced in this directory (existing
    // files can still be read), as in a folder the user may not write to.
    void MakeDirectoryReadOnly(std::wstring_view path);
    // The file (present or made later) cannot be opened: reading gives nullopt, writing
    // raises, deleting fails; it still exists, as a file another program has locked.
    void MakeFileUnopenable(std::wstring_view path);
    // The file (present or made later) can be read but not written over or deleted, as a
    // file with the read-only attribute.
    void MakeFileReadOnly(std::wstring_view path);
    // Every later write of more than this many bytes stops there with the disk-full error,
    // as on a full disk or a device removed while writing; the file keeps its old content.
    // nullopt lets writes through again.
    void FailWritesAfter(std::optional<std::size_t> bytes);
    // The account the program runs as, owner of the files it makes from now on.
    void SetCurrentAccount(std::wstring sid);
    // Gives the file another owner; nullopt: its owner cannot be read.
    void SetFileOwner(std::wstring_view path, std::optional<std::wstring> sid);

    [[nodiscard]] bool HasFile(std::wstring_view path) const;
    [[nodiscard]] bool HasDirectory(std::wstring_view path) const;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> FileBytes(std::wstring_view path) const;
    // The bytes as a string, for text files.
    [[nodiscard]] std::optional<std::string> FileText(std::wstring_view path) const;
    // Full paths of all files, in the spelling they were made with.
    [[nodiscard]] std::vector<std::wstring> FilePaths() const;
    // The full, resolved path, e.g. "C:\Quillmere\Save" for "Save".
    [[nodiscard]] std::wstring FullPath(std::wstring_view path) const;
    // The directory was made by MakePrivateDirectory.
    [[nodiscard]] bool IsPrivateDirectory(std::wstring_view path) const;
    // How many times a file's content was read through ReadFile.
    [[nodiscard]] std::size_t ReadCount() const { return reads_; }

    std::wstring CurrentDirectory() override;
    bool FileExists(std::wstring_view path) override;
    CreateOutcome CreateNewEmptyFile(std::wstring_view path) override;
    [[nodiscard]] bool RemoveFile(std::wstring_view path) override;
    std::optional<std::vector<std::uint8_t>> ReadFile(std::wstring_view path) override;
    void WriteFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) override;
    bool AppendToFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) override;
    std::optional<std::wstring> FindFile(std::wstring_view pattern) override;
    std::vector<std::wstring> FindFiles(std::wstring_view pattern) override;
    [[nodiscard]] bool MakeDirectory(std::wstring_view path) override;
    [[nodiscard]] bool MakePrivateDirectory(std::wstring_view path) override;
    std::optional<std::uint64_t> FileSize(std::wstring_view path) override;
    [[nodiscard]] bool WriteNewFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) override;
    std::optional<std::wstring> FileOwner(std::wstring_view path) override;
    std::wstring CurrentAccount() override;

private:
    struct StoredFile {
        std::wstring path;  // as made, for FindFile and FilePaths
        std::vector<std::uint8_t> bytes;
        std::optional<std::wstring> owner;
    };

    // How MakeDirectory and MakePrivateDirectory make a folder; true when it exists after.
    [[nodiscard]] bool MakeDirectoryAs(std::wstring_view path, bool makePrivate);

    [[nodiscard]] bool DirectoryExists(const std::wstring& fullPath) const;
    [[nodiscard]] bool IsReadOnlyDirectory(const std::wstring& fullPath) const;
    [[nodiscard]] bool IsUnopenable(const std::wstring& fullPath) const;
    [[nodiscard]] bool IsReadOnlyFile(const std::wstring& fullPath) const;

    std::wstring currentDirectory_;
    std::map<std::wstring, StoredFile> files_;          // by folded full path
    std::map<std::wstring, std::wstring> directories_;  // folded full path -> full path
    std::set<std::wstring> readOnlyDirectories_;        // folded full paths
    std::set<std::wstring> unopenableFiles_;            // folded full paths
    std::set<std::wstring> readOnlyFiles_;              // folded full paths
    std::set<std::wstring> privateDirectories_;         // folded full paths
    std::optional<std::size_t> writeLimit_;
    std::wstring currentAccount_;
    std::size_t reads_ = 0;
};

}  // namespace quillmere::platform
