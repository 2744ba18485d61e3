#include "platform/registry_values.h"

#include "platform/text_encoding.h"

namespace quillmere::platform::registry_values {
namespace {

std::vector<std::uint8_t> LittleEndian(std::uint64_t value, std::size_t width) {
    std::vector<std::uint8_t> bytes(width);
    for (std::size_t i = 0; i < width; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return bytes;
}

std::vector<std::uint8_t> NullTerminated(std::wstring_view text) {
    std::u16string units = ToUtf16(text);
    units.push_back(u'\0');
    return ToUtf16LeBytes(units);
}

}  // namespace

RegistryValue Dword(std::uint32_t value) { return {registry_type::kDword, LittleEndian(value, 4)}; }

RegistryValue Qword(std::uint64_t value) { return {registry_type::kQword, LittleEndian(value, 8)}; }

RegistryValue String(std::wstring_view text) { return {registry_type::kString, NullTerminated(text)}; }

RegistryValue ExpandString(std::wstring_view text) { return {registry_type::kExpandString, NullTerminated(text)}; }

RegistryValue MultiString(const std::vector<std::wstring>& texts) {
    std::u16string units;
    for (const auto& text : texts) {
        units += ToUtf16(text);
        units.push_back(u'\0');
    }
    units.push_back(u'\0');
    return {registry_type::kMultiString, ToUtf16LeBytes(units)};
}

RegistryValue Binary(std::vector<std::uint8_t> bytes) { return {registry_type::kBinary, std::move(bytes)}; }

RegistryValue Raw(std::uint32_t type, std::vector<std::uint8_t> bytes) { return {type, std::move(bytes)}; }

std::vector<std::uint8_t> Utf16Bytes(std::wstring_view text) { return ToUtf16LeBytes(ToUtf16(text)); }

}  // namespace quillmere::platform::registry_values
