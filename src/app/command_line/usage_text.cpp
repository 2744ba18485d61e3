#include "app/command_line/usage_text.h"

#include "run/exit_code.h"
#include "platform/decimal_text.h"
#include "platform/file_path.h"

namespace quillmere::app {
namespace {

std::wstring Padded(std::wstring text, std::size_t width) {
    while (text.size() < width) text += L' ';
    return text;
}

}  // namespace

std::wstring UsageText(std::wstring_view programFileName) {
    const std::wstring program(programFileName);
    std::wstring text =
        L"Quillmere без окна: настройка Windows для SSD по сохранённому состоянию опций.\r\n"
        L"\r\n"
        L"  " + program + L" /apply <файл состояния> [/log <файл журнала>]\r\n"
        L"      Применяет отметки из файла состояния опций (его записывает ссылка\r\n"
        L"      «Сохранить состояние опций.» в окне программы), сохранив прежние значения\r\n"
        L"      в папку Backups рядом с программой. Перезагрузку не выполняет.\r\n"
        L"  " + program + L" /apply recommended [/log <файл журнала>]\r\n"
        L"      Применяет отметки, которые сегодня советуют для этой версии Windows и\r\n"
        L"      этого системного диска (файл состояния не нужен).\r\n"
        L"  " + program + L" /restore <файл резервной копии> [/log <файл журнала>]\r\n"
        L"      Возвращает значения реестра из резервной копии (файла из папки Backups).\r\n"
        L"  " + program + L" /?\r\n"
        L"      Показывает эту справку.\r\n"
        L"\r\n"
        L"Без /log журнал дописывается в файл quillmere.log в папке программы.\r\n"
        L"Ключи можно писать через / или -, в любом регистре.\r\n"
        L"\r\n"
        L"Коды завершения:\r\n";
    for (const run::ExitCodeMeaning& entry : run::ExitCodeMeanings()) {
        text += L"  " + Padded(DecimalText(static_cast<std::uint32_t>(entry.code)), 6) + entry.usage + L"\r\n";
    }
    text += L"\r\n"
            L"Пример:\r\n"
            L"  " + program + L" /apply \\\\server\\share\\ssd.txt /log C:\\Windows\\Temp\\quillmere.log\r\n";
    return text;
}

std::wstring UsageHint(std::wstring_view programFileName) {
    return L"Справка: " + std::wstring(programFileName) + L" /?";
}

std::wstring ProgramFileName(std::wstring_view programFilePath) {
    return std::wstring(platform::FileNameOf(programFilePath));
}

}  // namespace quillmere::app
