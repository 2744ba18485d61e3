#include "platform/system_library_win32.h"

#include <string>

#include "platform/shell_services_win32.h"

namespace quillmere::platform {

FARPROC SystemLibrary::Procedure(const char* name) {
    if (!loadTried_) {
        loadTried_ = true;
        const std::wstring systemFolder = Win32ShellServices::SystemDirectory();
        if (!systemFolder.empty()) {
            const std::wstring path = systemFolder + L"\\" + fileName_;
            module_.Reset(::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
        }
    }
    return module_ ? ::GetProcAddress(module_.Get(), name) : nullptr;
}

}  // namespace quillmere::platform
