#include "platform/system_disk.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmere::platform {
namespace {

struct PathCase {
    const wchar_t* folder;
    const wchar_t* devicePath;  // empty: no volume to open
};

TEST(SystemDisk, TheVolumeIsTheDriveLetterOfTheFolder) {
    const PathCase cases[] = {
        {L"C:\\Windows", L"\\\\.\\C:"},
        {L"d:\\WINNT", L"\\\\.\\d:"},
        {L"Z:", L"\\\\.\\Z:"},
        {L"C:Windows", L"\\\\.\\C:"},
        // No drive letter: nothing to open, rather than a device named after a stray character.
        {L"\\\\server\\share\\Windows", L""},
        {L"\\\\?\\C:\\Windows", L""},
        {L"1:\\Windows", L""},
        {L"Ж:\\Windows", L""},
        {L"C", L""},
        {L"", L""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.folder)));
        EXPECT_EQ(VolumeDevicePath(c.folder), c.devicePath);
    }
}

}  // namespace
}  // namespace quillmere::platform
