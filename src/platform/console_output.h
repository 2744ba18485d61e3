#pragma once

#include <string>
#include <string_view>

namespace quillmere::platform {

// The console of whoever started the program, where there is one: a window program has
// none of its own.
class ConsoleOutput {
public:
    virtual ~ConsoleOutput() = default;

    // True when text written goes somewhere: a console, or a redirected standard output.
    [[nodiscard]] virtual bool Available() const = 0;
    // Writes the text as it is; without a console nothing happens.
    virtual void Write(std::wstring_view text) = 0;
};

}  // namespace quillmere::platform
