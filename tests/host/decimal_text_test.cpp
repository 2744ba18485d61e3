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

}  // namespace
}  // namespace quillmere
