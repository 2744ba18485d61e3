#include "persistence/registry_editor_file.h"

#include <cstddef>
#include <string_view>

#include "platform/text_encoding.h"

namespace quillmere::persistence {
namespace {

using platform::RegistryValue;
namespace type = platform::registry_type;

constexpr std::u16string_view kHeader = u"Windows Registry Editor Version 5.00";
constexpr std::u16string_view kLineEnd = u"\r\n";
// The registry editor breaks a hex line after the comma that reaches this column, so that
// with its backslash it stays within 80 characters.
constexpr std::size_t kHexLineWidth = 77;

std::u16string Escaped(std::u16string_view text) {
    std::u16string escaped;
    for (const char16_t c : text) {
        if (c == u'\\' || c == u'"') escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

std::u16string HexByte(std::uint8_t byte) {
    constexpr char16_t kDigits[] = u"0123456789abcdef";
    return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

// Text with one closing null and no other, as a quoted string gives it back; a line break
// would end the quoted string's line.
bool IsPlainString(const RegistryValue& value) {
    if (value.type != type::kString || value.data.size() < 2 || value.data.size() % 2 != 0) return false;
    const std::u16string units = Utf16FromLeBytes(value.data);
    return units.find(u'\0') == units.size() - 1 && units.find_first_of(u"\r\n") == std::u16string::npos;
}

std::u16string DataText(const RegistryValue& value, std::size_t lineStart) {
    if (IsPlainString(value)) {
        std::u16string units = Utf16FromLeBytes(value.data);
        units.pop_back();
        return u"\"" + Escaped(units) + u"\"";
    }
    if (value.type == type::kDword && value.data.size() == 4) {
        std::u16string text = u"dword:";
        for (std::size_t i = 4; i-- > 0;) text += HexByte(value.data[i]);
        return text;
    }
    std::u16string text = u"hex";
    if (value.type != type::kBinary) {
        text += u"(";
        std::u16string digits;
        for (std::uint32_t rest = value.type; digits.empty() || rest != 0; rest >>= 4) {
            digits.insert(digits.begin(), u"0123456789abcdef"[rest & 0x0F]);
        }
        text += digits + u")";
    }
    text += u":";
    std::size_t column = lineStart + text.size();
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        const bool last = i + 1 == value.data.size();
        text += HexByte(value.data[i]);
        column += 2;
        if (last) break;
        text += u",";
        ++column;
        if (column >= kHexLineWidth) {
            text += u"\\";
            text += kLineEnd;
            text += u"  ";
            column = 2;
        }
    }
    return text;
}

// ---- Reading ----

class LineReader {
public:
    explicit LineReader(std::u16string_view text) : text_(text) {}

    bool Next(std::u16string& line) {
        if (position_ >= text_.size()) return false;
        const std::size_t end = text_.find(u'\n', position_);
        const std::size_t stop = end == std::u16string_view::npos ? text_.size() : end;
        line.assign(text_.substr(position_, stop - position_));
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        position_ = stop + 1;
        return true;
    }

private:
    std::u16string_view text_;
    std::size_t position_ = 0;
};

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
    return text;
}

// A quoted string from `text`'s start; moves past the closing quote.
std::optional<std::u16string> ReadQuoted(std::u16string_view& text) {
    if (text.empty() || text.front() != u'"') return std::nullopt;
    std::u16string result;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'"') {
            text.remove_prefix(i + 1);
            return result;
        }
        if (c == u'\\') {
            if (++i == text.size()) return std::nullopt;
            // The registry editor escapes these two alone; text with a line break or a
            // null goes as hex.
            const char16_t escaped = text[i];
            if (escaped != u'\\' && escaped != u'"') return std::nullopt;
            result += escaped;
            continue;
        }
        result += c;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> HexNumber(std::u16string_view digits, std::size_t maxDigits) {
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    std::uint32_t number = 0;
    for (const char16_t c : digits) {
        std::uint32_t digit = 0;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        } else {
            return std::nullopt;
        }
        number = number * 16 + digit;
    }
    return number;
}

std::optional<std::vector<std::uint8_t>> HexBytes(std::u16string_view list) {
    std::vector<std::uint8_t> bytes;
    list = Trimmed(list);
    if (list.empty()) return bytes;
    for (;;) {
        const std::size_t comma = list.find(u',');
        const auto byte = HexNumber(Trimmed(list.substr(0, comma)), 2);
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*byte));
        if (comma == std::u16string_view::npos) return bytes;
        list.remove_prefix(comma + 1);
    }
}

