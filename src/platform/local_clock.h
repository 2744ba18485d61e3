#pragma once

namespace quillmere::platform {

// A moment on the computer's local clock, to the second.
struct LocalTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class LocalClock {
public:
    virtual ~LocalClock() = default;
    [[nodiscard]] virtual LocalTime Now() = 0;
};

// A clock that stands still where the test sets it.
class FixedLocalClock final : public LocalClock {
public:
    explicit FixedLocalClock(LocalTime time) : time_(time) {}
    void Set(LocalTime time) { time_ = time; }
    [[nodiscard]] LocalTime Now() override { return time_; }

private:
    LocalTime time_;
};

}  // namespace quillmere::platform
