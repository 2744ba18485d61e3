/*
 * Pins the layout of TForm1 as constructed: the window frame, the fourteen option boxes with their
 * captions and bounds, the tab order, the label cursors, the place of the version line and which
 * controls start hidden. The fixture builds the form over a fake window system, an in-memory
 * registry and file system and a recording shell, so no real system state is read or written.
 * Controls are reached by their generated names, and the tables tie each name to its text and
 * place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_form.h"
#include "platform/file_system_memory.h"
#include "platform/registry_store_memory.h"
#include "platform/shell_services_recording.h"
#include "platform/toolkit/application.h"
#include "support/fake_window_system.h"

namespace quillmere::app {
namespace {

// Members are constructed in declaration order, so windows, application, state and the three
// services all exist before form receives them.
class MainFormLayout : public ::testing::Test {
protected:
    testing::FakeWindowSystem windows;
    toolkit::Application application{windows};
    options::AppState state;
    platform::MemoryRegistryStore registry;
    platform::RecordingShellServices shell;
    platform::MemoryFileSystem files;
    // Declared last because its constructor takes the application, the state and the services
    // built above.
    TForm1 form{application, state, Services{registry, shell, files}};
};

TEST_F(MainFormLayout, WindowIsAFixedWhiteDialogOfTheDesignedSize) {
    EXPECT_EQ(form.Caption(), L"Quillmere");
    EXPECT_EQ(form.ClientSize(), (toolkit::Size{447, 552}));
    EXPECT_EQ(form.GetColour(), toolkit::colours::kWhite);
    EXPECT_EQ(form.GetBorderStyle(), toolkit::BorderStyle::Single);
    // A single border with no maximize icon keeps the window a fixed-size dialog.
    EXPECT_EQ(form.GetBorderIcons(), (toolkit::BorderIcons{.systemMenu = true, .minimize = true, .maximize = false}));
    EXPECT_EQ(form.Position(), toolkit::FormPosition::ScreenCenter);
}

TEST_F(MainFormLayout, OptionBoxesStandInOneColumnWithTheirCaptions) {
    struct Row {
        toolkit::CheckBox* box;
        const wchar_t* caption;
        toolkit::Rect bounds;
    };
    // Rows run top to bottom and all share a left of 21, while the box numbers do not follow
    // screen order: CheckBox3 is the top box and CheckBox13 the sixth. Some captions end in a
    // blank, and the comparison is exact, so that blank must stay.
    const Row rows[] = {
        {&form.CheckBox3, L"Включить Trim", {21, 9, 123, 16}},
        {&form.CheckBox1, L"Отключить Superfetch", {21, 27, 166, 21}},
        {&form.CheckBox2, L"Отключить Prefetcher", {21, 50, 165, 16}},
        {&form.CheckBox4, L"Оставлять ядро системы в памяти", {21, 70, 243, 16}},
        {&form.CheckBox7, L"Увеличить размер кэша файловой системы", {21, 92, 295, 16}},
        {&form.CheckBox13, L"Снять лимит c NTFS в плане использования памяти", {21, 112, 348, 16}},
        {&form.CheckBox9, L"Отключить дефрагментацию системных файлов при загрузке", {21, 133, 409, 16}},
        {&form.CheckBox8, L"Отключить создание файла Layout.ini ", {21, 154, 260, 16}},
        {&form.CheckBox11, L"Отключить создание имён в формате MS-DOS", {21, 175, 314, 16}},
        {&form.CheckBox6, L"Отключить систему индексирования Windows", {21, 195, 312, 19}},
        {&form.CheckBox10, L"Отключить режим гибернации", {21, 217, 220, 16}},
        {&form.CheckBox5, L"Отключить функцию защиты системы ", {21, 238, 263, 16}},
        {&form.CheckBox12, L"Отключить службу дефрагментации", {21, 259, 254, 16}},
        {&form.CheckBox14, L"Не производить очистку файла подкачки", {21, 279, 278, 19}},
    };
    for (const Row& row : rows) {
        // The trace names the box, so a failure can be traced to one of the fourteen rows.
        SCOPED_TRACE(::testing::PrintToString(row.box->Name()));
        EXPECT_EQ(row.box->Caption(), row.caption);
        EXPECT_EQ(row.box->Bounds(), row.bounds);
        EXPECT_FALSE(row.box->Checked());
        EXPECT_TRUE(row.box->Enabled());
        EXPECT_EQ(row.box->GetFont().name, L"Arial");
    }
}

TEST_F(MainFormLayout, TabOrderRunsThroughTheFirstBoxesThenTheButtons) {
    // The expected tab order is not screen order: the two visible buttons come after CheckBox10,
    // in the middle of the boxes, and Button3 comes last.
    const std::vector<toolkit::Control*> expected = {
        &form.CheckBox1, &form.CheckBox2, &form.CheckBox3, &form.CheckBox4,  &form.CheckBox9,  &form.CheckBox10,
        &form.Button1,   &form.Button2,   &form.CheckBox6, &form.CheckBox7,  &form.CheckBox8,  &form.CheckBox5,
        &form.CheckBox11, &form.CheckBox12, &form.CheckBox13, &form.CheckBox14, &form.Button3};
    EXPECT_EQ(form.TabSequence(), expected);
    // Button3 stays in the tab sequence, yet it must not be able to take focus; the last test also
    // expects it to be hidden.
    EXPECT_FALSE(form.Button3.CanFocus());
}

TEST_F(MainFormLayout, LinksCarryTheHandCursorAndHeadingsDoNot) {
    // These eight labels act as links and must show the hand cursor.
    for (toolkit::Label* link : {&form.Label1, &form.Label2, &form.Label4, &form.Label5, &form.Label7, &form.Label8,
                                 &form.Label10, &form.Label12}) {
        EXPECT_EQ(link->GetCursor(), toolkit::Cursor::Hand) << ::testing::PrintToString(link->Name());
    }
    // Label3, Label6, Label9 and Label11 are headings, the legend and the marker, and keep the
    // default cursor.
    for (toolkit::Label* plain : {&form.Label3, &form.Label6, &form.Label9, &form.Label11}) {
        EXPECT_EQ(plain->GetCursor(), toolkit::Cursor::Default) << ::testing::PrintToString(plain->Name());
    }
}

TEST_F(MainFormLayout, VersionLineSitsBetweenTheAhciLinkAndTheDescription) {
    // rfind from position 0 can only match at the start, so this checks that the caption begins
    // with the program name and a blank, leaving the version that follows free.
    EXPECT_EQ(form.Label1.Caption().rfind(L"Quillmere ", 0), 0u);
    // The version label must start no higher than the bottom edge of Label12 and end no lower than
    // the top of Label2, so it fits between them without overlap.
    EXPECT_GE(form.Label1.Top(), form.Label12.Top() + form.Label12.Height());
    EXPECT_LE(form.Label1.Top() + form.Label1.Height(), form.Label2.Top());
}

TEST_F(MainFormLayout, ScratchMemosAndTheHintMarkerAreHidden) {
    // The three memos, the hint marker and Button3 must be invisible; the remaining checks compare
    // the visible texts character for character, including the trailing blank of Label8.
    for (toolkit::Control* hidden : std::vector<toolkit::Control*>{&form.Memo1, &form.Memo2, &form.Memo3,
                                                                   &form.Label11, &form.Button3}) {
        EXPECT_FALSE(hidden->Visible()) << ::testing::PrintToString(hidden->Name());
    }
    EXPECT_EQ(form.Label2.Caption(), L"Программа для быстрой настройки системы под SSD.");
    EXPECT_EQ(form.Label6.Caption(), L"Ctrl+A - выделить всё.Ctrl+Z - сбросить всё.F1 - справка.");
    EXPECT_EQ(form.Label8.Caption(), L"Загрузить состояние опций. ");
    EXPECT_EQ(form.Button1.Caption(), L"Применить изменения");
    EXPECT_EQ(form.Button2.Caption(), L"Выход из программы");
}

}  // namespace
}  // namespace quillmere::app
