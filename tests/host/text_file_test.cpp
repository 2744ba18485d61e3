#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere::platform {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct SplitCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::vector<std::wstring> lines;
};

TEST(SplitTextLines, EndsLinesAtCrLfOrEither) {
    const SplitCase cases[] = {
        {"empty file", {}, {}},
        {"one line without ending", Bytes("abc"), {L"abc"}},
        {"one line with CR LF", Bytes("abc\r\n"), {L"abc"}},
        {"LF only", Bytes("a\nb\n"), {L"a", L"b"}},
        {"CR only", Bytes("a\rb"), {L"a", L"b"}},
        {"LF CR is two endings", Bytes("a\n\rb"), {L"a", L"", L"b"}},
        {"blank lines kept", Bytes("\r\n\r\nx"), {L"", L"", L"x"}},
        {"just an ending", Bytes("\r\n"), {L""}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitTextLines(c.bytes), c.lines) << c.name;
}

TEST(SplitTextLines, DecodesByByteOrderMarkOrAsWindows1251) {
    const SplitCase cases[] = {
        {"UTF-8 mark", {0xEF, 0xBB, 0xBF, 0xD0, 0x94, 'a', '\r', '\n', 'b'}, {L"\u0414a", L"b"}},
        {"UTF-16LE mark", {0xFF, 0xFE, 0x14, 0x04, '\r', 0, '\n', 0, 'b', 0}, {L"\u0414", L"b"}},
        {"UTF-16BE mark", {0xFE, 0xFF, 0x04, 0x14, 0, '\n', 0, 'b'}, {L"\u0414", L"b"}},
        {"mark alone", {0xFF, 0xFE}, {}},
        // "Тест" in Windows-1251, then the euro sign, the unassigned 0x98 and "ё".
        {"ANSI", {0xD2, 0xE5, 0xF1, 0xF2, ' ', 0x88, 0x98, 0xB8}, {L"\u0422\u0435\u0441\u0442 \u20AC\u0098\u0451"}},
        {"ANSI that looks like UTF-8 stays ANSI", {0xD0, 0x94}, {L"\u0420\u201D"}},
        {"console output", Bytes("NTFS DisableDeleteNotify = 0\r\n"), {L"NTFS DisableDeleteNotify = 0"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitTextLines(c.bytes), c.lines) << c.name;
}

}  // namespace
}  // namespace quillmere::platform
