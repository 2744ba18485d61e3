#pragma once

#include <string_view>
#include <vector>

#include "options/advice.h"
#include "options/option_session.h"
#include "options/option_set.h"

namespace quillmere::options {

// A change an apply would make that today's advice speaks against.
struct HarmfulChange {
    AdviceSubject subject;
    bool ticks;  // the change ticks the box, or carries out the special action; false: unticks it
    texts::TextId reason;
    AdviceSource source;
};

// The changes an apply of `wanted` would make into a state that is not recommended here, in
// the window's order from the top (the boxes, then the special actions): a box whose wanted
// tick differs from the applied one when that direction is not recommended, and an armed
// special action the apply will carry out when it is not recommended. A locked box and an
// option the program only ever switches on never count; neither does a neutral change nor a
// state the system already has.
[[nodiscard]] std::vector<HarmfulChange> HarmfulChanges(const OptionSession& session, const OptionSet& wanted,
                                                        const AdviceContext& context);

// The ticks today's advice gives this computer: every recommended box ticked, every
// not-recommended one unticked, a neutral one as the system holds it; locked boxes keep their
// tick, and an option the program only ever switches on stays ticked while the system has it on.
[[nodiscard]] OptionSet RecommendedTicks(const OptionSession& session, const AdviceContext& context);

}  // namespace quillmere::options
