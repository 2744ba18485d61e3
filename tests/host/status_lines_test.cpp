#include "ui/status_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/version_line.h"
#include "support/program_world.h"
#include "ui/hint_texts.h"
#include "ui/notice_form.h"

namespace quillmere::app {
namespace {

using options::AppState;
using Field = std::int32_t AppState::*;

const std::wstring kLine2Default = L"Программа для быстрой настройки системы под SSD.";
const std::wstring kLegend = L"Ctrl+A - выделить всё.Ctrl+Z - сбросить всё.F1 - справка.";
const std::wstring kValueMissing = L"Ключ отсутствует в реестре";

struct OptionHintCase {
    toolkit::CheckBox TForm1::*box;
    int markerOffset;
    std::wstring line1;
    std::wstring line2;  // empty for the Trim box, whose line 2 tells whether Trim is on
    std::wstring line3;  // with the value present
    Field valuePresent;  // null: line 3 never depends on the registry
};

const OptionHintCase kOptionHints[] = {
    {&TForm1::CheckBox1, 2, L"Поддерживает и улучшает производительность системы.",
     L"Однако для SSD эта служба совершенно не нужна.", L"Ключ ветки реестра: EnableSuperfetch", nullptr},
    {&TForm1::CheckBox2, -1, L"Компонент системы,сокращающий время запуска приложений.",
     L"Для системы,установленной на SSD,абсолютно бесполезен.", L"Ключ ветки реестра: EnablePrefetcher", nullptr},
    {&TForm1::CheckBox3, -1, L"Очень важная команда.Обязательно должна быть включена.", L"",
     L"Команда: fsutil behavior set disabledeletenotify", nullptr},
    {&TForm1::CheckBox4, -1, L"Ядро системы не сбрасывается в файл подкачки.",
     L"Необходимо иметь более 2-ух гигабайт оперативной памяти.", L"Ключ ветки реестра: DisablePagingExecutive",
     nullptr},
    {&TForm1::CheckBox5, -1, L"Отключает защиту системы и восстановление системы.",
     L"Можно отключить при небольшой ёмкости SSD.", L"Ключ ветки реестра: DisableSR",
     &AppState::systemRestoreValuePresent},
    {&TForm1::CheckBox6, 1, L"Отключает службу индексирования Windows.",
     L"Можно отключить,если используете стороннюю программу поиска.", L"Ключ ветки реестра: Start", nullptr},
    {&TForm1::CheckBox7, -1, L"Минимизирует использование файловой подсистемы.",
     L"Необходимо иметь более 2-ух гигабайт оперативной памяти.", L"Ключ ветки реестра: LargeSystemCache", nullptr},
    {&TForm1::CheckBox8, -1, L"Хранит информацию,используемую дефрагментатором Windows.",
     L"Для системы,установленной на SSD,можно отключить.", L"Ключ ветки реестра: EnableAutoLayout",
     &AppState::autoLayoutValuePresent},
    {&TForm1::CheckBox9, -1, L"Дефрагментация системных файлов ускоряет загрузку системы.",
     L"Однако для SSD строго рекомендуется отключить.", L"Ключ ветки реестра: Enable",
     &AppState::bootOptimizeValuePresent},
    {&TForm1::CheckBox10, -1, L"Отключает режим гибернации и удаляет файл hiberfil.sys.",
     L"Освобождает место на системном диске.", L"Команда: powercfg /h", nullptr},
    {&TForm1::CheckBox11, -1, L"Отключает создание имён файлов в формате \"8.3\".",
     L"Увеличивает скорость работы с файлами в Windows.", L"Ключ ветки реестра: NtfsDisable8dot3NameCreation",
     nullptr},
    {&TForm1::CheckBox12, -1, L"Отключает службу дефрагментации дисков.",
     L"Запуск штатного дефрагментатора не будет возможен.", L"Ключ ветки реестра: Start", nullptr},
    {&TForm1::CheckBox13, -1, L"Улучшает быстродействие файловой системы.",
     L"Рекомендуется при большом количестве оперативной памяти.", L"Ключ ветки реестра: NtfsMemoryUsage", nullptr},
    {&TForm1::CheckBox14, 1, L"Отключает очистку файла подкачки при перезагрузке системы.",
     L"Рекомендуется при размещении файла подкачки на SSD.", L"Ключ ветки реестра: ClearPageFileAtShutdown",
     nullptr},
};

struct LinkHintCase {
    toolkit::Label TForm1::*link;
    std::wstring line1;
    std::wstring line2;
};

const LinkHintCase kActionLinkHints[] = {
    {&TForm1::Label4, L"Для SSD дефрагментация не нужна.", L"Отключите автоматическую дефрагментацию диска."},
    {&TForm1::Label5, L"Для SSD индексирование рекомендуется отключить.",
     L"Примените изменение к диску и ко всем папкам и файлам."},
    {&TForm1::Label10, L"Отключает файл подкачки и удаляет его после перезагрузки.",
     L"Необходимо иметь большое количество оперативной памяти."},
    {&TForm1::Label12, L"Активирует режим AHCI в реестре операционной системы.",
     L"Для дальнейших действий читайте файл справки."},
};

struct Line3Case {
    toolkit::Label TForm1::*link;
    std::wstring line3;
};

const Line3Case kLine3Hints[] = {
    {&TForm1::Label1, L"Переход на сайт автора программы."},
    {&TForm1::Label2, L"Переход на сайт автора программы."},
    {&TForm1::Label7, L"Сохранение текущего состояния опций."},
    {&TForm1::Label8, L"Загрузка сохранённого состояния опций."},
};

struct Lines {
    std::wstring line1;
    std::wstring line2;
    std::wstring line3;
    friend bool operator==(const Lines&, const Lines&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Lines& lines) {
        return out << ::testing::PrintToString(lines.line1) << " / " << ::testing::PrintToString(lines.line2)
                   << " / " << ::testing::PrintToString(lines.line3);
    }
};

toolkit::MouseEvent PointerAt(int x, int y) {
    toolkit::MouseEvent event;
    event.x = x;
    event.y = y;
    return event;
}

class StatusLines : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        ASSERT_FALSE(world.application.Terminated());
        layoutLines = Shown();
    }

