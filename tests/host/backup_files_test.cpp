/*
 * Tests how settings backups are kept as .reg files in a Backups folder beside the program, using
 * MemoryFileSystem with injected failures, owners and read-only folders. Writing names each file
 * after the computer and the second it was written, adding a copy number when the name is taken.
 * It also writes a Russian time comment inside and deletes any partial file on failure, with a
 * message naming the file. Reading asks the file size before reading and refuses files over
 * kBackupFileSizeLimit. Listing filters the folder by name pattern, owner and a moment given as
 * now, then orders by the time inside or, failing that, the time in the name.
 */
#include "persistence/backup_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app_error.h"
#include "platform/registry_values.h"
#include "platform/text_encoding.h"
#include "support/fakes/file_system_memory.h"
#include "support/reg_file.h"
#include "support/reg_file_content_print.h"

namespace quillmere::persistence {
namespace {

using Lines = std::vector<std::wstring>;
namespace values = platform::registry_values;

constexpr wchar_t kProgramFolder[] = L"C:\\Program Files\\Quillmere";
constexpr wchar_t kBackupFolder[] = L"C:\\Program Files\\Quillmere\\Backups";
// The moment used as now: any backup dated after it, by name or by the time inside, is not listed.
constexpr platform::LocalTime kNow{2026, 12, 16, 9, 30, 5};

RegFileContent SmallBackup() {
    // One comment line and one key holding one DWORD value, enough to round-trip through encode
    // and decode.
    return {
        {L" a backup"},
        {{L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\SysMain", false, {{L"Start", values::Dword(2)}}}},
        {}};
}

std::wstring InFolder(std::wstring_view name) { return std::wstring(kBackupFolder) + L"\\" + std::wstring(name); }

// A backup file's bytes with these comment lines before its one key.
std::vector<std::uint8_t> BackupWithComments(Lines comments) {
    // Only the comments are replaced, so the bytes differ just in those lines.
    RegFileContent content = SmallBackup();
    content.comments = std::move(comments);
    return EncodeRegFile(content);
}

// ---- Writing ----

TEST(BackupFile, IsWrittenIntoAPrivateFolderBesideTheProgramWithItsTimeAndFoundAgain) {
    platform::MemoryFileSystem files;
    files.AddDirectory(kProgramFolder);
    // The backup folder is the executable's folder plus "Backups".
    const std::wstring folder = BackupFolderOf(L"C:\\Program Files\\Quillmere\\quillmere.exe");
    ASSERT_EQ(folder, kBackupFolder);

    // The time {2026,1,2,3,4,5} becomes "2026-01-02-030405" in the name, after the computer name
    // and a hyphen.
    const std::wstring path =
        WriteBackupFile(files, folder, L"SSD-PC", {2026, 1, 2, 3, 4, 5}, SmallBackup(), texts::Language::Russian);

    EXPECT_EQ(path, L"C:\\Program Files\\Quillmere\\Backups\\SSD-PC-2026-01-02-030405.reg");
    EXPECT_TRUE(files.IsPrivateDirectory(folder));
    // Each comment gets a leading ';', and a time comment in ISO form follows with the label in
    // the chosen language, before the blank line and the key.
    EXPECT_EQ(testing::RegFileLines(files.FileBytes(path).value_or(std::vector<std::uint8_t>{})),
              (Lines{L"Windows Registry Editor Version 5.00", L"; a backup", L"; Время: 2026-01-02 03:04:05", L"",
                     L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\SysMain]", L"\"Start\"=dword:00000002",
                     L""}));
    const auto found = NewestBackup(files, folder, L"SSD-PC", kNow);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->path, path);
    // DateAndTimeText gives day.month.year with a four-digit year and the time with seconds.
    EXPECT_EQ(DateAndTimeText(found->time), L"02.01.2026 03:04:05");
}

TEST(BackupFile, AFolderThatIsThereIsUsedAsItIs) {
    platform::MemoryFileSystem files;
    files.AddDirectory(kBackupFolder);
    static_cast<void>(WriteBackupFile(files, kBackupFolder, L"SSD-PC", kNow, SmallBackup(), texts::Language::Russian));
    // A folder that already exists is used as it is and is not made private.
    EXPECT_FALSE(files.IsPrivateDirectory(kBackupFolder));
    EXPECT_EQ(files.FilePaths(), std::vector<std::wstring>{InFolder(L"SSD-PC-2026-12-16-093005.reg")});
}

TEST(BackupFile, ABackupOfTheSameSecondTakesTheNextNumberAndReplacesNothing) {
    platform::MemoryFileSystem files;
    files.AddDirectory(kProgramFolder);
    // Something else already has the second copy's name.
    files.AddDirectory(InFolder(L"SSD-PC-2026-12-16-093005-2.reg"));
    std::vector<std::wstring> paths;
    for (int i = 0; i < 3; ++i) {
        RegFileContent content = SmallBackup();
        content.comments = {L" backup " + std::to_wstring(i)};
        paths.push_back(WriteBackupFile(files, kBackupFolder, L"SSD-PC", kNow, content, texts::Language::Russian));
    }

    EXPECT_EQ(paths, (std::vector<std::wstring>{InFolder(L"SSD-PC-2026-12-16-093005.reg"),
                                                InFolder(L"SSD-PC-2026-12-16-093005-3.reg"),
                                                InFolder(L"SSD-PC-2026-12-16-093005-4.reg")}));
    for (int i = 0; i < 3; ++i) {
        const auto content = DecodeRegFile(files.FileBytes(paths[i]).value_or(std::vector<std::uint8_t>{}));
        ASSERT_TRUE(content.has_value());
        // No copy overwrote another: each file still holds the comment written with it.
        EXPECT_EQ(content->comments.front(), L" backup " + std::to_wstring(i)) << "each file as first written";
    }
    // The same time inside: the later copy is the newer.
    std::vector<std::wstring> listed;
    for (const FoundBackup& backup : BackupsOf(files, kBackupFolder, L"SSD-PC", kNow)) listed.push_back(backup.path);
    // BackupsOf lists oldest first. Equal times inside are ordered by name with the copy number,
    // so the order matches the order of writing.
    EXPECT_EQ(listed, paths);
}

TEST(BackupFile, AFailedWriteNamesTheFileAndLeavesNothingBehind) {
    const std::wstring path = InFolder(L"SSD-PC-2026-12-16-093005.reg");
    const std::wstring notWritten = L"Не удалось сохранить резервную копию параметров в файл \"";
    // The message names the intended file and the folder that could not be made.
    const std::wstring folderNotMade = notWritten + path + L"\": не удалось создать папку \"" + kBackupFolder + L"\"";
    struct Case {
        const char* what;
        void (*arrange)(platform::MemoryFileSystem& files);
        std::wstring message;
    };
    // The fifth case plants an old file under the plain name, so the failed write targets "-2",
    // and the message must name that file.
    const Case cases[] = {
        {"a file has the folder's name", [](platform::MemoryFileSystem& files) { files.AddFile(kBackupFolder, {'x'}); },
         folderNotMade},
        {"the program's folder is read-only",
         [](platform::MemoryFileSystem& files) { files.MakeDirectoryReadOnly(kProgramFolder); }, folderNotMade},
        {"the backup folder is read-only",
         [](platform::MemoryFileSystem& files) {
             files.AddDirectory(kBackupFolder);
             files.MakeDirectoryReadOnly(kBackupFolder);
         },
         notWritten + path + L"\": Access is denied."},
        {"the disk fills up", [](platform::MemoryFileSystem& files) { files.FailWritesAfter(16); },
         notWritten + path + L"\": There is not enough space on the disk."},
        {"the disk fills up beside a backup of the same second",
         [](platform::MemoryFileSystem& files) {
             files.AddFile(InFolder(L"SSD-PC-2026-12-16-093005.reg"), {'o', 'l', 'd'});
             files.FailWritesAfter(16);
         },
         notWritten + InFolder(L"SSD-PC-2026-12-16-093005-2.reg") + L"\": There is not enough space on the disk."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::MemoryFileSystem files;
        files.AddDirectory(kProgramFolder);
        c.arrange(files);
        // These are taken before the write, so the test can show that a failed write leaves no new
        // or partial file and keeps the old bytes.
        const auto filesBefore = files.FilePaths();
        const auto oldBytes = files.FileBytes(path);

        std::wstring message;
        try {
            static_cast<void>(
                WriteBackupFile(files, kBackupFolder, L"SSD-PC", kNow, SmallBackup(), texts::Language::Russian));
        } catch (const AppError& error) {
            message = error.Message();
        }

        EXPECT_EQ(message, c.message);
        EXPECT_EQ(files.FilePaths(), filesBefore);
        EXPECT_EQ(files.FileBytes(path), oldBytes);
    }
}

// ---- Reading ----

TEST(BackupFile, ReadingAsksTheSizeFirstAndReadsNoFileLargerThanAMegabyte) {
    platform::MemoryFileSystem files;
    const std::vector<std::uint8_t> genuine = EncodeRegFile(SmallBackup());
    files.AddFile(InFolder(L"genuine.reg"), genuine);
    // One byte over the limit is refused on size alone. A file exactly at the limit is read, then
    // rejected because spaces are no registry file.
    files.AddFile(InFolder(L"too-large.reg"), std::vector<std::uint8_t>(kBackupFileSizeLimit + 1, 0x20));
    files.AddFile(InFolder(L"a-megabyte.reg"), std::vector<std::uint8_t>(kBackupFileSizeLimit, 0x20));
    files.AddFile(InFolder(L"locked.reg"), genuine);
    files.MakeFileUnopenable(InFolder(L"locked.reg"));

    const BackupFile read = ReadBackupFile(files, InFolder(L"genuine.reg"));
    EXPECT_EQ(read.problem, BackupFileProblem::None);
    EXPECT_EQ(read.content, SmallBackup());

    const std::size_t readsBefore = files.ReadCount();
    EXPECT_EQ(ReadBackupFile(files, InFolder(L"too-large.reg")).problem, BackupFileProblem::TooLarge);
    // ReadCount is unchanged, so the oversized file was never read.
    EXPECT_EQ(files.ReadCount(), readsBefore) << "read before refused";
    EXPECT_EQ(ReadBackupFile(files, InFolder(L"a-megabyte.reg")).problem, BackupFileProblem::NotARegistryFile);
    EXPECT_EQ(files.ReadCount(), readsBefore + 1) << "a megabyte is still read";
    EXPECT_EQ(ReadBackupFile(files, InFolder(L"locked.reg")).problem, BackupFileProblem::CannotBeRead);
    // An unopenable file and a missing one give the same problem.
    EXPECT_EQ(ReadBackupFile(files, InFolder(L"missing.reg")).problem, BackupFileProblem::CannotBeRead);
}

// ---- Finding ----

// Files in the backup folder: a name, and the time comment written inside (none: a file
// of an older version of the program, without one).
struct Planted {
    // The file name, which carries the fallback time.
    std::wstring name;
    // Text after the time label inside the file. When empty, no time comment is written.
    std::optional<std::wstring> timeInside = std::nullopt;
};

void Plant(platform::MemoryFileSystem& files, const Planted& file) {
    Lines comments = {L" a backup"};
    // The time comment gets the same leading space and label that WriteBackupFile writes.
    if (file.timeInside) comments.push_back(L" Время: " + *file.timeInside);
    files.AddFile(InFolder(file.name), BackupWithComments(comments));
}

std::vector<std::wstring> ListedNames(platform::MemoryFileSystem& files) {
    std::vector<std::wstring> names;
    for (const FoundBackup& backup : BackupsOf(files, kBackupFolder, L"SSD-PC", kNow)) {
        // Strips the folder and its backslash, leaving the bare file name.
        names.push_back(backup.path.substr(std::wstring(kBackupFolder).size() + 1));
    }
    return names;
}

TEST(BackupFile, TheNewestIsThisComputersLatestTimeInAName) {
    // Each case adds names to this one, and the expected newest is this file unless a later valid
    // name is added.
    constexpr wchar_t kOlder[] = L"SSD-PC-2026-12-16-093004.reg";
    struct Case {
        const char* what;
        std::vector<std::wstring> names;  // besides kOlder
        std::wstring newest;
    };
    // Names are matched with the computer name and ".reg" in any letter case. The copy number is
    // compared as a number, so "-10" is newer than "-2". Names with a different prefix, extension,
    // time or copy-number form, and out-of-range date or time fields, are skipped.
    const Case cases[] = {
        {"the only one", {}, kOlder},
        {"by date and by time",
         {L"SSD-PC-2026-12-16-093003.reg", L"SSD-PC-2026-12-15-235959.reg", L"SSD-PC-2025-12-31-235959.reg"},
         kOlder},
        {"by the second", {L"SSD-PC-2026-12-16-093005.reg"}, L"SSD-PC-2026-12-16-093005.reg"},
        {"by the copy of one second",
         {L"SSD-PC-2026-12-16-093004-2.reg", L"SSD-PC-2026-12-16-093004-10.reg"},
         L"SSD-PC-2026-12-16-093004-10.reg"},
        {"this computer's name in other letters", {L"ssd-pc-2026-12-16-093005.REG"}, L"ssd-pc-2026-12-16-093005.REG"},
        {"other computers",
         {L"OFFICE-2026-12-16-093005.reg", L"SSD-PC2-2026-12-16-093005.reg", L"SSD-PC-2-2026-12-16-093005.reg",
          L"SSD-2026-12-16-093005.reg"},
         kOlder},
        {"other extensions",
         {L"SSD-PC-2026-12-16-093005.txt", L"SSD-PC-2026-12-16-093005.reg.bak", L"SSD-PC-2026-12-16-093005.regx",
          L"SSD-PC-2026-12-16-093005"},
         kOlder},
        {"malformed times",
         {L"SSD-PC-2026-1-16-093005.reg", L"SSD-PC-2026-12-16-09300a.reg", L"SSD-PC-20261216-093005.reg",
          L"SSD-PC-2026-12-16-0930050.reg", L"SSD-PC-2026-12-16 093005.reg", L"SSD-PC-.reg",
          L"SSD-PC-2026-13-01-000000.reg", L"SSD-PC-2026-00-01-000000.reg", L"SSD-PC-2026-12-00-000000.reg",
          L"SSD-PC-2026-12-32-000000.reg", L"SSD-PC-2026-12-16-240000.reg", L"SSD-PC-2026-12-16-006000.reg",
          L"SSD-PC-2026-12-16-000060.reg"},
         kOlder},
        {"malformed copy numbers",
         {L"SSD-PC-2026-12-16-093004-1.reg", L"SSD-PC-2026-12-16-093004-0.reg", L"SSD-PC-2026-12-16-093004-02.reg",
          L"SSD-PC-2026-12-16-093004-100.reg", L"SSD-PC-2026-12-16-093004-x.reg", L"SSD-PC-2026-12-16-093004-.reg",
          L"SSD-PC-2026-12-16-093004--2.reg", L"SSD-PC-2026-12-16-093004_2.reg"},
         kOlder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::MemoryFileSystem files;
        files.AddFile(InFolder(kOlder), BackupWithComments({}));
        for (const std::wstring& name : c.names) files.AddFile(InFolder(name), BackupWithComments({}));
        // A directory with a matching, later name must never be chosen, as the "by the second"
        // case shows.
        files.AddDirectory(InFolder(L"SSD-PC-2026-12-16-093005-9.reg"));

        const auto found = NewestBackup(files, kBackupFolder, L"SSD-PC", kNow);

        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->path, InFolder(c.newest));
    }
}

TEST(BackupFile, BackupsAreOrderedByTheTimeWrittenInsideThenByTheirNames) {
    platform::MemoryFileSystem files;
    // Renamed, or written while the clock was wrong: the inside tells.
    Plant(files, {L"SSD-PC-2026-12-16-000000.reg", L"2026-12-01 08:00:00"});
    Plant(files, {L"SSD-PC-2026-12-02-000000.reg", L"2026-12-02 08:00:00"});
    // An older version's backup, without the time inside: its name's.
    Plant(files, {L"SSD-PC-2026-12-03-000000.reg"});
    // A time comment of another form is no time: its name's.
    Plant(files, {L"SSD-PC-2026-12-04-000000.reg", L"04.12.2026 00:00:00"});
    Plant(files, {L"SSD-PC-2026-12-05-000000.reg", L"2026-12-05 25:00:00"});
    // Damaged, or too large to read: its name's; it is listed, and refused when restored.
    files.AddFile(InFolder(L"SSD-PC-2026-12-06-000000.reg"), {0xFF, 0xFE, 'x', 0});
    std::vector<std::uint8_t> large = BackupWithComments({L" Время: 2026-11-01 00:00:00"});
    // Padded past the limit, the file is not read, so its inside time of 11-01 is ignored. Its
    // name makes it the newest.
    large.resize(kBackupFileSizeLimit + 2, 0);
    files.AddFile(InFolder(L"SSD-PC-2026-12-07-000000.reg"), large);

    EXPECT_EQ(ListedNames(files),
              (std::vector<std::wstring>{L"SSD-PC-2026-12-16-000000.reg", L"SSD-PC-2026-12-02-000000.reg",
                                         L"SSD-PC-2026-12-03-000000.reg", L"SSD-PC-2026-12-04-000000.reg",
                                         L"SSD-PC-2026-12-05-000000.reg", L"SSD-PC-2026-12-06-000000.reg",
                                         L"SSD-PC-2026-12-07-000000.reg"}));
    const auto oldest = OldestBackup(files, kBackupFolder, L"SSD-PC", kNow);
    ASSERT_TRUE(oldest.has_value());
    EXPECT_EQ(oldest->path, InFolder(L"SSD-PC-2026-12-16-000000.reg"));
    EXPECT_EQ(DateAndTimeText(oldest->time), L"01.12.2026 08:00:00");
    const auto newest = NewestBackup(files, kBackupFolder, L"SSD-PC", kNow);
    ASSERT_TRUE(newest.has_value());
    EXPECT_EQ(newest->path, InFolder(L"SSD-PC-2026-12-07-000000.reg"));
    EXPECT_EQ(DateAndTimeText(newest->time), L"07.12.2026 00:00:00");
}

TEST(BackupFile, OnlyFilesOfAdministratorsSystemOrTheProgramsAccountAreListed) {
    struct Case {
        const char* what;
        std::optional<std::wstring> owner;
        bool listed;
    };
    // The well-known SIDs for Administrators and SYSTEM, and the account the program runs as, are
    // accepted. Other owners, and an owner that cannot be read, make the newer file unlisted, so
    // the older one is chosen.
    const Case cases[] = {
        {"the Administrators group", L"S-1-5-32-544", true},
        {"SYSTEM", L"S-1-5-18", true},
        {"the account the program runs as", L"S-1-5-21-3623811015-3361044348-30300820-1013", true},
        {"the Users group", L"S-1-5-32-545", false},
        {"another user", L"S-1-5-21-3623811015-3361044348-30300820-1014", false},
        {"Everyone", L"S-1-1-0", false},
        {"an owner that cannot be read", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::MemoryFileSystem files;
        Plant(files, {L"SSD-PC-2026-12-01-000000.reg"});
        Plant(files, {L"SSD-PC-2026-12-02-000000.reg"});
        files.SetFileOwner(InFolder(L"SSD-PC-2026-12-02-000000.reg"), c.owner);

        const auto newest = NewestBackup(files, kBackupFolder, L"SSD-PC", kNow);

        ASSERT_TRUE(newest.has_value());
        EXPECT_EQ(newest->path, InFolder(c.listed ? L"SSD-PC-2026-12-02-000000.reg" : L"SSD-PC-2026-12-01-000000.reg"));
    }
}

TEST(BackupFile, NoBackupDatedLaterThanNowIsListed) {
    platform::MemoryFileSystem files;
    Plant(files, {L"SSD-PC-2026-12-01-000000.reg"});
    // A backup dated exactly now is listed, so the bound includes now.
    Plant(files, {L"SSD-PC-2026-12-16-093005.reg", L"2026-12-16 09:30:05"});  // now
    Plant(files, {L"SSD-PC-2026-12-16-093006.reg"});                          // a second later
    // Both the name's time and the time inside must not be later than now. Either one being later
    // drops the file.
    Plant(files, {L"SSD-PC-2099-01-01-000000.reg", L"2026-12-02 00:00:00"});  // named later
    Plant(files, {L"SSD-PC-2026-12-03-000000.reg", L"2099-01-01 00:00:00"});  // written later

    EXPECT_EQ(ListedNames(files),
              (std::vector<std::wstring>{L"SSD-PC-2026-12-01-000000.reg", L"SSD-PC-2026-12-16-093005.reg"}));
}

TEST(BackupFile, NoneInAnEmptyOrMissingFolder) {
    platform::MemoryFileSystem files;
    files.AddDirectory(kProgramFolder);
    EXPECT_FALSE(NewestBackup(files, kBackupFolder, L"SSD-PC", kNow).has_value()) << "missing";
    EXPECT_FALSE(OldestBackup(files, kBackupFolder, L"SSD-PC", kNow).has_value()) << "missing";
    files.AddDirectory(kBackupFolder);
    // A matching file in the program's folder, outside the backup folder, is never found.
    files.AddFile(std::wstring(kProgramFolder) + L"\\SSD-PC-2026-12-16-093005.reg");
    EXPECT_FALSE(NewestBackup(files, kBackupFolder, L"SSD-PC", kNow).has_value()) << "empty";
    EXPECT_TRUE(BackupsOf(files, kBackupFolder, L"SSD-PC", kNow).empty()) << "empty";
}

}  // namespace
}  // namespace quillmere::persistence
