#include "battle/act/builder_basics.h"

#include "data/info/skill_row.h"
#include "data/info/unit_row.h"

#include <algorithm>

namespace pellmar::battle::act {

info::weighted_rows_t select_entries_without(std::int32_t skill_id, std::int32_t kind_id)
{
    info::weighted_rows_t table =
        info::deliverable_table(skill_id & ~info::extra_rows_bit, 0, false);
    if (kind_id == 0)
        return table;
    std::erase_if(table.entries,
                  [kind_id](const info::weighted_row_t& entry) { return entry.row->id == kind_id; });
    // A draw over the stale total could land past the last entry.
    table.total = 0;
    for (const info::weighted_row_t& entry : table.entries)
        table.total += entry.weight;
    return table;
}

} // namespace pellmar::battle::act
