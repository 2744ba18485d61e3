#include "platform/toolkit/font_cache_win32.h"

#include "platform/toolkit/window_styles_win32.h"

namespace quillmere::toolkit {

HFONT FontCache::Get(const Font& font, int dpi) {
    const int height = ToDevicePixels(font.height, dpi);
    auto& slot = fonts_[{font.name, height}];
    if (!slot) {
        slot.Reset(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.name.c_str()));
    }
    return slot.Get();
}

}  // namespace quillmere::toolkit
