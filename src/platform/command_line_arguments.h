#pragma once

#include <string_view>

namespace quillmere::platform {

// Whether a process's command line holds anything after the program's own name, which the
// system's splitter takes as: up to the next quotation mark when it starts with one, else up
// to the first blank or tab.
[[nodiscard]] bool CommandLineHasArguments(std::wstring_view commandLine);

}  // namespace quillmere::platform
