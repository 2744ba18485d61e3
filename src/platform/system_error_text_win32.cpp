#include "platform/system_error_text_win32.h"

#include <iterator>

#include "platform/decimal_text.h"

namespace quillmere::platform {

std::wstring SystemErrorText(DWORD errorCode) {
    wchar_t buffer[1024] = {};
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                          errorCode, 0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    std::wstring text(buffer, length);
    const auto end = text.find_last_not_of(L" \t\r\n");
    text.erase(end == std::wstring::npos ? 0 : end + 1);
    const auto begin = text.find_first_not_of(L" \t\r\n");
    text.erase(0, begin == std::wstring::npos ? text.size() : begin);
    if (text.empty()) text = L"Error " + DecimalText(errorCode);
    return text;
}

}  // namespace quillmere::platform
