// A window program, as Quillmere is, that writes one line through the console output and
// tells by its exit code whether there was anywhere to write it: 10 yes, 20 no.
#include <windows.h>

#include "platform/console_output_win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    quillmere::platform::Win32ConsoleOutput console;
    console.Write(L"Проверка вывода: ünïcödé\r\n");
    return console.Available() ? 10 : 20;
}
