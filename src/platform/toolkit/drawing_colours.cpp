#include "platform/toolkit/drawing_colours.h"

namespace quillmere::toolkit {

Colour BackgroundColourOf(const Form& form, bool highContrast) {
    return highContrast ? colours::kSystemWindow : form.GetColour();
}

Colour TextColourOf(const Control& control, bool highContrast) {
    if (!control.Enabled()) return colours::kSystemGreyText;
    if (!highContrast) return control.GetFont().colour;
    return control.Kind() == ControlKind::Link ? colours::kSystemHotLight : colours::kSystemWindowText;
}

}  // namespace quillmere::toolkit