    TForm1& Main() { return world.Main(); }
    AppState& State() { return world.program->State(); }
    Lines Shown() { return {Main().Label1.Caption(), Main().Label2.Caption(), Main().Label6.Caption()}; }
    Lines Defaults() const { return {VersionLine(), kLine2Default, kLegend}; }

    // The pointer as the window reports it: over a control, or over the bare surface.
    void MoveOver(toolkit::Control& control) { Main().DispatchPointerMove(&control, PointerAt(3, 4)); }
    void MoveOverSurface() { Main().DispatchPointerMove(nullptr, PointerAt(300, 470)); }
    void Leave(toolkit::Control& control) { Main().DispatchPointerLeave(&control); }

    toolkit::Label& Marker() { return Main().Label11; }
    void ExpectMarkerBeside(const toolkit::Control& control, int offset, const std::wstring& what) {
        EXPECT_TRUE(Marker().Visible()) << what;
        EXPECT_EQ(Marker().Top(), control.Top() + offset) << what;
        EXPECT_EQ(Marker().Left(), control.Left() - 16) << what;
        EXPECT_EQ(Marker().Caption(), L"»") << what;
    }

    testing::ProgramWorld world;
    Lines layoutLines;
};

TEST_F(StatusLines, TheWindowOpensWithTheLayoutsTextsAndNoMarker) {
    EXPECT_EQ(layoutLines, Defaults());
    EXPECT_FALSE(Marker().Visible());
    EXPECT_EQ(Marker().Caption(), L"") << "the layout gives the marker no caption";
}

TEST_F(StatusLines, EveryOptionBoxShowsItsThreeLinesAndTheMarkerBesideIt) {
    State().trimEnabled = 1;
    State().systemRestoreValuePresent = 1;
    State().autoLayoutValuePresent = 1;
    State().bootOptimizeValuePresent = 1;
    for (const auto& c : kOptionHints) {
        toolkit::CheckBox& box = Main().*c.box;
        const std::wstring name = box.Name();
        MoveOver(box);
        const std::wstring line2 = c.line2.empty() ? L"На данный момент Trim ВКЛЮЧЁН в системе." : c.line2;
        EXPECT_EQ(Shown(), (Lines{c.line1, line2, c.line3})) << name;
        ExpectMarkerBeside(box, c.markerOffset, name);
        EXPECT_EQ(Marker().Left(), 5) << name << ": the boxes stand at 21";

        Leave(box);
        EXPECT_EQ(Shown(), layoutLines) << name;
        EXPECT_FALSE(Marker().Visible()) << name;
    }
}

TEST_F(StatusLines, ValueDependentLine3NamesTheValueOnlyWhileItExists) {
    for (const auto& c : kOptionHints) {
        if (c.valuePresent == nullptr) continue;
        toolkit::CheckBox& box = Main().*c.box;
        const std::wstring name = box.Name();
        for (const std::int32_t present : {0, 1}) {
            State().*c.valuePresent = present;
            MoveOver(box);
            EXPECT_EQ(Main().Label6.Caption(), present != 0 ? c.line3 : kValueMissing) << name << " " << present;
            EXPECT_EQ(Main().Label1.Caption(), c.line1) << name;
            EXPECT_EQ(Main().Label2.Caption(), c.line2) << name;
            Leave(box);
        }
    }
}

