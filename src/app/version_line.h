#pragma once

#include <string>

namespace quillmere::app {

// The first status line: the program's name and version.
std::wstring VersionLine();

}  // namespace quillmere::app
