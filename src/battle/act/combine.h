#pragma once

#include "battle/act/suborder.h"
#include "battle/stratum/direction.h"

#include <memory>

namespace pellmar::battle::act {

/// Two units merge: the acting one runs into its partner, and then either both leave the floor
/// or both stand on their cells of the result.
class combine_t final : public suborder_t {
public:
    /// Where each ends up.
    struct result_t {
        horizontal_t unit_cell;
        stratum::dir_t unit_dir = stratum::dir::none;
        horizontal_t partner_cell;
        stratum::dir_t partner_dir = stratum::dir::none;
    };

    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    std::int32_t path = 0; ///< The anchor of the partner's body that the run ends on.
    stratum::dir_t turn_before = stratum::dir::none;
    stratum::dir_t turn_after = stratum::dir::none;
    serial_t partner = 0;
    std::int32_t spare = 0;
    std::int32_t mode = 0;
    token_t handle; ///< Let go at the impact.
    std::unique_ptr<result_t> result; ///< Null: both leave the floor.
};

} // namespace pellmar::battle::act
