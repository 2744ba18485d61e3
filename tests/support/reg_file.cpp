#include "support/reg_file.h"

#include <cstdint>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/registry_values.h"
#include "platform/text_encoding.h"

namespace quillmere::testing {
namespace {

using platform::RegistryRoot;
using platform::RegistryValue;
namespace registry_type = platform::registry_type;

constexpr std::wstring_view kVersion5Header = L"Windows Registry Editor Version 5.00";
constexpr std::wstring_view kVersion4Header = L"REGEDIT4";

std::wstring DecodeFile(std::string_view bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        const std::vector<std::uint8_t> units(bytes.begin() + 2, bytes.end());
        return FromUtf16(Utf16FromLeBytes(units));
    }
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return FromUtf8(bytes);
}

std::vector<std::wstring> SplitLines(std::wstring_view text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find(L'\n', start);
        if (end == std::wstring_view::npos) end = text.size();
        auto line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view Trim(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::towupper(text[i]) != std::towupper(prefix[i])) return false;
    }
    return true;
}

std::optional<unsigned> HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return static_cast<unsigned>(c - L'0');
    if (c >= L'a' && c <= L'f') return static_cast<unsigned>(c - L'a' + 10);
    if (c >= L'A' && c <= L'F') return static_cast<unsigned>(c - L'A' + 10);
    return std::nullopt;
}

std::optional<std::uint32_t> ParseHex(std::wstring_view digits, std::size_t maxDigits) {
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    std::uint32_t result = 0;
    for (const wchar_t c : digits) {
        const auto digit = HexDigit(c);
        if (!digit) return std::nullopt;
        result = (result << 4) | *digit;
    }
    return result;
}

class RegFileReader {
public:
    RegFileReader(platform::MemoryRegistryStore& store, std::vector<std::wstring> lines)
        : store_(store), lines_(std::move(lines)) {}

