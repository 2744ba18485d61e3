#pragma once

#include <windows.h>

#include <utility>

namespace quillmere::platform {

// Sole owner of one Win32 handle, closed when the owner goes. `Traits` names the handle
// type, its empty value and how it is closed:
//   struct Traits { using Handle = ...; static Handle Empty() noexcept; static void Close(Handle) noexcept; };
template <typename Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
    ~UniqueHandle() { Reset(); }

    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    [[nodiscard]] Handle Get() const noexcept { return handle_; }
    [[nodiscard]] bool IsValid() const noexcept { return handle_ != Traits::Empty(); }
    explicit operator bool() const noexcept { return IsValid(); }

    // Gives up ownership without closing; the caller closes what it gets.
    [[nodiscard]] Handle Release() noexcept { return std::exchange(handle_, Traits::Empty()); }

    // Closes the handle held, if any, and takes `handle`.
    void Reset(Handle handle = Traits::Empty()) noexcept {
        const Handle old = std::exchange(handle_, handle);
        if (old != Traits::Empty()) Traits::Close(old);
    }

    // For API out-parameters: closes the handle held and gives the slot to fill.
    [[nodiscard]] Handle* Receive() noexcept {
        Reset();
        return &handle_;
    }

private:
    Handle handle_ = Traits::Empty();
};

// Kernel objects whose "no handle" is null: processes, threads, mutexes, events, tokens.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle Empty() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::CloseHandle(handle); }
};

// Kernel objects whose "no handle" is INVALID_HANDLE_VALUE: files, toolhelp snapshots.
struct FileHandleTraits {
    using Handle = HANDLE;
    static Handle Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) noexcept { ::CloseHandle(handle); }
};

// Registry keys the program opened; never put a predefined root key in one.
struct RegistryKeyTraits {
    using Handle = HKEY;
    static Handle Empty() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::RegCloseKey(handle); }
};

// GDI objects released with DeleteObject: fonts, brushes, pens, bitmaps, regions.
template <typename GdiHandle>
struct GdiObjectTraits {
    using Handle = GdiHandle;
    static Handle Empty() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::DeleteObject(handle); }
};

// Memory device contexts from CreateCompatibleDC (not those from GetDC, which are released).
struct MemoryDcTraits {
    using Handle = HDC;
    static Handle Empty() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::DeleteDC(handle); }
};

// Memory the system allocated for the caller to release with LocalFree: security
// descriptors and identifiers in text.
struct LocalAllocationTraits {
    using Handle = HLOCAL;
    static Handle Empty() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::LocalFree(handle); }
};

// One reference to a COM object, released when the owner goes; the owner takes a reference
// it is given and adds none.
template <typename Interface>
struct ComReferenceTraits {
    using Handle = Interface*;
    static Handle Empty() noexcept { return nullptr; }
    static void Close(Handle object) noexcept { object->Release(); }
};

template <typename Interface>
using UniqueComReference = UniqueHandle<ComReferenceTraits<Interface>>;
using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;
using UniqueLocalAllocation = UniqueHandle<LocalAllocationTraits>;
using UniqueFileHandle = UniqueHandle<FileHandleTraits>;
using UniqueHkey = UniqueHandle<RegistryKeyTraits>;
using UniqueFont = UniqueHandle<GdiObjectTraits<HFONT>>;
using UniqueBrush = UniqueHandle<GdiObjectTraits<HBRUSH>>;
using UniquePen = UniqueHandle<GdiObjectTraits<HPEN>>;
using UniqueBitmap = UniqueHandle<GdiObjectTraits<HBITMAP>>;
using UniqueRegion = UniqueHandle<GdiObjectTraits<HRGN>>;
using UniqueMemoryDc = UniqueHandle<MemoryDcTraits>;

}  // namespace quillmere::platform
