#pragma once

#include <string_view>

namespace quillmere::options {

// Whether the first line of the Trim query's output says Trim is on: the line is
// "DisableDeleteNotify = 0", as Windows 7 answers, or its 28th UTF-16 character is "0",
// where "NTFS DisableDeleteNotify = 0" of later systems has its digit.
bool ReportsTrimOn(std::wstring_view firstLine);

}  // namespace quillmere::options
