#pragma once

#include "options/app_state.h"
#include "options/option_catalogue.h"
#include "options/option_controls.h"

namespace quillmere::options {

// What a click on an option box records (CheckBox1Click to CheckBox14Click). The Trim box
// has no click handler: EnableTrim records nothing.
void OnOptionClicked(OptionId id, AppState& state);

// Label10Click and Label12Click: an enabled link hides the hover marker and is disabled,
// which arms its action for the next apply; the request is recorded in any case.
void OnSpecialActionLinkClicked(SpecialAction action, AppState& state, const OptionControls& controls);

// Binds the click handlers of the option boxes (none for CheckBox3) and of the two
// special-action links. The controls and the state must outlive the bindings.
void BindChangeTracking(const OptionControls& controls, AppState& state);

}  // namespace quillmere::options
