#pragma once

#include <string>
#include <string_view>

namespace quillmere::platform {

// The path of the file `name` in the folder of the file at `filePath` ("C:\Q\q.exe",
// "trim.txt" → "C:\Q\trim.txt"); `name` alone when the path names no folder.
[[nodiscard]] std::wstring PathBeside(std::wstring_view filePath, std::wstring_view name);

// The last part of a path, after its last separator.
[[nodiscard]] std::wstring_view FileNameOf(std::wstring_view path);

}  // namespace quillmere::platform
