#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere::platform {

// Decodes a text file's bytes: a UTF-8 or UTF-16 (either byte order) byte-order mark
// picks that encoding and is dropped; without one the bytes are ANSI, read as
// Windows-1251, the code page of the systems the program is written for.
std::wstring DecodeTextFile(const std::vector<std::uint8_t>& bytes);

// The file's lines. CR, LF or CR LF end a line; a last line without an ending still
// counts; an empty file has no lines.
std::vector<std::wstring> SplitTextLines(const std::vector<std::uint8_t>& bytes);

}  // namespace quillmere::platform