TEST_F(StatusLines, AfterAnApplyThatCreatesTheValueTheHoverNamesIt) {
    State().autoLayoutValuePresent = 0;
    MoveOver(Main().CheckBox8);
    EXPECT_EQ(Main().Label6.Caption(), kValueMissing);
    Leave(Main().CheckBox8);

    Main().CheckBox8.SetChecked(true);
    Main().Button1.UserClick();
    ASSERT_EQ(State().autoLayoutValuePresent, 1);
    MoveOver(Main().CheckBox8);
    EXPECT_EQ(Main().Label6.Caption(), L"Ключ ветки реестра: EnableAutoLayout");
}

TEST_F(StatusLines, TrimBoxTellsWhetherTrimIsOnAndStaysTickedWhileItIs) {
    toolkit::CheckBox& trim = Main().CheckBox3;
    State().trimEnabled = 1;
    trim.UserClick();
    ASSERT_FALSE(trim.Checked());
    State().userChangedOptions = 0;
    MoveOver(trim);
    EXPECT_TRUE(trim.Checked()) << "hovering ticks it again";
    EXPECT_EQ(Main().Label2.Caption(), L"На данный момент Trim ВКЛЮЧЁН в системе.");
    EXPECT_EQ(State().userChangedOptions, 0) << "the Trim box has no click handling";
    EXPECT_EQ(State().trimChanged, 0);
    Leave(trim);

    State().trimEnabled = 0;
    for (const bool ticked : {false, true}) {
        trim.SetChecked(ticked);
        MoveOver(trim);
        EXPECT_EQ(trim.Checked(), ticked) << "with Trim off hovering never changes the tick";
        EXPECT_EQ(Main().Label2.Caption(), L"На данный момент Trim ОТКЛЮЧЁН.Рекомендуется включить.");
        EXPECT_EQ(Main().Label1.Caption(), L"Очень важная команда.Обязательно должна быть включена.");
        EXPECT_EQ(Main().Label6.Caption(), L"Команда: fsutil behavior set disabledeletenotify");
        ExpectMarkerBeside(trim, -1, L"CheckBox3");
        Leave(trim);
    }
}

TEST_F(StatusLines, ActionLinksShowTwoLinesTheLegendAndTheMarker) {
    for (const auto& c : kActionLinkHints) {
        toolkit::Label& link = Main().*c.link;
        const std::wstring name = link.Name();
        MoveOver(link);
        EXPECT_EQ(Shown(), (Lines{c.line1, c.line2, kLegend})) << name;
        ExpectMarkerBeside(link, 0, name);
        Leave(link);
        EXPECT_EQ(Shown(), layoutLines) << name;
        EXPECT_FALSE(Marker().Visible()) << name;
    }
}

TEST_F(StatusLines, AuthorSaveAndLoadLinksChangeLine3AloneAndLeaveTheMarker) {
    for (const auto& c : kLine3Hints) {
        toolkit::Label& link = Main().*c.link;
        const std::wstring name = link.Name();
        // An option's hint still up: its lines 1 and 2 and its marker stay.
        Main().CheckBox7.RaiseMouseMove({});
        const Lines before = Shown();
        const toolkit::Rect markerBefore = Marker().Bounds();
        link.RaiseMouseMove({});
        EXPECT_EQ(Shown(), (Lines{before.line1, before.line2, c.line3})) << name;
        EXPECT_TRUE(Marker().Visible()) << name;
        EXPECT_EQ(Marker().Bounds(), markerBefore) << name;

        link.RaiseMouseLeave();
        EXPECT_EQ(Shown(), layoutLines) << name << ": leaving restores all three lines";
        EXPECT_TRUE(Marker().Visible()) << name << ": the marker is not touched";
        Main().CheckBox7.RaiseMouseLeave();
    }
}

TEST_F(StatusLines, AuthorLinkFromTheDefaultsChangesOnlyLine3) {
    MoveOver(Main().Label2);
    EXPECT_EQ(Shown(), (Lines{layoutLines.line1, layoutLines.line2, L"Переход на сайт автора программы."}));
    EXPECT_FALSE(Marker().Visible());
    MoveOverSurface();
    EXPECT_EQ(Shown(), layoutLines);
}

TEST_F(StatusLines, SurfaceButtonsHeadingsAndTheLegendRestoreTheLinesAndLeaveTheMarker) {
    const std::vector<toolkit::Control*> restorers = {&Main().Button1, &Main().Button2, &Main().Label3,
                                                      &Main().Label6, &Main().Label9, nullptr};
    for (toolkit::Control* control : restorers) {
        const std::wstring name = control != nullptr ? control->Name() : std::wstring(L"the surface");
        Main().CheckBox13.RaiseMouseMove({});  // a hint whose leave never came
        ASSERT_NE(Shown(), layoutLines);
        if (control != nullptr) {
            control->RaiseMouseMove({});
        } else {
            Main().DispatchPointerMove(nullptr, {});
        }
        EXPECT_EQ(Shown(), layoutLines) << name;
        EXPECT_TRUE(Marker().Visible()) << name << ": the marker is not touched";
        ExpectMarkerBeside(Main().CheckBox13, -1, name);
    }
}

