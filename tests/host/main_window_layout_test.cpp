/*
 * Pins the layout of MainWindow as built and before start-up, reaching its controls by OptionId or
 * WindowRole rather than by generated names. The checks cover the frame, the column of option
 * boxes sorted by their tops, the tab order, the cursors, the fonts with label widths measured by
 * the fake window system, the mapping of every control to exactly one help subject, visibility and
 * the Russian captions. ProgramWorld supplies the application, the window system and the services;
 * the window is made from them and never started. Most comparisons go through captions, so a
 * failure names readable texts instead of addresses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/program_world.h"
#include "ui/main_window.h"

namespace quillmere::ui {
namespace {

using options::OptionId;

// The main window as made, before start-up.
class MainWindowLayout : public ::testing::Test {
protected:
    // Declared before window because members are constructed in declaration order and the window
    // is made from the world's parts.
    testing::ProgramWorld world;
    MainWindow window{world.application, world.Services()};
};

TEST_F(MainWindowLayout, WindowIsAFixedWhiteDialogOfTheDesignedSize) {
    EXPECT_EQ(window.Caption(), L"Quillmere");
    EXPECT_EQ(window.ClientSize(), (toolkit::Size{447, 552}));
    EXPECT_EQ(window.GetColour(), toolkit::colours::kWhite);
    EXPECT_EQ(window.GetBorderStyle(), toolkit::BorderStyle::Single);
    EXPECT_EQ(window.GetBorderIcons(), (toolkit::BorderIcons{.systemMenu = true, .minimize = true, .maximize = false}));
    EXPECT_EQ(window.Position(), toolkit::FormPosition::ScreenCenter);
}

TEST_F(MainWindowLayout, OptionBoxesStandInOneColumnTrimFirstAndDoNotOverlap) {
    std::vector<toolkit::CheckBox*> boxes;
    // The boxes are gathered in kAllOptions order and then sorted by Top, so the list below checks
    // screen order whatever order the catalogue keeps.
    for (const OptionId id : options::kAllOptions) boxes.push_back(&window.OptionBox(id));
    std::sort(boxes.begin(), boxes.end(), [](auto* a, auto* b) { return a->Top() < b->Top(); });
    const std::vector<OptionId> topDown = {OptionId::EnableTrim,           OptionId::DisableSuperfetch,
                                           OptionId::DisablePrefetcher,    OptionId::KeepKernelInMemory,
                                           OptionId::EnlargeFileCache,     OptionId::RaiseNtfsMemoryLimit,
                                           OptionId::DisableBootDefrag,    OptionId::DisableLayoutIni,
                                           OptionId::DisableShortNames,    OptionId::DisableSearchIndexing,
                                           OptionId::DisableHibernation,   OptionId::DisableSystemRestore,
                                           OptionId::DisableDefragService, OptionId::KeepPageFileAtShutdown};
    // Guards the indexing of both vectors in the loop.
    ASSERT_EQ(boxes.size(), topDown.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(::testing::PrintToString(boxes[i]->Caption()));
        EXPECT_EQ(boxes[i], &window.OptionBox(topDown[i]));
        EXPECT_EQ(boxes[i]->Left(), 21);
        // Each box's right edge must lie inside the client width of 447.
        EXPECT_LE(boxes[i]->Left() + boxes[i]->Width(), window.ClientSize().width);
        if (i > 0) {
            // Consecutive tops must be at least 16 apart, so no box starts inside the one above
            // it.
            EXPECT_GE(boxes[i]->Top(), boxes[i - 1]->Top() + 16);
        }
        EXPECT_FALSE(boxes[i]->Checked());
        EXPECT_TRUE(boxes[i]->Enabled());
        // The font is compared whole: face, the size value -13 and black.
        EXPECT_EQ(boxes[i]->GetFont(), (toolkit::Font{L"Arial", -13, toolkit::colours::kBlack}));
    }
    // Two captions are checked to tie the option identifiers to their texts.
    EXPECT_EQ(window.OptionBox(OptionId::EnableTrim).Caption(), L"Включить Trim");
    EXPECT_EQ(window.OptionBox(OptionId::RaiseNtfsMemoryLimit).Caption(),
              L"Снять лимит c NTFS в плане использования памяти");
}

// The boxes keep the tab order of the original design; after them Tab reaches the links and
// the buttons in the order the screen shows them.
TEST_F(MainWindowLayout, TabOrderRunsThroughTheBoxesThenTheLinksAndButtonsInScreenOrder) {
    std::vector<std::wstring> captions;
    // The actual tab order is taken as captions so it can be compared with the expected list
    // below.
    for (const toolkit::Control* control : window.TabSequence()) captions.push_back(control->Caption());
    std::vector<std::wstring> expected;
    // The boxes come first in this fixed order, which is not their top-to-bottom order:
    // EnableTrim, the top box, is third.
    for (const OptionId id :
         {OptionId::DisableSuperfetch, OptionId::DisablePrefetcher, OptionId::EnableTrim, OptionId::KeepKernelInMemory,
          OptionId::DisableBootDefrag, OptionId::DisableHibernation, OptionId::DisableSearchIndexing,
          OptionId::EnlargeFileCache, OptionId::DisableLayoutIni, OptionId::DisableSystemRestore,
          OptionId::DisableShortNames, OptionId::DisableDefragService, OptionId::RaiseNtfsMemoryLimit,
          OptionId::KeepPageFileAtShutdown}) {
        expected.push_back(window.OptionBox(id).Caption());
    }
    std::vector<const toolkit::Control*> afterTheBoxes;
    // Every tab stop that is not a check box is collected so its order can be checked against
    // screen position.
    for (const toolkit::Control* control : window.TabSequence()) {
        if (control->Kind() != toolkit::ControlKind::CheckBox) afterTheBoxes.push_back(control);
    }
    // After the boxes come four links, the apply and exit buttons, and then the save and load
    // links.
    for (const toolkit::Control* control : std::initializer_list<const toolkit::Control*>{
             &window.ControlOf(WindowRole::DefragmenterLink), &window.ControlOf(WindowRole::DrivePropertiesLink),
             &window.ControlOf(WindowRole::PageFileLink), &window.ControlOf(WindowRole::AhciLink),
             &window.ControlOf(WindowRole::ApplyButton), &window.ControlOf(WindowRole::ExitButton),
             &window.ControlOf(WindowRole::SaveLink), &window.ControlOf(WindowRole::LoadLink)}) {
        expected.push_back(control->Caption());
    }
    EXPECT_EQ(captions, expected);
    // Screen order: top to bottom, then left to right.
    EXPECT_TRUE(std::is_sorted(afterTheBoxes.begin(), afterTheBoxes.end(),
                               [](const toolkit::Control* a, const toolkit::Control* b) {
                                   // Pairs compare by top first and by left only when the tops are
                                   // equal, so two stops on one row must go from left to right, as
                                   // the load link does after the save link.
                                   return std::pair(a->Top(), a->Left()) < std::pair(b->Top(), b->Left());
                               }));
    // The status lines, headings and marker are text to read, not stops.
    for (const toolkit::Control* text :
         {&window.ControlOf(WindowRole::VersionLine), &window.ControlOf(WindowRole::DescriptionLine),
          &window.ControlOf(WindowRole::ShortcutLegend), &window.ControlOf(WindowRole::ManualStepsHeading),
          &window.ControlOf(WindowRole::SpecialActionsHeading), &window.ControlOf(WindowRole::HintMarker)}) {
        // Each of these must be a label that cannot take focus, so Tab passes over it.
        EXPECT_EQ(text->Kind(), toolkit::ControlKind::Label) << ::testing::PrintToString(text->Caption());
        EXPECT_FALSE(text->CanFocus()) << ::testing::PrintToString(text->Caption());
    }
}

TEST_F(MainWindowLayout, LinksCarryTheHandCursorAndHeadingsDoNot) {
    // The version and description lines carry the hand cursor like the links, though the previous
    // test keeps them out of the tab order.
    for (toolkit::Control* link : std::initializer_list<toolkit::Control*>{
             &window.ControlOf(WindowRole::VersionLine), &window.ControlOf(WindowRole::DescriptionLine),
             &window.ControlOf(WindowRole::DefragmenterLink), &window.ControlOf(WindowRole::DrivePropertiesLink),
             &window.ControlOf(WindowRole::SaveLink), &window.ControlOf(WindowRole::LoadLink),
             &window.ControlOf(WindowRole::PageFileLink), &window.ControlOf(WindowRole::AhciLink)}) {
        EXPECT_EQ(link->GetCursor(), toolkit::Cursor::Hand) << ::testing::PrintToString(link->Caption());
    }
    for (toolkit::Control* plain :
         {&window.ControlOf(WindowRole::ManualStepsHeading), &window.ControlOf(WindowRole::ShortcutLegend),
          &window.ControlOf(WindowRole::SpecialActionsHeading), &window.ControlOf(WindowRole::HintMarker)}) {
        EXPECT_EQ(plain->GetCursor(), toolkit::Cursor::Default) << ::testing::PrintToString(plain->Caption());
    }
}

// Each control gets its font once, at its final size, before start-up: the labels are
// measured in it, and the load link follows the end of the save link's text.
TEST_F(MainWindowLayout, ControlsHaveTheirFinalFontsAndPlacesBeforeStartUp) {
    using toolkit::Font;
    using toolkit::colours::kBlack;
    using toolkit::colours::kNavy;
    // Each label is paired with the colour it must have; face and size are the same for all of
    // them.
    const std::vector<std::pair<toolkit::Control*, toolkit::Colour>> labels = {
        {&window.ControlOf(WindowRole::ManualStepsHeading), kNavy},
        {&window.ControlOf(WindowRole::DefragmenterLink), kBlack},
        {&window.ControlOf(WindowRole::DrivePropertiesLink), kBlack},
        {&window.ControlOf(WindowRole::SpecialActionsHeading), kNavy},
        {&window.ControlOf(WindowRole::PageFileLink), kBlack},
        {&window.ControlOf(WindowRole::AhciLink), kBlack},
        {&window.ControlOf(WindowRole::VersionLine), kNavy},
        {&window.ControlOf(WindowRole::DescriptionLine), kNavy},
        {&window.ControlOf(WindowRole::ShortcutLegend), kNavy},
        {&window.ControlOf(WindowRole::SaveLink), kBlack},
        {&window.ControlOf(WindowRole::LoadLink), kBlack}};
    for (const auto& [label, colour] : labels) {
        SCOPED_TRACE(::testing::PrintToString(label->Caption()));
        EXPECT_EQ(label->GetFont(), (Font{L"Arial", -13, colour}));
        // The width must equal what the fake window system measures for the caption in the label's
        // own final font, so a font set after the measuring would leave a mismatched width.
        EXPECT_EQ(label->Width(), world.windows.MeasureText(window, label->GetFont(), label->Caption()).width);
        // Every label starts at 21 except the load link, which starts one unit after the save
        // link's right edge.
        EXPECT_EQ(label->Left(), label == &window.ControlOf(WindowRole::LoadLink)
                                     ? window.ControlOf(WindowRole::SaveLink).Left() +
                                           window.ControlOf(WindowRole::SaveLink).Width() + 1
                                     : 21);
    }
    // The hint marker alone uses another face, a size of -12 and navy.
    EXPECT_EQ(window.ControlOf(WindowRole::HintMarker).GetFont(), (Font{L"Tahoma", -12, kNavy}));
    for (const toolkit::Control* button :
         {&window.ControlOf(WindowRole::ApplyButton), &window.ControlOf(WindowRole::ExitButton)}) {
        EXPECT_EQ(button->GetFont(), (Font{L"Arial", -13, kBlack})) << ::testing::PrintToString(button->Caption());
    }
    EXPECT_EQ(window.OptionBox(OptionId::EnlargeFileCache).Bounds(), (toolkit::Rect{21, 91, 295, 16}));
}

// Hints and help pages are found by role: every control but the option boxes has one role,
// and each role names its own control.
TEST_F(MainWindowLayout, EveryControlIsAnOptionBoxOrPlaysOneRole) {
    // named collects each control reachable by option or by role. After sorting by address it must
    // equal the window's full control list, which fails both for a control with no role and for
    // one control reached twice.
    std::vector<const toolkit::Control*> named;
    for (const OptionId id : options::kAllOptions) {
        named.push_back(&window.OptionBox(id));
        // An option box's help subject is its option identifier.
        EXPECT_EQ(window.HelpSubjectOf(&window.OptionBox(id)), ui::HelpSubject{id});
    }
    for (const WindowRole role : kAllWindowRoles) {
        toolkit::Control& control = window.ControlOf(role);
        // The role is printed as its integer value when the check fails.
        EXPECT_EQ(window.HelpSubjectOf(&control), ui::HelpSubject{role}) << static_cast<int>(role);
        named.push_back(&control);
    }
    std::vector<const toolkit::Control*> all(window.Controls().begin(), window.Controls().end());
    std::sort(named.begin(), named.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(named, all);
    // A null control has no help subject.
    EXPECT_EQ(window.HelpSubjectOf(nullptr), std::nullopt);
}

TEST_F(MainWindowLayout, VersionLineSitsBetweenTheAhciLinkAndTheDescription) {
    EXPECT_EQ(window.ControlOf(WindowRole::VersionLine).Caption().rfind(L"Quillmere ", 0), 0u);
    // The version line must start no higher than the bottom edge of the AHCI link and end no lower
    // than the top of the description.
    EXPECT_GE(window.ControlOf(WindowRole::VersionLine).Top(),
              window.ControlOf(WindowRole::AhciLink).Top() + window.ControlOf(WindowRole::AhciLink).Height());
    EXPECT_LE(window.ControlOf(WindowRole::VersionLine).Top() + window.ControlOf(WindowRole::VersionLine).Height(),
              window.ControlOf(WindowRole::DescriptionLine).Top());
}

TEST_F(MainWindowLayout, OnlyTheHintMarkerIsHiddenAndTheTextsAreTheDesigned) {
    for (const toolkit::Control* control : window.Controls()) {
        // Exactly one control, the hint marker, starts hidden; every other control must be
        // visible.
        EXPECT_EQ(control->Visible(), control != &window.ControlOf(WindowRole::HintMarker))
            << ::testing::PrintToString(control->Caption());
    }
    EXPECT_EQ(window.ControlOf(WindowRole::DescriptionLine).Caption(),
              L"Программа для быстрой настройки системы под SSD.");
    EXPECT_EQ(window.ControlOf(WindowRole::ShortcutLegend).Caption(),
              L"Ctrl+A - выделить всё.Ctrl+Z - сбросить всё.F1 - справка.");
    EXPECT_EQ(window.ControlOf(WindowRole::DefragmenterLink).Caption(),
              L"Отключите дефрагментацию диска по расписанию");
    EXPECT_EQ(window.ControlOf(WindowRole::DrivePropertiesLink).Caption(),
              L"Отключите индексирование содержимого файлов на диске");
    EXPECT_EQ(window.ControlOf(WindowRole::LoadLink).Caption(), L"Загрузить состояние опций. ");
    EXPECT_EQ(window.ControlOf(WindowRole::ApplyButton).Caption(), L"Применить изменения");
    EXPECT_EQ(window.ControlOf(WindowRole::ExitButton).Caption(), L"Выход из программы");
}

}  // namespace
}  // namespace quillmere::ui
