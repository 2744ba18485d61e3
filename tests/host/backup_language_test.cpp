// A backup is read back the same whatever language the window spoke when it was written.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "persistence/backup_files.h"
#include "persistence/registry_backup.h"
#include "platform/registry_values.h"
#include "support/fakes/file_system_memory.h"
#include "support/fakes/registry_store_memory.h"
#include "support/reg_file.h"
#include "support/restore_outcome.h"
#include "texts/language.h"

namespace quillmere::persistence {
namespace {

using testing::BackupValue;
using testing::RestoreBackup;
using testing::RestoreFailure;
using testing::RestoreOutcome;

using texts::Language;
using Lines = std::vector<std::wstring>;
namespace values = platform::registry_values;

// Only the parent of this folder is added to the in-memory file system before the backup is
// written.
constexpr wchar_t kBackupFolder[] = L"C:\\Program Files\\Quillmere\\Backups";
// Later than the time the backup is written with, 2026-01-02 03:04:05.
constexpr platform::LocalTime kNow{2026, 12, 16, 9, 30, 5};
constexpr platform::RegistryRoot kMachine = platform::RegistryRoot::LocalMachine;
const std::wstring kPrefetch =
    L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters";

// What the file written in one language must hold. timeLine gives the time as year-month-day,
// while DateAndTimeText gives day.month.year, so both spellings of the same moment are checked.
struct LanguageCase {
    Language language;
    std::wstring timeLine;  // as the file holds it
    std::wstring endLine;
};

const LanguageCase kLanguages[] = {
    {Language::Russian, L"; Время: 2026-01-02 03:04:05", L"; Конец резервной копии."},
    {Language::English, L"; Time: 2026-01-02 03:04:05", L"; End of backup."},
};

// An apply's backup of one changed value, written and read back as the window does it.
TEST(BackupLanguage, EitherLanguagesBackupIsFoundByItsTimeAndRestored) {
    // Each language gets a fresh registry and file system, so no case can find a backup left by
    // the other.
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(::testing::PrintToString(c.endLine));
        platform::MemoryRegistryStore registry;
        // The data from before the apply; the restore must bring back this 3.
        registry.SetValue(kMachine, kPrefetch, L"EnableSuperfetch", values::Dword(3));
        const std::vector<options::ValueRef> changed = {{kPrefetch, L"EnableSuperfetch"}};
        // The snapshot is taken before any change, so the backup holds the data as it was.
        const RegistrySnapshot snapshot = RegistrySnapshot::Take(registry, changed);
        const RegFileContent content = BackupContent(snapshot, registry, changed, c.language);

        platform::MemoryFileSystem files;
        files.AddDirectory(L"C:\\Program Files\\Quillmere");
        const std::wstring path =
            WriteBackupFile(files, kBackupFolder, L"SSD-PC", {2026, 1, 2, 3, 4, 5}, content, c.language);
        // A missing file gives empty bytes and so no lines; the size check below then fails
        // instead of indexing an empty list.
        const Lines lines = testing::RegFileLines(files.FileBytes(path).value_or(std::vector<std::uint8_t>{}));
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.timeLine), lines.end());
        // At least two lines keep index size() - 2 from wrapping below zero.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], c.endLine) << "the last line, before the file's last line end";

        // The backup is found by computer name and time alone, not by the language of its
        // comments.
        const auto found = NewestBackup(files, kBackupFolder, L"SSD-PC", kNow);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(DateAndTimeText(found->time), L"02.01.2026 03:04:05");

        // The data changes to 0 between writing and restoring, so the check below passes only if
        // the restore wrote 3.
        registry.SetValue(kMachine, kPrefetch, L"EnableSuperfetch", values::Dword(0));
        const BackupFile read = ReadBackupFile(files, path);
        ASSERT_EQ(read.problem, BackupFileProblem::None);
        EXPECT_FALSE(RestoreBackup(read.content, registry).refused);
        EXPECT_EQ(registry.GetValue(kMachine, kPrefetch, L"EnableSuperfetch"), values::Dword(3));
    }
}

// Builds both languages' content from an empty snapshot and no values, so only the comments can
// differ.
TEST(BackupLanguage, TheCommentsSayWhatTheFileIsInTheWindowsLanguage) {
    platform::MemoryRegistryStore registry;
    const RegistrySnapshot snapshot = RegistrySnapshot::Take(registry, {});
    const RegFileContent russian = BackupContent(snapshot, registry, {}, Language::Russian);
    const RegFileContent english = BackupContent(snapshot, registry, {}, Language::English);
    // Equal counts give every English comment a Russian counterpart.
    ASSERT_EQ(english.comments.size(), russian.comments.size());
    for (const std::wstring& comment : english.comments) {
        EXPECT_TRUE(comment.starts_with(L" ")) << "a blank after the semicolon, as in the Russian file";
        // Any Cyrillic letter, lower or upper case, in an English comment fails the test.
        EXPECT_EQ(comment.find_first_of(L"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"),
                  std::wstring::npos);
    }
    // The lists must differ, so the language really chooses the text.
    EXPECT_NE(english.comments, russian.comments);
}

// A file cut short has no last line in either language: it is never restored.
TEST(BackupLanguage, OnlyAWholeBackupIsRestored) {
    // Only the two exact end lines allow a restore; a missing period, a lower-case first letter, a
    // cut-off Russian line and an empty comment are each refused.
    const struct {
        std::wstring lastComment;
        bool restored;
    } cases[] = {
        {L" Конец резервной копии.", true}, {L" End of backup.", true},  {L" End of backup", false},
        {L" Конец резервной", false},       {L" end of backup.", false}, {L"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.lastComment));
        platform::MemoryRegistryStore registry;
        registry.SetValue(kMachine, kPrefetch, L"EnableSuperfetch", values::Dword(0));
        // Built directly: no header comments, one key that is not removed with EnableSuperfetch at
        // 3, and the case's text as the only trailing comment.
        const RegFileContent file{
            {},
            {{L"HKEY_LOCAL_MACHINE\\" + kPrefetch, false, {{L"EnableSuperfetch", values::Dword(3)}}}},
            {c.lastComment}};
        // A refused restore must leave the data at 0, so a refusal writes nothing to this value.
        EXPECT_EQ(RestoreBackup(file, registry).refused, !c.restored);
        EXPECT_EQ(registry.GetValue(kMachine, kPrefetch, L"EnableSuperfetch"), values::Dword(c.restored ? 3 : 0));
    }
}

}  // namespace
}  // namespace quillmere::persistence
