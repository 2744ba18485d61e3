#pragma once

#include <bitset>
#include <initializer_list>

#include "options/option_id.h"

namespace quillmere::options {

// A set of options: the ticks of the fourteen boxes, the boxes that are locked, the
// options that changed.
class OptionSet {
public:
    OptionSet() = default;
    OptionSet(std::initializer_list<OptionId> ids) {
        for (const OptionId id : ids) Set(id, true);
    }

    [[nodiscard]] bool Contains(OptionId id) const { return bits_.test(Index(id)); }
    void Set(OptionId id, bool contained) { bits_.set(Index(id), contained); }
    [[nodiscard]] bool Empty() const { return bits_.none(); }
    [[nodiscard]] int Count() const { return static_cast<int>(bits_.count()); }

    OptionSet& operator|=(const OptionSet& other) {
        bits_ |= other.bits_;
        return *this;
    }
    friend bool operator==(const OptionSet&, const OptionSet&) = default;

private:
    std::bitset<kOptionCount> bits_;
};

}  // namespace quillmere::options
