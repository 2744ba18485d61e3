#include "platform/file_system_memory.h"

#include <gtest/gtest.h>

#include "platform/app_error.h"

namespace quillmere::platform {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class MemoryFileSystemTest : public ::testing::Test {
protected:
    MemoryFileSystem files;
};

TEST_F(MemoryFileSystemTest, RelativePathsStartAtTheCurrentDirectoryWithoutCase) {
    files.SetCurrentDirectory(L"D:\\Tools\\Quillmere");
    files.AddTextFile(L"Save", "01");
    EXPECT_EQ(files.CurrentDirectory(), L"D:\\Tools\\Quillmere");
    EXPECT_TRUE(files.HasFile(L"d:/tools/QUILLMERE/save"));
    EXPECT_TRUE(files.HasFile(L"D:\\Tools\\Other\\..\\Quillmere\\.\\SAVE"));
    EXPECT_EQ(files.FilePaths(), std::vector<std::wstring>{L"D:\\Tools\\Quillmere\\Save"});
    files.AddTextFile(L"C:\\Данные\\Файл", "x");
    EXPECT_TRUE(files.FileExists(L"c:\\ДАННЫЕ\\файл"));
    EXPECT_FALSE(files.FileExists(L"C:\\Данные"));
    EXPECT_TRUE(files.HasDirectory(L"C:\\данные"));
}

TEST_F(MemoryFileSystemTest, CreateNewEmptyFileNeverTouchesWhatExists) {
    files.AddTextFile(L"C", "keep me");
    files.AddDirectory(L"D");
    EXPECT_EQ(files.CreateNewEmptyFile(L"c"), CreateOutcome::AlreadyExists);
    EXPECT_EQ(files.FileText(L"C"), "keep me");
    EXPECT_EQ(files.CreateNewEmptyFile(L"D"), CreateOutcome::AlreadyExists);
    EXPECT_FALSE(files.HasFile(L"D"));
    EXPECT_EQ(files.CreateNewEmptyFile(L"E"), CreateOutcome::Created);
    EXPECT_EQ(files.FileBytes(L"E"), std::vector<std::uint8_t>{});
    EXPECT_EQ(files.CreateNewEmptyFile(L"Missing\\E"), CreateOutcome::Failed);
}

TEST_F(MemoryFileSystemTest, AReadOnlyDirectoryRefusesNewFilesReplacementsAndDeletions) {
    files.SetCurrentDirectory(L"C:\\Windows\\System32");
    files.AddTextFile(L"present.txt", "old");
    files.MakeDirectoryReadOnly(L"c:\\windows\\system32");

    EXPECT_EQ(files.CreateNewEmptyFile(L"C"), CreateOutcome::Failed);
    EXPECT_FALSE(files.HasFile(L"C"));
    EXPECT_THROW(files.WriteFile(L"new.txt", Bytes("x")), AppError);
    EXPECT_FALSE(files.HasFile(L"new.txt"));
    EXPECT_FALSE(files.RemoveFile(L"present.txt"));
    // A replacement is made beside the old file, which this folder does not allow.
    EXPECT_THROW(files.WriteFile(L"present.txt", Bytes("new")), AppError);
    EXPECT_EQ(files.ReadFile(L"present.txt"), Bytes("old"));
    // Other folders are not affected.
    EXPECT_EQ(files.CreateNewEmptyFile(L"C:\\Windows\\C"), CreateOutcome::Created);
}

TEST_F(MemoryFileSystemTest, WriteFileRaisesWithTheSystemsText) {
    try {
        files.WriteFile(L"Missing\\Save", Bytes("x"));
        FAIL() << "no error raised";
    } catch (const AppError& error) {
        EXPECT_EQ(error.Message(), L"The system cannot find the path specified.");
    }
    files.AddDirectory(L"Folder");
    EXPECT_THROW(files.WriteFile(L"Folder", Bytes("x")), AppError);
    EXPECT_TRUE(files.HasDirectory(L"Folder"));
}

TEST_F(MemoryFileSystemTest, AnUnopenableFileExistsButCannotBeUsed) {
    files.AddTextFile(L"trim.txt", "DisableDeleteNotify = 0");
    files.MakeFileUnopenable(L"TRIM.TXT");
    EXPECT_TRUE(files.FileExists(L"trim.txt"));
    EXPECT_EQ(files.ReadFile(L"trim.txt"), std::nullopt);
    EXPECT_THROW(files.WriteFile(L"trim.txt", Bytes("x")), AppError);
    EXPECT_FALSE(files.RemoveFile(L"trim.txt"));
    EXPECT_EQ(files.FileText(L"trim.txt"), "DisableDeleteNotify = 0");
}

TEST_F(MemoryFileSystemTest, AReadOnlyFileCanBeReadButNotWrittenOrDeleted) {
    files.AddTextFile(L"Save", "01000000000001");
    files.MakeFileReadOnly(L"SAVE");
    EXPECT_TRUE(files.FileExists(L"Save"));
    EXPECT_EQ(files.ReadFile(L"Save"), Bytes("01000000000001"));
    try {
        files.WriteFile(L"Save", Bytes("x"));
        FAIL() << "no error raised";
    } catch (const AppError& error) {
        EXPECT_EQ(error.Message(), L"Access is denied.");
    }
    EXPECT_FALSE(files.RemoveFile(L"Save"));
    EXPECT_EQ(files.FileText(L"Save"), "01000000000001");
}

TEST_F(MemoryFileSystemTest, AWriteStoppedHalfWayLeavesTheOldContent) {
    files.AddTextFile(L"Save", "01000000000001");
    files.FailWritesAfter(5);
    try {
        files.WriteFile(L"Save", Bytes("11111111111111"));
        FAIL() << "no error raised";
    } catch (const AppError& error) {
        EXPECT_EQ(error.Message(), L"There is not enough space on the disk.");
    }
    EXPECT_EQ(files.FileText(L"Save"), "01000000000001");
    EXPECT_THROW(files.WriteFile(L"Color", Bytes("16777215")), AppError);
    EXPECT_FALSE(files.HasFile(L"Color")) << "no empty or partial new file";
    EXPECT_EQ(files.FilePaths().size(), 1u);

    // Up to the limit a write goes through; lifted, everything does.
    files.WriteFile(L"Color", Bytes("255"));
    EXPECT_EQ(files.FileText(L"Color"), "255");
    files.FailWritesAfter(std::nullopt);
    files.WriteFile(L"Save", Bytes("11111111111111"));
    EXPECT_EQ(files.FileText(L"Save"), "11111111111111");
}

TEST_F(MemoryFileSystemTest, WriteReadAndDeleteRoundTrip) {
    files.WriteFile(L"Color", Bytes("255"));
    EXPECT_EQ(files.ReadFile(L"color"), Bytes("255"));
    files.WriteFile(L"COLOR", Bytes("1"));
    EXPECT_EQ(files.ReadFile(L"Color"), Bytes("1"));
    EXPECT_TRUE(files.RemoveFile(L"Color"));
    EXPECT_FALSE(files.RemoveFile(L"Color"));
    EXPECT_EQ(files.ReadFile(L"Color"), std::nullopt);
}

TEST_F(MemoryFileSystemTest, FindFileSkipsDirectories) {
    files.AddDirectory(L"C:\\hiberfil.sys");
    files.AddDirectory(L"C:\\Aaa");
    EXPECT_EQ(files.FindFile(L"C:\\hiberfil.sys"), std::nullopt);
    files.AddFile(L"C:\\zzz.txt");
    EXPECT_EQ(files.FindFile(L"C:\\*"), L"zzz.txt");
}

TEST_F(MemoryFileSystemTest, FindFileGivesTheNameAsStored) {
    files.AddFile(L"C:\\HiberFil.sys");
    files.AddFile(L"C:\\Sub\\other.sys");
    EXPECT_EQ(files.FindFile(L"c:\\hiberfil.sys"), L"HiberFil.sys");
    EXPECT_EQ(files.FindFile(L"C:\\*.SYS"), L"HiberFil.sys");
    EXPECT_EQ(files.FindFile(L"C:\\hiber?il.*"), L"HiberFil.sys");
    EXPECT_EQ(files.FindFile(L"C:\\Sub\\*.*"), L"other.sys");
    EXPECT_EQ(files.FindFile(L"C:\\pagefile.sys"), std::nullopt);
    EXPECT_EQ(files.FindFile(L"C:\\hiber"), std::nullopt);
}

TEST_F(MemoryFileSystemTest, AppendToFileMakesTheFileOrAddsAtItsEnd) {
    files.AddDirectory(L"C:\\Logs");
    EXPECT_TRUE(files.AppendToFile(L"C:\\Logs\\q.log", Bytes("one\r\n")));
    EXPECT_TRUE(files.AppendToFile(L"c:\\logs\\Q.LOG", Bytes("two\r\n")));
    EXPECT_EQ(files.FileText(L"C:\\Logs\\q.log"), "one\r\ntwo\r\n");

    EXPECT_FALSE(files.AppendToFile(L"C:\\Missing\\q.log", Bytes("x"))) << "no such folder";
    EXPECT_FALSE(files.AppendToFile(L"C:\\Logs", Bytes("x"))) << "a folder";
    files.MakeFileReadOnly(L"C:\\Logs\\q.log");
    EXPECT_FALSE(files.AppendToFile(L"C:\\Logs\\q.log", Bytes("three")));
    EXPECT_EQ(files.FileText(L"C:\\Logs\\q.log"), "one\r\ntwo\r\n");
    files.MakeDirectoryReadOnly(L"C:\\Logs");
    EXPECT_FALSE(files.AppendToFile(L"C:\\Logs\\new.log", Bytes("x"))) << "no new file in a read-only folder";
    EXPECT_FALSE(files.HasFile(L"C:\\Logs\\new.log"));
}

}  // namespace
}  // namespace quillmere::platform
