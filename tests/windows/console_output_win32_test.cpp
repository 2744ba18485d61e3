#include "platform/console_output_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/unique_handle_win32.h"
#include "windows/scratch_folder_win32.h"

namespace quillmere::platform {
namespace {

using quillmere::testing::ScratchFolder;

// What the probe writes, in UTF-8.
constexpr char kProbeLineUtf8[] =
    "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD1\x80\xD0\xBA\xD0\xB0 \xD0\xB2\xD1\x8B\xD0\xB2\xD0\xBE\xD0\xB4\xD0\xB0: "
    "\xC3\xBC\x6E\xC3\xAF\x63\xC3\xB6\x64\xC3\xA9\r\n";
constexpr DWORD kWrote = 10;
constexpr DWORD kNowhereToWrite = 20;

std::wstring ProbePath() {
    wchar_t self[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"console_output_probe.exe";
}

// Starts the probe (a window program) with these flags and standard output, and gives its
// exit code once it has ended.
std::optional<DWORD> RunProbe(DWORD flags, HANDLE standardOutput) {
    const std::wstring probe = ProbePath();
    std::wstring commandLine = L"\"" + probe + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (standardOutput != nullptr) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = standardOutput;
        startup.hStdError = standardOutput;
    }
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(probe.c_str(), commandLine.data(), nullptr, nullptr, standardOutput != nullptr, flags,
                          nullptr, nullptr, &startup, &info)) {
        ADD_FAILURE() << "the probe did not start: " << ::GetLastError();
        return std::nullopt;
    }
    const UniqueKernelHandle process(info.hProcess);
    const UniqueKernelHandle thread(info.hThread);
    if (::WaitForSingleObject(process.Get(), 30000) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    ::GetExitCodeProcess(process.Get(), &code);
    return code;
}

std::string ReadAll(HANDLE file) {
    std::string content;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) content.append(buffer, read);
    return content;
}

TEST(Win32ConsoleOutput, WithoutAConsoleOrAStandardOutputItWritesNothingAndGoesOn) {
    // Neither the probe nor its parent has a console; the test's output goes through its
    // standard handles, which this leaves alone.
    ::FreeConsole();
    EXPECT_EQ(RunProbe(DETACHED_PROCESS, nullptr), kNowhereToWrite);
}

TEST(Win32ConsoleOutput, AStandardOutputRedirectedToAFileGetsUtf8) {
    const ScratchFolder folder(L"console");
    const std::wstring path = folder / L"out.txt";
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    {
        const UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file);
        EXPECT_EQ(RunProbe(DETACHED_PROCESS, file.Get()), kWrote);
    }
    const UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    EXPECT_EQ(ReadAll(file.Get()), kProbeLineUtf8);
}

TEST(Win32ConsoleOutput, AStandardOutputRedirectedToAPipeGetsUtf8) {
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    UniqueFileHandle readEnd;
    UniqueFileHandle writeEnd;
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    ASSERT_TRUE(::CreatePipe(&read, &write, &inheritable, 0));
    readEnd.Reset(read);
    writeEnd.Reset(write);
    ::SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);
    EXPECT_EQ(RunProbe(DETACHED_PROCESS, writeEnd.Get()), kWrote);
    writeEnd.Reset();  // the probe has ended: the pipe ends with what it wrote
    EXPECT_EQ(ReadAll(readEnd.Get()), kProbeLineUtf8);
}

// The parent's console: wide text straight into its screen buffer.
TEST(Win32ConsoleOutput, AProgramStartedFromAConsoleWritesIntoIt) {
    // A console of the test's own, whatever it was started with; the test's output goes
    // through its standard handles, which this leaves alone.
    ::FreeConsole();
    ASSERT_TRUE(::AllocConsole());
    const UniqueFileHandle screen(::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                                nullptr));
    ASSERT_TRUE(screen) << "no console to test with";
    CONSOLE_SCREEN_BUFFER_INFO before{};
    ASSERT_TRUE(::GetConsoleScreenBufferInfo(screen.Get(), &before));

    EXPECT_EQ(RunProbe(0, nullptr), kWrote);

    std::wstring written(64, L'\0');
    DWORD read = 0;
    const COORD start{0, before.dwCursorPosition.Y};
    ASSERT_TRUE(
        ::ReadConsoleOutputCharacterW(screen.Get(), written.data(), static_cast<DWORD>(written.size()), start, &read));
    written.resize(read);
    const std::wstring expected = L"Проверка вывода: ünïcödé";
    EXPECT_EQ(written.substr(0, expected.size()), expected);
    EXPECT_EQ(written.find_first_not_of(L' ', expected.size()), std::wstring::npos) << "the line ends there";
    ::FreeConsole();
}

}  // namespace
}  // namespace quillmere::platform
