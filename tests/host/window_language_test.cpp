// The window in English and the system menu's switch between English and Russian.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "options/option_catalogue.h"
#include "platform/registry_values.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/error_report.h"
#include "support/arial_text_width.h"
#include "support/program_world.h"
#include "texts/product.h"
#include "texts/texts.h"
#include "ui/message_dialog.h"
#include "ui/system_disk_line.h"

namespace quillmere::testing {
namespace {

using options::OptionId;
using texts::Language;
using texts::TextId;

constexpr std::uint16_t kEnglishWindows = 0x0409;
constexpr std::size_t kLanguageSwitch = 1;  // after the recommended ticks
constexpr wchar_t kLanguageFile[] = L"C:\\Quillmere\\Language";

std::vector<std::wstring> MenuCaptions(const toolkit::Form& form) {
    std::vector<std::wstring> captions;
    for (const auto& command : form.SystemMenuCommands()) captions.push_back(command.caption);
    return captions;
}

class WindowLanguage : public ::testing::Test {
protected:
    ui::MainWindow& Main() { return world.Main(); }

    void Choose(std::size_t command) {
        toolkit::RunReportingFailures(world.application, [this, command] { Main().RaiseSystemMenuCommand(command); });
    }

    // What the window shows, control by control, and what it should show in a language.
    std::vector<std::wstring> Shown() {
        std::vector<std::wstring> shown;
        for (const OptionId id : options::kAllOptions) shown.push_back(Main().OptionBox(id).Caption());
        for (const toolkit::Control* control : std::initializer_list<const toolkit::Control*>{
                 &Main().ControlOf(ui::WindowRole::ManualStepsHeading),
                 &Main().ControlOf(ui::WindowRole::DefragmenterLink),
                 &Main().ControlOf(ui::WindowRole::DrivePropertiesLink),
                 &Main().ControlOf(ui::WindowRole::SpecialActionsHeading),
                 &Main().ControlOf(ui::WindowRole::PageFileLink), &Main().ControlOf(ui::WindowRole::AhciLink),
                 &Main().ControlOf(ui::WindowRole::DescriptionLine), &Main().ControlOf(ui::WindowRole::ShortcutLegend),
                 &Main().ControlOf(ui::WindowRole::SaveLink), &Main().ControlOf(ui::WindowRole::LoadLink),
                 &Main().ControlOf(ui::WindowRole::ApplyButton), &Main().ControlOf(ui::WindowRole::ExitButton)}) {
            shown.push_back(control->Caption());
        }
        const std::vector<std::wstring> menu = MenuCaptions(Main());
        shown.insert(shown.end(), menu.begin(), menu.end());
        for (ui::MessageDialog* dialog : {&world.program->RestartQuestion(), &world.program->AppliedNotice(),
                                          &world.program->DamagedFileNotice()}) {
            shown.push_back(dialog->message.Caption());
        }
        shown.push_back(world.program->RestartQuestion().yesButton->Caption());
        shown.push_back(world.program->RestartQuestion().noButton->Caption());
        return shown;
    }

    static std::vector<std::wstring> Expected(Language language) {
        const auto text = [language](TextId id) { return std::wstring(texts::Text(language, id)); };
        std::vector<std::wstring> expected;
        for (const OptionId id : options::kAllOptions) expected.push_back(text(options::Option(id).caption));
        for (const TextId id :
             {TextId::ManualStepsHeading, TextId::CaptionScheduledDefragmentation, TextId::CaptionContentIndexing,
              TextId::SpecialActionsHeading, TextId::CaptionRemovePageFile, TextId::CaptionEnableAhciMode,
              TextId::DescriptionLine, TextId::ShortcutLegend, TextId::SaveLink, TextId::LoadLink, TextId::ApplyButton,
              TextId::ExitButton, TextId::MenuRecommended}) {
            expected.push_back(text(id));
        }
        expected.push_back(L"English / Русский");
        for (const TextId id : {TextId::MenuRestoreLast, TextId::MenuRestoreOriginal, TextId::RestartQuestion,
                                TextId::ChangesApplied, TextId::DamagedStateFile, TextId::Yes, TextId::No}) {
            expected.push_back(text(id));
        }
        return expected;
    }

