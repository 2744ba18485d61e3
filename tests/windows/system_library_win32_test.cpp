/*
 * Checks that SystemLibrary resolves exports only from the DLL in the system folder. One test
 * finds a comdlg32 export and traces its address back to the module it came from, which must sit
 * in the system directory. The other plants a renamed copy of version.dll in a scratch folder made
 * current, and expects the name to be neither resolved nor loaded.
 */
#include "platform/system_library_win32.h"

#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/shell_services_win32.h"
#include "platform/text_case.h"
#include "windows/scratch_folder_win32.h"

namespace quillmere::platform {
namespace {

// Maps a code address back to the module that contains it and returns that module's folder. The
// unchanged-refcount flag means no reference is taken, so none has to be released. Returns empty
// when no module holds the address.
std::wstring FolderOfModuleWith(const void* address) {
    HMODULE module = nullptr;
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<const wchar_t*>(address), &module)) {
        return {};
    }
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(module, path, MAX_PATH);
    const std::wstring full(path, length);
    return full.substr(0, full.find_last_of(L'\\'));
}

TEST(SystemLibrary, FindsAFunctionOfASystemDllLoadedFromTheSystemFolder) {
    SystemLibrary commonDialogs(L"comdlg32.dll");
    const auto chooseColour = commonDialogs.Find<decltype(::ChooseColorW)>("ChooseColorW");
    ASSERT_NE(chooseColour, nullptr);
    EXPECT_EQ(LowerCaseText(FolderOfModuleWith(reinterpret_cast<const void*>(chooseColour))),
              LowerCaseText(Win32ShellServices::SystemDirectory()));
    // Asked again, the same function of the same loaded DLL.
    EXPECT_EQ(commonDialogs.Find<decltype(::ChooseColorW)>("ChooseColorW"), chooseColour);
    // A name the DLL does not export yields null rather than failing.
    EXPECT_EQ(commonDialogs.Find<void()>("NoSuchFunctionInComdlg32"), nullptr);
}

TEST(SystemLibrary, NeverLoadsACopyPlantedInTheCurrentDirectory) {
    // A loadable DLL under a name the system folder does not have, beside the program's
    // current directory: a search by bare name would find and run it.
    const testing::ScratchFolder folder(L"planted-dll");
    const std::wstring planted = L"quillmere-planted-version.dll";
    ASSERT_TRUE(::CopyFileW((Win32ShellServices::SystemDirectory() + L"\\version.dll").c_str(),
                            (folder / planted).c_str(), FALSE));
    // With the scratch folder current, the planted file lies in the current directory, one of the
    // places a bare-name load looks.
    const testing::CurrentDirectoryScope inFolder(folder.Path());

    SystemLibrary library(planted);
    EXPECT_EQ(library.Find<void()>("GetFileVersionInfoSizeW"), nullptr);
    // A null module handle shows the planted name was never loaded into the process, not merely
    // that the export lookup failed.
    EXPECT_EQ(::GetModuleHandleW(planted.c_str()), nullptr) << "the planted copy was loaded";
}

}  // namespace
}  // namespace quillmere::platform
