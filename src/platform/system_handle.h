#pragma once

#include <memory>

namespace quillmere::platform {

// An operating-system handle owned by the program, closed when the last owner goes.
// The logic only keeps it alive; what it is belongs to the platform layer.
class SystemHandle {
public:
    virtual ~SystemHandle() = default;
};

using SystemHandlePtr = std::unique_ptr<SystemHandle>;

}  // namespace quillmere::platform
