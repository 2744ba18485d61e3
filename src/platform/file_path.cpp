#include "platform/file_path.h"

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

std::wstring_view FileNameOf(std::wstring_view path) {
    const auto separator = path.find_last_of(kSeparators);
    return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

}  // namespace quillmere::platform
