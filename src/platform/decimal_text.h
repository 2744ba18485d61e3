#pragma once

#include <cstdint>
#include <string>

namespace quillmere {

// A number in decimal digits, without the runtime's formatted printing, which would bring
// the whole of printf into the program for two messages.
std::wstring DecimalText(std::uint64_t value);

}  // namespace quillmere