    ProgramWorld world;
};

TEST_F(WindowLanguage, WindowsInEnglishGivesTheEnglishWindow) {
    world.machine.SetDisplayLanguage(kEnglishWindows);
    world.Start();
    EXPECT_EQ(Main().CurrentLanguage(), Language::English);
    EXPECT_EQ(Shown(), Expected(Language::English));
    EXPECT_EQ(Main().Caption(), L"Quillmere");
    EXPECT_EQ(Main().ControlOf(ui::WindowRole::ApplyButton).Caption(), L"Apply changes");
    EXPECT_EQ(Main().ControlOf(ui::WindowRole::ExitButton).Caption(), L"Exit");
    EXPECT_TRUE(Main().ControlOf(ui::WindowRole::VersionLine).Caption().ends_with(L" \u00B7 system disk type unknown"))
        << ::testing::PrintToString(Main().ControlOf(ui::WindowRole::VersionLine).Caption());
    EXPECT_FALSE(world.files.HasFile(kLanguageFile)) << "nothing is remembered before a switch";
}

TEST_F(WindowLanguage, WindowsInRussianGivesTheWindowAsItAlwaysWas) {
    world.Start();
    EXPECT_EQ(Main().CurrentLanguage(), Language::Russian);
    EXPECT_EQ(Shown(), Expected(Language::Russian));
    for (const options::OptionInfo& option : options::OptionCatalogue()) {
        EXPECT_EQ(Main().OptionBox(option.id).Width(), option.place.width);
    }
}

TEST_F(WindowLanguage, TheSwitchChangesEveryCaptionAndIsRememberedBesideTheProgram) {
    world.machine.SetDisplayLanguage(kEnglishWindows);
    world.Start();
    const std::wstring englishLine1 = Main().ControlOf(ui::WindowRole::VersionLine).Caption();

    Choose(kLanguageSwitch);
    EXPECT_EQ(Main().CurrentLanguage(), Language::Russian);
    EXPECT_EQ(Shown(), Expected(Language::Russian));
    EXPECT_EQ(world.files.FileText(kLanguageFile), "ru");
    EXPECT_TRUE(Main()
                    .ControlOf(ui::WindowRole::VersionLine)
                    .Caption()
                    .ends_with(L" \u00B7 тип системного диска не определён"));
    EXPECT_EQ(Main().ControlOf(ui::WindowRole::VersionLine).Caption().substr(0, englishLine1.find(L'\u00B7')),
              englishLine1.substr(0, englishLine1.find(L'\u00B7')))
        << "the version stays as it is";
    for (const options::OptionInfo& option : options::OptionCatalogue()) {
        EXPECT_EQ(Main().OptionBox(option.id).Width(), option.place.width) << "the Russian widths come back";
    }
    EXPECT_EQ(Main().ControlOf(ui::WindowRole::LoadLink).Left(),
              Main().ControlOf(ui::WindowRole::SaveLink).Left() + Main().ControlOf(ui::WindowRole::SaveLink).Width() +
                  1);

    Choose(kLanguageSwitch);
    EXPECT_EQ(Shown(), Expected(Language::English));
    EXPECT_EQ(world.files.FileText(kLanguageFile), "en");
    EXPECT_EQ(Main().ControlOf(ui::WindowRole::VersionLine).Caption(), englishLine1);
    EXPECT_EQ(Main().ControlOf(ui::WindowRole::LoadLink).Left(),
              Main().ControlOf(ui::WindowRole::SaveLink).Left() + Main().ControlOf(ui::WindowRole::SaveLink).Width() +
                  1);
    EXPECT_TRUE(world.windows.messageBoxes.empty());
}

TEST_F(WindowLanguage, TheRememberedChoiceWinsOverWindowsLanguage) {
    world.files.AddTextFile(kLanguageFile, "en\r\n");
    world.Start();
    EXPECT_EQ(Main().CurrentLanguage(), Language::English);
    EXPECT_EQ(Shown(), Expected(Language::English));
}

TEST_F(WindowLanguage, EnglishCaptionsWidenTheirBoxesWhereTheyNeedItAndNeverNarrowThem) {
    world.machine.SetDisplayLanguage(kEnglishWindows);
    world.Start();
    for (const options::OptionInfo& option : options::OptionCatalogue()) {
        const toolkit::CheckBox& box = Main().OptionBox(option.id);
        SCOPED_TRACE(::testing::PrintToString(box.Caption()));
        const int captionWidth = world.windows.MeasureText(Main(), box.GetFont(), box.Caption()).width;
        EXPECT_GE(box.Width(), option.place.width);
        EXPECT_GE(box.Width(), captionWidth) << "the caption fits";
        EXPECT_LE(box.Left() + box.Width(), Main().ClientSize().width);
    }
}

TEST_F(WindowLanguage, HintsAndTheStatusLinesSpeakTheWindowsLanguage) {
    world.machine.SetDisplayLanguage(kEnglishWindows);
    world.Start();
    Main().DispatchPointerMove(&Main().OptionBox(OptionId::KeepKernelInMemory), {});
    EXPECT_EQ(Main().ControlOf(ui::WindowRole::VersionLine).Caption(), L"The system kernel is not paged out to disk.");
    EXPECT_EQ(Main().ControlOf(ui::WindowRole::DescriptionLine).Caption(), L"Needs more than 2 GB of RAM.");
    EXPECT_EQ(Main().ControlOf(ui::WindowRole::ShortcutLegend).Caption(), L"Registry value: DisablePagingExecutive");
    Main().DispatchPointerMove(nullptr, {});
    EXPECT_EQ(Main().ControlOf(ui::WindowRole::DescriptionLine).Caption(), L"Quick tuning of Windows for an SSD.");

    Choose(kLanguageSwitch);
    Main().DispatchPointerMove(&Main().ControlOf(ui::WindowRole::SaveLink), {});
    EXPECT_EQ(Main().ControlOf(ui::WindowRole::ShortcutLegend).Caption(), L"Сохранение текущего состояния опций.");
}

TEST_F(WindowLanguage, F1OpensTheHelpFileOfTheLanguageShown) {
    world.files.AddFile(L"C:\\Quillmere\\Quillmere.en.chm");
    world.machine.SetDisplayLanguage(kEnglishWindows);
    world.Start();
    Main().RaiseHelp(nullptr, {});
    EXPECT_EQ(world.shell.TextsOf(platform::ShellCallKind::OpenHelpTopic),
              std::vector<std::wstring>{L"C:\\Quillmere\\Quillmere.en.chm::/index.htm"});

    world.shell.ClearCalls();
    Choose(kLanguageSwitch);
    Main().RaiseHelp(nullptr, {});
    EXPECT_EQ(world.shell.TextsOf(platform::ShellCallKind::OpenHelpTopic),
              std::vector<std::wstring>{L"C:\\Quillmere\\Quillmere.chm::/index.htm"});
}

TEST_F(WindowLanguage, AMissingEnglishHelpFileIsReportedInEnglish) {
    world.machine.SetDisplayLanguage(kEnglishWindows);
    world.Start();
    Main().RaiseHelp(nullptr, {});
    EXPECT_TRUE(world.shell.TextsOf(platform::ShellCallKind::OpenHelpTopic).empty())
        << "the Russian file is no stand-in";
    ASSERT_EQ(world.windows.messageBoxes.size(), 1u);
    EXPECT_EQ(world.windows.messageBoxes[0].text, L"The help file Quillmere.en.chm was not found beside the program.");
}

// The English hints take the status lines the Russian ones took: each fits one line, in the
// window's 10-point Arial (a 13-pixel em), from the labels' left edge to the window's right.
TEST(WindowLanguageHints, EveryEnglishStatusLineFitsTheWindow) {
    std::vector<TextId> lines = {TextId::DescriptionLine, TextId::ShortcutLegend, TextId::HintTrimOn,
                                 TextId::HintTrimOff, TextId::HintValueMissing};
    for (const options::OptionInfo& option : options::OptionCatalogue()) {
        lines.push_back(option.hint.line1);
        if (option.hint.line2) lines.push_back(*option.hint.line2);
        lines.push_back(option.hint.line3);
    }
    for (const TextId id :
         {TextId::HintDefragmenterLink1, TextId::HintDefragmenterLink2, TextId::HintDrivePropertiesLink1,
          TextId::HintDrivePropertiesLink2, TextId::HintPageFileLink1, TextId::HintPageFileLink2, TextId::HintAhciLink1,
          TextId::HintAhciLink2, TextId::HintAuthorLink, TextId::HintSaveLink, TextId::HintLoadLink}) {
        lines.push_back(id);
    }
    std::vector<std::wstring> shown;
    for (const TextId id : lines) shown.emplace_back(texts::Text(Language::English, id));
    // Line 1: the version, then what the system disk is.
    for (const platform::SystemDiskKind& disk : std::initializer_list<platform::SystemDiskKind>{
             {std::nullopt, std::nullopt}, {true, std::nullopt}, {false, true}, {false, false}}) {
        shown.push_back(ui::SystemDiskLine(texts::VersionLine(), disk, Language::English));
    }
    for (const std::wstring& text : shown) {
        SCOPED_TRACE(::testing::PrintToString(text));
        const std::optional<int> width = ArialTextWidth(text, kStatusLineEmPixels);
        ASSERT_TRUE(width.has_value());
        EXPECT_LE(*width, kStatusLineWidth);
    }
}

// What an apply leaves in the registry and which commands it starts do not depend on the
// language the window speaks.
TEST(WindowLanguageApply, AnApplyWritesTheSameInBothLanguages) {
    const auto applyIn = [](std::uint16_t displayLanguage) {
        ProgramWorld world;
        world.machine.SetDisplayLanguage(displayLanguage);
        world.Start();
        for (const OptionId id : {OptionId::DisableSuperfetch, OptionId::KeepKernelInMemory,
                                  OptionId::DisableHibernation, OptionId::DisableShortNames}) {
            world.Main().OptionBox(id).SetChecked(true);
        }
        toolkit::RunReportingFailures(world.application,
                                      [&world] { world.Main().ControlOf(ui::WindowRole::ApplyButton).UserClick(); });
        EXPECT_TRUE(world.windows.messageBoxes.empty());
        EXPECT_TRUE(world.program->AppliedNotice().Visible());
        std::vector<std::optional<platform::RegistryValue>> values;
        for (const options::ValueRef& value : options::AllChangedValues()) {
            values.push_back(world.registry.GetValue(platform::RegistryRoot::LocalMachine, value.key, value.name));
        }
        return std::make_pair(values, world.HiddenCommands());
    };
    const auto russian = applyIn(0x0419);
    const auto english = applyIn(kEnglishWindows);
    EXPECT_EQ(english.first, russian.first);
    EXPECT_EQ(english.second, russian.second);
    EXPECT_FALSE(russian.second.empty());
}

}  // namespace
}  // namespace quillmere::testing
