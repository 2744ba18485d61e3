#include "ui/status_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/registry_paths.h"
#include "support/program_world.h"
#include "texts/product.h"
#include "ui/hint_texts.h"
#include "ui/window_controls.h"

namespace quillmere::ui {
namespace {

using options::OptionId;

const std::wstring kLine2Default = L"Программа для быстрой настройки системы под SSD.";
const std::wstring kLegend = L"Ctrl+A - выделить всё.Ctrl+Z - сбросить всё.F1 - справка.";
const std::wstring kValueMissing = L"Ключ отсутствует в реестре";
const std::wstring kTrimOn = L"На данный момент Trim ВКЛЮЧЁН в системе.";
const std::wstring kTrimOff = L"На данный момент Trim ОТКЛЮЧЁН.Рекомендуется включить.";

// One row per option box. markerOffset is the marker's vertical offset from the box's top: 2 for
// Superfetch, 1 for two boxes, -1 for the rest.
struct OptionHintCase {
    OptionId option;
    int markerOffset;
    std::wstring line1;
    std::wstring line2;      // empty for the Trim box, whose line 2 tells whether Trim is on
    std::wstring line3;      // with the value present
    bool valueMayBeMissing;  // line 3 depends on whether the registry holds the value
};

const OptionHintCase kOptionHints[] = {
    {OptionId::DisableSuperfetch, 2, L"Поддерживает и улучшает производительность системы.",
     L"Однако для SSD эта служба совершенно не нужна.", L"Ключ ветки реестра: EnableSuperfetch", false},
    {OptionId::DisablePrefetcher, -1, L"Компонент системы,сокращающий время запуска приложений.",
     L"Для системы,установленной на SSD,абсолютно бесполезен.", L"Ключ ветки реестра: EnablePrefetcher", false},
    {OptionId::EnableTrim, -1, L"Очень важная команда.Обязательно должна быть включена.", L"",
     L"Команда: fsutil behavior set disabledeletenotify", false},
    {OptionId::KeepKernelInMemory, -1, L"Ядро системы не сбрасывается в файл подкачки.",
     L"Необходимо иметь более 2-ух гигабайт оперативной памяти.", L"Ключ ветки реестра: DisablePagingExecutive", false},
    {OptionId::DisableSystemRestore, -1, L"Отключает защиту системы и восстановление системы.",
     L"Можно отключить при небольшой ёмкости SSD.", L"Ключ ветки реестра: DisableSR", true},
    {OptionId::DisableSearchIndexing, 1, L"Отключает службу индексирования Windows.",
     L"Можно отключить,если используете стороннюю программу поиска.", L"Ключ ветки реестра: Start", false},
    {OptionId::EnlargeFileCache, -1, L"Минимизирует использование файловой подсистемы.",
     L"Необходимо иметь более 2-ух гигабайт оперативной памяти.", L"Ключ ветки реестра: LargeSystemCache", false},
    {OptionId::DisableLayoutIni, -1, L"Хранит информацию,используемую дефрагментатором Windows.",
     L"Для системы,установленной на SSD,можно отключить.", L"Ключ ветки реестра: EnableAutoLayout", true},
    {OptionId::DisableBootDefrag, -1, L"Дефрагментация системных файлов ускоряет загрузку системы.",
     L"Однако для SSD строго рекомендуется отключить.", L"Ключ ветки реестра: Enable", true},
    {OptionId::DisableHibernation, -1, L"Отключает режим гибернации и удаляет файл hiberfil.sys.",
     L"Освобождает место на системном диске.", L"Команда: powercfg /h", false},
    {OptionId::DisableShortNames, -1, L"Отключает создание имён файлов в формате \"8.3\".",
     L"Увеличивает скорость работы с файлами в Windows.", L"Ключ ветки реестра: NtfsDisable8dot3NameCreation", false},
    {OptionId::DisableDefragService, -1, L"Отключает службу дефрагментации дисков.",
     L"Запуск штатного дефрагментатора не будет возможен.", L"Ключ ветки реестра: Start", false},
    {OptionId::RaiseNtfsMemoryLimit, -1, L"Улучшает быстродействие файловой системы.",
     L"Рекомендуется при большом количестве оперативной памяти.", L"Ключ ветки реестра: NtfsMemoryUsage", false},
    {OptionId::KeepPageFileAtShutdown, 1, L"Отключает очистку файла подкачки при перезагрузке системы.",
     L"Рекомендуется при размещении файла подкачки на SSD.", L"Ключ ветки реестра: ClearPageFileAtShutdown", false},
};

struct LinkHintCase {
    WindowRole link;
    std::wstring line1;
    std::wstring line2;
    std::wstring line3;  // the legend, or the special action's verdict
};

const LinkHintCase kActionLinkHints[] = {
    {WindowRole::DefragmenterLink, L"Для SSD дефрагментация не нужна.",
     L"Отключите автоматическую дефрагментацию диска.", kLegend},
    {WindowRole::DrivePropertiesLink, L"Для SSD индексирование рекомендуется отключить.",
     L"Примените изменение к диску и ко всем папкам и файлам.", kLegend},
    {WindowRole::PageFileLink, L"Отключает файл подкачки и удаляет его после перезагрузки.",
     L"Необходимо иметь большое количество оперативной памяти.",
     L"Для Windows 7 не рекомендуется: нет дампов, мало памяти"},
    {WindowRole::AhciLink, L"Активирует режим AHCI в реестре операционной системы.",
     L"Для дальнейших действий читайте файл справки.", L"Для Windows 7 рекомендуется: режим AHCI быстрее IDE"},
};

struct Line3Case {
    WindowRole link;
    std::wstring line3;
};

const Line3Case kLine3Hints[] = {
    {WindowRole::VersionLine, L"Переход на сайт автора программы."},
    {WindowRole::DescriptionLine, L"Переход на сайт автора программы."},
    {WindowRole::SaveLink, L"Сохранение текущего состояния опций."},
    {WindowRole::LoadLink, L"Загрузка сохранённого состояния опций."},
};

// The defaulted equality compares all three lines, and the printer shows each of them in a failure
// message.
struct Lines {
    std::wstring line1;
    std::wstring line2;
    std::wstring line3;
    friend bool operator==(const Lines&, const Lines&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Lines& lines) {
        return out << ::testing::PrintToString(lines.line1) << " / " << ::testing::PrintToString(lines.line2) << " / "
                   << ::testing::PrintToString(lines.line3);
    }
};

// Today's advice on the test's computer (Windows 7, the disk's kind not known): where it is
// not neutral its verdict takes the line of the old advice, line 2 of a box, line 3 of the
// Trim box (whose line 2 tells whether Trim is on) and of a special action's link.
const std::wstring kTrimVerdict = L"Для Windows 7 рекомендуется: SSD не теряет скорость";
const std::wstring kSystemRestoreVerdict = L"Для Windows 7 не рекомендуется: нет точек восстановления";

// The lines a box shows on this computer: its hint with the verdict in place.
Lines WithVerdict(OptionId option, Lines hint) {
    if (option == OptionId::EnableTrim) hint.line3 = kTrimVerdict;
    if (option == OptionId::DisableSystemRestore) hint.line2 = kSystemRestoreVerdict;
    return hint;
}

// Only the position is set; the tests use it where the position itself is not what is checked.
toolkit::MouseEvent PointerAt(int x, int y) {
    toolkit::MouseEvent event;
    event.x = x;
    event.y = y;
    return event;
}

class StatusLines : public ::testing::Test {
protected:
    // The lines shown right after start, before any hover, become the layout's texts that every
    // restore is compared to.
    void SetUp() override {
        world.Start();
        ASSERT_FALSE(world.application.Terminated());
        layoutLines = Shown();
    }

