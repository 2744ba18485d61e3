#include "platform/system_disk_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillmere::platform {
namespace {

std::wstring WindowsDirectoryHere() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const UINT length = ::GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    return std::wstring(buffer, length);
}

// A drive letter that names no drive here; nullopt when all 26 are taken.
std::optional<wchar_t> UnusedDriveLetter() {
    const DWORD drives = ::GetLogicalDrives();
    for (int index = 25; index >= 3; --index) {
        if ((drives & (1u << index)) == 0) return static_cast<wchar_t>(L'A' + index);
    }
    return std::nullopt;
}

// The value the next kernel handle gets. A closed handle's slot is handed out again first,
// so a call that leaves a handle open in between moves it.
HANDLE NextHandleValue() {
    const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::CloseHandle(event);
    return event;
}

TEST(SystemDiskWin32, OpensTheVolumeOfTheWindowsDirectorysDrive) {
    const std::wstring windows = WindowsDirectoryHere();
    ASSERT_GE(windows.size(), 3u);
    ASSERT_EQ(windows[1], L':');
    EXPECT_EQ(Win32SystemDisk().DevicePath(), std::wstring(L"\\\\.\\") + windows[0] + L":");
}

TEST(SystemDiskWin32, TheSystemVolumeAnswersWithoutRaisingOrLeaking) {
    Win32SystemDisk disk;
    const DWORD errorMode = ::GetThreadErrorMode();
    const HANDLE nextHandle = NextHandleValue();
    const SystemDiskKind first = disk.Query();
    EXPECT_EQ(NextHandleValue(), nextHandle) << "the volume handle is not closed";
    EXPECT_EQ(disk.Query(), first) << "the answer changed between two queries";
    EXPECT_EQ(::GetThreadErrorMode(), errorMode) << "the thread's error mode is not restored";
    // Wine's volumes do not answer the storage property queries: both stay unknown there.
    const bool underWine = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    if (underWine) {
        EXPECT_EQ(first, SystemDiskKind{});
    }
}

TEST(SystemDiskWin32, AFolderOnNoDriveIsUnknown) {
    const std::optional<wchar_t> letter = UnusedDriveLetter();
    if (!letter) GTEST_SKIP() << "every drive letter is in use";
    Win32SystemDisk disk(std::wstring(1, *letter) + L":\\Windows");
    EXPECT_EQ(disk.DevicePath(), std::wstring(L"\\\\.\\") + *letter + L":");
    EXPECT_EQ(disk.Query(), SystemDiskKind{});
}

TEST(SystemDiskWin32, AFolderWithoutADriveLetterIsUnknownWithoutOpeningAnything) {
    Win32SystemDisk disk(L"\\\\server\\share\\Windows");
    EXPECT_TRUE(disk.DevicePath().empty());
    EXPECT_EQ(disk.Query(), SystemDiskKind{});
}

struct AnswerCase {
    DWORD bytesReturned;
    BOOLEAN flag;
    std::optional<bool> expected;
};

TEST(SystemDiskWin32, AnAnswerShorterThanTheFlagIsUnknown) {
    // The flag follows two DWORDs (Version, Size).
    const AnswerCase cases[] = {
        {0, TRUE, std::nullopt}, {4, TRUE, std::nullopt}, {8, TRUE, std::nullopt}, {9, TRUE, true},
        {9, FALSE, false},       {12, TRUE, true},        {12, FALSE, false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytesReturned << " bytes, flag " << int{c.flag});
        DEVICE_SEEK_PENALTY_DESCRIPTOR seekPenalty{};
        seekPenalty.IncursSeekPenalty = c.flag;
        EXPECT_EQ(SeekPenaltyFromAnswer(seekPenalty, c.bytesReturned), c.expected);
        DEVICE_TRIM_DESCRIPTOR trim{};
        trim.TrimEnabled = c.flag;
        EXPECT_EQ(TrimFromAnswer(trim, c.bytesReturned), c.expected);
    }
}

}  // namespace
}  // namespace quillmere::platform
