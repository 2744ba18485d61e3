#pragma once

namespace quillmere::platform {

// The program runs elevated: a DLL planted in its folder or the current directory must
// never be loaded. From this call on, DLLs named without a folder are looked for in the
// system folder only (the current directory is dropped everywhere; the program's folder
// where the loader supports default DLL directories: Windows 8 and later, and Windows 7
// with its loader update). DLLs the program imports are loaded before any of its code runs
// and must therefore all be ones the system itself protects.
// True when the search is limited to the system folder, false when only the current
// directory could be dropped.
bool RestrictDllSearchToSystemFolder();

}  // namespace quillmere::platform
