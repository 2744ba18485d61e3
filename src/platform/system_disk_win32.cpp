#include "platform/system_disk_win32.h"

#include <cstddef>

#include "platform/unique_handle_win32.h"

namespace quillmere::platform {
namespace {

std::wstring WindowsDirectory() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const UINT length = ::GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) return {};
    return std::wstring(buffer, length);
}

// A drive without a medium must not bring up the system's "insert a disk" box.
class NoCriticalErrorBoxes {
public:
    NoCriticalErrorBoxes() noexcept { ::SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous_); }
    ~NoCriticalErrorBoxes() { ::SetThreadErrorMode(previous_, nullptr); }
    NoCriticalErrorBoxes(const NoCriticalErrorBoxes&) = delete;
    NoCriticalErrorBoxes& operator=(const NoCriticalErrorBoxes&) = delete;

private:
    DWORD previous_ = 0;
};

// The standard query of one property into `answer`; the bytes returned, 0 on failure.
template <typename Descriptor>
DWORD QueryProperty(HANDLE volume, STORAGE_PROPERTY_ID property, Descriptor& answer) noexcept {
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = property;
    query.QueryType = PropertyStandardQuery;
    DWORD returned = 0;
    if (!::DeviceIoControl(volume, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof(query), &answer, sizeof(answer),
                           &returned, nullptr)) {
        return 0;
    }
    return returned;
}

}  // namespace

std::optional<bool> SeekPenaltyFromAnswer(const DEVICE_SEEK_PENALTY_DESCRIPTOR& answer, DWORD bytesReturned) noexcept {
    if (bytesReturned < offsetof(DEVICE_SEEK_PENALTY_DESCRIPTOR, IncursSeekPenalty) + sizeof(BOOLEAN)) {
        return std::nullopt;
    }
    return answer.IncursSeekPenalty != FALSE;
}

std::optional<bool> TrimFromAnswer(const DEVICE_TRIM_DESCRIPTOR& answer, DWORD bytesReturned) noexcept {
    if (bytesReturned < offsetof(DEVICE_TRIM_DESCRIPTOR, TrimEnabled) + sizeof(BOOLEAN)) return std::nullopt;
    return answer.TrimEnabled != FALSE;
}

Win32SystemDisk::Win32SystemDisk() : Win32SystemDisk(WindowsDirectory()) {}

Win32SystemDisk::Win32SystemDisk(std::wstring_view folder) : devicePath_(VolumeDevicePath(folder)) {}

SystemDiskKind Win32SystemDisk::Query() {
    if (devicePath_.empty()) return {};
    const NoCriticalErrorBoxes quiet;
    const UniqueFileHandle volume(
        ::CreateFileW(devicePath_.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!volume) return {};

    SystemDiskKind kind;
    DEVICE_SEEK_PENALTY_DESCRIPTOR seekPenalty{};
    kind.incursSeekPenalty =
        SeekPenaltyFromAnswer(seekPenalty, QueryProperty(volume.Get(), StorageDeviceSeekPenaltyProperty, seekPenalty));
    DEVICE_TRIM_DESCRIPTOR trim{};
    kind.trimEnabled = TrimFromAnswer(trim, QueryProperty(volume.Get(), StorageDeviceTrimProperty, trim));
    return kind;
}

}  // namespace quillmere::platform
