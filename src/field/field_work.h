#pragma once

#include "field/field_map.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pellmar::core {

/// The scenery of a core's 3D scene: what a floor is dressed with.
struct field_work_t {
    /// Bits of the mode that a field is built with.
    enum mode_t : std::uint32_t {
        drawn = 0x1,
        shared_clock = 0x4, ///< All pieces animate by the one clock of the field renderer.
    };

    FieldSettings settings;
    /// The pieces. The first is the ground that takes shadows.
    std::vector<std::shared_ptr<CFieldMap>> models;
};

} // namespace pellmar::core
