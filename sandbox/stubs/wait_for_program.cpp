// Starts the command line in QUILLMERE_RUN_COMMAND_LINE, exactly as written, with this
// console's standard handles, waits for it to end (window programs too, which cmd does not
// wait for) and prints its whole exit code, which Wine cuts to 8 bits on the way to Linux:
//   Exit code: 3010
// Ends with that code itself, or 1 when the program could not be started.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain() {
    wchar_t buffer[32768];
    const DWORD length = ::GetEnvironmentVariableW(L"QUILLMERE_RUN_COMMAND_LINE", buffer, 32768);
    if (length == 0 || length >= 32768) {
        std::fputs("wait_for_program: QUILLMERE_RUN_COMMAND_LINE is not set\n", stderr);
        return 1;
    }
    std::wstring commandLine(buffer, length);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &process)) {
        std::fprintf(stderr, "wait_for_program: the program did not start (error %lu)\n", ::GetLastError());
        return 1;
    }
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hProcess);
    std::fflush(stdout);
    std::printf("Exit code: %lu\n", code);
    return static_cast<int>(code);
}