// The data after "=": "-", a quoted string, dword:, hex: or hex(N):.
std::optional<std::optional<RegistryValue>> ReadData(std::u16string_view text) {
    text = Trimmed(text);
    if (text == u"-") return std::optional<RegistryValue>();
    if (!text.empty() && text.front() == u'"') {
        const auto units = ReadQuoted(text);
        if (!units || !Trimmed(text).empty()) return std::nullopt;
        RegistryValue value{type::kString, ToUtf16LeBytes(*units + u'\0')};
        return std::optional<RegistryValue>(std::move(value));
    }
    if (text.starts_with(u"dword:")) {
        // Always eight digits: fewer are a line cut short.
        const auto number = text.size() == 14 ? HexNumber(text.substr(6), 8) : std::nullopt;
        if (!number) return std::nullopt;
        RegistryValue value{type::kDword, {}};
        for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<std::uint8_t>(*number >> (8 * i)));
        return std::optional<RegistryValue>(std::move(value));
    }
    if (!text.starts_with(u"hex")) return std::nullopt;
    text.remove_prefix(3);
    std::uint32_t valueType = type::kBinary;
    if (text.starts_with(u"(")) {
        const std::size_t close = text.find(u')');
        if (close == std::u16string_view::npos) return std::nullopt;
        const auto number = HexNumber(text.substr(1, close - 1), 8);
        if (!number) return std::nullopt;
        valueType = *number;
        text.remove_prefix(close + 1);
    }
    if (!text.starts_with(u":")) return std::nullopt;
    auto bytes = HexBytes(text.substr(1));
    if (!bytes) return std::nullopt;
    return std::optional<RegistryValue>(RegistryValue{valueType, std::move(*bytes)});
}

std::optional<RegFileValue> ReadValueLine(std::u16string_view line) {
    RegFileValue value;
    if (line.starts_with(u"@")) {
        line.remove_prefix(1);
    } else {
        const auto name = ReadQuoted(line);
        if (!name) return std::nullopt;
        value.name = FromUtf16(*name);
    }
    line = Trimmed(line);
    if (!line.starts_with(u"=")) return std::nullopt;
    auto data = ReadData(line.substr(1));
    if (!data) return std::nullopt;
    value.data = std::move(*data);
    return value;
}

}  // namespace

std::vector<std::uint8_t> EncodeRegFile(const RegFileContent& content) {
    std::u16string text(kHeader);
    text += kLineEnd;
    const auto addComment = [&text](const std::wstring& comment) {
        text += u';';
        text += ToUtf16(comment);
        text += kLineEnd;
    };
    for (const std::wstring& comment : content.comments) addComment(comment);
    for (const RegFileKey& key : content.keys) {
        text += kLineEnd;
        text += key.removed ? u"[-" : u"[";
        text += ToUtf16(key.path);
        text += u"]";
        text += kLineEnd;
        for (const RegFileValue& value : key.values) {
            std::u16string line;
            if (value.name.empty()) {
                line = u"@";
            } else {
                line += u'"';
                line += Escaped(ToUtf16(value.name));
                line += u'"';
            }
            line += u"=";
            line += value.data ? DataText(*value.data, line.size()) : u"-";
            text += line + std::u16string(kLineEnd);
        }
    }
    if (!content.closingComments.empty()) text += kLineEnd;
    for (const std::wstring& comment : content.closingComments) addComment(comment);
    text += kLineEnd;
    std::vector<std::uint8_t> bytes{0xFF, 0xFE};
    const std::vector<std::uint8_t> body = ToUtf16LeBytes(text);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

std::optional<RegFileContent> DecodeRegFile(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0 || bytes[0] != 0xFF || bytes[1] != 0xFE) return std::nullopt;
    const std::u16string text = Utf16FromLeBytes(std::vector<std::uint8_t>(bytes.begin() + 2, bytes.end()));
    LineReader lines(text);

    std::u16string line;
    if (!lines.Next(line) || Trimmed(line) != kHeader) return std::nullopt;

    RegFileContent content;
    while (lines.Next(line)) {
        std::u16string_view trimmed = Trimmed(line);
        if (trimmed.empty()) continue;
        if (trimmed.front() == u';') {
            (content.keys.empty() ? content.comments : content.closingComments).push_back(FromUtf16(trimmed.substr(1)));
            continue;
        }
        // Comments followed by more keys or values were not the closing ones.
        content.closingComments.clear();
        if (trimmed.front() == u'[') {
            if (trimmed.back() != u']' || trimmed.size() < 3) return std::nullopt;
            RegFileKey key;
            std::u16string_view path = trimmed.substr(1, trimmed.size() - 2);
            if (path.starts_with(u"-")) {
                key.removed = true;
                path.remove_prefix(1);
            }
            if (path.empty()) return std::nullopt;
            key.path = FromUtf16(path);
            content.keys.push_back(std::move(key));
            continue;
        }
        // A value line, with its continuation lines joined on. Only hex data continues; the
        // first line tells, once, so that a long line is not searched again at every join.
        std::u16string joined(trimmed);
        const bool hexData = trimmed.find(u"=hex") != std::u16string_view::npos;
        while (hexData && !joined.empty() && joined.back() == u'\\') {
            joined.pop_back();
            if (!lines.Next(line)) return std::nullopt;
            joined += Trimmed(line);
        }
        if (content.keys.empty() || content.keys.back().removed) return std::nullopt;
        auto value = ReadValueLine(joined);
        if (!value) return std::nullopt;
        content.keys.back().values.push_back(std::move(*value));
    }
    return content;
}

}  // namespace quillmere::persistence
