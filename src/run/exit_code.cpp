#include "run/exit_code.h"

namespace quillmere::run {

using texts::TextId;

const std::array<ExitCodeMeaning, 7>& ExitCodeMeanings() {
    static constexpr std::array<ExitCodeMeaning, 7> meanings = {{
        {ExitCode::Done, TextId::ExitDone, L"no restart needed"},
        {ExitCode::DoneRestartNeeded, TextId::ExitDoneRestartNeeded, L"a restart is needed"},
        {ExitCode::Failure, TextId::ExitFailure, L"failed"},
        {ExitCode::BadArguments, TextId::ExitBadArguments,
         L"nothing changed: bad arguments, state file or backup file"},
        {ExitCode::AnotherCopyRunning, TextId::ExitAnotherCopyRunning, L"nothing changed: another copy is running"},
        {ExitCode::UnsupportedWindows, TextId::ExitUnsupportedWindows, L"nothing changed: unsupported Windows"},
        {ExitCode::NotAdministrator, TextId::ExitNotAdministrator, L"nothing changed: not running as administrator"},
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
