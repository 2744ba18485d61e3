#pragma once

#include "platform/system_disk.h"

namespace quillmere::platform {

// A system disk whose answer the test sets; it counts the queries.
class FixedSystemDisk final : public SystemDisk {
public:
    explicit FixedSystemDisk(SystemDiskKind answer = {}) : answer_(answer) {}

    void SetAnswer(SystemDiskKind answer) noexcept { answer_ = answer; }
    [[nodiscard]] int Queries() const noexcept { return queries_; }

    [[nodiscard]] SystemDiskKind Query() override;

private:
    SystemDiskKind answer_;
    int queries_ = 0;
};

}  // namespace quillmere::platform
