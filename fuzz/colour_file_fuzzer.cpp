// The "Color" file reader: any bytes give a colour or the numeric-input failure, and a
// colour it gives is written and read back unchanged.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "persistence/colour_file.h"
#include "platform/app_error.h"

namespace {

using quillmere::AppError;
using quillmere::toolkit::Colour;

constexpr wchar_t kInvalidNumber[] = L"Invalid numeric input";

struct Reading {
    std::optional<Colour> colour;  // nullopt: the numeric-input failure
};

Reading Read(const std::vector<std::uint8_t>& bytes) {
    // Only AppError may leave the reader; anything else reaches the fuzzer as a crash.
    try {
        return {quillmere::persistence::ParseColourFile(bytes)};
    } catch (const AppError& error) {
        FUZZ_CHECK(error.Message() == kInvalidNumber);
        return {std::nullopt};
    }
}

// The first word: leading characters up to code 32 skipped, then up to 32 characters.
std::string FirstWord(const std::vector<std::uint8_t>& bytes, std::size_t& end) {
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] <= 32) ++at;
    std::string word;
    while (at < bytes.size() && bytes[at] > 32 && word.size() < 32) word.push_back(static_cast<char>(bytes[at++]));
    end = at;
    return word;
}

// A plain decimal word, converted independently of the reader; nullopt when the word is
// something else (hexadecimal, letters, an empty sign).
std::optional<std::optional<long long>> PlainDecimal(const std::string& word) {
    const std::size_t digitsFrom = (!word.empty() && (word[0] == '-' || word[0] == '+')) ? 1 : 0;
    if (digitsFrom == word.size()) return std::nullopt;
    for (std::size_t i = digitsFrom; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return std::nullopt;
    }
    errno = 0;
    const long long value = std::strtoll(word.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::optional<long long>();
    return std::optional<long long>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes = quillmere::fuzz::Bytes(data, size);
    const Reading reading = Read(bytes);

    std::size_t wordEnd = 0;
    const std::string word = FirstWord(bytes, wordEnd);
    if (word.empty()) {
        // Nothing but blanks and control characters: the end of the file gives 0.
        FUZZ_CHECK(reading.colour == Colour{0});
        return 0;
    }

    if (const auto decimal = PlainDecimal(word)) {
        FUZZ_CHECK(reading.colour.has_value() == decimal->has_value());
        if (reading.colour) FUZZ_CHECK(static_cast<long long>(*reading.colour) == **decimal);
    }

    // What follows the first word is never read.
    std::vector<std::uint8_t> wordOnly(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(wordEnd));
    FUZZ_CHECK(Read(wordOnly).colour == reading.colour);

    if (reading.colour) {
        const std::vector<std::uint8_t> written = quillmere::persistence::FormatColourFile(*reading.colour);
        FUZZ_CHECK(!written.empty() && written.size() <= 11);
        FUZZ_CHECK(Read(written).colour == reading.colour);
    }
    return 0;
}
