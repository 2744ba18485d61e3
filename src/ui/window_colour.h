#pragma once

#include <span>

#include "platform/file_system.h"
#include "platform/toolkit/colour_dialog.h"
#include "platform/toolkit/events.h"
#include "platform/toolkit/form.h"
#include "texts/language.h"

namespace quillmere::ui {

// Gives the windows the colour, in the order given, then remembers it in the colour file
// in the current directory. The windows keep the colour when the file cannot be
// written; the file system's AppError then reaches the caller.
void ApplyWindowColour(toolkit::Colour colour, std::span<toolkit::Form* const> windows, platform::FileSystem& files);

// FormMouseDown: a middle press on the main window's free surface opens the picker; a
// confirmed colour goes to every window and into the file, also when it did not change.
// Other buttons and a cancelled picker change nothing. While a high-contrast theme is on the
// windows draw in its colours: the press says so over the first window and opens nothing.
void OnFreeSurfaceMouseDown(toolkit::MouseButton button, toolkit::ColourDialog& picker,
                            std::span<toolkit::Form* const> windows, platform::FileSystem& files,
                            texts::Language language);

}  // namespace quillmere::ui
