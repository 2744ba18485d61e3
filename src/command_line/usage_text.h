#pragma once

#include <string>
#include <string_view>

#include "texts/language.h"

namespace quillmere::command_line {

// What /? shows: the three forms, the exit codes and an example, for the program file of
// this name ("quillmere64.exe").
[[nodiscard]] std::wstring UsageText(std::wstring_view programFileName, texts::Language language);

// The one line that sends a user with bad arguments to it.
[[nodiscard]] std::wstring UsageHint(std::wstring_view programFileName, texts::Language language);

// The file name of a program path, without its folder.
[[nodiscard]] std::wstring ProgramFileName(std::wstring_view programFilePath);

}  // namespace quillmere::command_line
