#pragma once

namespace quillmere::toolkit {

// What changed in a model object; the binding reads the new state back from the model.
enum class Change {
    Bounds,
    Caption,
    Font,
    Visible,
    Enabled,
    Checked,
    Colour,
    Focus,
    Position,
    // The form's windows are wanted now, before it is first shown.
    WindowsWanted,
};

// The window that mirrors a control or a form. The model calls it after each change;
// without a binding (in tests) there is none and the model alone holds the state.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void Sync(Change what) = 0;
};

}  // namespace quillmere::toolkit
