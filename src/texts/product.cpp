#include "texts/product.h"

namespace quillmere::texts {

std::wstring VersionLine() {
    const char* version = QUILLMERE_VERSION_TEXT;
    std::wstring line = std::wstring(kProductName) + L" ";
    while (*version != '\0') line.push_back(static_cast<wchar_t>(*version++));
    return line;
}

}  // namespace quillmere::texts
