#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::platform {

// How a text file's bytes are encoded. The Unicode ones are known by their byte-order mark.
enum class TextEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

// The encoding the file's byte-order mark names; Ansi when it has none.
TextEncoding DetectTextEncoding(const std::vector<std::uint8_t>& bytes);

// Decodes a text file's bytes: a UTF-8 or UTF-16 (either byte order) byte-order mark
// picks that encoding and is dropped; without one the bytes are ANSI, read as
// Windows-1251, the code page of the systems the program is written for.
std::wstring DecodeTextFile(const std::vector<std::uint8_t>& bytes);

// The bytes of a text file in the given encoding, the Unicode ones led by their
// byte-order mark. Nothing is added at the end. A character Windows-1251 lacks is
// written as "?", as Windows writes it.
std::vector<std::uint8_t> EncodeTextFile(std::wstring_view text, TextEncoding encoding);

// The lines of a text. CR, LF or CR LF end a line; a last line without an ending still
// counts; an empty text has no lines.
std::vector<std::wstring> SplitLines(std::wstring_view text);

// The file's lines: DecodeTextFile, then SplitLines.
std::vector<std::wstring> SplitTextLines(const std::vector<std::uint8_t>& bytes);

}  // namespace quillmere::platform
