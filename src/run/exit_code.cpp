#include "run/exit_code.h"

namespace quillmere::run {

const std::array<ExitCodeMeaning, 7>& ExitCodeMeanings() {
    static constexpr std::array<ExitCodeMeaning, 7> meanings = {{
        {ExitCode::Done, L"изменения применены, перезагрузка не нужна", L"no restart needed"},
        {ExitCode::DoneRestartNeeded, L"изменения применены, нужна перезагрузка", L"a restart is needed"},
        {ExitCode::Failure, L"ошибка; её текст записан в журнал", L"failed"},
        {ExitCode::BadArguments, L"неверные аргументы, файл не найден или повреждён; ничего не изменено",
         L"nothing changed: bad arguments, state file or backup file"},
        {ExitCode::AnotherCopyRunning, L"программа уже запущена; ничего не изменено",
         L"nothing changed: another copy is running"},
        {ExitCode::UnsupportedWindows,
         L"Windows ниже версии 6.1 или 32-разрядная программа в 64-разрядной Windows; ничего не изменено",
         L"nothing changed: unsupported Windows"},
        {ExitCode::NotAdministrator, L"программа запущена без прав администратора; ничего не изменено",
         L"nothing changed: not running as administrator"},
    }};
    return meanings;
}

const ExitCodeMeaning& MeaningOf(ExitCode code) {
    for (const ExitCodeMeaning& meaning : ExitCodeMeanings()) {
        if (meaning.code == code) return meaning;
    }
    return ExitCodeMeanings()[2];  // every code is in the table; a failure otherwise
}

std::wstring ResultText(ExitCode code, std::wstring_view done) {
    const bool succeeded = code == ExitCode::Done || code == ExitCode::DoneRestartNeeded;
    return succeeded ? std::wstring(done) + L", " + MeaningOf(code).result : std::wstring(MeaningOf(code).result);
}

}  // namespace quillmere::run
