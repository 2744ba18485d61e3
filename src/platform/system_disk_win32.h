#pragma once

#include <windows.h>
#include <winioctl.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/system_disk.h"

namespace quillmere::platform {

// The system disk on the real API: IOCTL_STORAGE_QUERY_PROPERTY on the volume, opened with
// no access rights (enough for the query, no administrator rights needed, nothing locked).
class Win32SystemDisk final : public SystemDisk {
public:
    // The volume of the drive that holds the Windows directory.
    Win32SystemDisk();
    // The volume of the drive `folder` lies on.
    explicit Win32SystemDisk(std::wstring_view folder);

    // What Query opens: "\\.\C:"; empty when the folder had no drive letter.
    [[nodiscard]] const std::wstring& DevicePath() const noexcept { return devicePath_; }

    [[nodiscard]] SystemDiskKind Query() override;

private:
    std::wstring devicePath_;
};

// The flag of a descriptor as DeviceIoControl left it: unknown unless the bytes it returned
// reach past the flag.
[[nodiscard]] std::optional<bool> SeekPenaltyFromAnswer(const DEVICE_SEEK_PENALTY_DESCRIPTOR& answer,
                                                        DWORD bytesReturned) noexcept;
[[nodiscard]] std::optional<bool> TrimFromAnswer(const DEVICE_TRIM_DESCRIPTOR& answer, DWORD bytesReturned) noexcept;

}  // namespace quillmere::platform
