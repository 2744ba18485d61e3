#pragma once

#include "platform/local_machine.h"

namespace quillmere::platform {

// A computer whose name, clock and display language the test sets; the clock stands still
// unless moved. Its user sees Windows in Russian unless told otherwise.
class FixedLocalMachine final : public LocalMachine {
public:
    explicit FixedLocalMachine(std::wstring name = L"SSD-PC", LocalTime now = {2026, 12, 16, 9, 30, 5})
        : name_(std::move(name)), now_(now) {}

    void SetName(std::wstring name) { name_ = std::move(name); }
    void SetNow(LocalTime now) { now_ = now; }
    void SetDisplayLanguage(std::uint16_t languageId) { displayLanguage_ = languageId; }

    [[nodiscard]] std::wstring ComputerName() override { return name_; }
    [[nodiscard]] LocalTime Now() override { return now_; }
    [[nodiscard]] std::uint16_t DisplayLanguage() override { return displayLanguage_; }

private:
    std::wstring name_;
    LocalTime now_;
    std::uint16_t displayLanguage_ = 0x0419;
};

}  // namespace quillmere::platform
