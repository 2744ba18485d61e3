#include "options/trim_answer.h"

#include <cstddef>
#include <string>

#include "platform/text_encoding.h"

namespace quillmere::options {
namespace {

constexpr std::wstring_view kTrimOnLine = L"DisableDeleteNotify = 0";
constexpr std::size_t kTrimDigitPosition = 27;

}  // namespace

bool ReportsTrimOn(std::wstring_view firstLine) {
    if (firstLine == kTrimOnLine) return true;
    const std::u16string units = ToUtf16(firstLine);
    return units.size() > kTrimDigitPosition && units[kTrimDigitPosition] == u'0';
}

}  // namespace quillmere::options
