/*
 * Tests the scoped owners for Win32 kernel handles, file handles, registry keys, GDI brushes and
 * COM-style references. Each test makes a real object through the Win32 API, or a local counter
 * for COM, hands it to a wrapper, and then asks the system whether the raw handle is still live
 * after destruction, reset, move or release. The tests share no state.
 */
#include "platform/unique_handle_win32.h"

#include <gtest/gtest.h>

#include <utility>

namespace quillmere::platform {
namespace {

// GetHandleInformation fails for a handle that is no longer open, so a false result shows the
// wrapper closed it.
bool IsOpenKernelHandle(HANDLE handle) {
    DWORD flags = 0;
    return ::GetHandleInformation(handle, &flags) != FALSE;
}

TEST(UniqueHandle, ClosesOnResetAndDestruction) {
    HANDLE raw = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(raw, nullptr);
    {
        UniqueKernelHandle event(raw);
        EXPECT_TRUE(event);
        EXPECT_TRUE(IsOpenKernelHandle(raw));
    }
    // The destructor at the end of the inner scope must have closed the event.
    EXPECT_FALSE(IsOpenKernelHandle(raw));

    UniqueKernelHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    raw = event.Get();
    event.Reset();
    EXPECT_FALSE(event);
    EXPECT_FALSE(IsOpenKernelHandle(raw));
}

TEST(UniqueHandle, MoveTransfersOwnershipAndReleaseGivesItUp) {
    UniqueKernelHandle first(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE raw = first.Get();
    UniqueKernelHandle second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.Get(), raw);

    UniqueKernelHandle third;
    third = std::move(second);
    EXPECT_EQ(third.Get(), raw);
    EXPECT_TRUE(IsOpenKernelHandle(raw));

    const HANDLE released = third.Release();
    EXPECT_FALSE(third);
    EXPECT_TRUE(IsOpenKernelHandle(released)) << "released handles stay open";
    ::CloseHandle(released);
}

// File handles are empty at INVALID_HANDLE_VALUE, which CreateFile returns on failure, while
// kernel handles are empty at null, which CreateEvent returns on failure.
TEST(UniqueHandle, FileHandlesTreatInvalidHandleValueAsEmpty) {
    UniqueFileHandle none;
    EXPECT_EQ(none.Get(), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(none);
    UniqueKernelHandle nullHandle;
    EXPECT_EQ(nullHandle.Get(), nullptr);
}

TEST(UniqueHandle, ReceiveFillsAnOutParameter) {
    UniqueHkey key;
    // Receive exposes the wrapper's own slot, so RegOpenKeyExW writes the opened key straight into
    // it.
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, key.Receive()), ERROR_SUCCESS);
    EXPECT_TRUE(key);
    DWORD subkeys = 0;
    EXPECT_EQ(::RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
}

TEST(UniqueHandle, DeletesGdiObjects) {
    UniqueBrush brush(::CreateSolidBrush(RGB(1, 2, 3)));
    ASSERT_TRUE(brush);
    const HGDIOBJ raw = brush.Get();
    EXPECT_EQ(::GetObjectType(raw), static_cast<DWORD>(OBJ_BRUSH));
    brush.Reset();
    // GetObjectType returns zero once the brush is deleted, proving Reset freed it.
    EXPECT_EQ(::GetObjectType(raw), 0u);
}

// A COM object that counts the references it is given back.
struct CountedObject {
    ULONG Release() { return static_cast<ULONG>(++releases); }
    int releases = 0;
};

TEST(UniqueHandle, ReleasesItsOneComReferenceOnce) {
    CountedObject object;
    {
        UniqueComReference<CountedObject> owner(&object);
        UniqueComReference<CountedObject> moved(std::move(owner));
        EXPECT_EQ(object.releases, 0) << "moving hands the reference on";
    }
    // Two wrappers left scope but only one Release arrived, because the moved-from owner held
    // nothing.
    EXPECT_EQ(object.releases, 1);

    UniqueComReference<CountedObject> owner(&object);
    owner.Reset();
    EXPECT_EQ(object.releases, 2);
    EXPECT_FALSE(owner);

    UniqueComReference<CountedObject> given(&object);
    CountedObject* const raw = given.Release();
    EXPECT_EQ(raw, &object);
    EXPECT_EQ(object.releases, 2) << "a reference given up is the caller's to release";
}

}  // namespace
}  // namespace quillmere::platform
