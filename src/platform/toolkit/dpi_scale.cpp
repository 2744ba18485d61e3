#include "platform/toolkit/dpi_scale.h"

namespace quillmere::toolkit {
namespace {

// A resolution the system cannot have counts as the design's.
int ValidDpi(int dpi) { return dpi > 0 ? dpi : kDesignDpi; }

int ScaleRounded(long long value, long long multiplier, long long divisor) {
    const long long product = value * multiplier;
    const long long half = divisor / 2;
    return static_cast<int>((product + (product < 0 ? -half : half)) / divisor);
}

}  // namespace

int ToDevicePixels(int designPixels, int dpi) { return ScaleRounded(designPixels, ValidDpi(dpi), kDesignDpi); }

int ToDesignPixels(int devicePixels, int dpi) { return ScaleRounded(devicePixels, kDesignDpi, ValidDpi(dpi)); }

int ToDesignPixelsCovering(int devicePixels, int dpi) {
    const long long product = static_cast<long long>(devicePixels) * kDesignDpi;
    const long long divisor = ValidDpi(dpi);
    const long long quotient = product / divisor;
    // Division truncates towards zero: a positive remainder still needs one more pixel.
    return static_cast<int>(quotient * divisor < product ? quotient + 1 : quotient);
}

}  // namespace quillmere::toolkit
