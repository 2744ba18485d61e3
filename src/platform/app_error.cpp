#include "platform/app_error.h"

#include "platform/text_encoding.h"

namespace quillmere {

MessageError::MessageError(std::wstring message) : std::runtime_error(ToUtf8(message)), message_(std::move(message)) {}

FatalError FatalErrorFrom(const std::exception& error) {
    if (const auto* shown = dynamic_cast<const MessageError*>(&error)) return FatalError(shown->Message());
    return FatalError(FromUtf8(error.what()));
}

std::wstring FormatMessageWith(std::wstring_view messageTemplate, std::wstring_view text) {
    std::wstring result(messageTemplate);
    if (const auto at = result.find(L"%s"); at != std::wstring::npos) {
        result.replace(at, 2, text);
    }
    return result;
}

}  // namespace quillmere
