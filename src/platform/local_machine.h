#pragma once

#include <cstdint>
#include <string>

namespace quillmere::platform {

// A moment of the local clock, to the second.
struct LocalTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// Which computer this is, what its clock says and what language its user sees Windows in.
class LocalMachine {
public:
    virtual ~LocalMachine() = default;

    // The computer's NetBIOS name, as %COMPUTERNAME% gives it.
    [[nodiscard]] virtual std::wstring ComputerName() = 0;
    [[nodiscard]] virtual LocalTime Now() = 0;
    // The user's Windows display language, a LANGID (0x0419 Russian, 0x0409 English).
    [[nodiscard]] virtual std::uint16_t DisplayLanguage() = 0;
};

}  // namespace quillmere::platform
