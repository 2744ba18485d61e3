#pragma once

#include <string>

#include "run/refusal.h"
#include "texts/language.h"

namespace quillmere::command_line {

// A refusal as the log tells it: in English, as the log is written, but for the one box
// text the window shows too, which follows the run's language.
[[nodiscard]] std::wstring RefusalText(const run::Refusal& refusal, texts::Language language);

}  // namespace quillmere::command_line
