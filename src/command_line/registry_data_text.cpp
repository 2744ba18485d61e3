/*
 * Renders registry values and their locations as the text the run's log lines use. Numbers of the
 * right size show in decimal, string data as quoted texts decoded from little-endian UTF-16.
 * Anything else, numbers of the wrong size included, shows as spaced hex bytes after the type's
 * name. Keys are always shown under HKLM.
 */
#include "command_line/registry_data_text.h"

#include <vector>

#include "platform/decimal_text.h"
#include "platform/quoted_text.h"
#include "platform/text_encoding.h"

namespace quillmere::command_line {
namespace {

namespace type = platform::registry_type;
using platform::InQuotes;

std::uint64_t LittleEndianNumber(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t number = 0;
    // Byte i is shifted by 8 * i, so {0x03, 0x00, 0x00, 0x00} gives 3; the caller passes only 4 or
    // 8 bytes, which keeps every shift below 64.
    for (std::size_t i = 0; i < bytes.size(); ++i) number |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return number;
}

// The texts of string data: every one ends at a null; a last empty one is the list's end.
std::vector<std::wstring> Texts(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::wstring> texts;
    std::u16string current;
    for (const char16_t unit : Utf16FromLeBytes(bytes)) {
        if (unit != u'\0') {
            current += unit;
            continue;
        }
        // An empty text ends the list, so data after a double null is ignored: "a\0\0b" gives only
        // "a", and data starting with a null gives none.
        if (current.empty()) break;
        texts.push_back(FromUtf16(current));
        current.clear();
    }
    // Data whose last text has no closing null still yields that text.
    if (!current.empty()) texts.push_back(FromUtf16(current));
    return texts;
}

std::wstring HexBytes(const std::vector<std::uint8_t>& bytes) {
    constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring text;
    for (const std::uint8_t byte : bytes) {
        // Each byte becomes two upper-case digits, with single blanks between bytes: {0x0A, 0xFF}
        // gives "0A FF".
        if (!text.empty()) text += L' ';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::wstring TypeName(std::uint32_t valueType) {
    switch (valueType) {
    case type::kNone: return L"REG_NONE";
    case type::kString: return L"REG_SZ";
    case type::kExpandString: return L"REG_EXPAND_SZ";
    case type::kBinary: return L"REG_BINARY";
    case type::kDword: return L"REG_DWORD";
    case type::kMultiString: return L"REG_MULTI_SZ";
    case type::kQword: return L"REG_QWORD";
    }
    // Unknown types are named by their number, e.g. "type 9".
    return L"type " + DecimalText(valueType);
}

}  // namespace

std::wstring RegistryDataText(const std::optional<platform::RegistryValue>& value) {
    if (!value) return L"(none)";
    const std::wstring name = TypeName(value->type);
    switch (value->type) {
    case type::kDword:
    case type::kQword:
        // A REG_DWORD must hold exactly 4 bytes and a REG_QWORD 8; any other size breaks out to
        // the hex form below.
        if (value->data.size() == (value->type == type::kDword ? 4u : 8u)) {
            return name + L" " + DecimalText(LittleEndianNumber(value->data));
        }
        break;
    case type::kString:
    case type::kExpandString: {
        const std::vector<std::wstring> texts = Texts(value->data);
        // A REG_SZ shows only its first text; empty data, or data starting with a null, shows as
        // an empty pair of quotes.
        return name + L" " + InQuotes(texts.empty() ? std::wstring() : texts.front());
    }
    case type::kMultiString: {
        std::wstring text = name;
        const std::vector<std::wstring> texts = Texts(value->data);
        // A list with no texts is marked "(empty)" rather than left blank.
        if (texts.empty()) return text + L" (empty)";
        for (const std::wstring& item : texts) text += L" " + InQuotes(item);
        return text;
    }
    default: break;
    }
    // Reached by binary, none and unknown types and by numbers of the wrong size.
    if (value->data.empty()) return name + L" (empty)";
    return name + L" " + HexBytes(value->data);
}

std::wstring RegistryTargetText(const platform::KeyPath& key, std::wstring_view name) {
    // Every key is written under HKLM, and the name in quotes follows only when it is given.
    return L"HKLM\\" + key.Text() + (name.empty() ? L"" : L" " + InQuotes(name));
}

}  // namespace quillmere::command_line
