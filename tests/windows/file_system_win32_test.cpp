#include "platform/file_system_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/app_error.h"
#include "platform/system_error_text_win32.h"
#include "platform/unique_handle_win32.h"
#include "windows/scratch_folder_win32.h"

namespace quillmere::platform {
namespace {

using quillmere::testing::CurrentDirectoryScope;
using quillmere::testing::ScratchFolder;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The names in a folder, "." and ".." left out.
std::vector<std::wstring> NamesIn(const ScratchFolder& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((folder / L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

class Win32FileSystemTest : public ::testing::Test {
protected:
    ScratchFolder folder{L"files"};
    Win32FileSystem files;
};

TEST_F(Win32FileSystemTest, CreateNewEmptyFileKeepsAnExistingFile) {
    const std::wstring path = folder / L"C";
    files.WriteFile(path, Bytes("keep me"));
    EXPECT_EQ(files.CreateNewEmptyFile(path), CreateOutcome::AlreadyExists);
    EXPECT_EQ(files.ReadFile(path), Bytes("keep me"));
}

TEST_F(Win32FileSystemTest, CreateNewEmptyFileMakesAnEmptyFile) {
    const std::wstring path = folder / L"C";
    EXPECT_EQ(files.CreateNewEmptyFile(path), CreateOutcome::Created);
    EXPECT_TRUE(files.FileExists(path));
    EXPECT_EQ(files.ReadFile(path), std::vector<std::uint8_t>{});
}

TEST_F(Win32FileSystemTest, CreateNewEmptyFileFailsWhereNoFileCanBeMade) {
    EXPECT_EQ(files.CreateNewEmptyFile(folder / L"missing\\C"), CreateOutcome::Failed);
    EXPECT_FALSE(files.FileExists(folder / L"missing\\C"));
}

// The log: appended to while someone reads it, never cut short; two writers add, neither
// overwrites the other.
TEST_F(Win32FileSystemTest, AppendToFileAddsAtTheEndWhileOthersHoldTheFile) {
    const std::wstring path = folder / L"quillmere.log";
    EXPECT_TRUE(files.AppendToFile(path, Bytes("one\r\n")));
    const UniqueFileHandle reader(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(reader);
    const UniqueFileHandle otherWriter(::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(otherWriter);
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(otherWriter.Get(), "two\r\n", 5, &written, nullptr));
    EXPECT_TRUE(files.AppendToFile(path, Bytes("three\r\n")));
    EXPECT_EQ(files.ReadFile(path), Bytes("one\r\ntwo\r\nthree\r\n"));
}

TEST_F(Win32FileSystemTest, AppendToFileFailsWhereNoFileCanBeWritten) {
    EXPECT_FALSE(files.AppendToFile(folder / L"missing\\q.log", Bytes("x")));
    EXPECT_FALSE(files.AppendToFile(folder.Path(), Bytes("x"))) << "a folder";
    const std::wstring locked = folder / L"locked.log";
    files.WriteFile(locked, Bytes("kept"));
    const UniqueFileHandle holder(::CreateFileW(locked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder);
    EXPECT_FALSE(files.AppendToFile(locked, Bytes("x"))) << "held without sharing writes";
    EXPECT_EQ(files.ReadFile(locked), Bytes("kept"));
}

TEST_F(Win32FileSystemTest, WriteThenReadGivesTheSameBytes) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 3 * 1024 * 1024 + 17; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
    const std::wstring path = folder / L"Файл с пробелом";
    files.WriteFile(path, bytes);
    EXPECT_EQ(files.ReadFile(path), bytes);
    // Writing again replaces the whole content.
    files.WriteFile(path, Bytes("01"));
    EXPECT_EQ(files.ReadFile(path), Bytes("01"));
}

TEST_F(Win32FileSystemTest, WriteFileReplacesTheFileAndLeavesNothingBeside) {
    const std::wstring path = folder / L"Color";
    files.WriteFile(path, Bytes("16777215"));
    files.WriteFile(path, Bytes("255"));
    EXPECT_EQ(files.ReadFile(path), Bytes("255"));
    EXPECT_EQ(NamesIn(folder), std::vector<std::wstring>{L"Color"});
}

// Whether the file is refused before anything is written or the final move itself fails,
// the old content stays whole and no scratch file is left behind.
TEST_F(Win32FileSystemTest, AFailedReplaceKeepsTheOldFileAndLeavesNothingBeside) {
    const struct {
        const char* name;
        DWORD access;
        DWORD sharing;
    } holders[] = {
        {"held without sharing", GENERIC_READ, 0},
        // Lets every open through, so only the move over the file can fail.
        {"held open to read attributes, sharing everything", FILE_READ_ATTRIBUTES,
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
    };
    for (const auto& holder : holders) {
        SCOPED_TRACE(holder.name);
        const std::wstring path = folder / L"Save";
        files.WriteFile(path, Bytes("01000000000001"));
        {
            const UniqueFileHandle held(::CreateFileW(path.c_str(), holder.access, holder.sharing, nullptr,
                                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(held);
            EXPECT_THROW(files.WriteFile(path, Bytes("11111111111111")), AppError);
            EXPECT_EQ(NamesIn(folder), std::vector<std::wstring>{L"Save"});
        }
        EXPECT_EQ(files.ReadFile(path), Bytes("01000000000001"));
    }
}

TEST_F(Win32FileSystemTest, AFileHeldWithoutSharingIsRefusedWithTheSystemsReason) {
    const std::wstring path = folder / L"Save";
    files.WriteFile(path, Bytes("01000000000001"));
    const UniqueFileHandle held(
        ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    try {
        files.WriteFile(path, Bytes("x"));
        FAIL() << "no error raised";
    } catch (const AppError& error) {
        EXPECT_EQ(error.Message(), SystemErrorText(ERROR_SHARING_VIOLATION));
    }
}

TEST_F(Win32FileSystemTest, AHiddenFileIsRefusedAsWritingItInPlaceWas) {
    const std::wstring path = folder / L"Save";
    files.WriteFile(path, Bytes("01000000000001"));
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
    EXPECT_THROW(files.WriteFile(path, Bytes("x")), AppError);
    EXPECT_EQ(files.ReadFile(path), Bytes("01000000000001"));
    EXPECT_EQ(NamesIn(folder), std::vector<std::wstring>{L"Save"});
}

TEST_F(Win32FileSystemTest, AReadOnlyFileCanBeReadButNotWrittenOrDeleted) {
    const std::wstring path = folder / L"Save";
    files.WriteFile(path, Bytes("01000000000001"));
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(files.FileExists(path));
    EXPECT_EQ(files.ReadFile(path), Bytes("01000000000001"));
    EXPECT_FALSE(files.RemoveFile(path));
    // Wine run by the Unix superuser opens any file for writing; Windows refuses.
    const bool systemRefusesWriting = !UniqueFileHandle(::CreateFileW(
        path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (systemRefusesWriting) {
        EXPECT_THROW(files.WriteFile(path, Bytes("x")), AppError);
    }
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(files.ReadFile(path), Bytes("01000000000001"));
}

// Where the system lets the program write a read-only file (Wine run by the Unix
// superuser), the file is replaced whole and stays read-only, as writing it in place left
// it; where it refuses (Windows), the file is kept. Either way nothing is left beside it.
TEST_F(Win32FileSystemTest, AReadOnlyFileIsReplacedWholeOrKeptAndStaysReadOnly) {
    const std::wstring path = folder / L"Save";
    files.WriteFile(path, Bytes("01000000000001"));
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    const bool systemRefusesWriting = !UniqueFileHandle(::CreateFileW(
        path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (systemRefusesWriting) {
        EXPECT_THROW(files.WriteFile(path, Bytes("11111111111111")), AppError);
        EXPECT_EQ(files.ReadFile(path), Bytes("01000000000001"));
    } else {
        files.WriteFile(path, Bytes("11111111111111"));
        EXPECT_EQ(files.ReadFile(path), Bytes("11111111111111"));
    }
    EXPECT_NE(::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(NamesIn(folder), std::vector<std::wstring>{L"Save"});
}

TEST_F(Win32FileSystemTest, AFileHeldWithoutSharingIsNeitherReadNorWrittenAndKept) {
    const std::wstring path = folder / L"Save";
    files.WriteFile(path, Bytes("01000000000001"));
    {
        const UniqueFileHandle holder(
            ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_TRUE(files.FileExists(path));
        EXPECT_EQ(files.ReadFile(path), std::nullopt);
        EXPECT_THROW(files.WriteFile(path, Bytes("x")), AppError);
        EXPECT_FALSE(files.RemoveFile(path));
    }
    EXPECT_EQ(files.ReadFile(path), Bytes("01000000000001"));
}

TEST_F(Win32FileSystemTest, ADirectoryInTheWayIsNoFileAndCannotBeWritten) {
    const std::wstring path = folder / L"Color";
    ASSERT_TRUE(::CreateDirectoryW(path.c_str(), nullptr));
    EXPECT_FALSE(files.FileExists(path));
    EXPECT_EQ(files.ReadFile(path), std::nullopt);
    EXPECT_THROW(files.WriteFile(path, Bytes("255")), AppError);
    EXPECT_EQ(::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    ::RemoveDirectoryW(path.c_str());
}

TEST_F(Win32FileSystemTest, ReadFileSeesAFileAnotherProgramHasOpenForWriting) {
    const std::wstring path = folder / L"trim.txt";
    files.WriteFile(path, Bytes("DisableDeleteNotify = 0\r\n"));
    const UniqueFileHandle writer(::CreateFileW(path.c_str(), GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer);
    EXPECT_EQ(files.ReadFile(path), Bytes("DisableDeleteNotify = 0\r\n"));
}

TEST_F(Win32FileSystemTest, ReadFileOfNothingGivesNothing) {
    EXPECT_EQ(files.ReadFile(folder / L"absent"), std::nullopt);
    ASSERT_TRUE(::CreateDirectoryW((folder / L"dir").c_str(), nullptr));
    EXPECT_EQ(files.ReadFile(folder / L"dir"), std::nullopt);
}

TEST_F(Win32FileSystemTest, WriteFileIntoAMissingFolderRaisesWithTheSystemsText) {
    try {
        files.WriteFile(folder / L"missing\\Save", Bytes("x"));
        FAIL() << "no error raised";
    } catch (const AppError& error) {
        EXPECT_FALSE(error.Message().empty());
        EXPECT_NE(error.Message().back(), L'\n');
    }
}

TEST_F(Win32FileSystemTest, FileExistsOnlyForFiles) {
    ASSERT_TRUE(::CreateDirectoryW((folder / L"dir").c_str(), nullptr));
    files.WriteFile(folder / L"file", {});
    EXPECT_TRUE(files.FileExists(folder / L"file"));
    EXPECT_FALSE(files.FileExists(folder / L"dir"));
    EXPECT_FALSE(files.FileExists(folder / L"absent"));
}

TEST_F(Win32FileSystemTest, RemoveFileRemovesTheFileOnce) {
    files.WriteFile(folder / L"Save", Bytes("1"));
    EXPECT_TRUE(files.RemoveFile(folder / L"Save"));
    EXPECT_FALSE(files.FileExists(folder / L"Save"));
    EXPECT_FALSE(files.RemoveFile(folder / L"Save"));
}

TEST_F(Win32FileSystemTest, FindFileFindsHiddenSystemFilesButNotDirectories) {
    ASSERT_TRUE(::CreateDirectoryW((folder / L"a").c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryW((folder / L"a\\hiberfil.sys").c_str(), nullptr));
    EXPECT_EQ(files.FindFile(folder / L"a\\hiberfil.sys"), std::nullopt);

    ASSERT_TRUE(::CreateDirectoryW((folder / L"b").c_str(), nullptr));
    const std::wstring hidden = folder / L"b\\hiberfil.sys";
    files.WriteFile(hidden, {});
    ASSERT_TRUE(::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    EXPECT_EQ(files.FindFile(folder / L"b\\HIBERFIL.SYS"), L"hiberfil.sys");
}

TEST_F(Win32FileSystemTest, FindFileWithAWildcardPassesOverDirectories) {
    // "." and ".." and the directory "aaa" come before the file.
    ASSERT_TRUE(::CreateDirectoryW((folder / L"aaa").c_str(), nullptr));
    files.WriteFile(folder / L"zzz.txt", {});
    EXPECT_EQ(files.FindFile(folder / L"*"), L"zzz.txt");
    EXPECT_EQ(files.FindFile(folder / L"*.sys"), std::nullopt);
}

TEST_F(Win32FileSystemTest, CurrentDirectoryIsTheProcesses) {
    const CurrentDirectoryScope inFolder(folder.Path());
    EXPECT_EQ(::CompareStringOrdinal(files.CurrentDirectory().c_str(), -1, folder.Path().c_str(),
                                     -1, TRUE),
              CSTR_EQUAL);
    // Relative paths start there.
    files.WriteFile(L"Color", Bytes("255"));
    EXPECT_EQ(files.ReadFile(folder / L"Color"), Bytes("255"));
}

}  // namespace
}  // namespace quillmere::platform
