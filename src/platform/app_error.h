#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quillmere {

// A failure whose message reaches the user exactly as it is.
class MessageError : public std::runtime_error {
public:
    explicit MessageError(std::wstring message);

    const std::wstring& Message() const noexcept { return message_; }

private:
    std::wstring message_;
};

// A failure that reaches the user as text: registry, list, file and numeric-input errors.
// It is shown and the program goes on.
class AppError : public MessageError {
public:
    using MessageError::MessageError;
};

// A failure after which the program cannot go on: it is shown with the sentence that the
// program will close, and the program ends.
class FatalError : public MessageError {
public:
    using MessageError::MessageError;
};

// The failure that ends the program, made of any failure: an AppError's message as it is,
// any other's text.
[[nodiscard]] FatalError FatalErrorFrom(const std::exception& error);

// Replaces the one "%s" in a message template with the given text.
std::wstring FormatMessageWith(std::wstring_view messageTemplate, std::wstring_view text);

}  // namespace quillmere
