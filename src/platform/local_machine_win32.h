#pragma once

#include "platform/local_machine.h"

namespace quillmere::platform {

class Win32LocalMachine final : public LocalMachine {
public:
    [[nodiscard]] std::wstring ComputerName() override;
    [[nodiscard]] LocalTime Now() override;
};

}  // namespace quillmere::platform
