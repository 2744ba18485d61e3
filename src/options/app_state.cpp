#include "options/app_state.h"

namespace quillmere::options {

void ClearChangeFields(AppState& state) {
    for (const auto field : kChangeFields) state.*field = 0;
    state.userChangedOptions = 0;
}

}  // namespace quillmere::options
