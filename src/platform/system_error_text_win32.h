#pragma once

#include <windows.h>

#include <string>

namespace quillmere::platform {

// The system's own text for an error code, without the trailing line end; the code in
// decimal when the system has no text for it.
std::wstring SystemErrorText(DWORD errorCode);

}  // namespace quillmere::platform
