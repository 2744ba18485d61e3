// Shows that planted DLLs can be loaded where the program stands, so that their absence
// from the program means something: placed beside the program, it loads each DLL named on
// its command line by bare name, as a system DLL loads its helpers, and prints where each
// came from ("-" when none was found). With "--restricted" it first limits the DLL search
// exactly as the program does at its start.
//   dll_search_probe.exe [--restricted] version.dll uxtheme.dll ...
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <iterator>

#include "platform/dll_search_win32.h"

int wmain(int argc, wchar_t** argv) {
    int first = 1;
    if (argc > 1 && std::wcscmp(argv[1], L"--restricted") == 0) {
        quillmere::platform::RestrictDllSearchToSystemFolder();
        first = 2;
    }
    for (int i = first; i < argc; ++i) {
        wchar_t path[MAX_PATH * 2] = L"-";
        if (const HMODULE module = ::LoadLibraryW(argv[i])) {
            ::GetModuleFileNameW(module, path, static_cast<DWORD>(std::size(path)));
        }
        std::wprintf(L"%ls\t%ls\n", argv[i], path);
    }
    return 0;
}
