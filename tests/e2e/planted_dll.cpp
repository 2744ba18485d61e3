// Stands in for a DLL planted beside the program or in its current directory under the
// name of a system DLL. Whichever process loads it leaves a marker file in
// C:\planted-dll-markers named "<the DLL's file name>-<process id>.txt", holding where the
// DLL lay and which program loaded it. It does nothing else and exports nothing.
#include <windows.h>

#include <iterator>
#include <string>

namespace {

constexpr wchar_t kMarkerFolder[] = L"C:\\planted-dll-markers";

std::wstring ModulePath(HMODULE module) {
    wchar_t buffer[MAX_PATH * 2] = {};
    const DWORD length = ::GetModuleFileNameW(module, buffer, static_cast<DWORD>(std::size(buffer)));
    return std::wstring(buffer, length);
}

void LeaveMarker(HMODULE self) {
    const std::wstring dll = ModulePath(self);
    const std::wstring name = dll.substr(dll.find_last_of(L'\\') + 1);
    ::CreateDirectoryW(kMarkerFolder, nullptr);
    const std::wstring marker = std::wstring(kMarkerFolder) + L"\\" + name + L"-" +
                                std::to_wstring(::GetCurrentProcessId()) + L".txt";
    HANDLE file =
        ::CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::wstring text = dll + L"\r\n" + ModulePath(nullptr) + L"\r\n";
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
    ::CloseHandle(file);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) LeaveMarker(self);
    return TRUE;
}
