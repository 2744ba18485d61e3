/*
 * Runs Win32FileSystem against a real folder made fresh for each test and reads the results back
 * with raw Win32 calls, so the checks do not depend on the class under test alone. The tests cover
 * creating, appending, replacing, reading, sizing, finding and removing files, the process's
 * current directory, and writing a file only if it is new. After the divider they cover private
 * folders' access lists and file owners. Replacing goes through a scratch file beside the target,
 * so many checks list the folder with NamesIn to show nothing was left there. Handles opened with
 * chosen access and sharing show how each call copes with files other programs hold.
 */
#include "platform/file_system_win32.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "platform/app_error.h"
#include "platform/system_error_text_win32.h"
#include "platform/text_encoding.h"
#include "platform/unique_handle_win32.h"
#include "windows/scratch_folder_win32.h"

namespace quillmere::platform {
namespace {

using quillmere::testing::CurrentDirectoryScope;
using quillmere::testing::ScratchFolder;

// Copies the characters of text as bytes without a terminating zero, so Bytes("01") is the two
// bytes 0x30 0x31.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The names in a folder, "." and ".." left out.
std::vector<std::wstring> NamesIn(const ScratchFolder& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    // Lists folder\* with the system's own search; if the search fails, for example because the
    // folder is gone, the list is empty. The tests compare whole vectors, so they depend on the
    // order in which the search returns names.
    const HANDLE search = ::FindFirstFileW((folder / L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

// folder is declared before files, so it exists before the file system object is made and outlives
// it.
class Win32FileSystemTest : public ::testing::Test {
protected:
    ScratchFolder folder{L"files"};
    Win32FileSystem files;
};

TEST_F(Win32FileSystemTest, CreateNewEmptyFileKeepsAnExistingFile) {
    const std::wstring path = folder / L"C";
    files.WriteFile(path, Bytes("keep me"));
    // The path already holds a file, so the call must report AlreadyExists and leave its bytes as
    // they were, not empty the file.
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
    // A missing parent folder is reported as Failed rather than thrown, and nothing is created.
    EXPECT_EQ(files.CreateNewEmptyFile(folder / L"missing\\C"), CreateOutcome::Failed);
    EXPECT_FALSE(files.FileExists(folder / L"missing\\C"));
}

// The log: appended to while someone reads it, never cut short; two writers add, neither
// overwrites the other.
TEST_F(Win32FileSystemTest, AppendToFileAddsAtTheEndWhileOthersHoldTheFile) {
    const std::wstring path = folder / L"quillmere.log";
    EXPECT_TRUE(files.AppendToFile(path, Bytes("one\r\n")));
    // The reader shares reads and writes, so AppendToFile must open the file with sharing wide
    // enough to coexist with it.
    const UniqueFileHandle reader(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(reader);
    const UniqueFileHandle otherWriter(::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(otherWriter);
    DWORD written = 0;
    // Five bytes are written through a second handle opened for appending. The next AppendToFile
    // must land after them at the file's current end, giving 5 + 5 + 7 = 17 bytes in all.
    ASSERT_TRUE(::WriteFile(otherWriter.Get(), "two\r\n", 5, &written, nullptr));
    EXPECT_TRUE(files.AppendToFile(path, Bytes("three\r\n")));
    EXPECT_EQ(files.ReadFile(path), Bytes("one\r\ntwo\r\nthree\r\n"));
}

TEST_F(Win32FileSystemTest, AppendToFileFailsWhereNoFileCanBeWritten) {
    EXPECT_FALSE(files.AppendToFile(folder / L"missing\\q.log", Bytes("x")));
    // The scratch folder's own path names a directory, which cannot be appended to.
    EXPECT_FALSE(files.AppendToFile(folder.Path(), Bytes("x"))) << "a folder";
    const std::wstring locked = folder / L"locked.log";
    files.WriteFile(locked, Bytes("kept"));
    // This handle shares reads only, so any open that asks for write access fails with a sharing
    // violation.
    const UniqueFileHandle holder(::CreateFileW(locked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder);
    EXPECT_FALSE(files.AppendToFile(locked, Bytes("x"))) << "held without sharing writes";
    EXPECT_EQ(files.ReadFile(locked), Bytes("kept"));
}

TEST_F(Win32FileSystemTest, WriteThenReadGivesTheSameBytes) {
    std::vector<std::uint8_t> bytes;
    // 3 * 1024 * 1024 + 17 = 3145745 bytes, an odd count, so any transfer done in power-of-two
    // blocks ends with a short block. Because 7 is odd, i * 7 modulo 256 runs through every byte
    // value once in each run of 256.
    for (int i = 0; i < 3 * 1024 * 1024 + 17; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
    // A non-ASCII name with a space checks that the path reaches the system as wide characters
    // unchanged.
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
    // The second content is shorter than the first; a write that overwrote without truncating
    // would leave 25577215, so this check shows the old tail is gone.
    files.WriteFile(path, Bytes("255"));
    EXPECT_EQ(files.ReadFile(path), Bytes("255"));
    EXPECT_EQ(NamesIn(folder), std::vector<std::wstring>{L"Color"});
}

// Whether the file is refused before anything is written or the final move itself fails,
// the old content stays whole and no scratch file is left behind.
TEST_F(Win32FileSystemTest, AFailedReplaceKeepsTheOldFileAndLeavesNothingBeside) {
    // Each holder opens the file its own way while WriteFile tries to replace it, and both cases
    // must end in an AppError.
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
        // The same path serves both passes; this write sets the old content again before each
        // holder opens the file.
        files.WriteFile(path, Bytes("01000000000001"));
        {
            // The handle lives only inside this block, so it is closed before the read below; the
            // first holder shares nothing and would make ReadFile fail too.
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
        // The message must be exactly the system's text for ERROR_SHARING_VIOLATION.
        EXPECT_EQ(error.Message(), SystemErrorText(ERROR_SHARING_VIOLATION));
    }
}

TEST_F(Win32FileSystemTest, AHiddenFileIsRefusedAsWritingItInPlaceWas) {
    const std::wstring path = folder / L"Save";
    files.WriteFile(path, Bytes("01000000000001"));
    // CreateFileW with CREATE_ALWAYS refuses to overwrite a hidden file unless the new attributes
    // include hidden too. WriteFile must fail the same way and still leave no scratch file.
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
    // A read-only file cannot be deleted, so RemoveFile returns false.
    EXPECT_FALSE(files.RemoveFile(path));
    // Wine run by the Unix superuser opens any file for writing; Windows refuses.
    const bool systemRefusesWriting = !UniqueFileHandle(::CreateFileW(
        path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // The probe handle is a temporary, closed at the end of its statement. It converts to false
    // when CreateFileW failed, as in the ASSERT_TRUE checks above, so the throw is expected only
    // where the system refuses.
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
    // In both branches the read-only attribute must still be set afterwards.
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
        // A file held with no sharing still exists, but ReadFile returns nothing rather than
        // throwing, while WriteFile throws and RemoveFile returns false.
        EXPECT_EQ(files.ReadFile(path), std::nullopt);
        EXPECT_THROW(files.WriteFile(path, Bytes("x")), AppError);
        EXPECT_FALSE(files.RemoveFile(path));
    }
    // Once the holder is closed, the original bytes are read back whole.
    EXPECT_EQ(files.ReadFile(path), Bytes("01000000000001"));
}

TEST_F(Win32FileSystemTest, ADirectoryInTheWayIsNoFileAndCannotBeWritten) {
    const std::wstring path = folder / L"Color";
    ASSERT_TRUE(::CreateDirectoryW(path.c_str(), nullptr));
    // FileExists is false for a directory, and WriteFile refuses to put a file in its place; the
    // attribute check shows the directory is still there before it is removed.
    EXPECT_FALSE(files.FileExists(path));
    EXPECT_EQ(files.ReadFile(path), std::nullopt);
    EXPECT_THROW(files.WriteFile(path, Bytes("255")), AppError);
    EXPECT_EQ(::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY,
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    ::RemoveDirectoryW(path.c_str());
}

TEST_F(Win32FileSystemTest, ReadFileSeesAFileAnotherProgramHasOpenForWriting) {
    const std::wstring path = folder / L"trim.txt";
    files.WriteFile(path, Bytes("DisableDeleteNotify = 0\r\n"));
    // The other writer shares reads, so ReadFile must open with sharing that also allows a writer
    // that is already there.
    const UniqueFileHandle writer(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer);
    EXPECT_EQ(files.ReadFile(path), Bytes("DisableDeleteNotify = 0\r\n"));
}

TEST_F(Win32FileSystemTest, ReadFileOfNothingGivesNothing) {
    // Absent paths and directories both give std::nullopt, which is different from the empty
    // vector an empty file gives.
    EXPECT_EQ(files.ReadFile(folder / L"absent"), std::nullopt);
    ASSERT_TRUE(::CreateDirectoryW((folder / L"dir").c_str(), nullptr));
    EXPECT_EQ(files.ReadFile(folder / L"dir"), std::nullopt);
}

TEST_F(Win32FileSystemTest, WriteFileIntoAMissingFolderRaisesWithTheSystemsText) {
    try {
        files.WriteFile(folder / L"missing\\Save", Bytes("x"));
        FAIL() << "no error raised";
    } catch (const AppError& error) {
        // The text must be present and carry no trailing newline, although system message text
        // usually ends with one.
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
    // A second removal of the same path returns false rather than throwing.
    EXPECT_FALSE(files.RemoveFile(folder / L"Save"));
}

TEST_F(Win32FileSystemTest, FindFileFindsHiddenSystemFilesButNotDirectories) {
    ASSERT_TRUE(::CreateDirectoryW((folder / L"a").c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryW((folder / L"a\\hiberfil.sys").c_str(), nullptr));
    // A directory with the name being looked for is not reported.
    EXPECT_EQ(files.FindFile(folder / L"a\\hiberfil.sys"), std::nullopt);

    ASSERT_TRUE(::CreateDirectoryW((folder / L"b").c_str(), nullptr));
    const std::wstring hidden = folder / L"b\\hiberfil.sys";
    files.WriteFile(hidden, {});
    ASSERT_TRUE(::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    // The query is in upper case, yet the result is the name as stored on disk, and the hidden and
    // system attributes do not hide it.
    EXPECT_EQ(files.FindFile(folder / L"b\\HIBERFIL.SYS"), L"hiberfil.sys");
}

TEST_F(Win32FileSystemTest, FindFileWithAWildcardPassesOverDirectories) {
    // "." and ".." and the directory "aaa" come before the file.
    ASSERT_TRUE(::CreateDirectoryW((folder / L"aaa").c_str(), nullptr));
    files.WriteFile(folder / L"zzz.txt", {});
    EXPECT_EQ(files.FindFile(folder / L"*"), L"zzz.txt");
    // No entry matches *.sys here, so nothing is returned.
    EXPECT_EQ(files.FindFile(folder / L"*.sys"), std::nullopt);
}

TEST_F(Win32FileSystemTest, CurrentDirectoryIsTheProcesses) {
    const CurrentDirectoryScope inFolder(folder.Path());
    // CompareStringOrdinal with TRUE ignores case, since the returned path may differ from the
    // folder's in case alone.
    EXPECT_EQ(::CompareStringOrdinal(files.CurrentDirectory().c_str(), -1, folder.Path().c_str(), -1, TRUE),
              CSTR_EQUAL);
    // Relative paths start there.
    files.WriteFile(L"Color", Bytes("255"));
    EXPECT_EQ(files.ReadFile(folder / L"Color"), Bytes("255"));
}

TEST_F(Win32FileSystemTest, WriteNewFileMakesTheFileOnceAndNeverReplacesAnything) {
    const std::wstring path = folder / L"SSD-PC-2026-12-16-093005.reg";
    EXPECT_TRUE(files.WriteNewFile(path, Bytes("first")));
    EXPECT_EQ(files.ReadFile(path), Bytes("first"));
    // A second write to an existing file returns false and keeps the first content.
    EXPECT_FALSE(files.WriteNewFile(path, Bytes("second")));
    EXPECT_EQ(files.ReadFile(path), Bytes("first"));
    ASSERT_TRUE(::CreateDirectoryW((folder / L"folder.reg").c_str(), nullptr));
    // A directory with the same name also makes it return false.
    EXPECT_FALSE(files.WriteNewFile(folder / L"folder.reg", Bytes("x")));
    EXPECT_EQ(NamesIn(folder), (std::vector<std::wstring>{L"folder.reg", L"SSD-PC-2026-12-16-093005.reg"}))
        << "no scratch file left beside";

    // A missing folder fails as WriteFile fails there, with the system's text.
    const auto messageOf = [](const auto& write) {
        try {
            write();
        } catch (const AppError& error) {
            return error.Message();
        }
        // This line is reached only when write returned without throwing, so this marker in the
        // result means nothing was raised.
        return std::wstring(L"(written)");
    };
    const std::wstring missing = folder / L"missing\\a.reg";
    // static_cast<void> discards the bool result, because only the thrown message is compared.
    const std::wstring message = messageOf([&] { static_cast<void>(files.WriteNewFile(missing, Bytes("x"))); });
    EXPECT_NE(message, L"(written)");
    EXPECT_EQ(message, messageOf([&] { files.WriteFile(missing, Bytes("x")); }));
}

TEST_F(Win32FileSystemTest, FileSizeIsTheFilesAndNothingForAFolderOrNothing) {
    const std::wstring path = folder / L"big.reg";
    // 1'048'577 is one byte over 1 MiB; the rewrite to empty then checks that a size of 0 comes
    // back as 0, not as nothing.
    files.WriteFile(path, std::vector<std::uint8_t>(1'048'577, 0x20));
    EXPECT_EQ(files.FileSize(path), 1'048'577u);
    files.WriteFile(path, {});
    EXPECT_EQ(files.FileSize(path), 0u);
    // A folder and a missing path both give std::nullopt.
    EXPECT_EQ(files.FileSize(folder.Path()), std::nullopt);
    EXPECT_EQ(files.FileSize(folder / L"missing.reg"), std::nullopt);
}

// ---- Access lists and owners ----

bool UnderWine() { return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// The folder's access list as read back: the text of each entry's identifier, and whether
// the list is protected from its parent's.
struct AccessList {
    // The text form of the SID in each access-allowed entry, in list order; other entry types are
    // not recorded.
    std::vector<std::wstring> grantedTo;
    // True when the descriptor's control flags carry SE_DACL_PROTECTED.
    bool isProtected = false;
};

AccessList AccessListOf(const std::wstring& path) {
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // If the call fails, the EXPECT records the failure and list stays null, so the result is
    // empty rather than a crash.
    EXPECT_EQ(::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &list,
                                      nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    // list points into descriptor, which the system allocated; holding descriptor here keeps the
    // list valid until the function returns.
    const UniqueLocalAllocation held(descriptor);
    AccessList result;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (descriptor && ::GetSecurityDescriptorControl(descriptor, &control, &revision)) {
        result.isProtected = (control & SE_DACL_PROTECTED) != 0;
    }
    for (DWORD i = 0; list != nullptr && i < list->AceCount; ++i) {
        void* entry = nullptr;
        if (!::GetAce(list, i, &entry)) continue;
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        // Deny entries and all other types are skipped, so a deny never counts as a grant.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
        // SidStart is the first field of the SID stored inline at the end of the entry, so its
        // address is the SID's address.
        PSID sid = &static_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart;
        LPWSTR text = nullptr;
        if (::ConvertSidToStringSidW(sid, &text)) {
            result.grantedTo.emplace_back(text);
            ::LocalFree(text);
        }
    }
    return result;
}

// Compares SID strings as exact text.
bool Grants(const AccessList& list, std::wstring_view sid) {
    return std::find(list.grantedTo.begin(), list.grantedTo.end(), sid) != list.grantedTo.end();
}

// Who else may read a folder beside the program: everyone, the users, any signed-in user.
constexpr const wchar_t* kOutsiders[] = {L"S-1-1-0", L"S-1-5-32-545", L"S-1-5-11"};

TEST_F(Win32FileSystemTest, APrivateFolderGrantsAccessToAdministratorsAndSystemAlone) {
    const std::wstring path = folder / L"Backups";
    ASSERT_TRUE(files.MakePrivateDirectory(path));
    EXPECT_TRUE(::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);

    const AccessList list = AccessListOf(path);
    for (const wchar_t* outsider : kOutsiders) EXPECT_FALSE(Grants(list, outsider)) << outsider;
    // Wine keeps no access lists on files: it shows one made of the Unix permissions, whose
    // owner entry names the account the program runs as.
    const std::vector<std::wstring> allowed = {kAdministratorsSid, kLocalSystemSid, files.CurrentAccount()};
    // Every granted SID must be one of the three allowed ones; a grant to any other account fails
    // here.
    for (const std::wstring& sid : list.grantedTo) {
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), sid), allowed.end()) << "granted to " << ToUtf8(sid);
    }
    // Where UnderWine() is false, the list must be protected and hold exactly Administrators and
    // then SYSTEM, in that order.
    if (!UnderWine()) {
        EXPECT_TRUE(list.isProtected) << "entries inherited from the parent";
        EXPECT_EQ(list.grantedTo, (std::vector<std::wstring>{kAdministratorsSid, kLocalSystemSid}));
    }
    // A file made inside is as private. (Under Wine it takes the Unix permissions of a new
    // file; the folder's own keep others out.)
    const std::wstring file = path + L"\\SSD-PC-2026-12-16-093005.reg";
    ASSERT_TRUE(files.WriteNewFile(file, Bytes("backup")));
    if (!UnderWine()) {
        const AccessList fileList = AccessListOf(file);
        for (const wchar_t* outsider : kOutsiders) EXPECT_FALSE(Grants(fileList, outsider)) << "the file, " << outsider;
    }
}

// The check above can fail: a folder open to everyone shows it, and a folder that was
// there keeps its list.
TEST_F(Win32FileSystemTest, AFolderThatIsThereKeepsItsAccessList) {
    const std::wstring path = folder / L"Backups";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The descriptor is built from SDDL text; the ASSERT on Grants below confirms it gives S-1-1-0
    // access before MakePrivateDirectory runs.
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;OICI;FA;;;WD)", SDDL_REVISION_1,
                                                                       &descriptor, nullptr));
    const UniqueLocalAllocation held(descriptor);
    // The descriptor is only borrowed by the attributes; held owns it. bInheritHandle is FALSE.
    SECURITY_ATTRIBUTES security{sizeof(security), descriptor, FALSE};
    ASSERT_TRUE(::CreateDirectoryW(path.c_str(), &security));
    ASSERT_TRUE(Grants(AccessListOf(path), L"S-1-1-0"));

    // The call returns true for a folder that is already there, yet leaves that folder's access
    // list as it was.
    EXPECT_TRUE(files.MakePrivateDirectory(path));
    EXPECT_TRUE(Grants(AccessListOf(path), L"S-1-1-0"));
    ASSERT_TRUE(files.WriteNewFile(folder / L"file", Bytes("x")));
    EXPECT_FALSE(files.MakePrivateDirectory(folder / L"file")) << "a file has the name";
    // The call returns false, not an exception, when the parent folder is missing.
    EXPECT_FALSE(files.MakePrivateDirectory(folder / L"missing\\Backups"));
}

// The account the program runs as, found again through its name.
std::wstring AccountByName() {
    // Fixed buffers of 256 characters; any failure returns an empty string, which then fails the
    // test's comparison instead of throwing.
    wchar_t name[256] = {};
    DWORD nameSize = 256;
    if (!::GetUserNameW(name, &nameSize)) return {};
    BYTE sid[SECURITY_MAX_SID_SIZE] = {};
    DWORD sidSize = sizeof(sid);
    wchar_t domain[256] = {};
    DWORD domainSize = 256;
    SID_NAME_USE use{};
    // A null system name looks the account up starting on the local computer.
    if (!::LookupAccountNameW(nullptr, name, sid, &sidSize, domain, &domainSize, &use)) return {};
    LPWSTR text = nullptr;
    if (!::ConvertSidToStringSidW(sid, &text)) return {};
    // ConvertSidToStringSidW allocates the text. The return statement copies it into the
    // std::wstring before held frees it.
    const UniqueLocalAllocation held(text);
    return text;
}

TEST_F(Win32FileSystemTest, AFileTheProgramWritesBelongsToItsAccountOrTheAdministrators) {
    const std::wstring account = files.CurrentAccount();
    // S-1-5- is the prefix of SIDs issued by the NT authority.
    EXPECT_TRUE(account.starts_with(L"S-1-5-")) << ToUtf8(account);
    EXPECT_EQ(account, AccountByName());

    const std::wstring path = folder / L"SSD-PC-2026-12-16-093005.reg";
    ASSERT_TRUE(files.WriteNewFile(path, Bytes("backup")));
    const std::optional<std::wstring> owner = files.FileOwner(path);
    ASSERT_TRUE(owner.has_value());
    // An elevated administrator's files belong to the Administrators group; Wine gives its
    // files to the account.
    EXPECT_TRUE(*owner == account || *owner == kAdministratorsSid) << ToUtf8(*owner);
    // The line is printed so a run's log shows which of the two owners applied on that machine.
    std::cout << "account " << ToUtf8(account) << ", owner of a file it writes " << ToUtf8(*owner) << "\n";

    // A file made through WriteFile on a new path must get the same owner as one made by
    // WriteNewFile.
    files.WriteFile(path + L"2", Bytes("replaced"));
    EXPECT_EQ(files.FileOwner(path + L"2"), owner);
    // A missing file has no owner and gives std::nullopt.
    EXPECT_EQ(files.FileOwner(folder / L"missing.reg"), std::nullopt);
}

}  // namespace
}  // namespace quillmere::platform
