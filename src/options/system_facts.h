#pragma once

#include <cstdint>
#include <string>

#include "options/option_set.h"

namespace quillmere::options {

enum class PageFileState : std::int32_t {
    NoPageFile = 0,       // "PagingFiles" names no page file
    PageFilePresent = 1,  // a page file is configured
    RemovalPending = 2,   // automatic management is off; the page file goes at exit
};

enum class AhciState : std::int32_t {
    CanEnable = 0,         // every controller instance uses a standard IDE section
    OtherDriverInUse = 1,  // AHCI or a vendor driver is already in use
    NotApplicable = 2,     // no controller instances, or the AHCI settings are written
};

// What the program knows of the system besides the ticks: learnt at start-up, updated by
// every apply.
struct SystemFacts {
    std::wstring windowsVersion;
    bool serverEdition = false;
    bool trimEnabled = false;
    PageFileState pageFileState = PageFileState::PageFilePresent;
    AhciState ahciState = AhciState::CanEnable;
    // Of the options whose value may be missing: those whose value exists or is created.
    OptionSet valuesPresent;
    // Boxes that stay ticked and cannot be changed.
    OptionSet locked;
    // Windows 11 24H2 and later no longer ship the console tool that removes the page file.
    bool wmicAvailable = true;
};

// The special actions the user armed by their links; an armed action stays armed.
struct ArmedActions {
    bool removePageFile = false;
    bool enableAhci = false;
};

}  // namespace quillmere::options