TEST_F(StatusLines, MovingFromBoxToBoxEndsWithTheBoxUnderThePointer) {
    MoveOver(Main().CheckBox4);
    MoveOver(Main().CheckBox7);
    EXPECT_EQ(Main().Label1.Caption(), L"Минимизирует использование файловой подсистемы.");
    ExpectMarkerBeside(Main().CheckBox7, -1, L"CheckBox7");

    // Every movement writes the texts again.
    Main().Label1.SetCaption(L"stale");
    MoveOver(Main().CheckBox7);
    EXPECT_EQ(Main().Label1.Caption(), L"Минимизирует использование файловой подсистемы.");

    // The gap between two boxes is the window's surface.
    MoveOverSurface();
    EXPECT_EQ(Shown(), layoutLines);
    EXPECT_FALSE(Marker().Visible());
}

TEST_F(StatusLines, DisabledBoxOrLinkCountsAsTheSurface) {
    const std::vector<toolkit::Control*> disabled = {&Main().CheckBox5, &Main().CheckBox6, &Main().CheckBox12,
                                                     &Main().CheckBox14, &Main().Label4, &Main().Label10,
                                                     &Main().Label12};
    for (toolkit::Control* control : disabled) {
        const std::wstring name = control->Name();
        control->SetEnabled(false);
        Main().CheckBox2.RaiseMouseMove({});
        MoveOver(*control);
        EXPECT_EQ(Shown(), layoutLines) << name;
        ExpectMarkerBeside(Main().CheckBox2, -1, name + L": the surface leaves the marker");
        control->SetEnabled(true);
        Main().CheckBox2.RaiseMouseLeave();
    }
}

TEST_F(StatusLines, ArmedLinkUnderThePointerHidesTheMarkerAndTheNextMoveRestores) {
    MoveOver(Main().Label10);
    ASSERT_TRUE(Marker().Visible());
    Main().Label10.UserClick();
    EXPECT_FALSE(Marker().Visible());
    EXPECT_FALSE(Main().Label10.Enabled());
    MoveOver(Main().Label10);
    EXPECT_EQ(Shown(), layoutLines);
    EXPECT_FALSE(Marker().Visible());
}

TEST_F(StatusLines, HoveringChangesNoFontColourOrCursor) {
    std::vector<toolkit::Control*> hovered;
    for (const auto& c : kOptionHints) hovered.push_back(&(Main().*c.box));
    for (const auto& c : kActionLinkHints) hovered.push_back(&(Main().*c.link));
    for (const auto& c : kLine3Hints) hovered.push_back(&(Main().*c.link));
    for (toolkit::Control* control : hovered) {
        const toolkit::Font font = control->GetFont();
        const toolkit::Cursor cursor = control->GetCursor();
        const toolkit::Font lineFont = Main().Label6.GetFont();
        MoveOver(*control);
        EXPECT_EQ(control->GetFont(), font) << control->Name();
        EXPECT_EQ(control->GetCursor(), cursor) << control->Name();
        EXPECT_EQ(Main().Label6.GetFont(), lineFont) << control->Name();
        Leave(*control);
    }
}

TEST_F(StatusLines, RestoreStatusLinesWritesTheLayoutsTextsBack) {
    Main().Label1.SetCaption(L"one");
    Main().Label2.SetCaption(L"two");
    Main().Label6.SetCaption(L"three");
    Marker().Show();
    Main().RestoreStatusLines();
    EXPECT_EQ(Shown(), layoutLines);
    EXPECT_TRUE(Marker().Visible()) << "the marker is not its business";
}

TEST(HintTexts, TablesCoverEveryOptionAndLinkOnce) {
    const auto& options = ui::OptionHints();
    for (std::size_t i = 0; i < options.size(); ++i) {
        EXPECT_EQ(options::Index(options[i].option), i);
        EXPECT_EQ(&ui::HintFor(options[i].option), &options[i]);
    }
    for (const auto& hint : ui::ActionLinkHints()) EXPECT_EQ(ui::FindActionLinkHint(hint.labelName), &hint);
    for (const auto& hint : ui::Line3Hints()) EXPECT_EQ(ui::FindLine3Hint(hint.labelName), &hint);
    EXPECT_EQ(ui::FindActionLinkHint(L"Label7"), nullptr);
    EXPECT_EQ(ui::FindLine3Hint(L"Label4"), nullptr);
}

}  // namespace
}  // namespace quillmere::app
