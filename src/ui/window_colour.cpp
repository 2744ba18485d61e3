#include "ui/window_colour.h"

#include "ui/colour_file.h"

namespace quillmere::ui {

void ApplyWindowColour(toolkit::Colour colour, std::span<toolkit::Form* const> windows,
                       platform::FileSystem& files) {
    for (toolkit::Form* window : windows) window->SetColour(colour);
    files.WriteFile(kColourFileName, FormatColourFile(colour));
}

void OnFreeSurfaceMouseDown(toolkit::MouseButton button, toolkit::ColourDialog& picker,
                            std::span<toolkit::Form* const> windows, platform::FileSystem& files) {
    if (button != toolkit::MouseButton::Middle) return;
    if (!picker.Execute()) return;
    ApplyWindowColour(picker.GetColour(), windows, files);
}

}  // namespace quillmere::ui
