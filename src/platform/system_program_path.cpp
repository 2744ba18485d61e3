#include "platform/system_program_path.h"

namespace quillmere::platform {
namespace {

bool IsBareFileName(std::wstring_view name) {
    return !name.empty() && name != L"." && name != L".." && name.find_first_of(L"\\/:") == std::wstring_view::npos;
}

std::wstring JoinPath(const std::wstring& folder, std::wstring_view name) {
    std::wstring path = folder;
    if (path.back() != L'\\' && path.back() != L'/') path += L'\\';
    path += name;
    return path;
}

}  // namespace

std::optional<std::wstring> ResolveSystemProgram(std::wstring_view fileName, const std::vector<std::wstring>& folders,
                                                 const std::function<bool(const std::wstring& fullPath)>& fileExists) {
    if (!IsBareFileName(fileName)) return std::nullopt;
    for (const std::wstring& folder : folders) {
        // An empty folder would make "\name", a path on the current drive's root.
        if (folder.empty()) continue;
        std::wstring candidate = JoinPath(folder, fileName);
        if (fileExists(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace quillmere::platform
