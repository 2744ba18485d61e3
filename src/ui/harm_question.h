#pragma once

#include <string>
#include <vector>

#include "options/advice.h"
#include "options/session_advice.h"
#include "texts/language.h"

namespace quillmere::ui {

// The question asked before an apply makes changes today's advice speaks against: whom the
// advice is for, each change on a line of its own with its reason, then the question.
//   Для Windows 11 с SSD не рекомендуется:
//   • Отключить функцию защиты системы — нет точек восстановления
//
//   Применить всё равно?
[[nodiscard]] std::wstring HarmQuestionText(const std::vector<options::HarmfulChange>& changes,
                                            const options::AdviceContext& context, texts::Language language);

}  // namespace quillmere::ui
