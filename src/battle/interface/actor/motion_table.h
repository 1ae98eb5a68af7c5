#pragma once

#include "corex/basic_string.h"

#include <cstdint>
#include <memory>

namespace pellmar::puppet {
class puppet_t;
}

namespace pellmar::Interface {

/// What a `motion_no` stands for.
struct motion_entry_t {
    string_t name;         ///< Empty for no motion.
    std::int32_t code = 0; ///< The face that goes with it.
    bool flag = false;     ///< And that face's flag.
};

const motion_entry_t& motion_entry(std::int32_t motion);

/// Has a body hold a motion while the result lives, unless it holds one with a higher number.
/// `idle` repeats it from a random phase, and `restart` does not share an equal request.
[[nodiscard]] std::shared_ptr<const void>
hold_body_motion(puppet::puppet_t& body, std::int32_t motion, bool idle, bool restart = false);

/// Holds "FREEZE".
[[nodiscard]] std::shared_ptr<const void> freeze_body(puppet::puppet_t& body);

} // namespace pellmar::Interface
