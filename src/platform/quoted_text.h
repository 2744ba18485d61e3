#pragma once

#include <string>
#include <string_view>

namespace quillmere::platform {

// Text in quotation marks, as the log and the messages name files, commands and captions.
[[nodiscard]] inline std::wstring InQuotes(std::wstring_view text) { return L"\"" + std::wstring(text) + L"\""; }

}  // namespace quillmere::platform
