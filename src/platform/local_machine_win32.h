#pragma once

#include "platform/local_machine.h"

namespace quillmere::platform {

class Win32LocalMachine final : public LocalMachine {
public:
    [[nodiscard]] std::wstring ComputerName() override;
    [[nodiscard]] LocalTime Now() override;
    [[nodiscard]] std::uint16_t DisplayLanguage() override;
};

}  // namespace quillmere::platform
