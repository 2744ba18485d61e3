#include "platform/system_program_path.h"

#include <gtest/gtest.h>

#include <set>

namespace quillmere::platform {
namespace {

// A machine where regedit.exe exists only in the Windows directory, dfrgui.exe in the
// system folder, and planted copies of both sit in the current directory and beside
// the program.
class SystemProgramPathTest : public ::testing::Test {
protected:
    std::set<std::wstring> existing{
        L"C:\\Windows\\regedit.exe",
        L"C:\\Windows\\System32\\dfrgui.exe",
        L"C:\\Windows\\System32\\both.exe",
        L"C:\\Windows\\both.exe",
        L"C:\\Users\\me\\Downloads\\regedit.exe",
        L"C:\\Users\\me\\Downloads\\dfrgui.exe",
        L"C:\\Users\\me\\Downloads\\planted.exe",
        L"\\planted.exe",
    };
    std::vector<std::wstring> asked;

    std::optional<std::wstring> Resolve(std::wstring_view name, std::vector<std::wstring> folders = {
                                                                    L"C:\\Windows\\System32", L"C:\\Windows"}) {
        return ResolveSystemProgram(name, folders, [this](const std::wstring& path) {
            asked.push_back(path);
            return existing.count(path) > 0;
        });
    }
};

TEST_F(SystemProgramPathTest, FindsProgramsInTheSystemFolderThenTheWindowsDirectory) {
    EXPECT_EQ(Resolve(L"dfrgui.exe"), L"C:\\Windows\\System32\\dfrgui.exe");
    EXPECT_EQ(Resolve(L"regedit.exe"), L"C:\\Windows\\regedit.exe");
    EXPECT_EQ(Resolve(L"both.exe"), L"C:\\Windows\\System32\\both.exe");
}

TEST_F(SystemProgramPathTest, LooksNowhereElse) {
    EXPECT_EQ(Resolve(L"planted.exe"), std::nullopt);
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"C:\\Windows\\System32\\planted.exe", L"C:\\Windows\\planted.exe"}));
}

TEST_F(SystemProgramPathTest, AFolderThatCouldNotBeReadIsSkipped) {
    // Joined naively, an empty folder would give "\planted.exe" on the current drive.
    EXPECT_EQ(Resolve(L"planted.exe", {L"", L""}), std::nullopt);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Resolve(L"regedit.exe", {L"", L"C:\\Windows"}), L"C:\\Windows\\regedit.exe");
}

TEST_F(SystemProgramPathTest, AFolderEndingInASeparatorGetsNoSecondOne) {
    existing.insert(L"D:\\tool.exe");
    EXPECT_EQ(Resolve(L"tool.exe", {L"D:\\"}), L"D:\\tool.exe");
}

TEST_F(SystemProgramPathTest, NamesWithAFolderOrDriveAreRefused) {
    for (const wchar_t* name : {L"C:\\Users\\me\\Downloads\\regedit.exe", L"..\\regedit.exe", L"sub/regedit.exe",
                                L"C:regedit.exe", L"", L".", L".."}) {
        EXPECT_EQ(Resolve(name), std::nullopt);
    }
    EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace quillmere::platform
