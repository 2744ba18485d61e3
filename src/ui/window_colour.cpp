#include "ui/window_colour.h"

#include "persistence/colour_file.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/window_system.h"
#include "texts/product.h"
#include "texts/texts.h"

namespace quillmere::ui {

void ApplyWindowColour(toolkit::Colour colour, std::span<toolkit::Form* const> windows, platform::FileSystem& files) {
    for (toolkit::Form* window : windows) window->SetColour(colour);
    persistence::SaveColour(files, colour);
}

void OnFreeSurfaceMouseDown(toolkit::MouseButton button, toolkit::ColourDialog& picker,
                            std::span<toolkit::Form* const> windows, platform::FileSystem& files,
                            texts::Language language) {
    if (button != toolkit::MouseButton::Middle) return;
    if (!windows.empty() && windows.front()->App().System().HighContrast()) {
        toolkit::Form& owner = *windows.front();
        owner.App().System().ShowMessageBox(&owner, texts::Text(language, texts::TextId::WindowColourOff),
                                            texts::kProductName, toolkit::MessageIcon::Information);
        return;
    }
    if (!picker.Execute()) return;
    ApplyWindowColour(picker.GetColour(), windows, files);
}

}  // namespace quillmere::ui
