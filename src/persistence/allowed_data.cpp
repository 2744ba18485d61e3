#include "persistence/allowed_data.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_encoding.h"

namespace quillmere::persistence {
namespace {

using options::DataForm;
using platform::RegistryValue;
namespace type = platform::registry_type;

// The longest size a page-file entry may give, in decimal digits: up to 4294967295 MB.
constexpr std::size_t kSizeDigits = 10;

char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameAscii(std::u16string_view text, std::u16string_view lowerCase) {
    if (text.size() != lowerCase.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (FoldAscii(text[i]) != lowerCase[i]) return false;
    }
    return true;
}

bool StartsWithAscii(std::u16string_view text, std::u16string_view lowerCase) {
    return text.size() >= lowerCase.size() && SameAscii(text.substr(0, lowerCase.size()), lowerCase);
}

bool IsDriveLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

std::u16string Units(const RegistryValue& value) { return Utf16FromLeBytes(value.data); }

// The text of a string that ends in one null and holds no other.
std::optional<std::u16string> SingleText(const RegistryValue& value) {
    if (value.data.size() < 2 || value.data.size() % 2 != 0) return std::nullopt;
    std::u16string units = Units(value);
    if (units.find(u'\0') != units.size() - 1) return std::nullopt;
    units.pop_back();
    return units;
}

bool IsDwordIn(const RegistryValue& value, std::uint32_t lowest, std::uint32_t highest) {
    if (value.type != type::kDword || value.data.size() != 4) return false;
    std::uint32_t number = 0;
    for (std::size_t i = 4; i-- > 0;) number = (number << 8) | value.data[i];
    return number >= lowest && number <= highest;
}

bool IsYesOrNo(const RegistryValue& value) {
    const auto text = value.type == type::kString ? SingleText(value) : std::nullopt;
    return text == u"Y" || text == u"N";
}

// One part of a path: a file or folder name that leads nowhere else ("..", a device's
// "C:", a further variable "%TEMP%").
bool IsPlainName(std::u16string_view name) {
    if (name.find_first_not_of(u". ") == std::u16string_view::npos) return false;  // also empty
    for (const char16_t c : name) {
        if (c < 0x20 || std::u16string_view(u"<>:\"/|?*%").find(c) != std::u16string_view::npos) return false;
    }
    return true;
}

bool IsFileInWindowsFolder(const RegistryValue& value) {
    if (value.type != type::kString && value.type != type::kExpandString) return false;
    const auto text = SingleText(value);
    if (!text) return false;
    std::u16string_view rest = *text;
    if (StartsWithAscii(rest, u"%systemroot%\\")) {
        rest.remove_prefix(13);
    } else if (StartsWithAscii(rest, u"%windir%\\")) {
        rest.remove_prefix(9);
    } else if (rest.size() > 11 && IsDriveLetter(rest[0]) && StartsWithAscii(rest.substr(1), u":\\windows\\")) {
        rest.remove_prefix(11);
    } else {
        return false;
    }
    for (;;) {
        const std::size_t separator = rest.find(u'\\');
        if (!IsPlainName(rest.substr(0, separator))) return false;
        if (separator == std::u16string_view::npos) return true;
        rest.remove_prefix(separator + 1);
    }
}

bool IsSize(std::u16string_view digits) {
    return !digits.empty() && digits.size() <= kSizeDigits &&
           digits.find_first_not_of(u"0123456789") == std::u16string_view::npos;
}

// "C:\pagefile.sys", "?:\pagefile.sys" (the system's drive), with an initial and a largest
// size or none: "C:\pagefile.sys 1024 2048", "C:\pagefile.sys 0 0".
bool IsPageFileEntry(std::u16string_view entry) {
    if (entry.size() < 15 || !(IsDriveLetter(entry[0]) || entry[0] == u'?') ||
        !StartsWithAscii(entry.substr(1), u":\\pagefile.sys")) {
        return false;
    }
    std::u16string_view sizes = entry.substr(15);
    for (int count = 0; !sizes.empty(); ++count) {
        if (count == 2 || sizes.front() != u' ') return false;
        sizes.remove_prefix(1);
        const std::size_t end = sizes.find(u' ');
        if (!IsSize(sizes.substr(0, end))) return false;
        sizes.remove_prefix(end == std::u16string_view::npos ? sizes.size() : end);
    }
    return true;
}

bool IsPageFileList(const RegistryValue& value) {
    if (value.type != type::kMultiString || value.data.size() % 2 != 0) return false;
    std::u16string units = Units(value);
    // No data, one null (as the program empties the list) or two stand for no page file.
    if (units.empty()) return true;
    if (units.back() != u'\0') return false;
    units.pop_back();
    if (!units.empty() && units.back() == u'\0') units.pop_back();
    if (units.empty()) return true;
    std::u16string_view rest = units;
    for (;;) {
        const std::size_t end = rest.find(u'\0');
        if (!IsPageFileEntry(rest.substr(0, end))) return false;
        if (end == std::u16string_view::npos) return true;
        rest.remove_prefix(end + 1);
    }
}

}  // namespace

bool IsAllowedData(const options::ChangedValueData& value, const RegistryValue& data) {
    switch (value.form) {
    case DataForm::DwordInRange: return IsDwordIn(data, value.lowest, value.highest);
    case DataForm::YesOrNo: return IsYesOrNo(data);
    case DataForm::FileInWindowsFolder: return IsFileInWindowsFolder(data);
    case DataForm::PageFileList: return IsPageFileList(data);
    }
    return false;
}

}  // namespace quillmere::persistence
