#pragma once

#include "battle/interface/types.h"

#include <functional>
#include <optional>

namespace pellmar::core {
class core_t;
class has_3d_t;
class has_adv_t;
} // namespace pellmar::core

namespace pellmar::stratum {
class floor_handle_t;
class implement_t;
} // namespace pellmar::stratum

namespace pellmar::Interface {

/// All that the presentation needs of the battle that it shows. What it refers to must outlive
/// the presentation.
struct stage_t {
    core::core_t& core;
    core::has_3d_t& scene;
    core::has_adv_t& script_link;
    stratum::floor_handle_t& floor; ///< Still empty when the presentation is made.
    /// Nothing for a unit that the battle does not know. May be left empty.
    std::function<std::optional<unit_look_t>(UNIT_ID)> look_of_unit;
};

} // namespace pellmar::Interface
