#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// The program's text is std::wstring: UTF-16 on Windows, UTF-32 on Linux. These helpers
// give the byte layouts Windows uses, whatever the width of wchar_t on the build machine.

std::u16string ToUtf16(std::wstring_view text);
std::wstring FromUtf16(std::u16string_view text);

// UTF-16 little-endian bytes, as the registry stores strings.
std::vector<std::uint8_t> ToUtf16LeBytes(std::u16string_view text);
// Reads whole UTF-16 code units; a trailing odd byte is ignored.
std::u16string Utf16FromLeBytes(const std::vector<std::uint8_t>& bytes);

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

// Ordinal comparison of UTF-16 code units, as Windows compares text without a locale.
int CompareOrdinalUtf16(std::wstring_view left, std::wstring_view right);

}  // namespace quillmere
