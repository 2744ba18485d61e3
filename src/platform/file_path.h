#pragma once

#include <string>
#include <string_view>

namespace quillmere::platform {

// The path of the file `name` in the folder of the file at `filePath` ("C:\Q\q.exe",
// "trim.txt" → "C:\Q\trim.txt"); `name` alone when the path names no folder.
[[nodiscard]] std::wstring PathBeside(std::wstring_view filePath, std::wstring_view name);

// The program's title as its file names it: the name up to its first dot, the first
// character as it is and the rest in lower case ("C:\Q\QUILLMERE64.EXE" → "Quillmere64").
[[nodiscard]] std::wstring ProgramTitle(std::wstring_view programFilePath);

// "C:\..." or "\\server\...": a path that names its drive and does not depend on the
// current directory.
[[nodiscard]] bool IsFullPath(std::wstring_view path);

// The last part of a path, after its last separator.
[[nodiscard]] std::wstring_view FileNameOf(std::wstring_view path);

}  // namespace quillmere::platform
