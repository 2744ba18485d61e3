#pragma once

#include <array>

#include "options/option_catalogue.h"
#include "platform/toolkit/check_box.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/memo.h"

namespace quillmere::options {

// The main window's controls that carry option state, as the option engine reaches them.
struct OptionControls {
    std::array<toolkit::CheckBox*, kOptionCount> boxes{};  // in OptionId order
    toolkit::Label* defragLink = nullptr;     // Label4
    toolkit::Label* pageFileLink = nullptr;   // Label10
    toolkit::Label* ahciLink = nullptr;       // Label12
    toolkit::Label* hintMarker = nullptr;     // Label11
    toolkit::Memo* trimOutput = nullptr;      // Memo1
    toolkit::Memo* controllerNames = nullptr; // Memo3

    toolkit::CheckBox& Box(OptionId id) const { return *boxes[Index(id)]; }
};

}  // namespace quillmere::options
