#include "support/fakes/file_system_memory.h"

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

TEST_F(MemoryFileSystemTest, WriteNewFileNeverReplacesAndFailsAsWriteFileDoes) {
    files.AddTextFile(L"Backups\\old.reg", "old");
    files.AddDirectory(L"Backups\\folder.reg");
    EXPECT_FALSE(files.WriteNewFile(L"backups\\OLD.reg", Bytes("new")));
    EXPECT_EQ(files.FileText(L"Backups\\old.reg"), "old");
    EXPECT_FALSE(files.WriteNewFile(L"Backups\\folder.reg", Bytes("new")));
    EXPECT_FALSE(files.HasFile(L"Backups\\folder.reg"));
    EXPECT_TRUE(files.WriteNewFile(L"Backups\\new.reg", Bytes("new")));
    EXPECT_EQ(files.FileText(L"Backups\\new.reg"), "new");

    const auto messageOf = [this](std::wstring_view path) {
        try {
            static_cast<void>(files.WriteNewFile(path, Bytes("0123456789")));
        } catch (const AppError& error) {
            return error.Message();
        }
        return std::wstring(L"(written)");
    };
    EXPECT_EQ(messageOf(L"Missing\\a.reg"), L"The system cannot find the path specified.");
    files.FailWritesAfter(4);
    EXPECT_EQ(messageOf(L"Backups\\full.reg"), L"There is not enough space on the disk.");
    files.FailWritesAfter(std::nullopt);
    files.MakeDirectoryReadOnly(L"Backups");
    EXPECT_EQ(messageOf(L"Backups\\denied.reg"), L"Access is denied.");
    EXPECT_EQ(files.FilePaths().size(), 2u) << "no file left by a failed write";
}

TEST_F(MemoryFileSystemTest, FilesTheProgramMakesBelongToItsAccountAndAddedOnesToAdministrators) {
    files.AddTextFile(L"Placed", "x");
    files.WriteFile(L"Written", Bytes("x"));
    ASSERT_TRUE(files.WriteNewFile(L"New", Bytes("x")));
    ASSERT_EQ(files.CreateNewEmptyFile(L"Empty"), CreateOutcome::Created);
    ASSERT_TRUE(files.AppendToFile(L"Log", Bytes("x")));
    files.SetCurrentAccount(L"S-1-5-21-1-2-3-500");
    files.WriteFile(L"Placed", Bytes("y"));

    const std::wstring program = L"S-1-5-21-3623811015-3361044348-30300820-1013";
    EXPECT_EQ(files.FileOwner(L"Written"), program);
    EXPECT_EQ(files.FileOwner(L"new"), program);
    EXPECT_EQ(files.FileOwner(L"Empty"), program);
    EXPECT_EQ(files.FileOwner(L"Log"), program);
    EXPECT_EQ(files.FileOwner(L"Placed"), L"S-1-5-21-1-2-3-500") << "replaced by the account that wrote it";
    EXPECT_EQ(files.CurrentAccount(), L"S-1-5-21-1-2-3-500");
    files.AddFile(L"Placed");
    EXPECT_EQ(files.FileOwner(L"Placed"), std::wstring(kAdministratorsSid));

    files.SetFileOwner(L"Placed", L"S-1-5-32-545");
    EXPECT_EQ(files.FileOwner(L"Placed"), L"S-1-5-32-545");
    files.SetFileOwner(L"Placed", std::nullopt);
    EXPECT_EQ(files.FileOwner(L"Placed"), std::nullopt) << "an owner that cannot be read";
    EXPECT_EQ(files.FileOwner(L"Missing"), std::nullopt);
}

TEST_F(MemoryFileSystemTest, FileSizeIsAskedWithoutReading) {
    files.AddFile(L"Big", std::vector<std::uint8_t>(1'048'577));
    files.AddDirectory(L"Folder");
    EXPECT_EQ(files.FileSize(L"big"), 1'048'577u);
    EXPECT_EQ(files.FileSize(L"Folder"), std::nullopt);
    EXPECT_EQ(files.FileSize(L"Missing"), std::nullopt);
    EXPECT_EQ(files.ReadCount(), 0u);
    static_cast<void>(files.ReadFile(L"Big"));
    EXPECT_EQ(files.ReadCount(), 1u);
}

TEST_F(MemoryFileSystemTest, APrivateDirectoryIsMarkedOnlyWhenMadeSo) {
    files.AddDirectory(L"C:\\Program Files\\Quillmere\\Old");
    EXPECT_TRUE(files.MakePrivateDirectory(L"C:\\Program Files\\Quillmere\\Backups"));
    EXPECT_TRUE(files.IsPrivateDirectory(L"c:\\program files\\quillmere\\backups"));
    EXPECT_TRUE(files.MakePrivateDirectory(L"C:\\Program Files\\Quillmere\\Old"));
    EXPECT_FALSE(files.IsPrivateDirectory(L"C:\\Program Files\\Quillmere\\Old")) << "one that was there is left alone";
    EXPECT_TRUE(files.MakeDirectory(L"C:\\Program Files\\Quillmere\\Plain"));
    EXPECT_FALSE(files.IsPrivateDirectory(L"C:\\Program Files\\Quillmere\\Plain"));
    EXPECT_FALSE(files.MakePrivateDirectory(L"C:\\Missing\\Backups"));
}

}  // namespace
}  // namespace quillmere::platform
