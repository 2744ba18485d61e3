#pragma once

#include <string>

namespace quillmere::texts {

// The product's name, as captions, the log and the instance mutex spell it.
inline constexpr wchar_t kProductName[] = L"Quillmere";

// The first status line: the program's name and version.
[[nodiscard]] std::wstring VersionLine();

}  // namespace quillmere::texts
