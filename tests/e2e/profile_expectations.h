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
inline constexpr wchar_t kPageFileLink[] = L"Полностью отключить и удалить файл подкачки";
inline constexpr wchar_t kAhciLink[] = L"Включить режим AHCI в операционной системе";
inline constexpr wchar_t kApply[] = L"Применить изменения";
inline constexpr wchar_t kExit[] = L"Выход из программы";
inline constexpr wchar_t kApplied[] = L"Изменения успешно применены !";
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
inline constexpr wchar_t kMemoryManagement[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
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
