#pragma once

#include <string>

#include "options/change_plan.h"
#include "texts/language.h"

namespace quillmere::ui {

// What came of a plan as the window tells it, for a failed apply and a restore alike. After
// a failure: what failed, and the changes before it put back (an apply's, with the commands
// that had run) or kept, with what was not carried out (a restore's). Then what the plan left
// alone, under a heading for each reason.
[[nodiscard]] std::wstring PlanOutcomeText(const options::ChangePlan& plan, const options::PlanOutcome& outcome,
                                           texts::Language language);

// What the plan left alone alone; empty when it left nothing.
[[nodiscard]] std::wstring LeftAloneText(const options::ChangePlan& plan, texts::Language language);

}  // namespace quillmere::ui
