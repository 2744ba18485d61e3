#pragma once

#include "command_line/run_log.h"
#include "options/change_plan.h"
#include "texts/language.h"

namespace quillmere::command_line {

// How the log tells what came of a plan, for an apply and a restore alike: what the plan
// left alone and why, then, after a failure, what failed and what became of the changes
// before it: put back (an apply's), or kept, with the steps not carried out (a restore's).
void LogPlanOutcome(RunLog& log, const options::ChangePlan& plan, const options::PlanOutcome& outcome,
                    texts::Language language);

}  // namespace quillmere::command_line
