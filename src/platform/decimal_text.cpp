#include "platform/decimal_text.h"

namespace quillmere {

std::wstring DecimalText(std::uint64_t value) {
    std::wstring digits;
    do {
        digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

std::wstring DecimalText(std::uint64_t value, std::size_t minimumDigits) {
    std::wstring digits = DecimalText(value);
    if (digits.size() < minimumDigits) digits.insert(0, minimumDigits - digits.size(), L'0');
    return digits;
}

}  // namespace quillmere
