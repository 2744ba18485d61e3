#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "platform/unique_handle_win32.h"

namespace quillmere::platform {

struct ModuleHandleTraits {
    using Handle = HMODULE;
    static Handle Empty() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::FreeLibrary(handle); }
};

// A DLL of the system folder that the program needs only for what the user may never ask
// for, loaded on the first such request rather than with the program: importing it would
// load it, and all it loads in turn, at every start. It is loaded by its full path, and
// what it depends on is looked for in the system folder first, so neither the current
// directory nor the program's folder can slip a planted copy in.
class SystemLibrary {
public:
    explicit SystemLibrary(std::wstring fileName) : fileName_(std::move(fileName)) {}

    // The exported function, typed as declared: Find<decltype(::ChooseColorW)>("ChooseColorW").
    // Null when the DLL or the function cannot be loaded.
    template <typename Function>
    [[nodiscard]] Function* Find(const char* name) {
        return reinterpret_cast<Function*>(reinterpret_cast<void*>(Procedure(name)));
    }

private:
    FARPROC Procedure(const char* name);

    std::wstring fileName_;
    UniqueHandle<ModuleHandleTraits> module_;
    bool loadTried_ = false;
};

}  // namespace quillmere::platform
