#include "platform/console_output_win32.h"

#include <windows.h>

#include <string>

#include "platform/text_encoding.h"

namespace quillmere::platform {
namespace {

// A handle the program was given as its standard output that leads to a file or a pipe.
HANDLE RedirectedStandardOutput() {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) return nullptr;
    const DWORD type = ::GetFileType(output);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE ? output : nullptr;
}

}  // namespace

Win32ConsoleOutput::Win32ConsoleOutput() : redirected_(RedirectedStandardOutput()) {
    if (redirected_ != nullptr) return;
    // A process that has a console already (Wine gives a window program its parent's) is
    // told so by ERROR_ACCESS_DENIED: it writes there.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::GetLastError() != ERROR_ACCESS_DENIED) return;
    // The console's own screen buffer, whatever standard handles the program was given.
    console_.Reset(::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
}

bool Win32ConsoleOutput::Available() const { return redirected_ != nullptr || console_.IsValid(); }

void Win32ConsoleOutput::Write(std::wstring_view text) {
    if (text.empty()) return;
    if (redirected_ != nullptr) {
        const std::string bytes = ToUtf8(text);
        DWORD written = 0;
        ::WriteFile(redirected_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        return;
    }
    if (!console_) return;
    DWORD written = 0;
    ::WriteConsoleW(console_.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace quillmere::platform
