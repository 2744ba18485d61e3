#include "support/arial_text_width.h"

#include <array>
#include <cstddef>

namespace quillmere::testing {
namespace {

constexpr int kUnitsPerEm = 2048;

// U+0020 to U+007E.
constexpr std::array<int, 95> kAsciiAdvances = {
    569,  569,  727,  1139, 1139, 1821, 1366, 391,  682,  682,  797,  1196, 569,  682,  569,  569,  1139, 1139, 1139,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 569,  569,  1196, 1196, 1196, 1139, 2079, 1366, 1366, 1479, 1479, 1366,
    1251, 1593, 1479, 569,  1024, 1366, 1139, 1706, 1479, 1593, 1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366,
    1366, 1251, 569,  569,  569,  961,  1139, 682,  1139, 1139, 1024, 1139, 1139, 569,  1139, 1139, 455,  455,  1024,
    455,  1706, 1139, 1139, 1139, 1139, 682,  1024, 569,  1139, 1024, 1479, 1024, 1024, 1024, 684,  532,  684,  1196,
};

// U+0410 to U+044F: А to я.
constexpr std::array<int, 64> kCyrillicAdvances = {
    1366, 1344, 1366, 1109, 1387, 1366, 1891, 1237, 1472, 1472, 1193, 1344, 1706, 1479, 1593, 1472,
    1366, 1479, 1251, 1301, 1557, 1366, 1515, 1365, 1877, 1920, 1621, 1813, 1344, 1472, 2069, 1479,
    1139, 1173, 1088, 747,  1195, 1139, 1370, 939,  1144, 1144, 896,  1195, 1408, 1131, 1139, 1109,
    1139, 1024, 938,  1024, 1685, 1024, 1173, 1067, 1643, 1685, 1280, 1472, 1067, 1045, 1536, 1109,
};

struct Advance {
    wchar_t character;
    int units;
};

constexpr Advance kOtherAdvances[] = {
    {L'\u0401', 1367},  // Ё
    {L'\u0451', 1139},  // ё
    {L'\u00AB', 1139},  // «
    {L'\u00BB', 1139},  // »
    {L'\u00B7', 569},   // middle dot
    {L'\u2013', 1139},  // en dash
    {L'\u2014', 2048},  // em dash
    {L'\u2026', 2048},  // ellipsis
};

std::optional<int> AdvanceUnits(wchar_t c) {
    if (c >= 0x20 && c <= 0x7E) return kAsciiAdvances[static_cast<std::size_t>(c - 0x20)];
    if (c >= 0x410 && c <= 0x44F) return kCyrillicAdvances[static_cast<std::size_t>(c - 0x410)];
    for (const Advance& advance : kOtherAdvances) {
        if (advance.character == c) return advance.units;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> ArialTextWidth(std::wstring_view text, int emPixels) {
    long long units = 0;
    for (const wchar_t c : text) {
        const std::optional<int> advance = AdvanceUnits(c);
        if (!advance) return std::nullopt;
        units += *advance;
    }
    return static_cast<int>((units * emPixels + kUnitsPerEm - 1) / kUnitsPerEm);
}

}  // namespace quillmere::testing
