#pragma once

#include <string>
#include <vector>

namespace quillmere::app {

// A start with arguments: the real services, no window, the process's exit code.
[[nodiscard]] int RunFromCommandLine(const std::vector<std::wstring>& arguments);

}  // namespace quillmere::app
