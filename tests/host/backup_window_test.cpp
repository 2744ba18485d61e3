/*
 * Drives the main window through a ProgramWorld of fakes to check the backup written before an
 * apply and the restore offered from the system menu. Each test starts the world in SetUp and
 * clicks controls as a user would. It then reads the fakes: the in-memory files for the backup,
 * the registry for data and write counts, and the recorded message boxes and questions for what
 * the user was shown. Answers to questions are queued in yesNoAnswers before the click that asks
 * them. Most tests begin with ApplySuperfetchOff, which leaves one backup at kBackupPath holding
 * EnableSuperfetch's data from before the apply.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "options/registry_paths.h"
#include "persistence/registry_editor_file.h"
#include "platform/toolkit/error_report.h"
#include "support/program_world.h"
#include "ui/message_dialog.h"

namespace quillmere::ui {
namespace {

using options::OptionId;
using platform::RegistryRoot;

// The name joins the computer name with a date and time; the restore question shows the same
// moment as 16.12.2026 09:30:05.
constexpr wchar_t kBackupPath[] = L"C:\\Quillmere\\Backups\\SSD-PC-2026-12-16-093005.reg";
// Both SystemMenuCommandAvailable and RaiseSystemMenuCommand take this index.
constexpr std::size_t kRestoreCommand = 2;  // after the recommended ticks and the language switch

// Packs the number into four little-endian bytes under kDword: 3 gives {3, 0, 0, 0}, 0x01020304
// gives {4, 3, 2, 1}.
platform::RegistryValue DwordValue(std::uint32_t number) {
    return {platform::registry_type::kDword,
            {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
             static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)}};
}

class BackupFromTheWindow : public ::testing::Test {
protected:
    // Start must run before any test reaches Main(); the assertion stops a test whose start-up
    // already ended the program.
    void SetUp() override {
        world.Start();
        ASSERT_FALSE(world.application.Terminated());
    }

    MainWindow& Main() { return world.Main(); }
    std::optional<platform::RegistryValue> Superfetch() {
        return world.registry.GetValue(RegistryRoot::LocalMachine, options::paths::kPrefetchParametersKey,
                                       L"EnableSuperfetch");
    }
    // The click runs inside RunReportingFailures with the application, so a failing click shows up
    // in the recorded message boxes and in Terminated(), as the half-way failure test expects.
    void UserClick(toolkit::Control& control) {
        toolkit::RunReportingFailures(world.application, [&control] { control.UserClick(); });
    }
    // Superfetch switched off by an apply, the notice acknowledged.
    void ApplySuperfetchOff() {
        UserClick(Main().OptionBox(OptionId::DisableSuperfetch));
        UserClick(Main().ControlOf(WindowRole::ApplyButton));
        // The notice appears only after a finished apply; asserting it stops callers that would go
        // on after a failed one.
        ASSERT_TRUE(world.program->AppliedNotice().Visible());
        // Acknowledging the notice here keeps it out of the dialogs that later steps count.
        world.program->AppliedNotice().message.UserClick();
    }
    void ChooseRestore() {
        // Raised even when the command is unavailable, so a test can check that such a choice does
        // nothing.
        toolkit::RunReportingFailures(world.application, [this] { Main().RaiseSystemMenuCommand(kRestoreCommand); });
    }

    // gtest builds a new fixture for each test, so every test starts from a fresh world.
    testing::ProgramWorld world;
};

TEST_F(BackupFromTheWindow, ApplyKeepsTheDataFromBeforeTheRunBesideTheProgram) {
    ApplySuperfetchOff();
    ASSERT_EQ(Superfetch(), DwordValue(0));

    // Looked up at the exact path, so the name must match both the computer name and the time.
    const auto bytes = world.files.FileBytes(kBackupPath);
    ASSERT_TRUE(bytes.has_value()) << "no backup named after the computer and the time";
    const auto content = persistence::DecodeRegFile(*bytes);
    ASSERT_TRUE(content.has_value());
    // Keys in the file carry the full hive name, so the store's path is prefixed before comparing.
    const std::wstring prefetchKey = std::wstring(L"HKEY_LOCAL_MACHINE\\") + options::paths::kPrefetchParametersKey;
    bool found = false;
    for (const persistence::RegFileKey& key : content->keys) {
        if (key.path != prefetchKey) continue;
        for (const persistence::RegFileValue& value : key.values) {
            if (value.name == L"EnableSuperfetch") {
                // The value must appear at least once, and each time it appears it must hold 3.
                found = true;
                EXPECT_EQ(value.data, DwordValue(3)) << "the data from before the apply";
            }
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(BackupFromTheWindow, ApplyWithoutItsBackupChangesNothing) {
    // A file where the folder belongs: the backup cannot be written.
    world.files.AddFile(L"C:\\Quillmere\\Backups");
    // Counters start from zero here, so the write count below covers only this apply.
    world.registry.ResetCounters();
    UserClick(Main().OptionBox(OptionId::DisableSuperfetch));
    UserClick(Main().ControlOf(WindowRole::ApplyButton));

    ASSERT_EQ(world.windows.messageBoxes.size(), 1u);
    const std::wstring& message = world.windows.messageBoxes.front().text;
    // The message must name the path the backup could not be written to.
    EXPECT_NE(message.find(kBackupPath), std::wstring::npos) << "names the file";
    // The Russian text ends by saying the changes were not applied.
    EXPECT_TRUE(message.ends_with(L". Изменения не применены.")) << std::string(message.begin(), message.end());
    // No registry write at all: a backup that cannot be written stops the apply before its first
    // step.
    EXPECT_EQ(world.registry.Counters().writes, 0u);
    EXPECT_TRUE(world.HiddenCommands().empty());
    EXPECT_FALSE(world.program->AppliedNotice().Visible());
    EXPECT_FALSE(world.application.Terminated()) << "the program goes on";
}

// A write that fails half-way: the values written before it are put back, the user is told
// what failed, that the registry was put back and which commands had already run, and the
// program ends as after any failure.
TEST_F(BackupFromTheWindow, AnApplyThatFailsHalfWayPutsTheRegistryBackAndEnds) {
    // Writes under the prefetch key are denied, so EnableSuperfetch fails after the kernel box's
    // value under Memory Management has already been written.
    world.registry.DenyWrites(RegistryRoot::LocalMachine, options::paths::kPrefetchParametersKey);
    UserClick(Main().OptionBox(OptionId::KeepKernelInMemory));
    UserClick(Main().OptionBox(OptionId::DisableSuperfetch));
    // Read before the apply, so the comparison below shows the undo and not merely an untouched
    // value.
    const auto before = world.registry.GetValue(RegistryRoot::LocalMachine, options::paths::kMemoryManagementKey,
                                                L"DisablePagingExecutive");
    UserClick(Main().ControlOf(WindowRole::ApplyButton));

    ASSERT_EQ(world.windows.messageBoxes.size(), 1u);
    // The failure text comes first, then Russian lines saying the earlier registry changes were
    // undone and naming the commands already run, which cannot be undone, and that the program
    // will close.
    EXPECT_EQ(world.windows.messageBoxes.front().text,
              L"Failed to set data for 'EnableSuperfetch'.\nИзменения реестра, внесённые до ошибки, отменены.\n"
              L"Уже выполненные команды отменить нельзя: cmd.exe /c powercfg /h on, cmd.exe /c sc stop SysMain. "
              L"Программа будет закрыта.");
    EXPECT_EQ(world.registry.GetValue(RegistryRoot::LocalMachine, options::paths::kMemoryManagementKey,
                                      L"DisablePagingExecutive"),
              before)
        << "the kernel box's value, written before the failure, is back";
    // Unlike a backup that could not be written, a half-way failure ends the program.
    EXPECT_TRUE(world.application.Terminated());
    EXPECT_FALSE(world.program->AppliedNotice().Visible());
}

TEST_F(BackupFromTheWindow, RestoreIsOfferedOnlyWithABackupOfThisComputer) {
    // Before any apply there is no backup, so the command is offered greyed out.
    EXPECT_FALSE(Main().SystemMenuCommandAvailable(kRestoreCommand));
    ChooseRestore();
    EXPECT_TRUE(world.windows.questions.empty()) << "an unavailable command does nothing";

    ApplySuperfetchOff();
    EXPECT_TRUE(Main().SystemMenuCommandAvailable(kRestoreCommand));
    // Only the computer's name changes, so the offer follows the name the backup was made under.
    world.machine.SetName(L"OTHER-PC");
    EXPECT_FALSE(Main().SystemMenuCommandAvailable(kRestoreCommand)) << "another computer's backup";
}

TEST_F(BackupFromTheWindow, RestoreAsksThenPutsTheOldDataBackAndShowsIt) {
    ApplySuperfetchOff();
    ASSERT_TRUE(Main().OptionBox(OptionId::DisableSuperfetch).Checked());

    // "No" to the confirmation changes nothing.
    world.registry.ResetCounters();
    // No answers are queued, which this test takes as the No to the confirmation.
    ChooseRestore();
    ASSERT_EQ(world.windows.questions.size(), 1u);
    // The date is shown day.month.year, with the file's path after a blank line.
    EXPECT_EQ(world.windows.questions[0],
              std::wstring(L"Восстановить параметры из резервной копии от 16.12.2026 09:30:05?\n\n") + kBackupPath);
    EXPECT_EQ(world.registry.Counters().writes, 0u);

    // "Yes", then "No" to the restart.
    world.windows.yesNoAnswers = {true, false};
    ChooseRestore();
    EXPECT_EQ(Superfetch(), DwordValue(3));
    EXPECT_FALSE(Main().OptionBox(OptionId::DisableSuperfetch).Checked()) << "the boxes show the registry again";
    // Three questions: the earlier declined confirmation, this confirmation and the restart
    // question.
    ASSERT_EQ(world.windows.questions.size(), 3u);
    EXPECT_EQ(world.windows.questions[2],
              L"Параметры восстановлены из резервной копии.\nВыполнить перезагрузку сейчас ?");
    // The restart was declined, so no shutdown call is made and the program stays open with no
    // error box.
    EXPECT_TRUE(world.shell.TextsOf(platform::ShellCallKind::Shutdown).empty());
    EXPECT_FALSE(world.application.Terminated());
    EXPECT_TRUE(world.windows.messageBoxes.empty());
}

TEST_F(BackupFromTheWindow, RestoreLeavesAKeyTheProgramMadeThatOthersFilledSinceAndSaysSo) {
    ApplySuperfetchOff();
    const auto content =
        persistence::DecodeRegFile(world.files.FileBytes(kBackupPath).value_or(std::vector<std::uint8_t>{}));
    ASSERT_TRUE(content.has_value());
    // A key marked removed is one the program made and a restore would delete.
    const auto made = std::find_if(content->keys.begin(), content->keys.end(),
                                   [](const persistence::RegFileKey& key) { return key.removed; });
    ASSERT_NE(made, content->keys.end()) << "start-up made no key on this PC";
    // The store takes the path without the hive name.
    const std::wstring key = made->path.substr(std::wstring(L"HKEY_LOCAL_MACHINE\\").size());
    // A value added after the apply gives the made key content that is not the program's, so the
    // restore must keep the key.
    world.registry.SetValue(RegistryRoot::LocalMachine, key, L"Installed later", DwordValue(1));

    world.windows.yesNoAnswers = {true, false};
    ChooseRestore();
    // Here only two questions are asked: the confirmation, then the result, which lists the kept
    // keys before asking about the restart.
    ASSERT_EQ(world.windows.questions.size(), 2u);
    EXPECT_EQ(world.windows.questions[1],
              L"Параметры восстановлены из резервной копии.\nРазделы реестра, которые программа создала, а другие "
              L"программы с тех пор заполнили, оставлены:\n" +
                  made->path + L"\nВыполнить перезагрузку сейчас ?");
    EXPECT_EQ(world.registry.GetValue(RegistryRoot::LocalMachine, key, L"Installed later"), DwordValue(1));
    EXPECT_EQ(Superfetch(), DwordValue(3)) << "the rest is restored";
}

TEST_F(BackupFromTheWindow, RestoreThenYesRestartsWindows) {
    ApplySuperfetchOff();
    world.windows.yesNoAnswers = {true, true};
    ChooseRestore();
    // Yes to both questions gives exactly one shutdown call, and the program ends.
    EXPECT_EQ(world.shell.TextsOf(platform::ShellCallKind::Shutdown),
              std::vector<std::wstring>{L"flags 0x12 reason 0x80020004"});
    EXPECT_TRUE(world.application.Terminated());
}

TEST_F(BackupFromTheWindow, DamagedOrForeignBackupIsRefusedWithoutAWrite) {
    ApplySuperfetchOff();
    const std::vector<std::uint8_t> genuine = *world.files.FileBytes(kBackupPath);
    // Returns the genuine bytes without their last n bytes.
    const auto cut = [&genuine](std::size_t bytes) {
        return std::vector<std::uint8_t>(genuine.begin(), genuine.end() - static_cast<std::ptrdiff_t>(bytes));
    };
    // Well formed and with the end line, but its one value lies in the Run key, which the program
    // never changes, so the file is refused even though it is whole.
    const persistence::RegFileContent foreign{
        {},
        {{L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run",
          false,
          {{L"Planted", platform::RegistryValue{platform::registry_type::kString, {'x', 0, 0, 0}}}}}},
        {L" Конец резервной копии."}};
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> files = {
        {"not a registry file", {'h', 'e', 'l', 'l', 'o'}},
        {"cut in its last line", cut(10)},
        {"cut in the middle", cut(genuine.size() / 4 * 2)},
        {"a value the program never changes", persistence::EncodeRegFile(foreign)},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        // Each round puts its own bytes at the path the restore reads.
        world.files.AddFile(kBackupPath, bytes);
        world.windows.messageBoxes.clear();
        // A Yes is queued, so only the file itself can stop the restore.
        world.windows.yesNoAnswers = {true};
        world.registry.ResetCounters();
        ChooseRestore();
        ASSERT_EQ(world.windows.messageBoxes.size(), 1u);
        // Every kind of bad file gets the same text, with the path after a blank line, under an
        // error icon.
        EXPECT_EQ(world.windows.messageBoxes[0].text,
                  std::wstring(L"Файл резервной копии повреждён или создан не этой программой. Параметры не "
                               L"изменены.\n\n") +
                      kBackupPath);
        EXPECT_EQ(world.windows.messageBoxes[0].icon, toolkit::MessageIcon::Error);
        // No write at all, and the apply's 0 stays in place.
        EXPECT_EQ(world.registry.Counters().writes, 0u);
        EXPECT_EQ(Superfetch(), DwordValue(0));
    }
}

}  // namespace
}  // namespace quillmere::ui
