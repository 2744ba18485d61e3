/*
 * Builds the /? help text and the short hint from the texts table, with the program's file name
 * filled in. The help puts one line per exit code between the intro and the example, in the order
 * ExitCodeMeanings gives.
 */
#include "command_line/usage_text.h"

#include "platform/decimal_text.h"
#include "platform/file_path.h"
#include "run/exit_code.h"
#include "texts/texts.h"

namespace quillmere::command_line {
namespace {

std::wstring Padded(std::wstring text, std::size_t width) {
    while (text.size() < width) text += L' ';
    return text;
}

}  // namespace

std::wstring UsageText(std::wstring_view programFileName, texts::Language language) {
    std::wstring text = texts::Text(language, texts::TextId::UsageIntro, {programFileName});
    for (const run::ExitCodeMeaning& entry : run::ExitCodeMeanings()) {
        // The code's number is padded to six columns, so code 0 gives "  0" plus five blanks, and
        // the meanings line up.
        text += L"  " + Padded(DecimalText(static_cast<std::uint32_t>(entry.code)), 6) +
                std::wstring(texts::Text(language, entry.usage)) + L"\r\n";
    }
    return text + texts::Text(language, texts::TextId::UsageExample, {programFileName});
}

std::wstring UsageHint(std::wstring_view programFileName, texts::Language language) {
    return texts::Text(language, texts::TextId::UsageHint, {programFileName});
}

std::wstring ProgramFileName(std::wstring_view programFilePath) {
    return std::wstring(platform::FileNameOf(programFilePath));
}

}  // namespace quillmere::command_line
