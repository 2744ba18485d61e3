#include "run/exit_run.h"

#include "options/option_session.h"

namespace quillmere::run {

ExitOutcome ExitRun(const RunState& state, const RunServices& services, const RunFace& face) {
    options::ChangePlan plan;
    for (const std::wstring_view command : options::ExitCommands(state.session)) plan.RunCommand(command, {});
    const options::PlanOutcome outcome =
        options::CarryOut(plan, services.ForPlans(), face.Waiting(), options::OnFailure::Stop, face.journal);
    return {options::RestartQuestionWanted(state.session), outcome.failedCommands};
}

}  // namespace quillmere::run
