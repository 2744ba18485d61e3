#pragma once

namespace quillmere::toolkit {

// The layout is designed at 96 dots per inch; a window on a screen of another resolution
// shows it scaled by dpi / 96.
inline constexpr int kDesignDpi = 96;

// A design length or position on a screen of `dpi`: to the nearest pixel, halves away from
// zero (as MulDiv rounds, so that 96 dpi and the system's own scaling agree).
[[nodiscard]] int ToDevicePixels(int designPixels, int dpi);
// A device position in design pixels, to the nearest.
[[nodiscard]] int ToDesignPixels(int devicePixels, int dpi);
// A measured device extent in design pixels, rounded up: scaled back to the device it is
// never smaller than what was measured, so a label sized by it never cuts its text.
[[nodiscard]] int ToDesignPixelsCovering(int devicePixels, int dpi);

}  // namespace quillmere::toolkit
