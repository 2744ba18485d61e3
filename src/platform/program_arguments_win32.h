#pragma once

#include <string>
#include <vector>

namespace quillmere::platform {

// The arguments the program was started with, without its own name, split as the
// system's CommandLineToArgvW splits them. A start without arguments, the window's, loads
// nothing for this.
[[nodiscard]] std::vector<std::wstring> ProgramArguments();

}  // namespace quillmere::platform
