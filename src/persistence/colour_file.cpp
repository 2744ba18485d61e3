#include "persistence/colour_file.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/app_error.h"

namespace quillmere::persistence {
namespace {

constexpr std::size_t kMaxNumberLength = 32;

std::optional<int> DigitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (value < 0 || value >= base) return std::nullopt;
    return value;
}

// The integer conversion of text files: an optional sign, then decimal digits or, after
// "$", "x" or "0x", up to eight hexadecimal digits (which may set the sign bit).
std::optional<std::int32_t> ConvertInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && (text.front() == '$' || text.front() == 'x' || text.front() == 'X')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;

    std::uint64_t magnitude = 0;
    for (const char c : text) {
        const auto digit = DigitValue(c, base);
        if (!digit) return std::nullopt;
        magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(*digit);
        if (magnitude > 0xFFFFFFFFull) return std::nullopt;
    }
    if (base == 16) {
        const auto bits = static_cast<std::uint32_t>(magnitude);
        const auto value = static_cast<std::int32_t>(bits);
        return negative ? static_cast<std::int32_t>(0u - bits) : value;
    }
    const std::uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
    if (magnitude > limit) return std::nullopt;
    const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
}

// The reading rules of ParseColourFile; nullopt where they fail.
std::optional<toolkit::Colour> ReadColourNumber(const std::vector<std::uint8_t>& content) {
    std::size_t at = 0;
    while (at < content.size() && content[at] <= 32) ++at;
    if (at == content.size()) return 0;

    std::string number;
    while (at < content.size() && content[at] > 32 && number.size() < kMaxNumberLength) {
        number.push_back(static_cast<char>(content[at++]));
    }
    return ConvertInteger(number);
}

}  // namespace

toolkit::Colour ParseColourFile(const std::vector<std::uint8_t>& content) {
    const auto colour = ReadColourNumber(content);
    if (!colour) throw AppError(L"Invalid numeric input");
    return *colour;
}

std::optional<toolkit::Colour> ReadSavedColour(platform::FileSystem& files) {
    const auto content = files.ReadFile(kColourFileName);
    if (!content) return std::nullopt;
    return ReadColourNumber(*content);
}

std::vector<std::uint8_t> FormatColourFile(toolkit::Colour colour) {
    const std::string digits = std::to_string(colour);
    return {digits.begin(), digits.end()};
}

void SaveColour(platform::FileSystem& files, toolkit::Colour colour) {
    files.WriteFile(kColourFileName, FormatColourFile(colour));
}

}  // namespace quillmere::persistence
