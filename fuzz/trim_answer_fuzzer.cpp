// The Trim query's output file as the probe reads it: its first line decides, and only
// the exact Windows 7 answer or a "0" as the 28th UTF-16 character means Trim is on.
// The answer is checked against the file's bytes directly, without the text decoder,
// so whatever follows the first line end never changes it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "options/trim_answer.h"
#include "platform/text_file.h"

namespace {

constexpr char16_t kWindows7Answer[] = u"DisableDeleteNotify = 0";
constexpr std::size_t kDigitAt = 27;

bool IsLineEnd(char16_t unit) { return unit == u'\r' || unit == u'\n'; }

// The first line's UTF-16 code units where the file is ANSI or UTF-16 (each byte, or
// each pair of bytes, one unit); nullopt for UTF-8.
std::optional<std::u16string> FirstLineUnits(const std::vector<std::uint8_t>& bytes) {
    std::u16string units;
    const bool littleEndian = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    const bool bigEndian = bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return std::nullopt;
    if (littleEndian || bigEndian) {
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const auto unit =
                static_cast<char16_t>(littleEndian ? bytes[i] | (bytes[i + 1] << 8) : (bytes[i] << 8) | bytes[i + 1]);
            if (IsLineEnd(unit)) break;
            units.push_back(unit);
        }
        return units;
    }
    for (const std::uint8_t byte : bytes) {
        // Windows-1251 has "0", CR and LF where ASCII has them, and no other byte maps to them.
        const char16_t unit = byte < 0x80 ? byte : u'\x80';
        if (IsLineEnd(unit)) break;
        units.push_back(unit);
    }
    return units;
}

bool TrimOnByUnits(const std::u16string& line) {
    return line == kWindows7Answer || (line.size() > kDigitAt && line[kDigitAt] == u'0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes = quillmere::fuzz::Bytes(data, size);
    const std::vector<std::wstring> lines = quillmere::platform::SplitTextLines(bytes);
    const std::wstring firstLine = lines.empty() ? std::wstring() : lines.front();
    const bool trimOn = quillmere::options::ReportsTrimOn(firstLine);

    if (trimOn) FUZZ_CHECK(!firstLine.empty() && firstLine.find(L'0') != std::wstring::npos);

    if (const auto units = FirstLineUnits(bytes)) {
        FUZZ_CHECK(trimOn == TrimOnByUnits(*units));
    } else {
        // UTF-8: where the first 28 characters after the mark are plain ASCII on one line,
        // the 28th byte decides unless the line is the Windows 7 answer.
        const std::size_t body = 3;
        bool plain = bytes.size() > body + kDigitAt;
        for (std::size_t i = body; plain && i <= body + kDigitAt; ++i) {
            plain = bytes[i] < 0x80 && bytes[i] != '\r' && bytes[i] != '\n';
        }
        if (plain) FUZZ_CHECK(trimOn == (bytes[body + kDigitAt] == '0'));
    }
    return 0;
}