    void Load() {
        while (lineIndex_ < lines_.size() && Trim(lines_[lineIndex_]).empty()) ++lineIndex_;
        if (lineIndex_ == lines_.size()) Fail("empty file");
        const auto header = Trim(lines_[lineIndex_]);
        if (header == kVersion4Header) {
            ansiStrings_ = true;
        } else if (header != kVersion5Header) {
            Fail("not a registry file header");
        }
        for (++lineIndex_; lineIndex_ < lines_.size(); ++lineIndex_) {
            const auto line = Trim(lines_[lineIndex_]);
            if (line.empty() || line.front() == L';') continue;
            if (line.front() == L'[') {
                ReadKeyLine(line);
            } else if (line.front() == L'"' || line.front() == L'@') {
                ReadValueLine(line);
            } else {
                Fail("unexpected text");
            }
        }
    }

private:
    struct KeyRef {
        RegistryRoot root;
        std::wstring path;
    };

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(".reg line " + std::to_string(lineIndex_ + 1) + ": " + what);
    }

    KeyRef ParseKeyName(std::wstring_view name) const {
        const auto slash = name.find(L'\\');
        const auto rootName = name.substr(0, slash);
        std::wstring path(slash == std::wstring_view::npos ? std::wstring_view{} : name.substr(slash + 1));
        if (rootName == L"HKEY_LOCAL_MACHINE" || rootName == L"HKLM") {
            return {RegistryRoot::LocalMachine, std::move(path)};
        }
        if (rootName == L"HKEY_CURRENT_USER" || rootName == L"HKCU") {
            return {RegistryRoot::CurrentUser, std::move(path)};
        }
        Fail("unsupported root key " + ToUtf8(rootName));
    }

    void ReadKeyLine(std::wstring_view line) {
        const auto close = line.rfind(L']');
        if (close == std::wstring_view::npos) Fail("key without ']'");
        auto name = line.substr(1, close - 1);
        if (!name.empty() && name.front() == L'-') {
            const auto key = ParseKeyName(name.substr(1));
            store_.DeleteKey(key.root, key.path);
            currentKey_.reset();
            return;
        }
        currentKey_ = ParseKeyName(name);
        store_.CreateKey(currentKey_->root, currentKey_->path);
    }

    // A quoted text from `at` (on its opening quote); `at` ends past the closing quote.
    std::wstring ReadQuoted(std::wstring_view line, std::size_t& at) const {
        std::wstring text;
        for (++at; at < line.size(); ++at) {
            const wchar_t c = line[at];
            if (c == L'"') {
                ++at;
                return text;
            }
            if (c == L'\\' && at + 1 < line.size()) {
                const wchar_t escaped = line[++at];
                if (escaped == L'\\' || escaped == L'"') {
                    text.push_back(escaped);
                } else if (escaped == L'n') {
                    text.push_back(L'\n');
                } else {
                    text.push_back(L'\\');
                    text.push_back(escaped);
                }
                continue;
            }
            text.push_back(c);
        }
        Fail("unterminated quoted text");
    }

    void ReadValueLine(std::wstring_view line) {
        if (!currentKey_) Fail("value outside a key");
        std::size_t at = 0;
        std::wstring name;
        if (line.front() == L'@') {
            at = 1;
        } else {
            name = ReadQuoted(line, at);
        }
        auto rest = Trim(line.substr(at));
        if (rest.empty() || rest.front() != L'=') Fail("'=' expected after the value name");
        rest = Trim(rest.substr(1));

        if (rest == L"-") {
            store_.DeleteValue(currentKey_->root, currentKey_->path, name);
            return;
        }
        store_.SetValue(currentKey_->root, currentKey_->path, name, ParseData(rest));
    }

    RegistryValue ParseData(std::wstring_view data) {
        if (!data.empty() && data.front() == L'"') {
            std::size_t at = 0;
            const std::wstring text = ReadQuoted(data, at);
            if (!Trim(data.substr(at)).empty()) Fail("text after the closing quote");
            return platform::registry_values::String(text);
        }
        if (StartsWithNoCase(data, L"dword:")) {
            const auto number = ParseHex(Trim(data.substr(6)), 8);
            if (!number) Fail("bad dword");
            return platform::registry_values::Dword(*number);
        }
        if (StartsWithNoCase(data, L"hex")) return ParseHexData(data.substr(3));
        Fail("unknown value data");
    }

    // After "hex": an optional "(type)", ':', then bytes, possibly over continuation lines.
    RegistryValue ParseHexData(std::wstring_view data) {
        std::uint32_t type = registry_type::kBinary;
        if (!data.empty() && data.front() == L'(') {
            const auto close = data.find(L')');
            if (close == std::wstring_view::npos) Fail("hex type without ')'");
            const auto parsed = ParseHex(data.substr(1, close - 1), 8);
            if (!parsed) Fail("bad hex type");
            type = *parsed;
            data = data.substr(close + 1);
        }
        if (data.empty() || data.front() != L':') Fail("':' expected after hex");
        std::wstring list(data.substr(1));
        // A line ending in a backslash goes on in the next one.
        for (;;) {
            const auto trimmed = Trim(list);
            if (trimmed.empty() || trimmed.back() != L'\\') break;
            if (lineIndex_ + 1 >= lines_.size()) Fail("continuation at the end of the file");
            list = std::wstring(trimmed.substr(0, trimmed.size() - 1)) + std::wstring(Trim(lines_[++lineIndex_]));
        }
        std::vector<std::uint8_t> bytes;
        std::size_t start = 0;
        const std::wstring_view all = list;
        while (start <= all.size()) {
            auto end = all.find(L',', start);
            if (end == std::wstring_view::npos) end = all.size();
            const auto token = Trim(all.substr(start, end - start));
            if (!token.empty()) {
                const auto byte = ParseHex(token, 2);
                if (!byte) Fail("bad hex byte");
                bytes.push_back(static_cast<std::uint8_t>(*byte));
            } else if (end != all.size()) {
                Fail("empty hex byte");
            }
            start = end + 1;
        }
        if (ansiStrings_ && IsTextType(type)) bytes = WidenAnsi(bytes);
        return platform::registry_values::Raw(type, std::move(bytes));
    }

    static bool IsTextType(std::uint32_t type) {
        return type == registry_type::kString || type == registry_type::kExpandString ||
               type == registry_type::kMultiString;
    }

    // REGEDIT4 writes text types as 8-bit characters; taken as UTF-8 (ASCII in practice).
    static std::vector<std::uint8_t> WidenAnsi(const std::vector<std::uint8_t>& bytes) {
        const std::string narrow(bytes.begin(), bytes.end());
        return ToUtf16LeBytes(ToUtf16(FromUtf8(narrow)));
    }

    platform::MemoryRegistryStore& store_;
    std::vector<std::wstring> lines_;
    std::size_t lineIndex_ = 0;
    bool ansiStrings_ = false;
    std::optional<KeyRef> currentKey_;
};

}  // namespace

void LoadRegText(std::string_view fileBytes, platform::MemoryRegistryStore& store) {
    RegFileReader(store, SplitLines(DecodeFile(fileBytes))).Load();
}

std::vector<std::wstring> RegFileLines(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) {
        throw std::runtime_error("no UTF-16LE byte-order mark");
    }
    if (bytes.size() % 2 != 0) throw std::runtime_error("an odd number of bytes");
    const std::u16string text = Utf16FromLeBytes(std::vector<std::uint8_t>(bytes.begin() + 2, bytes.end()));
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(u"\r\n", start);
        if (end == std::u16string::npos) throw std::runtime_error("a last line without CR LF");
        const std::u16string_view line = std::u16string_view(text).substr(start, end - start);
        if (line.find_first_of(u"\r\n") != std::u16string_view::npos) throw std::runtime_error("a lone CR or LF");
        lines.push_back(FromUtf16(line));
        start = end + 2;
    }
    return lines;
}

void LoadRegFile(const std::string& path, platform::MemoryRegistryStore& store) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    LoadRegText(bytes, store);
}

}  // namespace quillmere::testing
