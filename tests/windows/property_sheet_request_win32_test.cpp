#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "platform/shell_services_win32.h"

namespace quillmere::platform {
namespace {

TEST(PropertySheetRequest, AsksForTheShellsPropertiesVerbWithoutItsErrorDialog) {
    const std::wstring path = L"D:\\";
    const HWND owner = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));

    const SHELLEXECUTEINFOW info = PropertySheetRequest(owner, path);

    EXPECT_EQ(info.cbSize, sizeof(SHELLEXECUTEINFOW));
#if !defined(_WIN64)
    EXPECT_EQ(info.cbSize, 60u);
#endif
    EXPECT_EQ(info.fMask, 0x44Cu);
    EXPECT_EQ(info.fMask, static_cast<ULONG>(SEE_MASK_INVOKEIDLIST | SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI));
    EXPECT_EQ(info.hwnd, owner);
    ASSERT_NE(info.lpVerb, nullptr);
    EXPECT_STREQ(info.lpVerb, L"Properties");
    EXPECT_EQ(info.lpFile, path.c_str());
    EXPECT_EQ(info.lpDirectory, path.c_str());
    ASSERT_NE(info.lpParameters, nullptr);
    EXPECT_STREQ(info.lpParameters, L"");
    EXPECT_EQ(info.nShow, SW_SHOWNORMAL);
    EXPECT_EQ(info.hInstApp, nullptr);
    EXPECT_EQ(info.lpIDList, nullptr);
    EXPECT_EQ(info.lpClass, nullptr);
    EXPECT_EQ(info.hkeyClass, nullptr);
    EXPECT_EQ(info.dwHotKey, 0u);
    EXPECT_EQ(info.hIcon, nullptr);
    EXPECT_EQ(info.hProcess, nullptr);
}

}  // namespace
}  // namespace quillmere::platform
