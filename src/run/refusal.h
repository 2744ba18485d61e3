#pragma once

#include <string>

#include "run/exit_code.h"

namespace quillmere::run {

// Why a run ended before it changed anything. Each face words it: the window in its
// language, the log in English.
enum class RefusalCause {
    // The start gates, in the order every start passes them.
    ThirtyTwoBitProgramOnSixtyFourBitWindows,
    AnotherCopyRunning,
    CurrentFolderNotWritable,  // the window's own gate
    NotAdministrator,          // the command line's own gate
    WindowsTooOld,             // detail: the version the registry names
    // The command line's backup folder, checked before start-up's first write.
    BackupFolderNotWritable,  // detail: the folder
    // The backup file a restore was given; detail: its path.
    BackupFileUnreadable,
    BackupFileTooLarge,
    BackupFileDamaged,
    BackupFileNotAllowed,  // cut short, or asks for more or other data than the program's values
};

struct Refusal {
    RefusalCause cause;
    std::wstring detail;  // what the cause names, where it names anything

    friend bool operator==(const Refusal&, const Refusal&) = default;
};

// The exit code a run without a window ends with after the refusal.
[[nodiscard]] constexpr ExitCode ExitCodeOf(RefusalCause cause) {
    switch (cause) {
    case RefusalCause::ThirtyTwoBitProgramOnSixtyFourBitWindows:
    case RefusalCause::WindowsTooOld: return ExitCode::UnsupportedWindows;
    case RefusalCause::AnotherCopyRunning: return ExitCode::AnotherCopyRunning;
    case RefusalCause::NotAdministrator: return ExitCode::NotAdministrator;
    case RefusalCause::CurrentFolderNotWritable:
    case RefusalCause::BackupFolderNotWritable: return ExitCode::Failure;
    case RefusalCause::BackupFileUnreadable:
    case RefusalCause::BackupFileTooLarge:
    case RefusalCause::BackupFileDamaged:
    case RefusalCause::BackupFileNotAllowed: return ExitCode::BadArguments;
    }
    return ExitCode::Failure;
}

}  // namespace quillmere::run
