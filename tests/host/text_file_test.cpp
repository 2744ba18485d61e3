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

struct EncodeCase {
    const char* name;
    std::wstring text;
    TextEncoding encoding;
    std::vector<std::uint8_t> bytes;
};

TEST(EncodeTextFile, WritesTheMarkThenTheTextAndNothingAfterIt) {
    const EncodeCase cases[] = {
        {"ASCII as ANSI", L"0101\r\n", TextEncoding::Ansi, Bytes("0101\r\n")},
        {"empty ANSI text is no bytes", L"", TextEncoding::Ansi, {}},
        // "Тест", the euro sign, "ё" and the unassigned 0x98 passed through as U+0098.
        {"Cyrillic as Windows-1251",
         L"\u0422\u0435\u0441\u0442\u20AC\u0451\u0098",
         TextEncoding::Ansi,
         {0xD2, 0xE5, 0xF1, 0xF2, 0x88, 0xB8, 0x98}},
        // A character beyond the basic plane is two UTF-16 units, each written as "?".
        {"characters Windows-1251 lacks become ?", L"a\u00FC\u4E2D\U0001F600b", TextEncoding::Ansi, Bytes("a????b")},
        {"UTF-8", L"1\u0414", TextEncoding::Utf8, {0xEF, 0xBB, 0xBF, '1', 0xD0, 0x94}},
        {"empty UTF-8 text is the mark alone", L"", TextEncoding::Utf8, {0xEF, 0xBB, 0xBF}},
        {"UTF-8 beyond the basic plane", L"\U0001F600", TextEncoding::Utf8, {0xEF, 0xBB, 0xBF, 0xF0, 0x9F, 0x98, 0x80}},
        {"UTF-16 little-endian", L"1\u0414\n", TextEncoding::Utf16Le, {0xFF, 0xFE, '1', 0, 0x14, 0x04, '\n', 0}},
        {"UTF-16 big-endian", L"1\u0414\n", TextEncoding::Utf16Be, {0xFE, 0xFF, 0, '1', 0x04, 0x14, 0, '\n'}},
        {"UTF-16 surrogate pair, little-endian",
         L"\U0001F600",
         TextEncoding::Utf16Le,
         {0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}},
        {"UTF-16 surrogate pair, big-endian",
         L"\U0001F600",
         TextEncoding::Utf16Be,
         {0xFE, 0xFF, 0xD8, 0x3D, 0xDE, 0x00}},
    };
    for (const auto& c : cases) EXPECT_EQ(EncodeTextFile(c.text, c.encoding), c.bytes) << c.name;
}

TEST(EncodeTextFile, ReadsBackAsTheSameTextAndEncoding) {
    const std::wstring texts[] = {L"", L"00000000000001", L"\u0422\u0435\u0441\u0442\r\n\u0451\u0401", L"a\rb\nc"};
    for (const TextEncoding encoding :
         {TextEncoding::Ansi, TextEncoding::Utf8, TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
        for (const auto& text : texts) {
            const std::vector<std::uint8_t> bytes = EncodeTextFile(text, encoding);
            EXPECT_EQ(DecodeTextFile(bytes), text) << static_cast<int>(encoding);
            if (!text.empty() || encoding != TextEncoding::Ansi) {
                EXPECT_EQ(DetectTextEncoding(bytes), encoding) << static_cast<int>(encoding);
            }
        }
    }
}

}  // namespace
}  // namespace quillmere::platform
