#pragma once

#include "platform/console_output.h"
#include "platform/unique_handle_win32.h"

namespace quillmere::platform {

// The standard output when it is redirected to a file or a pipe (UTF-8 is written there),
// else the console of the parent process, attached to (wide text is written there). With
// neither, writing does nothing.
class Win32ConsoleOutput final : public ConsoleOutput {
public:
    Win32ConsoleOutput();
    Win32ConsoleOutput(const Win32ConsoleOutput&) = delete;
    Win32ConsoleOutput& operator=(const Win32ConsoleOutput&) = delete;

    [[nodiscard]] bool Available() const override;
    void Write(std::wstring_view text) override;

private:
    HANDLE redirected_ = nullptr;  // the standard output's own handle: not ours to close
    UniqueFileHandle console_;     // CONOUT$ of the attached console
};

}  // namespace quillmere::platform
