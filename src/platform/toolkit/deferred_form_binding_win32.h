#pragma once

#include <memory>

#include "platform/toolkit/form.h"
#include "platform/toolkit/form_binding_win32.h"
#include "platform/toolkit/peer.h"

namespace quillmere::toolkit {

// The binding of a form that starts hidden: its windows, fonts and brush are made when the
// form is first shown, from the model's state then. Until then the model alone holds the
// state, so the changes made before the form shows (all of the main window's start-up)
// cost no window traffic, and a notice the run never shows costs nothing. Like a
// FormBinding it must go before its form does.
class DeferredFormBinding final : public Peer {
public:
    explicit DeferredFormBinding(Form& form);
    ~DeferredFormBinding() override;
    DeferredFormBinding(const DeferredFormBinding&) = delete;
    DeferredFormBinding& operator=(const DeferredFormBinding&) = delete;

    void Sync(Change what) override;

    // The form's binding once it has been shown; null before.
    [[nodiscard]] const FormBinding* Binding() const { return binding_.get(); }

private:
    Form& form_;
    std::unique_ptr<FormBinding> binding_;
};

}  // namespace quillmere::toolkit
