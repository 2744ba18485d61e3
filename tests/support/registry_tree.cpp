#include "support/registry_tree.h"

#include <algorithm>

namespace quillmere::testing {
namespace {

std::wstring HexBytes(const std::vector<std::uint8_t>& bytes) {
    constexpr wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring text;
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) text += L',';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

void AddKey(const platform::MemoryRegistryStore& store, platform::RegistryRoot root, const std::wstring& path,
            std::vector<std::wstring>& lines) {
    lines.push_back(path);
    std::vector<std::wstring> names = store.ValueNames(root, path);
    std::sort(names.begin(), names.end());
    for (const std::wstring& name : names) {
        const auto value = store.GetValue(root, path, name);
        lines.push_back(path + L"|" + name + L" = type " + std::to_wstring(value->type) + L": " +
                        HexBytes(value->data));
    }
    std::vector<std::wstring> subkeys = store.SubkeyNames(root, path);
    std::sort(subkeys.begin(), subkeys.end());
    for (const std::wstring& subkey : subkeys) {
        AddKey(store, root, path.empty() ? subkey : path + L"\\" + subkey, lines);
    }
}

}  // namespace

std::vector<std::wstring> RegistryTreeLines(const platform::MemoryRegistryStore& store, platform::RegistryRoot root,
                                            std::wstring_view path) {
    std::vector<std::wstring> lines;
    if (store.KeyExists(root, path)) AddKey(store, root, std::wstring(path), lines);
    return lines;
}

}  // namespace quillmere::testing
