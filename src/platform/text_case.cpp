#include "platform/text_case.h"

namespace quillmere {

wchar_t LowerCaseLetter(wchar_t letter) {
    const auto code = static_cast<unsigned>(letter);
    if (code >= L'A' && code <= L'Z') return static_cast<wchar_t>(code + 0x20);
    if (code >= 0xC0 && code <= 0xDE && code != 0xD7) return static_cast<wchar_t>(code + 0x20);
    if (code >= 0x0410 && code <= 0x042F) return static_cast<wchar_t>(code + 0x20);
    if (code >= 0x0400 && code <= 0x040F) return static_cast<wchar_t>(code + 0x50);
    return letter;
}

std::wstring LowerCaseText(std::wstring_view text) {
    std::wstring lowered(text);
    for (wchar_t& letter : lowered) letter = LowerCaseLetter(letter);
    return lowered;
}

}  // namespace quillmere
