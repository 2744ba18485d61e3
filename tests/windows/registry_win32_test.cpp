#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/registry_store_win32.h"
#include "platform/unique_handle_win32.h"
#include "support/registry_contract.h"

namespace quillmere::platform {
namespace {

constexpr wchar_t kTestsKey[] = L"Software\\QuillmereTests";

// Each case gets its own key under HKEY_CURRENT_USER, removed with everything below it.
class Win32RegistryContract : public ::testing::TestWithParam<testing::RegistryContractCase> {
protected:
    void SetUp() override {
        basePath_ = std::wstring(kTestsKey) + L"\\" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                    std::to_wstring(::GetTickCount64()) + L"-" +
                    std::wstring(GetParam().name, GetParam().name + std::strlen(GetParam().name));
        ::RegDeleteTreeW(HKEY_CURRENT_USER, basePath_.c_str());
        UniqueHkey key;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, basePath_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                    key.Receive(), nullptr),
                  ERROR_SUCCESS);
    }

    void TearDown() override {
        EXPECT_EQ(::RegDeleteTreeW(HKEY_CURRENT_USER, basePath_.c_str()), ERROR_SUCCESS);
        ::RegDeleteKeyW(HKEY_CURRENT_USER, basePath_.c_str());
        ::RegDeleteKeyW(HKEY_CURRENT_USER, kTestsKey);  // only goes when empty
    }

    Win32RegistryStore store_;
    std::wstring basePath_;
};

TEST_P(Win32RegistryContract, Holds) { GetParam().run({store_, RegistryRoot::CurrentUser, basePath_}); }

INSTANTIATE_TEST_SUITE_P(Win32, Win32RegistryContract, ::testing::ValuesIn(testing::RegistryContractCases()),
                         testing::RegistryContractCaseName);

}  // namespace
}  // namespace quillmere::platform
