#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quillmere {

// A number in decimal digits, without the runtime's formatted printing, which would bring
// the whole of printf into the program for two messages.
std::wstring DecimalText(std::uint64_t value);
// The same with leading zeros up to at least `minimumDigits` digits: "07" for 7 and 2.
std::wstring DecimalText(std::uint64_t value, std::size_t minimumDigits);

}  // namespace quillmere
