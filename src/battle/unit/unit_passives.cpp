// Where a unit's passives come from, and the walks over them.

#include "battle/system.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/unit.h"
#include "data/info/ids.h"
#include "data/info/tables.h"

namespace pellmar::battle::unit {
namespace {

/// What scenery is given: nothing, and shared by all of it.
const std::shared_ptr<const data::append_conditions_t>& no_append_conditions()
{
    static const auto none = std::make_shared<const data::append_conditions_t>();
    return none;
}

std::shared_ptr<const data::append_conditions_t> build_append_conditions(const system_t& system)
{
    auto table = std::make_shared<data::append_conditions_t>();
    if (system.general.silence)
        table->add_rows_of(condition_id::hushed_floor);
    return table;
}

} // namespace

data::passive_sources_t unit_t::all_sources() const
{
    return {&passive_sources(), &conditions(), append_conditions().get()};
}

const std::shared_ptr<const data::append_conditions_t>& unit_t::append_conditions() const
{
    if (append_conditions_)
        return append_conditions_;
    if (row().scenery) {
        append_conditions_ = no_append_conditions();
        return append_conditions_;
    }
    std::weak_ptr<const data::passive_table_t>& shared = system().general.appended;
    append_conditions_ = shared.lock();
    if (!append_conditions_) {
        append_conditions_ = build_append_conditions(system());
        shared = append_conditions_;
    }
    return append_conditions_;
}

bool unit_t::has_passive(info::passive kind) const
{
    return data::has_unit_effect(kind, all_sources());
}

std::vector<const info::passiveinf_t*> unit_t::passives(info::passive kind) const
{
    std::vector<const info::passiveinf_t*> rows;
    any_passive(kind, [&](const info::passiveinf_t& row) {
        rows.push_back(&row);
        return false;
    });
    return rows;
}

bool unit_t::any_passive(info::passive kind, const data::passive_visitor_t& accept) const
{
    return data::has_unit_effect(kind, all_sources(), accept);
}

data::passive_counts_t unit_t::collect_passives(info::passive kind) const
{
    return data::collect_unit_effects(kind, all_sources());
}

} // namespace pellmar::battle::unit

namespace pellmar::battle {

void reset_shared_append_conditions(system_t& system)
{
    system.general.appended.reset();
}

} // namespace pellmar::battle
