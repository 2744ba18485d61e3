#include "platform/text_file.h"

#include <array>
#include <string_view>

#include "platform/text_encoding.h"

namespace quillmere::platform {
namespace {

// Windows-1251, bytes 0x80 to 0xFF. 0x98 is unassigned; Windows passes it through as U+0098.
constexpr std::array<char16_t, 128> kWindows1251Upper = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021', u'\u20AC', u'\u2030',
    u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F', u'\u0452', u'\u2018', u'\u2019', u'\u201C',
    u'\u201D', u'\u2022', u'\u2013', u'\u2014', u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C',
    u'\u045B', u'\u045F', u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407', u'\u00B0', u'\u00B1',
    u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7', u'\u0451', u'\u2116', u'\u0454', u'\u00BB',
    u'\u0458', u'\u0405', u'\u0455', u'\u0457', u'\u0410', u'\u0411', u'\u0412', u'\u0413', u'\u0414', u'\u0415',
    u'\u0416', u'\u0417', u'\u0418', u'\u0419', u'\u041A', u'\u041B', u'\u041C', u'\u041D', u'\u041E', u'\u041F',
    u'\u0420', u'\u0421', u'\u0422', u'\u0423', u'\u0424', u'\u0425', u'\u0426', u'\u0427', u'\u0428', u'\u0429',
    u'\u042A', u'\u042B', u'\u042C', u'\u042D', u'\u042E', u'\u042F', u'\u0430', u'\u0431', u'\u0432', u'\u0433',
    u'\u0434', u'\u0435', u'\u0436', u'\u0437', u'\u0438', u'\u0439', u'\u043A', u'\u043B', u'\u043C', u'\u043D',
    u'\u043E', u'\u043F', u'\u0440', u'\u0441', u'\u0442', u'\u0443', u'\u0444', u'\u0445', u'\u0446', u'\u0447',
    u'\u0448', u'\u0449', u'\u044A', u'\u044B', u'\u044C', u'\u044D', u'\u044E', u'\u044F',
};

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> mark) {
    if (bytes.size() < mark.size()) return false;
    std::size_t i = 0;
    for (const std::uint8_t byte : mark) {
        if (bytes[i++] != byte) return false;
    }
    return true;
}

std::u16string Utf16FromBeBytes(const std::vector<std::uint8_t>& bytes, std::size_t from) {
    std::u16string units;
    for (std::size_t i = from; i + 1 < bytes.size(); i += 2) {
        units.push_back(static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]));
    }
    return units;
}

std::uint8_t ToWindows1251(char16_t unit) {
    if (unit < 0x80) return static_cast<std::uint8_t>(unit);
    for (std::size_t i = 0; i < kWindows1251Upper.size(); ++i) {
        if (kWindows1251Upper[i] == unit) return static_cast<std::uint8_t>(0x80 + i);
    }
    return '?';
}

// Every character of the code page lies in the basic plane: one byte, one character.
std::wstring FromWindows1251(const std::vector<std::uint8_t>& bytes) {
    std::wstring text(bytes.size(), L'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t byte = bytes[i];
        text[i] = byte < 0x80 ? static_cast<wchar_t>(byte) : static_cast<wchar_t>(kWindows1251Upper[byte - 0x80]);
    }
    return text;
}

std::vector<std::uint8_t> Utf8Bytes(std::wstring_view text) {
    const std::string utf8 = ToUtf8(text);
    return {utf8.begin(), utf8.end()};
}

std::vector<std::uint8_t> Utf16BeBytes(std::u16string_view units) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    }
    return bytes;
}

std::vector<std::uint8_t> Windows1251Bytes(std::u16string_view units) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size());
    for (const char16_t unit : units) bytes.push_back(ToWindows1251(unit));
    return bytes;
}

std::vector<std::uint8_t> Joined(std::vector<std::uint8_t> mark, const std::vector<std::uint8_t>& body) {
    mark.insert(mark.end(), body.begin(), body.end());
    return mark;
}

}  // namespace

TextEncoding DetectTextEncoding(const std::vector<std::uint8_t>& bytes) {
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return TextEncoding::Utf8;
    if (StartsWith(bytes, {0xFF, 0xFE})) return TextEncoding::Utf16Le;
    if (StartsWith(bytes, {0xFE, 0xFF})) return TextEncoding::Utf16Be;
    return TextEncoding::Ansi;
}

std::wstring DecodeTextFile(const std::vector<std::uint8_t>& bytes) {
    switch (DetectTextEncoding(bytes)) {
    case TextEncoding::Utf8: {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()) + 3, bytes.size() - 3);
        return FromUtf8(text);
    }
    case TextEncoding::Utf16Le:
        return FromUtf16(Utf16FromLeBytes(std::vector<std::uint8_t>(bytes.begin() + 2, bytes.end())));
    case TextEncoding::Utf16Be: return FromUtf16(Utf16FromBeBytes(bytes, 2));
    case TextEncoding::Ansi: break;
    }
    return FromWindows1251(bytes);
}

std::vector<std::uint8_t> EncodeTextFile(std::wstring_view text, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8: return Joined({0xEF, 0xBB, 0xBF}, Utf8Bytes(text));
    case TextEncoding::Utf16Le: return Joined({0xFF, 0xFE}, ToUtf16LeBytes(ToUtf16(text)));
    case TextEncoding::Utf16Be: return Joined({0xFE, 0xFF}, Utf16BeBytes(ToUtf16(text)));
    case TextEncoding::Ansi: break;
    }
    return Windows1251Bytes(ToUtf16(text));
}

std::vector<std::wstring> SplitLines(std::wstring_view text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == L'\r' && start < text.size() && text[start] == L'\n') ++start;
    }
    return lines;
}

std::vector<std::wstring> SplitTextLines(const std::vector<std::uint8_t>& bytes) {
    return SplitLines(DecodeTextFile(bytes));
}

}  // namespace quillmere::platform
