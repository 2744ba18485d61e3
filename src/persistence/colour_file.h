#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/toolkit/geometry.h"

namespace quillmere::persistence {

// The file that remembers the window colour, in the current directory.
inline constexpr wchar_t kColourFileName[] = L"Color";

// Reads the colour as a text file's integer is read: characters up to code 32 are
// skipped (the end of the file first gives 0), then at most 32 characters up to the
// next one of code 32 or less are converted as a signed integer. Anything else raises
// AppError("Invalid numeric input").
toolkit::Colour ParseColourFile(const std::vector<std::uint8_t>& content);

// The colour saved in the colour file, by the rules above; nullopt when there is no such
// file, it cannot be read, or it holds no number. A damaged file must not stop every
// start: the windows then keep their own colour until the user picks one.
[[nodiscard]] std::optional<toolkit::Colour> ReadSavedColour(platform::FileSystem& files);

// The file's content for a colour: signed decimal ASCII digits, nothing else.
std::vector<std::uint8_t> FormatColourFile(toolkit::Colour colour);

// Remembers the colour in the colour file; raises AppError when it cannot be written.
void SaveColour(platform::FileSystem& files, toolkit::Colour colour);

}  // namespace quillmere::persistence
