// The program starts in a Windows 7 sandbox and shows its whole main window.
#include <string>

#include "e2e_session.h"

namespace quillmere::e2e {
namespace {

const wchar_t* const kOptionCaptions[] = {
    L"Отключить Superfetch",
    L"Отключить Prefetcher",
    L"Включить Trim",
    L"Оставлять ядро системы в памяти",
    L"Отключить функцию защиты системы ",
    L"Отключить систему индексирования Windows",
    L"Увеличить размер кэша файловой системы",
    L"Отключить создание файла Layout.ini ",
    L"Отключить дефрагментацию системных файлов при загрузке",
    L"Отключить режим гибернации",
    L"Отключить создание имён в формате MS-DOS",
    L"Отключить службу дефрагментации",
    L"Снять лимит c NTFS в плане использования памяти",
    L"Не производить очистку файла подкачки",
};

using Smoke = ProgramSession;

TEST_F(Smoke, MainWindowShowsEveryOptionAndBothButtonsThenCloses) {
    WindowDriver window = Start();
    ASSERT_NE(window.Top(), nullptr);
    EXPECT_EQ(window.Title(), L"Quillmere");
    const SIZE client = window.ClientSize();
    EXPECT_EQ(client.cx, 447);
    EXPECT_EQ(client.cy, 552);

    for (const wchar_t* caption : kOptionCaptions) {
        const std::optional<ControlView> box = window.FindControl(caption);
        ASSERT_TRUE(box.has_value()) << testing::PrintToString(std::wstring(caption));
        EXPECT_EQ(_wcsicmp(box->className.c_str(), L"Button"), 0);
        EXPECT_TRUE(box->visible);
    }
    for (const wchar_t* caption : {L"Применить изменения", L"Выход из программы"}) {
        const std::optional<ControlView> button = window.FindControl(caption);
        ASSERT_TRUE(button.has_value()) << testing::PrintToString(std::wstring(caption));
        EXPECT_TRUE(button->visible && button->enabled);
    }
    SaveScreenshot(window, L"main-window");

    window.Close();
    ExpectExit();
}

}  // namespace
}  // namespace quillmere::e2e
