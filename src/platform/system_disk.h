#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere::platform {

// What the storage stack reports about the device that holds the system volume. Each
// answer is empty when it is unknown: the volume could not be opened, the driver does not
// answer the query, or its answer is shorter than the descriptor.
struct SystemDiskKind {
    std::optional<bool> incursSeekPenalty;  // true for a rotating disk
    std::optional<bool> trimEnabled;

    friend bool operator==(const SystemDiskKind&, const SystemDiskKind&) = default;
};

// Asks about the volume of the Windows folder's drive. Never throws and never shows a
// message: whatever goes wrong is an unknown answer.
class SystemDisk {
public:
    virtual ~SystemDisk() = default;
    [[nodiscard]] virtual SystemDiskKind Query() = 0;
};

// The device path of the volume a folder lies on, "\\.\C:" for "C:\Windows"; empty when
// the folder does not start with a drive letter and a colon (a share, an empty text).
[[nodiscard]] std::wstring VolumeDevicePath(std::wstring_view folder);

}  // namespace quillmere::platform
