#include "platform/file_path.h"

#include "platform/text_case.h"

namespace quillmere::platform {
namespace {

constexpr wchar_t kSeparators[] = L"\\/";

}  // namespace

std::wstring PathBeside(std::wstring_view filePath, std::wstring_view name) {
    const auto separator = filePath.find_last_of(kSeparators);
    std::wstring path(separator == std::wstring_view::npos ? std::wstring_view() : filePath.substr(0, separator + 1));
    path += name;
    return path;
}

bool IsFullPath(std::wstring_view path) {
    const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    if (path.size() >= 3 && path[1] == L':' && separator(path[2])) return true;
    return path.size() >= 2 && separator(path[0]) && separator(path[1]);
}

std::wstring_view FileNameOf(std::wstring_view path) {
    const auto separator = path.find_last_of(kSeparators);
    return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

std::wstring ProgramTitle(std::wstring_view programFilePath) {
    const auto slash = programFilePath.find_last_of(L"\\/:");
    std::wstring_view name = slash == std::wstring_view::npos ? programFilePath : programFilePath.substr(slash + 1);
    if (const auto dot = name.find(L'.'); dot != std::wstring_view::npos) name = name.substr(0, dot);
    if (name.empty()) return {};
    std::wstring title(1, name.front());
    title += LowerCaseText(name.substr(1));
    return title;
}

}  // namespace quillmere::platform
