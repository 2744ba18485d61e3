#pragma once

#include <cstdint>
#include <string>

#include "platform/system_handle.h"

namespace quillmere::options {

enum class PageFileState : std::int32_t {
    NoPageFile = 0,       // the first entry of "PagingFiles" is empty
    PageFilePresent = 1,  // a page file is configured
    RemovalPending = 2,   // automatic management is off; the page file goes at exit
};

enum class AhciState : std::int32_t {
    CanEnable = 0,         // every controller instance uses a standard IDE section
    OtherDriverInUse = 1,  // AHCI or a vendor driver is already in use
    NotApplicable = 2,     // no controller instances, or the AHCI settings are written
};

// The one program-wide record the handlers share. Flags hold exactly 0 or 1.
struct AppState {
    std::int32_t trimEnabled = 0;
    std::int32_t superfetchChanged = 0;
    std::int32_t prefetcherChanged = 0;
    std::int32_t trimChanged = 0;
    std::int32_t kernelInMemoryChanged = 0;
    std::int32_t largeCacheChanged = 0;
    std::int32_t bootDefragChanged = 0;
    std::int32_t layoutIniChanged = 0;
    std::int32_t shortNamesChanged = 0;
    std::int32_t searchIndexingChanged = 0;
    std::int32_t hibernationChanged = 0;
    std::int32_t systemRestoreChanged = 0;
    std::int32_t defragServiceChanged = 0;
    std::int32_t ntfsMemoryChanged = 0;
    std::int32_t pageFileClearChanged = 0;
    std::int32_t pageFileRemovalRequested = 0;
    std::int32_t ahciRequested = 0;
    std::int32_t restartAdvised = 0;
    std::int32_t restartSysMainOnExit = 0;
    std::int32_t autoLayoutValuePresent = 0;
    std::int32_t systemRestoreValuePresent = 0;
    std::int32_t bootOptimizeValuePresent = 0;
    std::int32_t serverEdition = 0;
    std::int32_t userChangedOptions = 0;
    PageFileState pageFileState = PageFileState::NoPageFile;
    AhciState ahciState = AhciState::CanEnable;
    std::wstring windowsVersion;
    platform::SystemHandlePtr instanceMutex;  // held, never used, until the process ends
};

// The sixteen change and request fields, `trimChanged` to `ahciRequested`, in the order
// the apply engine and the exit read them.
inline constexpr std::int32_t AppState::*kChangeFields[] = {
    &AppState::superfetchChanged,     &AppState::prefetcherChanged,
    &AppState::trimChanged,           &AppState::kernelInMemoryChanged,
    &AppState::largeCacheChanged,     &AppState::bootDefragChanged,
    &AppState::layoutIniChanged,      &AppState::shortNamesChanged,
    &AppState::searchIndexingChanged, &AppState::hibernationChanged,
    &AppState::systemRestoreChanged,  &AppState::defragServiceChanged,
    &AppState::ntfsMemoryChanged,     &AppState::pageFileClearChanged,
    &AppState::pageFileRemovalRequested, &AppState::ahciRequested,
};

// Clears the sixteen change fields and `userChangedOptions`, as the end of start-up does.
void ClearChangeFields(AppState& state);

}  // namespace quillmere::options
