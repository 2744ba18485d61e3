#pragma once

#include <string>
#include <string_view>

#include "platform/console_output.h"

namespace quillmere::platform {

// A console in memory, for tests: what was written, in order.
class MemoryConsoleOutput final : public ConsoleOutput {
public:
    explicit MemoryConsoleOutput(bool available = true) : available_(available) {}

    [[nodiscard]] bool Available() const override { return available_; }
    void Write(std::wstring_view text) override {
        if (available_) text_ += text;
    }

    [[nodiscard]] const std::wstring& Text() const noexcept { return text_; }

private:
    bool available_;
    std::wstring text_;
};

}  // namespace quillmere::platform
