#include "platform/system_disk.h"

namespace quillmere::platform {

std::wstring VolumeDevicePath(std::wstring_view folder) {
    if (folder.size() < 2 || folder[1] != L':') return {};
    const wchar_t letter = folder[0];
    const bool asciiLetter = (letter >= L'A' && letter <= L'Z') || (letter >= L'a' && letter <= L'z');
    if (!asciiLetter) return {};
    return std::wstring(L"\\\\.\\") + letter + L':';
}

}  // namespace quillmere::platform
