#pragma once

#include "battle/unit/npc_unit.h"

namespace pellmar::battle::unit {

/// The passives by which a row resists something altogether, for each `unit_class` of its bearer,
/// in table order.
struct complete_resists_t {
    std::array<std::vector<const info::passiveinf_t*>, 3> conditions;
    std::array<std::vector<const info::passiveinf_t*>, 3> elements;
};

/// What the units of one family know of one another. A family is the rows 1d0 to 1d9 and 3d0 to
/// 3d9, for a decade d from 1 to 9.
class npc_unit_t::complete_resist_passives_t {
public:
    explicit complete_resist_passives_t(std::int32_t decade) : decade_(decade) {}

    /// None for a row that belongs to no family.
    static std::optional<std::int32_t> decade_of(std::int32_t row_id);

    std::int32_t decade() const { return decade_; }
    /// Null for a row of another family, and for one that resists nothing altogether.
    const complete_resists_t* get(std::int32_t row_id);

private:
    std::int32_t decade_;
    std::map<std::int32_t, std::optional<complete_resists_t>> entries_;
};

} // namespace pellmar::battle::unit
