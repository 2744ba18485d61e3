#include "platform/file_path.h"

#include <gtest/gtest.h>

namespace quillmere::platform {
namespace {

TEST(FilePath, BesideAFileAndItsName) {
    const struct {
        const wchar_t* path;
        const wchar_t* beside;  // "trim.txt" beside it
        const wchar_t* name;
    } cases[] = {
        {L"C:\\Quillmere\\quillmere64.exe", L"C:\\Quillmere\\trim.txt", L"quillmere64.exe"},
        {L"\\\\server\\share\\q.exe", L"\\\\server\\share\\trim.txt", L"q.exe"},
        {L"C:/Tools/q.exe", L"C:/Tools/trim.txt", L"q.exe"},
        {L"C:\\q.exe", L"C:\\trim.txt", L"q.exe"},
        {L"q.exe", L"trim.txt", L"q.exe"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathBeside(c.path, L"trim.txt"), c.beside) << ::testing::PrintToString(std::wstring(c.path));
        EXPECT_EQ(FileNameOf(c.path), c.name) << ::testing::PrintToString(std::wstring(c.path));
    }
}

}  // namespace
}  // namespace quillmere::platform
