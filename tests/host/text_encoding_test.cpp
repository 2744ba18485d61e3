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

TEST(TextEncoding, OddTrailingByteIsIgnored) {
    EXPECT_EQ(Utf16FromLeBytes({0x41, 0x00, 0x42}), u"A");
}

TEST(TextEncoding, Utf8RoundTripAndInvalidBytes) {
    EXPECT_EQ(FromUtf8(ToUtf8(L"Да \U0001F600")), L"Да \U0001F600");
    EXPECT_EQ(FromUtf8("\xFF" "A"), L"\uFFFD" L"A");
    EXPECT_EQ(FromUtf8("\xD0"), L"\uFFFD");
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
