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
    virtual bool RemoveFile(std::wstring_view path) = 0;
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
};

}  // namespace quillmere::platform
