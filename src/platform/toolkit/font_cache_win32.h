#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <utility>

#include "platform/toolkit/font.h"
#include "platform/unique_handle_win32.h"

namespace quillmere::toolkit {

// One GDI font per face name and device height, kept as long as the cache lives: the
// windows that use a font must be gone before the cache is.
class FontCache {
public:
    // The font at `dpi` dots per inch (96 gives the design height); null if GDI refuses it.
    [[nodiscard]] HFONT Get(const Font& font, int dpi);

private:
    std::map<std::pair<std::wstring, int>, platform::UniqueFont> fonts_;
};

}  // namespace quillmere::toolkit
