#pragma once

#include "platform/local_machine.h"

namespace quillmere::platform {

// A computer whose name and clock the test sets; the clock stands still unless moved.
class FixedLocalMachine final : public LocalMachine {
public:
    explicit FixedLocalMachine(std::wstring name = L"SSD-PC", LocalTime now = {2026, 12, 16, 9, 30, 5})
        : name_(std::move(name)), now_(now) {}

    void SetName(std::wstring name) { name_ = std::move(name); }
    void SetNow(LocalTime now) { now_ = now; }

    [[nodiscard]] std::wstring ComputerName() override { return name_; }
    [[nodiscard]] LocalTime Now() override { return now_; }

private:
    std::wstring name_;
    LocalTime now_;
};

}  // namespace quillmere::platform
