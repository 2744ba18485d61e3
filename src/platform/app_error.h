#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quillmere {

// A failure that reaches the user as text: registry, list, file and numeric-input errors.
// The message is exactly what the message box shows.
class AppError : public std::runtime_error {
public:
    explicit AppError(std::wstring message);

    const std::wstring& Message() const noexcept { return message_; }

private:
    std::wstring message_;
};

// Replaces the one "%s" in a message template with the given text.
std::wstring FormatMessageWith(std::wstring_view messageTemplate, std::wstring_view text);

}  // namespace quillmere
