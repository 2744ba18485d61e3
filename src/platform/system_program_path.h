#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::platform {

// Finds a system program by its bare file name in the given folders, in order, and gives
// its full path. Only those folders are searched: a name with a folder or drive part, an
// empty folder entry (a folder that could not be determined) or a miss gives nullopt, so
// a copy planted in the current directory or beside the program is never picked up.
std::optional<std::wstring> ResolveSystemProgram(std::wstring_view fileName, const std::vector<std::wstring>& folders,
                                                 const std::function<bool(const std::wstring& fullPath)>& fileExists);

}  // namespace quillmere::platform
