#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/local_machine_fixed.h"
#include "platform/file_system_memory.h"
#include "platform/registry_store_memory.h"
#include "platform/shell_services_recording.h"
#include "platform/power_source_fixed.h"
#include "platform/system_disk_fixed.h"
#include "platform/toolkit/application.h"
#include "support/fake_window_system.h"

namespace quillmere::app {
namespace {

using options::OptionId;

class MainWindowLayout : public ::testing::Test {
protected:
    testing::FakeWindowSystem windows;
    toolkit::Application application{windows};
    platform::MemoryRegistryStore registry;
    platform::RecordingShellServices shell;
    platform::MemoryFileSystem files;
    platform::FixedSystemDisk disk;
    platform::FixedPowerSource power;
    platform::FixedLocalMachine machine;
    MainWindow window{application, Services{registry, shell, files, disk, machine, power}};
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
    for (const OptionId id : options::kAllOptions) boxes.push_back(&window.OptionBox(id));
    std::sort(boxes.begin(), boxes.end(), [](auto* a, auto* b) { return a->Top() < b->Top(); });
    const std::vector<std::wstring> topDown = {
        L"CheckBox3", L"CheckBox1", L"CheckBox2", L"CheckBox4",  L"CheckBox7",  L"CheckBox13", L"CheckBox9",
        L"CheckBox8", L"CheckBox11", L"CheckBox6", L"CheckBox10", L"CheckBox5", L"CheckBox12", L"CheckBox14"};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(::testing::PrintToString(boxes[i]->Name()));
        EXPECT_EQ(boxes[i]->Name(), topDown[i]);
        EXPECT_EQ(boxes[i]->Left(), 21);
        EXPECT_LE(boxes[i]->Left() + boxes[i]->Width(), window.ClientSize().width);
        if (i > 0) {
            EXPECT_GE(boxes[i]->Top(), boxes[i - 1]->Top() + 16);
        }
        EXPECT_FALSE(boxes[i]->Checked());
        EXPECT_TRUE(boxes[i]->Enabled());
        EXPECT_EQ(boxes[i]->GetFont().name, L"Arial");
    }
    EXPECT_EQ(window.OptionBox(OptionId::EnableTrim).Caption(), L"Включить Trim");
    EXPECT_EQ(window.OptionBox(OptionId::RaiseNtfsMemoryLimit).Caption(),
              L"Снять лимит c NTFS в плане использования памяти");
}

TEST_F(MainWindowLayout, TabOrderRunsThroughTheFirstBoxesThenTheButtons) {
    std::vector<std::wstring> names;
    for (const toolkit::Control* control : window.TabSequence()) names.push_back(control->Name());
    const std::vector<std::wstring> expected = {
        L"CheckBox1", L"CheckBox2",  L"CheckBox3",  L"CheckBox4",  L"CheckBox9",  L"CheckBox10",
        L"Button1",   L"Button2",    L"CheckBox6",  L"CheckBox7",  L"CheckBox8",  L"CheckBox5",
        L"CheckBox11", L"CheckBox12", L"CheckBox13", L"CheckBox14"};
    EXPECT_EQ(names, expected);
}

TEST_F(MainWindowLayout, LinksCarryTheHandCursorAndHeadingsDoNot) {
    for (toolkit::Label* link : {&window.versionLine, &window.descriptionLine, &window.defragmenterLink,
                                 &window.drivePropertiesLink, &window.saveLink, &window.loadLink, &window.pageFileLink,
                                 &window.ahciLink}) {
        EXPECT_EQ(link->GetCursor(), toolkit::Cursor::Hand) << ::testing::PrintToString(link->Name());
    }
    for (toolkit::Label* plain :
         {&window.manualStepsHeading, &window.shortcutLegend, &window.specialActionsHeading, &window.hintMarker}) {
        EXPECT_EQ(plain->GetCursor(), toolkit::Cursor::Default) << ::testing::PrintToString(plain->Name());
    }
}

TEST_F(MainWindowLayout, VersionLineSitsBetweenTheAhciLinkAndTheDescription) {
    EXPECT_EQ(window.versionLine.Caption().rfind(L"Quillmere ", 0), 0u);
    EXPECT_GE(window.versionLine.Top(), window.ahciLink.Top() + window.ahciLink.Height());
    EXPECT_LE(window.versionLine.Top() + window.versionLine.Height(), window.descriptionLine.Top());
}

TEST_F(MainWindowLayout, OnlyTheHintMarkerIsHiddenAndTheTextsAreTheDesigned) {
    for (const toolkit::Control* control : window.Controls()) {
        EXPECT_EQ(control->Visible(), control != &window.hintMarker) << ::testing::PrintToString(control->Name());
    }
    EXPECT_EQ(window.descriptionLine.Caption(), L"Программа для быстрой настройки системы под SSD.");
    EXPECT_EQ(window.shortcutLegend.Caption(), L"Ctrl+A - выделить всё.Ctrl+Z - сбросить всё.F1 - справка.");
    EXPECT_EQ(window.loadLink.Caption(), L"Загрузить состояние опций. ");
    EXPECT_EQ(window.applyButton.Caption(), L"Применить изменения");
    EXPECT_EQ(window.exitButton.Caption(), L"Выход из программы");
}

}  // namespace
}  // namespace quillmere::app
