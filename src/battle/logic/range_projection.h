#pragma once

#include "battle/logic/range_table.h"
#include "battle/stratum/direction.h"

/// A range shape laid on the floor around its user: walls stop some ranges, some keep to the
/// user's room or to what joins the user, and some take in the walls next to it.
namespace pellmar::battle::logic {

/// The offsets of `cells` as floor cells around `area`, under the shape's flags. A null entry or
/// user only moves them. `carrying`: the user carries another unit, whose cell `add_carried`
/// adds to the range.
offset_list_t project_range(offset_list_t cells, const rangeinf_t* info, const system_t& system,
                            const unit_t* user, const stratum::grid_rect_t& area, bool carrying,
                            bool add_carried);

/// Inserts, in (z, x) order, the cell of the unit that `user` carries, when it carries one.
void add_carried_cell(offset_list_t& cells, const unit_t& user);

/// The cells of the unit's range for a key and a facing.
offset_list_t range_cells_for_unit(const range_key_t& key, const unit_t& unit,
                                   range_variant_t variant, stratum::dir_t facing,
                                   bool add_carried);
/// Where its basic attack reaches when it faces that way.
offset_list_t basic_reach_for_unit(const unit_t& unit, stratum::dir_t facing);
/// The same whichever way it faces.
offset_list_t unit_reach_cells(const unit_t& unit);

} // namespace pellmar::battle::logic
