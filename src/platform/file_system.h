#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::platform {

enum class CreateOutcome { Created, AlreadyExists, Failed };

// Files as the program uses them. Relative paths are relative to the current directory.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual std::wstring CurrentDirectory() = 0;
    // True for an existing file; false for a directory or nothing.
    virtual bool FileExists(std::wstring_view path) = 0;
    // Creates an empty file; never opens, truncates or replaces one that exists.
    virtual CreateOutcome CreateNewEmptyFile(std::wstring_view path) = 0;
    // False when the file is still there, or was never there.
    [[nodiscard]] virtual bool RemoveFile(std::wstring_view path) = 0;
    // The whole content; nullopt when the file cannot be opened or read.
    virtual std::optional<std::vector<std::uint8_t>> ReadFile(std::wstring_view path) = 0;
    // Makes the file hold exactly these bytes, replacing an existing file in one step:
    // a write that fails at any point leaves the old file as it was. Raises AppError with
    // the system's text for the first step that fails.
    virtual void WriteFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) = 0;
    // Adds the bytes at the end of the file, made if missing, in one write that other
    // processes appending to it at the same time do not split. False when the file cannot
    // be opened or written.
    [[nodiscard]] virtual bool AppendToFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) = 0;
    // The name (no folder) of the first file matching the pattern, hidden and system
    // files included, directories excluded; nullopt when none.
    virtual std::optional<std::wstring> FindFile(std::wstring_view pattern) = 0;
    // The names (no folder) of every file matching the pattern, directories excluded.
    virtual std::vector<std::wstring> FindFiles(std::wstring_view pattern) = 0;
    // Makes a folder whose parent exists. True when the folder exists afterwards, made now
    // or before; false when it cannot be made or a file has its name.
    [[nodiscard]] virtual bool MakeDirectory(std::wstring_view path) = 0;
    // As MakeDirectory, but a folder made now grants access to Administrators and SYSTEM
    // alone, nothing inherited from its parent, and so do the files later made in it. A
    // folder that was there keeps its access list.
    [[nodiscard]] virtual bool MakePrivateDirectory(std::wstring_view path) = 0;

    // The file's size in bytes, asked without reading it; nullopt for a directory, nothing,
    // or a file whose size cannot be asked.
    virtual std::optional<std::uint64_t> FileSize(std::wstring_view path) = 0;
    // Makes a new file holding exactly these bytes in one step, never replacing anything:
    // false, changing nothing, when a file or directory has the name. Raises AppError with
    // the system's text for the first step that fails otherwise, leaving no file behind.
    [[nodiscard]] virtual bool WriteNewFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) = 0;
    // The security identifier of the file's owner in text, "S-1-5-32-544"; nullopt when
    // there is no such file or its owner cannot be read.
    virtual std::optional<std::wstring> FileOwner(std::wstring_view path) = 0;
    // The security identifier, in text, of the account the program runs as.
    virtual std::wstring CurrentAccount() = 0;
};

// Owners of files that only an administrator could have put in a private folder.
inline constexpr wchar_t kAdministratorsSid[] = L"S-1-5-32-544";
inline constexpr wchar_t kLocalSystemSid[] = L"S-1-5-18";

}  // namespace quillmere::platform
