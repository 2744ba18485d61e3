#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "window_driver.h"

namespace quillmere::e2e {

// Captions of the main window, as the user reads them.
namespace captions {
inline constexpr wchar_t kSuperfetch[] = L"Отключить Superfetch";
inline constexpr wchar_t kPrefetcher[] = L"Отключить Prefetcher";
inline constexpr wchar_t kTrim[] = L"Включить Trim";
inline constexpr wchar_t kKernel[] = L"Оставлять ядро системы в памяти";
inline constexpr wchar_t kSystemRestore[] = L"Отключить функцию защиты системы ";
inline constexpr wchar_t kSearch[] = L"Отключить систему индексирования Windows";
inline constexpr wchar_t kFileCache[] = L"Увеличить размер кэша файловой системы";
inline constexpr wchar_t kLayoutIni[] = L"Отключить создание файла Layout.ini ";
inline constexpr wchar_t kBootDefrag[] = L"Отключить дефрагментацию системных файлов при загрузке";
inline constexpr wchar_t kHibernation[] = L"Отключить режим гибернации";
inline constexpr wchar_t kShortNames[] = L"Отключить создание имён в формате MS-DOS";
inline constexpr wchar_t kDefragService[] = L"Отключить службу дефрагментации";
inline constexpr wchar_t kNtfsMemory[] = L"Снять лимит c NTFS в плане использования памяти";
inline constexpr wchar_t kPageFileClear[] = L"Не производить очистку файла подкачки";
inline constexpr wchar_t kDefragLink[] = L"Отключите дефрагментацию диска по расписанию";
inline constexpr wchar_t kDriveIndexingLink[] = L"Отключите индексирование содержимого файлов на диске";
inline constexpr wchar_t kPageFileLink[] = L"Полностью отключить и удалить файл подкачки";
inline constexpr wchar_t kAhciLink[] = L"Включить режим AHCI в операционной системе";
inline constexpr wchar_t kApply[] = L"Применить изменения";
inline constexpr wchar_t kExit[] = L"Выход из программы";
inline constexpr wchar_t kApplied[] = L"Изменения успешно применены !";
// The last line of the question asked before changes today's advice speaks against.
inline constexpr wchar_t kApplyAnyway[] = L"Применить всё равно?";
inline constexpr wchar_t kRestartQuestion[] = L"Выполнить перезагрузку сейчас ?";
inline constexpr wchar_t kYes[] = L"Да";
inline constexpr wchar_t kNo[] = L"Нет";
inline constexpr wchar_t kSaveLink[] = L"Сохранить состояние опций.";
inline constexpr wchar_t kLoadLink[] = L"Загрузить состояние опций. ";
inline constexpr wchar_t kSaved[] = L"Состояние опций успешно сохранено.";
inline constexpr wchar_t kLoaded[] = L"Состояние опций успешно загружено.";
inline constexpr wchar_t kNotApplied[] = L"Кнопка \"Применить изменения\" не была нажата.";
}  // namespace captions

// A folder of the user's, used as the current directory where a test needs one.
inline constexpr wchar_t kWorkFolder[] = L"C:\\users\\Public\\Documents\\Work";

namespace keys {
inline constexpr wchar_t kMemoryManagement[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
inline constexpr wchar_t kPrefetchParameters[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters";
inline constexpr wchar_t kFileSystem[] = L"SYSTEM\\CurrentControlSet\\Control\\FileSystem";
inline constexpr wchar_t kSysMain[] = L"SYSTEM\\CurrentControlSet\\services\\SysMain";
inline constexpr wchar_t kSearch[] = L"SYSTEM\\CurrentControlSet\\services\\WSearch";
inline constexpr wchar_t kDefrag[] = L"SYSTEM\\CurrentControlSet\\services\\defragsvc";
inline constexpr wchar_t kMsahci[] = L"SYSTEM\\CurrentControlSet\\services\\msahci";
inline constexpr wchar_t kStorahci[] = L"SYSTEM\\CurrentControlSet\\Services\\storahci";
inline constexpr wchar_t kStorahciOverride[] = L"SYSTEM\\CurrentControlSet\\Services\\storahci\\StartOverride";
inline constexpr wchar_t kSystemRestore[] = L"SOFTWARE\\Policies\\Microsoft\\Windows NT\\SystemRestore";
inline constexpr wchar_t kOptimalLayout[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout";
inline constexpr wchar_t kBootOptimize[] = L"SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction";
}  // namespace keys

// A registry value under HKEY_LOCAL_MACHINE as an apply leaves it: a REG_DWORD, or REG_SZ text.
struct ExpectedValue {
    const wchar_t* key;
    const wchar_t* name;
    DWORD number;
    const wchar_t* text = nullptr;  // set: REG_SZ with this text
};

// Checks each value; the message names the value.
void ExpectValues(const std::vector<ExpectedValue>& expected);

// The Windows 7 PC (profile win7) with every box a user can change ticked, except system
// protection: what the window's apply and the option state file of those ticks leave.
namespace windows7 {
// The boxes to click; Trim and page-file clearing show ticked already.
const std::vector<const wchar_t*>& BoxesToTick();
// The option state file of the ticks the window then shows.
inline constexpr char kStateFileOfTicks[] = "11111111111011";
// What their apply starts, in order, with no special action armed.
std::vector<std::wstring> CommandsOfTicks();
// The values their apply leaves.
const std::vector<ExpectedValue>& ValuesOfTicks();
}  // namespace windows7

// How a control should look: ticked (for boxes) and enabled.
struct ControlExpectation {
    const wchar_t* caption;
    bool checked;
    bool enabled;
};

// Checks every listed control of the window; the message names the control.
void ExpectControls(const WindowDriver& window, const std::vector<ControlExpectation>& expected);

// A file's whole content; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);

// The Trim query exactly as the program runs it, also its whole command line as fsutil gets
// it (no console stands between them); its output goes to trim.txt in the program's folder.
std::wstring TrimQueryCommand();

}  // namespace quillmere::e2e
