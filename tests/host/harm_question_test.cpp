#include "ui/harm_question.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/registry_paths.h"
#include "platform/registry.h"
#include "support/program_world.h"

namespace quillmere::ui {
namespace {

using options::AdviceContext;
using options::DiskKind;
using options::HarmfulChange;
using options::OptionId;
using options::SpecialAction;
using options::WindowsRelease;

HarmfulChange Change(options::AdviceSubject subject, bool ticks, const AdviceContext& context) {
    const options::Advice advice = options::AdviceFor(subject, context);
    return {subject, ticks, advice.reason, advice.source};
}

TEST(HarmQuestionText, NamesWhomTheAdviceIsForEachChangeWithItsReasonThenAsks) {
    const AdviceContext windows11Ssd{WindowsRelease::Windows11, DiskKind::Ssd, false};
    const AdviceContext windows7Unknown{WindowsRelease::Windows7, DiskKind::Unknown, false};
    const AdviceContext windows7Hdd{WindowsRelease::Windows7, DiskKind::Hdd, false};
    struct Case {
        const char* name;
        std::vector<HarmfulChange> changes;
        AdviceContext context;
        std::wstring text;
    };
    const Case cases[] = {
        {"two boxes on Windows 11 with an SSD",
         {Change(OptionId::DisableSystemRestore, true, windows11Ssd),
          Change(OptionId::DisableDefragService, true, windows11Ssd)},
         windows11Ssd,
         L"Для Windows 11 с SSD не рекомендуется:\n"
         L"• Отключить функцию защиты системы — нет точек восстановления\n"
         L"• Отключить службу дефрагментации — нет ежемесячного Trim\n"
         L"\nПрименить всё равно?"},
        {"a special action while the disk's kind is unknown",
         {Change(SpecialAction::RemovePageFile, true, windows7Unknown)},
         windows7Unknown,
         L"Для Windows 7 не рекомендуется:\n"
         L"• Полностью отключить и удалить файл подкачки — нет дампов, мало памяти\n"
         L"\nПрименить всё равно?"},
        {"an untick is named as one",
         {Change(OptionId::DisableSuperfetch, false, windows7Hdd)},
         windows7Hdd,
         L"Для Windows 7 с HDD не рекомендуется:\n"
         L"• снять отметку «Отключить Superfetch» — ускоряет запуск программ\n"
         L"\nПрименить всё равно?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HarmQuestionText(c.changes, c.context, texts::Language::Russian), c.text);
    }
}

// The window on the Windows 7 test computer (the disk's kind not known, so taken for an SSD).
class ApplyQuestion : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        ASSERT_FALSE(world.application.Terminated());
    }

    ui::MainWindow& Main() { return world.Main(); }
    toolkit::CheckBox& Box(OptionId option) { return Main().OptionBox(option); }
    std::vector<std::wstring> BackupFiles() { return world.files.FindFiles(L"C:\\Quillmere\\Backups\\*"); }

    testing::ProgramWorld world;
};

TEST_F(ApplyQuestion, NoChangesNothingAndKeepsTheBoxesAsChosen) {
    Box(OptionId::DisableSystemRestore).UserClick();
    Box(OptionId::KeepKernelInMemory).UserClick();
    world.registry.ResetCounters();
    world.shell.ClearCalls();

    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    ASSERT_EQ(world.windows.questions.size(), 1u);
    EXPECT_EQ(world.windows.questions.front(),
              L"Для Windows 7 не рекомендуется:\n"
              L"• Отключить функцию защиты системы — нет точек восстановления\n"
              L"\nПрименить всё равно?")
        << "the neutral change is not listed";
    EXPECT_EQ(world.registry.Counters().writes, 0u);
    EXPECT_TRUE(world.HiddenCommands().empty());
    EXPECT_TRUE(BackupFiles().empty()) << "no backup either";
    EXPECT_FALSE(world.program->AppliedNotice().Visible());
    EXPECT_TRUE(Box(OptionId::DisableSystemRestore).Checked());
    EXPECT_TRUE(Box(OptionId::KeepKernelInMemory).Checked());

    // Asked again, "Yes" applies both.
    world.windows.yesNoAnswers.push_back(true);
    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    EXPECT_EQ(world.windows.questions.size(), 2u);
    EXPECT_TRUE(world.program->AppliedNotice().Visible());
    EXPECT_EQ(BackupFiles().size(), 1u);
    const auto disabled = world.registry.GetValue(platform::RegistryRoot::LocalMachine,
                                                  options::paths::kSystemRestorePolicyKey, L"DisableSR");
    ASSERT_TRUE(disabled.has_value());
    EXPECT_EQ(disabled->data, (std::vector<std::uint8_t>{1, 0, 0, 0}));
}

TEST_F(ApplyQuestion, NothingIsAskedForNeutralChangesOrAStateTheSystemHas) {
    Box(OptionId::KeepKernelInMemory).UserClick();
    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    EXPECT_TRUE(world.windows.questions.empty());
    EXPECT_TRUE(world.program->AppliedNotice().Visible());
    world.program->AppliedNotice().OnAcknowledge();

    // Once applied, a not-recommended tick is the system's state: a later apply of another
    // change does not ask about it again.
    Box(OptionId::DisableSystemRestore).UserClick();
    world.windows.yesNoAnswers.push_back(true);
    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    ASSERT_EQ(world.windows.questions.size(), 1u);
    world.program->AppliedNotice().OnAcknowledge();
    Box(OptionId::KeepKernelInMemory).UserClick();
    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    EXPECT_EQ(world.windows.questions.size(), 1u) << "asked about system protection again";
    EXPECT_TRUE(world.program->AppliedNotice().Visible());
}

}  // namespace
}  // namespace quillmere::ui
