#include "platform/toolkit/colour_dialog.h"

#include "platform/toolkit/application.h"
#include "platform/toolkit/form.h"

namespace quillmere::toolkit {

bool ColourDialog::Execute() {
    const auto chosen = owner_.App().System().ChooseColour(&owner_, colour_);
    if (!chosen) return false;
    colour_ = *chosen;
    return true;
}

}  // namespace quillmere::toolkit
