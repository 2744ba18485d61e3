#include "options/session_advice.h"

namespace quillmere::options {

std::vector<HarmfulChange> HarmfulChanges(const OptionSession& session, const OptionSet& wanted,
                                          const AdviceContext& context) {
    std::vector<HarmfulChange> changes;
    for (const OptionId id : ScreenOrder()) {
        if (session.facts.locked.Contains(id) || Option(id).onlySwitchedOn) continue;
        const bool ticks = wanted.Contains(id);
        if (ticks == session.applied.Contains(id)) continue;
        const Advice advice = AdviceFor(id, context);
        if (VerdictForTick(advice.verdict, ticks) != Verdict::NotRecommended) continue;
        changes.push_back({id, ticks, advice.reason, advice.source});
    }
    for (const SpecialActionInfo& action : SpecialActions()) {
        if (!ActionPending(session.facts, session.armed, action.action)) continue;
        const Advice advice = AdviceFor(action.action, context);
        if (advice.verdict != Verdict::NotRecommended) continue;
        changes.push_back({action.action, true, advice.reason, advice.source});
    }
    return changes;
}

OptionSet RecommendedTicks(const OptionSession& session, const AdviceContext& context) {
    OptionSet ticks = session.applied;
    for (const OptionId id : kAllOptions) {
        if (session.facts.locked.Contains(id)) continue;
        const Verdict verdict = AdviceFor(id, context).verdict;
        if (verdict != Verdict::Neutral) ticks.Set(id, verdict == Verdict::Recommended);
    }
    return WithHeldTicks(session.facts, ticks);
}

}  // namespace quillmere::options
