#pragma once

#include "platform/toolkit/geometry.h"

namespace quillmere::toolkit {

class Form;

// The standard colour picker as a component of a form. It opens with the colour last
// chosen in it selected (black at first) and keeps the user's choice for the next time.
class ColourDialog {
public:
    explicit ColourDialog(Form& owner) : owner_(owner) {}
    ColourDialog(const ColourDialog&) = delete;
    ColourDialog& operator=(const ColourDialog&) = delete;

    Colour GetColour() const { return colour_; }

    // Shows the picker over its form and waits; true when the user confirmed a colour,
    // which is then GetColour(). Cancelling leaves the colour as it was.
    [[nodiscard]] bool Execute();

private:
    Form& owner_;
    Colour colour_ = colours::kBlack;
};

}  // namespace quillmere::toolkit
