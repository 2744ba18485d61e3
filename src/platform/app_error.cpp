#include "platform/app_error.h"

#include "platform/text_encoding.h"

namespace quillmere {

MessageError::MessageError(std::wstring message)
    : std::runtime_error(ToUtf8(message)), message_(std::move(message)) {}

std::wstring FormatMessageWith(std::wstring_view messageTemplate, std::wstring_view text) {
    std::wstring result(messageTemplate);
    if (const auto at = result.find(L"%s"); at != std::wstring::npos) {
        result.replace(at, 2, text);
    }
    return result;
}

}  // namespace quillmere
