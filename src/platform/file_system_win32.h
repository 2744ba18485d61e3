#pragma once

#include "platform/file_system.h"

namespace quillmere::platform {

// Files on the real API.
class Win32FileSystem final : public FileSystem {
public:
    std::wstring CurrentDirectory() override;
    bool FileExists(std::wstring_view path) override;
    [[nodiscard]] CreateOutcome CreateNewEmptyFile(std::wstring_view path) override;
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
    // Empty when the process's token cannot be read.
    std::wstring CurrentAccount() override;
};

}  // namespace quillmere::platform
