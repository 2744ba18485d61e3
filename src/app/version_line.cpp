#include "app/version_line.h"

namespace quillmere::app {

std::wstring VersionLine() {
    const char* version = QUILLMERE_VERSION_TEXT;
    std::wstring line = L"Quillmere ";
    while (*version != '\0') line.push_back(static_cast<wchar_t>(*version++));
    return line;
}

}  // namespace quillmere::app
