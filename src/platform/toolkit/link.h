#pragma once

#include "platform/toolkit/label.h"

namespace quillmere::toolkit {

// Text that acts when clicked: it looks and sizes itself as a label does, and it takes the
// focus by Tab, shows a focus rectangle, and acts on Enter and Space as on a click. Screen
// readers announce it as a link with its caption.
class Link : public Label {
public:
    explicit Link(Form& owner) : Label(owner, ControlKind::Link) { SetCursor(Cursor::Hand); }
};

}  // namespace quillmere::toolkit
