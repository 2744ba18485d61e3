#include "platform/toolkit/deferred_form_binding_win32.h"

namespace quillmere::toolkit {

DeferredFormBinding::DeferredFormBinding(Form& form) : form_(form) {
    if (form_.Visible()) {
        binding_ = std::make_unique<FormBinding>(form_);
    } else {
        form_.AttachPeer(this);
    }
}

DeferredFormBinding::~DeferredFormBinding() {
    // The binding detaches the form itself; until there is one, this is the form's peer.
    if (binding_) {
        binding_.reset();
    } else if (form_.AttachedPeer() == this) {
        form_.AttachPeer(nullptr);
    }
}

void DeferredFormBinding::Sync(Change what) {
    // The binding takes over as the form's peer and shows the window it makes, or makes it
    // hidden when the windows are wanted before the first show.
    if (binding_) return;
    if ((what == Change::Visible && form_.Visible()) || what == Change::WindowsWanted) {
        binding_ = std::make_unique<FormBinding>(form_);
    }
}

}  // namespace quillmere::toolkit
