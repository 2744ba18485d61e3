#include "platform/text_encoding.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(TextEncoding, Utf16BytesRoundTripCyrillicAndSurrogates) {
    const std::wstring text = L"Программа \U0001F600 end";
    const auto bytes = ToUtf16LeBytes(ToUtf16(text));
    // "П" is U+041F: little-endian 1F 04.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0x1F);
    EXPECT_EQ(bytes[1], 0x04);
    EXPECT_EQ(FromUtf16(Utf16FromLeBytes(bytes)), text);
    // The emoji takes two UTF-16 code units.
    EXPECT_EQ(ToUtf16(L"\U0001F600").size(), 2u);
}

TEST(TextEncoding, OddTrailingByteIsIgnored) { EXPECT_EQ(Utf16FromLeBytes({0x41, 0x00, 0x42}), u"A"); }

TEST(TextEncoding, Utf8RoundTripAndInvalidBytes) {
    EXPECT_EQ(FromUtf8(ToUtf8(L"Да \U0001F600")), L"Да \U0001F600");
    EXPECT_EQ(FromUtf8("\xFF"
                       "A"),
              L"\uFFFD"
              L"A");
    EXPECT_EQ(FromUtf8("\xD0"), L"\uFFFD");
}

TEST(TextEncoding, Utf8FormsThatAreNoCharacterDecodeAsReplacements) {
    const struct {
        const char* name;
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"overlong \"0\"", "\xC0\xB0", L"\uFFFD\uFFFD"},
        {"overlong NUL",
         "\xC0\x80"
         "A",
         L"\uFFFD\uFFFD"
         L"A"},
        {"overlong LF in three bytes", "\xE0\x80\x8A", L"\uFFFD\uFFFD\uFFFD"},
        {"overlong U+20AC in four bytes", "\xF0\x82\x82\xAC", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"high surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"low surrogate", "\xED\xB1\xB1", L"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lead of a five-byte form", "\xF8\x88\x80\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        // The edges that are characters.
        {"U+0080", "\xC2\x80", L"\u0080"},
        {"U+0800", "\xE0\xA0\x80", L"\u0800"},
        {"U+D7FF", "\xED\x9F\xBF", L"\uD7FF"},
        {"U+E000", "\xEE\x80\x80", L"\uE000"},
        {"U+10000", "\xF0\x90\x80\x80", L"\U00010000"},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", L"\U0010FFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromUtf8(c.bytes), c.text) << c.name;
        // What decodes is text that writes back as it was read.
        EXPECT_EQ(FromUtf8(ToUtf8(FromUtf8(c.bytes))), FromUtf8(c.bytes)) << c.name;
    }
}

TEST(TextEncoding, OrdinalComparisonIsByUtf16CodeUnits) {
    EXPECT_LT(CompareOrdinalUtf16(L"10.0", L"6.1"), 0);
    EXPECT_LT(CompareOrdinalUtf16(L"6", L"6.1"), 0);
    EXPECT_EQ(CompareOrdinalUtf16(L"6.1", L"6.1"), 0);
    EXPECT_GT(CompareOrdinalUtf16(L"6.2", L"6.1"), 0);
    // U+FF61 is above a surrogate pair in UTF-16 order, below it in code points.
    EXPECT_GT(CompareOrdinalUtf16(L"\uFF61", L"\U0001F600"), 0);
}

}  // namespace
}  // namespace quillmere
