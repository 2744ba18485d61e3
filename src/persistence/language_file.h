#pragma once

#include <optional>
#include <string_view>

#include "platform/file_system.h"
#include "texts/language.h"

namespace quillmere::persistence {

using texts::Language;

// The file that remembers the language the user switched to, beside the program's file:
// "ru" or "en", nothing else.
inline constexpr wchar_t kLanguageFileName[] = L"Language";

// The remembered choice; nullopt when there is no file, it cannot be read or it holds
// anything but one code (blanks and line ends around it are allowed), or when the
// program's path is not a full one.
[[nodiscard]] std::optional<Language> ReadChosenLanguage(platform::FileSystem& files,
                                                         std::wstring_view programFilePath);

// Remembers the choice; false when the file cannot be written. A language that is not
// remembered is no reason to stop: the switch has happened.
[[nodiscard]] bool SaveChosenLanguage(platform::FileSystem& files, std::wstring_view programFilePath,
                                      Language language);

}  // namespace quillmere::persistence
