#pragma once

#include "platform/local_clock.h"

namespace quillmere::platform {

// The system's local time.
class Win32LocalClock final : public LocalClock {
public:
    [[nodiscard]] LocalTime Now() override;
};

}  // namespace quillmere::platform
