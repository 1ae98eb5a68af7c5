#include "battle/unit/complete_resist.h"

#include "data/info/tables.h"

#include <map>

namespace pellmar::battle::unit {
namespace {

using group_t = npc_unit_t::complete_resist_passives_t;

/// The families that some unit still knows, by decade. It keeps none alive.
std::map<std::int32_t, std::weak_ptr<group_t>>& families()
{
    static std::map<std::int32_t, std::weak_ptr<group_t>> groups;
    return groups;
}

/// The rows by which `row_id` resists something altogether; none when it resists nothing so.
std::optional<complete_resists_t> resists_of(std::int32_t row_id)
{
    constexpr float complete = 1.0f;
    complete_resists_t resists;
    bool any = false;
    for (const info::passiveinf_t& row : info::passiveinf_equal_range(row_id)) {
        const bool condition = row.kind == info::passive::condition_resist;
        if (!condition && row.kind != info::passive::element_resist)
            continue;
        auto& sets = condition ? resists.conditions : resists.elements;
        for (int unit_class = 0; unit_class < 3; ++unit_class) {
            if (row.for_class(unit_class) >= complete) {
                sets[unit_class].push_back(&row);
                any = true;
            }
        }
    }
    return any ? std::optional(resists) : std::nullopt;
}

} // namespace

std::optional<std::int32_t> group_t::decade_of(std::int32_t row_id)
{
    const bool in_family = (row_id >= 110 && row_id <= 199) || (row_id >= 310 && row_id <= 399);
    if (!in_family)
        return std::nullopt;
    return row_id % 100 / 10;
}

const complete_resists_t* group_t::get(std::int32_t row_id)
{
    if (decade_of(row_id) != decade_)
        return nullptr;
    auto found = entries_.find(row_id);
    if (found == entries_.end())
        found = entries_.emplace(row_id, resists_of(row_id)).first;
    return found->second ? &*found->second : nullptr;
}

std::shared_ptr<group_t> npc_unit_t::complete_resist_passives() const
{
    const std::optional<std::int32_t> decade = group_t::decade_of(info_id());
    if (!decade)
        return nullptr;
    if (!resist_group_ || resist_group_->decade() != *decade) {
        std::weak_ptr<group_t>& known = families()[*decade];
        resist_group_ = known.lock();
        if (!resist_group_) {
            resist_group_ = std::make_shared<group_t>(*decade);
            known = resist_group_;
        }
    }
    return resist_group_;
}

} // namespace pellmar::battle::unit