    MainWindow& Main() { return world.Main(); }
    options::SystemFacts& Facts() { return Main().Session().facts; }
    toolkit::CheckBox& Box(OptionId option) { return Main().OptionBox(option); }
    Lines Shown() {
        return {Main().ControlOf(WindowRole::VersionLine).Caption(),
                Main().ControlOf(WindowRole::DescriptionLine).Caption(),
                Main().ControlOf(WindowRole::ShortcutLegend).Caption()};
    }
    // The fake system disk gives no answer, as Wine does.
    Lines Defaults() const {
        // The system disk gives no answer here, so the version line ends with the note that the
        // disk's type is not determined.
        return {texts::VersionLine() + L" · тип системного диска не определён", kLine2Default, kLegend};
    }

    // The pointer as the window reports it: over a control, or over the bare surface.
    void MoveOver(toolkit::Control& control) { Main().DispatchPointerMove(&control, PointerAt(3, 4)); }
    // A null control is how the window reports the bare surface.
    void MoveOverSurface() { Main().DispatchPointerMove(nullptr, PointerAt(300, 470)); }
    void Leave(toolkit::Control& control) { Main().DispatchPointerLeave(&control); }

    toolkit::Control& Marker() { return Main().ControlOf(WindowRole::HintMarker); }
    // The marker must be at control.Left() - 16 horizontally and at control.Top() plus the row's
    // offset vertically.
    void ExpectMarkerBeside(const toolkit::Control& control, int offset, const std::wstring& what) {
        EXPECT_TRUE(Marker().Visible()) << what;
        EXPECT_EQ(Marker().Top(), control.Top() + offset) << what;
        EXPECT_EQ(Marker().Left(), control.Left() - 16) << what;
        EXPECT_EQ(Marker().Caption(), L"»") << what;
    }

