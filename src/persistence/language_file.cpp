#include "persistence/language_file.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "platform/file_path.h"

namespace quillmere::persistence {
namespace {

// The bytes between leading and trailing blanks and line ends, as ASCII.
std::optional<std::wstring> TrimmedAscii(const std::vector<std::uint8_t>& bytes) {
    std::size_t first = 0;
    std::size_t end = bytes.size();
    while (first < end && bytes[first] <= 32) ++first;
    while (end > first && bytes[end - 1] <= 32) --end;
    std::wstring text;
    for (std::size_t at = first; at < end; ++at) {
        if (bytes[at] > 127) return std::nullopt;
        text += static_cast<wchar_t>(bytes[at]);
    }
    return text;
}

}  // namespace

std::optional<Language> ReadChosenLanguage(platform::FileSystem& files, std::wstring_view programFilePath) {
    if (!platform::IsFullPath(programFilePath)) return std::nullopt;
    const auto bytes = files.ReadFile(platform::PathBeside(programFilePath, kLanguageFileName));
    if (!bytes) return std::nullopt;
    const auto code = TrimmedAscii(*bytes);
    if (!code) return std::nullopt;
    return texts::LanguageOfCode(*code);
}

bool SaveChosenLanguage(platform::FileSystem& files, std::wstring_view programFilePath, Language language) {
    if (!platform::IsFullPath(programFilePath)) return false;
    const std::wstring_view code = texts::LanguageCode(language);
    try {
        std::vector<std::uint8_t> bytes;
        for (const wchar_t c : code) bytes.push_back(static_cast<std::uint8_t>(c));
        files.WriteFile(platform::PathBeside(programFilePath, kLanguageFileName), bytes);
    } catch (const AppError&) {
        return false;
    }
    return true;
}

}  // namespace quillmere::persistence
