#include "platform/program_arguments_win32.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/command_line_arguments.h"
#include "platform/system_library_win32.h"

namespace quillmere::platform {
namespace {

struct LocalMemoryTraits {
    using Handle = LPWSTR*;
    static Handle Empty() noexcept { return nullptr; }
    static void Close(Handle memory) noexcept { ::LocalFree(memory); }
};

}  // namespace

std::vector<std::wstring> ProgramArguments() {
    const wchar_t* commandLine = ::GetCommandLineW();
    // The window's start loads no shell library for an empty split.
    if (commandLine == nullptr || !CommandLineHasArguments(commandLine)) return {};

    SystemLibrary shell(L"shell32.dll");
    const auto split = shell.Find<decltype(::CommandLineToArgvW)>("CommandLineToArgvW");
    int count = 0;
    const UniqueHandle<LocalMemoryTraits> arguments(split == nullptr ? nullptr : split(commandLine, &count));
    // Arguments that cannot be split are arguments all the same: they never open the window.
    if (!arguments) return {commandLine};
    std::vector<std::wstring> result;
    for (int i = 1; i < count; ++i) result.emplace_back(arguments.Get()[i]);
    return result;
}

}  // namespace quillmere::platform