    // A default world, unlike the start-up tests' machine: here the Trim query is answered.
    testing::ProgramWorld world;
    Lines layoutLines;
};

TEST_F(StatusLines, TheWindowOpensWithTheLayoutsTextsAndNoMarker) {
    EXPECT_EQ(layoutLines, Defaults());
    EXPECT_FALSE(Marker().Visible());
    EXPECT_EQ(Marker().Caption(), L"") << "the layout gives the marker no caption";
}

TEST_F(StatusLines, EveryOptionBoxShowsItsThreeLinesAndTheMarkerBesideIt) {
    Facts().trimEnabled = true;
    for (const auto& c : kOptionHints) Facts().valuesPresent.Set(c.option, true);
    for (const auto& c : kOptionHints) {
        toolkit::CheckBox& box = Box(c.option);
        const std::wstring name = box.Caption();
        MoveOver(box);
        const std::wstring line2 = c.line2.empty() ? kTrimOn : c.line2;
        EXPECT_EQ(Shown(), WithVerdict(c.option, Lines{c.line1, line2, c.line3})) << name;
        ExpectMarkerBeside(box, c.markerOffset, name);
        // Boxes stand at x = 21, and 21 - 16 = 5.
        EXPECT_EQ(Marker().Left(), 5) << name << ": the boxes stand at 21";

        Leave(box);
        EXPECT_EQ(Shown(), layoutLines) << name;
        EXPECT_FALSE(Marker().Visible()) << name;
    }
}

TEST_F(StatusLines, ValueDependentLine3NamesTheValueOnlyWhileItExists) {
    for (const auto& c : kOptionHints) {
        toolkit::CheckBox& box = Box(c.option);
        const std::wstring name = box.Caption();
        for (const bool present : {false, true}) {
            Facts().valuesPresent.Set(c.option, present);
            MoveOver(box);
            // For example, DisableLayoutIni with its value absent shows kValueMissing, while
            // Superfetch always names its key.
            const std::wstring line3 = c.valueMayBeMissing && !present ? kValueMissing : c.line3;
            const std::wstring expected = WithVerdict(c.option, Lines{c.line1, c.line2, line3}).line3;
            EXPECT_EQ(Main().ControlOf(WindowRole::ShortcutLegend).Caption(), expected) << name << " " << present;
            EXPECT_EQ(Main().ControlOf(WindowRole::VersionLine).Caption(), c.line1) << name;
            Leave(box);
        }
    }
}

TEST_F(StatusLines, AfterAnApplyThatCreatesTheValueTheHoverNamesIt) {
    // The Windows 7 machine has no EnableAutoLayout value.
    ASSERT_FALSE(world.registry.GetValue(platform::RegistryRoot::LocalMachine, options::paths::kOptimalLayoutKey,
                                         L"EnableAutoLayout"));
    toolkit::CheckBox& layoutBox = Box(OptionId::DisableLayoutIni);
    MoveOver(layoutBox);
    EXPECT_EQ(Main().ControlOf(WindowRole::ShortcutLegend).Caption(), kValueMissing);
    Leave(layoutBox);

    // Ticking and applying writes the value and updates valuesPresent, so the next hover names the
    // key.
    layoutBox.UserClick();
    Main().ControlOf(WindowRole::ApplyButton).UserClick();
    ASSERT_TRUE(world.registry.GetValue(platform::RegistryRoot::LocalMachine, options::paths::kOptimalLayoutKey,
                                        L"EnableAutoLayout"));
    MoveOver(layoutBox);
    EXPECT_EQ(Main().ControlOf(WindowRole::ShortcutLegend).Caption(), L"Ключ ветки реестра: EnableAutoLayout");
}

TEST_F(StatusLines, TrimBoxTellsWhetherTrimIsOnAndStaysTickedWhileItIs) {
    toolkit::CheckBox& trim = Box(OptionId::EnableTrim);
    // The default world answers the Trim query with Trim on, so start-up ticks the box.
    ASSERT_TRUE(Facts().trimEnabled) << "the machine answers the Trim query with Trim on";
    ASSERT_TRUE(trim.Checked());
    trim.UserClick();
    EXPECT_TRUE(trim.Checked()) << "a click does not untick it";
    // While Trim is on the box stays ticked whether the user clicks it or code unticks it.
    trim.SetChecked(false);
    EXPECT_TRUE(trim.Checked()) << "nor does code";
    MoveOver(trim);
    EXPECT_TRUE(trim.Checked());
    EXPECT_EQ(Main().ControlOf(WindowRole::DescriptionLine).Caption(), kTrimOn);
    // The box locked on while Trim is on is not counted as a change waiting for Apply.
    EXPECT_FALSE(options::ChangesPending(Main().Session(), Main().Ticks())) << "nothing waits for an apply";
    Leave(trim);

    Facts().trimEnabled = false;
    // With Trim off the box takes either state, and hovering leaves that state alone.
    for (const bool ticked : {false, true}) {
        trim.SetChecked(ticked);
        MoveOver(trim);
        EXPECT_EQ(trim.Checked(), ticked) << "with Trim off hovering never changes the tick";
        EXPECT_EQ(Main().ControlOf(WindowRole::DescriptionLine).Caption(), kTrimOff);
        EXPECT_EQ(Main().ControlOf(WindowRole::VersionLine).Caption(),
                  L"Очень важная команда.Обязательно должна быть включена.");
        EXPECT_EQ(Main().ControlOf(WindowRole::ShortcutLegend).Caption(), kTrimVerdict);
        ExpectMarkerBeside(trim, -1, L"the Trim box");
        Leave(trim);
    }
}

TEST_F(StatusLines, ActionLinksShowTwoLinesTheLegendAndTheMarker) {
    for (const auto& c : kActionLinkHints) {
        toolkit::Control& link = Main().ControlOf(c.link);
        const std::wstring name = link.Caption();
        // Asserted because a disabled link counts as the surface and would show no hint.
        ASSERT_TRUE(link.Enabled()) << name;
        MoveOver(link);
        EXPECT_EQ(Shown(), (Lines{c.line1, c.line2, c.line3})) << name;
        // Links take the marker level with their top: offset 0.
        ExpectMarkerBeside(link, 0, name);
        Leave(link);
        EXPECT_EQ(Shown(), layoutLines) << name;
        EXPECT_FALSE(Marker().Visible()) << name;
    }
}

TEST_F(StatusLines, AuthorSaveAndLoadLinksChangeLine3AloneAndLeaveTheMarker) {
    toolkit::CheckBox& cacheBox = Box(OptionId::EnlargeFileCache);
    for (const auto& c : kLine3Hints) {
        toolkit::Control& link = Main().ControlOf(c.link);
        const std::wstring name = link.Caption();
        // An option's hint still up: its lines 1 and 2 and its marker stay.
        cacheBox.RaiseMouseMove({});
        const Lines before = Shown();
        const toolkit::Rect markerBefore = Marker().Bounds();
        link.RaiseMouseMove({});
        EXPECT_EQ(Shown(), (Lines{before.line1, before.line2, c.line3})) << name;
        EXPECT_TRUE(Marker().Visible()) << name;
        // The marker keeps its exact bounds while a line-3 link is hovered.
        EXPECT_EQ(Marker().Bounds(), markerBefore) << name;

        link.RaiseMouseLeave();
        EXPECT_EQ(Shown(), layoutLines) << name << ": leaving restores all three lines";
        EXPECT_TRUE(Marker().Visible()) << name << ": the marker is not touched";
        cacheBox.RaiseMouseLeave();
    }
}

TEST_F(StatusLines, AuthorLinkFromTheDefaultsChangesOnlyLine3) {
    MoveOver(Main().ControlOf(WindowRole::DescriptionLine));
    EXPECT_EQ(Shown(), (Lines{layoutLines.line1, layoutLines.line2, L"Переход на сайт автора программы."}));
    EXPECT_FALSE(Marker().Visible());
    MoveOverSurface();
    EXPECT_EQ(Shown(), layoutLines);
}

TEST_F(StatusLines, SurfaceButtonsHeadingsAndTheLegendRestoreTheLinesAndLeaveTheMarker) {
    toolkit::CheckBox& ntfsBox = Box(OptionId::RaiseNtfsMemoryLimit);
    // The null entry means the bare surface, reached through the window's dispatch below.
    const std::vector<toolkit::Control*> restorers = {
        &Main().ControlOf(WindowRole::ApplyButton),           &Main().ControlOf(WindowRole::ExitButton),
        &Main().ControlOf(WindowRole::ManualStepsHeading),    &Main().ControlOf(WindowRole::ShortcutLegend),
        &Main().ControlOf(WindowRole::SpecialActionsHeading), nullptr};
    for (toolkit::Control* control : restorers) {
        const std::wstring name = control != nullptr ? control->Caption() : std::wstring(L"the surface");
        ntfsBox.RaiseMouseMove({});  // a hint whose leave never came
        ASSERT_NE(Shown(), layoutLines);
        if (control != nullptr) {
            control->RaiseMouseMove({});
        } else {
            Main().DispatchPointerMove(nullptr, {});
        }
        EXPECT_EQ(Shown(), layoutLines) << name;
        EXPECT_TRUE(Marker().Visible()) << name << ": the marker is not touched";
        // Restoring the lines leaves the marker beside the box whose hint was up.
        ExpectMarkerBeside(ntfsBox, -1, name);
    }
}

// A keyboard user sees what a pointer user sees: the focus moved to a box or a link shows its
// hint, the buttons clear it, and a pointer moved over a control afterwards shows that one's.
TEST_F(StatusLines, TheFocusShowsTheHintOfWhatItReachesUntilThePointerMoves) {
    Facts().trimEnabled = true;
    for (const auto& c : kOptionHints) Facts().valuesPresent.Set(c.option, true);
    for (const auto& c : kOptionHints) {
        toolkit::CheckBox& box = Box(c.option);
        // Focus shows the same lines and marker position as hovering.
        box.RaiseFocus();
        const std::wstring line2 = c.line2.empty() ? kTrimOn : c.line2;
        EXPECT_EQ(Shown(), WithVerdict(c.option, Lines{c.line1, line2, c.line3})) << box.Caption();
        ExpectMarkerBeside(box, c.markerOffset, box.Caption());
    }
    for (const auto& c : kActionLinkHints) {
        toolkit::Control& link = Main().ControlOf(c.link);
        link.RaiseFocus();
        EXPECT_EQ(Shown(), (Lines{c.line1, c.line2, c.line3})) << link.Caption();
        ExpectMarkerBeside(link, 0, link.Caption());
    }
    // From an action link's hint to the save link's: nothing of the first stays.
    Main().ControlOf(WindowRole::SaveLink).RaiseFocus();
    EXPECT_EQ(Shown(), (Lines{layoutLines.line1, layoutLines.line2, L"Сохранение текущего состояния опций."}));
    EXPECT_FALSE(Marker().Visible());

    // The pointer takes over until the focus moves again.
    MoveOver(Box(OptionId::DisableHibernation));
    EXPECT_EQ(Shown().line1, L"Отключает режим гибернации и удаляет файл hiberfil.sys.");
    ExpectMarkerBeside(Box(OptionId::DisableHibernation), -1, L"the pointer over the hibernation box");
    Main().ControlOf(WindowRole::LoadLink).RaiseFocus();
    EXPECT_EQ(Shown(), (Lines{layoutLines.line1, layoutLines.line2, L"Загрузка сохранённого состояния опций."}));

    for (toolkit::Control* button :
         {&Main().ControlOf(WindowRole::ApplyButton), &Main().ControlOf(WindowRole::ExitButton)}) {
        // Each button is reached from a box with its hint up, so the restore can be seen.
        Box(OptionId::DisablePrefetcher).RaiseFocus();
        button->RaiseFocus();
        EXPECT_EQ(Shown(), layoutLines) << button->Caption();
        EXPECT_FALSE(Marker().Visible()) << button->Caption();
    }

    // A disabled control never takes the focus, and says nothing.
    Main().ControlOf(WindowRole::AhciLink).SetEnabled(false);
    Main().ControlOf(WindowRole::AhciLink).RaiseFocus();
    EXPECT_EQ(Shown(), layoutLines);
}

// The verdict follows the system disk: on a rotating one the layout, defragmentation and
// prefetch boxes warn, Trim is nothing to recommend, and the page file's warning stays.
TEST(StatusLinesOnAnHdd, TheVerdictsNameTheDiskAndFollowIt) {
    testing::ProgramWorld world;
    // This answer makes the window treat the system disk as rotating, as the expected verdicts
    // show.
    world.disk.SetAnswer({true, false});
    world.Start();
    ASSERT_FALSE(world.application.Terminated());
    MainWindow& main = world.Main();
    const auto hover = [&main](toolkit::Control& control) {
        main.DispatchPointerMove(&control, PointerAt(3, 4));
        // Reads the three lines and then leaves the control, so each call starts from the layout's
        // texts.
        Lines shown{main.ControlOf(WindowRole::VersionLine).Caption(),
                    main.ControlOf(WindowRole::DescriptionLine).Caption(),
                    main.ControlOf(WindowRole::ShortcutLegend).Caption()};
        main.DispatchPointerLeave(&control);
        return shown;
    };
    EXPECT_EQ(hover(main.OptionBox(OptionId::DisableSuperfetch)),
              (Lines{L"Поддерживает и улучшает производительность системы.",
                     L"Для Windows 7 с HDD не рекомендуется: ускоряет запуск программ",
                     L"Ключ ветки реестра: EnableSuperfetch"}));
    EXPECT_EQ(hover(main.OptionBox(OptionId::DisableBootDefrag)).line2,
              L"Для Windows 7 с HDD не рекомендуется: ускоряет загрузку системы");
    EXPECT_EQ(hover(main.OptionBox(OptionId::EnableTrim)).line3, L"Команда: fsutil behavior set disabledeletenotify");
    EXPECT_EQ(hover(main.ControlOf(WindowRole::PageFileLink)).line3,
              L"Для Windows 7 с HDD не рекомендуется: нет дампов, мало памяти");
    // Turning scheduled defragmentation off has the defragmentation service's advice.
    EXPECT_EQ(hover(main.ControlOf(WindowRole::DefragmenterLink)).line3,
              L"Для Windows 7 с HDD не рекомендуется: не будет дефрагментации");
}

// The manual step that turns scheduled defragmentation off is 2010 advice: from Windows 8 on
// that schedule sends the SSD its monthly Trim, and the step's hint says so. On Windows 7,
// which never defragments an SSD by schedule, the legend stays.
TEST(StatusLinesOfTheDefragmenterLink, TellTheDefragmentationServicesVerdict) {
    testing::ProgramWorld world;
    world.Start();
    ASSERT_FALSE(world.application.Terminated());
    MainWindow& main = world.Main();
    struct Case {
        options::AdviceContext advice;
        std::wstring line3;
    };
    const Case cases[] = {
        {{options::WindowsRelease::Windows7, options::DiskKind::Ssd, false}, kLegend},
        {{options::WindowsRelease::Windows81, options::DiskKind::Ssd, false},
         L"Для Windows 8.1 с SSD не рекомендуется: нет ежемесячного Trim"},
        {{options::WindowsRelease::Windows11, options::DiskKind::Ssd, true},
         L"Для Windows 11 с SSD не рекомендуется: нет ежемесячного Trim"},
        {{options::WindowsRelease::Windows10, options::DiskKind::Hdd, false},
         L"Для Windows 10 с HDD не рекомендуется: не будет дефрагментации"},
    };
    for (const Case& c : cases) {
        // Calls the hint functions directly with each advice context, bypassing the machine's
        // facts. EndLinkHint afterwards restores the lines before the next case.
        ui::ShowLinkHint(main.StatusLines(), main.ControlOf(WindowRole::DefragmenterLink), WindowRole::DefragmenterLink,
                         c.advice);
        EXPECT_EQ(main.ControlOf(WindowRole::VersionLine).Caption(), L"Для SSD дефрагментация не нужна.");
        EXPECT_EQ(main.ControlOf(WindowRole::ShortcutLegend).Caption(), c.line3);
        ui::EndLinkHint(main.StatusLines(), WindowRole::DefragmenterLink);
    }
}

TEST_F(StatusLines, MovingFromBoxToBoxEndsWithTheBoxUnderThePointer) {
    toolkit::CheckBox& cacheBox = Box(OptionId::EnlargeFileCache);
    MoveOver(Box(OptionId::KeepKernelInMemory));
    MoveOver(cacheBox);
    EXPECT_EQ(Main().ControlOf(WindowRole::VersionLine).Caption(), L"Минимизирует использование файловой подсистемы.");
    ExpectMarkerBeside(cacheBox, -1, L"the file-cache box");

    // Every movement writes the texts again.
    Main().ControlOf(WindowRole::VersionLine).SetCaption(L"stale");
    MoveOver(cacheBox);
    EXPECT_EQ(Main().ControlOf(WindowRole::VersionLine).Caption(), L"Минимизирует использование файловой подсистемы.");

    // The gap between two boxes is the window's surface.
    MoveOverSurface();
    EXPECT_EQ(Shown(), layoutLines);
    EXPECT_FALSE(Marker().Visible());
}

TEST_F(StatusLines, DisabledBoxOrLinkCountsAsTheSurface) {
    toolkit::CheckBox& prefetcherBox = Box(OptionId::DisablePrefetcher);
    const std::vector<toolkit::Control*> disabled = {&Box(OptionId::DisableSystemRestore),
                                                     &Box(OptionId::DisableSearchIndexing),
                                                     &Box(OptionId::DisableDefragService),
                                                     &Box(OptionId::KeepPageFileAtShutdown),
                                                     &Main().ControlOf(WindowRole::DefragmenterLink),
                                                     &Main().ControlOf(WindowRole::PageFileLink),
                                                     &Main().ControlOf(WindowRole::AhciLink)};
    for (toolkit::Control* control : disabled) {
        const std::wstring name = control->Caption();
        // Each control is disabled only for its own turn. The prefetcher's hint is raised first,
        // so the surface restores the lines but leaves the marker beside that box.
        control->SetEnabled(false);
        prefetcherBox.RaiseMouseMove({});
        MoveOver(*control);
        EXPECT_EQ(Shown(), layoutLines) << name;
        ExpectMarkerBeside(prefetcherBox, -1, name + L": the surface leaves the marker");
        control->SetEnabled(true);
        prefetcherBox.RaiseMouseLeave();
    }
}

TEST_F(StatusLines, ArmedLinkUnderThePointerHidesTheMarkerAndTheNextMoveRestores) {
    for (toolkit::Control* link :
         {&Main().ControlOf(WindowRole::PageFileLink), &Main().ControlOf(WindowRole::AhciLink)}) {
        const std::wstring name = link->Caption();
        MoveOver(*link);
        ASSERT_TRUE(Marker().Visible()) << name;
        // Clicking the page-file or AHCI link disables it and hides the marker, so the next move
        // over it counts as the surface.
        link->UserClick();
        EXPECT_FALSE(Marker().Visible()) << name;
        EXPECT_FALSE(link->Enabled()) << name;
        MoveOver(*link);
        EXPECT_EQ(Shown(), layoutLines) << name;
        EXPECT_FALSE(Marker().Visible()) << name;
    }
}

TEST_F(StatusLines, HoveringChangesNoFontColourOrCursor) {
    std::vector<toolkit::Control*> hovered;
    for (const auto& c : kOptionHints) hovered.push_back(&Box(c.option));
    for (const auto& c : kActionLinkHints) hovered.push_back(&(Main().ControlOf(c.link)));
    for (const auto& c : kLine3Hints) hovered.push_back(&Main().ControlOf(c.link));
    for (toolkit::Control* control : hovered) {
        // Font and cursor are taken before the hover so any change it makes would show.
        const toolkit::Font font = control->GetFont();
        const toolkit::Cursor cursor = control->GetCursor();
        const toolkit::Font lineFont = Main().ControlOf(WindowRole::ShortcutLegend).GetFont();
        MoveOver(*control);
        EXPECT_EQ(control->GetFont(), font) << control->Caption();
        EXPECT_EQ(control->GetCursor(), cursor) << control->Caption();
        EXPECT_EQ(Main().ControlOf(WindowRole::ShortcutLegend).GetFont(), lineFont) << control->Caption();
        Leave(*control);
    }
}

TEST_F(StatusLines, RestoreStatusLinesWritesTheLayoutsTextsBack) {
    Main().ControlOf(WindowRole::VersionLine).SetCaption(L"one");
    Main().ControlOf(WindowRole::DescriptionLine).SetCaption(L"two");
    Main().ControlOf(WindowRole::ShortcutLegend).SetCaption(L"three");
    Marker().Show();
    // Writes back only the three texts; the marker keeps whatever state it had.
    ui::RestoreStatusLines(Main().StatusLines());
    EXPECT_EQ(Shown(), layoutLines);
    EXPECT_TRUE(Marker().Visible()) << "the marker is not its business";
}

TEST(HintTexts, EachLinkHasItsKindOfHintAndNoOtherControlHasOne) {
    // WindowControlOf gives a role's entry in the window's control table, whose hint kind decides
    // how hovering treats it.
    for (const auto& c : kActionLinkHints) EXPECT_EQ(WindowControlOf(c.link).hint.kind, HintKind::ActionLink);
    for (const auto& c : kLine3Hints) EXPECT_EQ(WindowControlOf(c.link).hint.kind, HintKind::Line3Only);
    EXPECT_NE(WindowControlOf(WindowRole::SaveLink).hint.kind, HintKind::ActionLink);
    EXPECT_NE(WindowControlOf(WindowRole::DefragmenterLink).hint.kind, HintKind::Line3Only);
    for (const WindowRole plain : {WindowRole::ShortcutLegend, WindowRole::HintMarker, WindowRole::ManualStepsHeading,
                                   WindowRole::ApplyButton}) {
        EXPECT_NE(WindowControlOf(plain).hint.kind, HintKind::ActionLink);
        EXPECT_NE(WindowControlOf(plain).hint.kind, HintKind::Line3Only);
    }
}

TEST(StatusLine1, NamesTheSystemDiskAfterTheVersionAndComesBackAfterAHint) {
    testing::ProgramWorld world;
    // This answer gives a version line naming an SSD with TRIM support, as the expected text
    // shows.
    world.disk.SetAnswer({false, true});
    world.Start();
    MainWindow& window = world.Main();
    const std::wstring expected = texts::VersionLine() + L" · системный диск: SSD, TRIM поддерживается";
    EXPECT_EQ(window.ControlOf(WindowRole::VersionLine).Caption(), expected);
    // The disk is queried once, at start. The version line restored after a hint reuses that
    // answer without asking again.
    EXPECT_EQ(world.disk.Queries(), 1);

    // The same local position that PointerAt(3, 4) gives.
    window.DispatchPointerMove(&window.OptionBox(OptionId::DisablePrefetcher), toolkit::MouseEvent{3, 4, {}, {}});
    EXPECT_NE(window.ControlOf(WindowRole::VersionLine).Caption(), expected);
    window.DispatchPointerLeave(&window.OptionBox(OptionId::DisablePrefetcher));
    EXPECT_EQ(window.ControlOf(WindowRole::VersionLine).Caption(), expected);
}

}  // namespace
}  // namespace quillmere::ui
