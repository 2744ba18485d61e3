#include "platform/decimal_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace quillmere {
namespace {

TEST(DecimalText, WritesEveryDigitWithoutPaddingOrSign) {
    const struct {
        std::uint64_t value;
        const wchar_t* text;
    } cases[] = {
        {0, L"0"},
        {7, L"7"},
        {10, L"10"},
        {15, L"15"},
        {1001, L"1001"},
        {4294967295u, L"4294967295"},
        {4294967296u, L"4294967296"},
        {std::numeric_limits<std::uint64_t>::max(), L"18446744073709551615"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(DecimalText(item.value), item.text) << item.value;
    }
}

TEST(DecimalText, PadsWithZerosOnlyUpToTheMinimum) {
    const struct {
        std::uint64_t value;
        std::size_t digits;
        const wchar_t* text;
    } cases[] = {
        {0, 2, L"00"}, {7, 2, L"07"}, {59, 2, L"59"}, {123, 2, L"123"}, {2026, 4, L"2026"}, {5, 0, L"5"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(DecimalText(item.value, item.digits), item.text) << item.value << ", " << item.digits;
    }
}

}  // namespace
}  // namespace quillmere
