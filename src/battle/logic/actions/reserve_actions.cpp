#include "battle/logic/actions/reserve_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/logic/actions/cremation_actions.h"
#include "battle/logic/actions/reserved_units.h"
#include "battle/unit/unit.h"
#include "corex/numbers.h"
#include "data/info/skill_row.h"
#include "data/state/dungeon.h"

namespace pellmar::battle::logic {
namespace {

// The row's words: the key, the turns, and for a removal the kind of floor object.
constexpr std::size_t key_param = 0;
constexpr std::size_t turns_param = 1;
constexpr std::size_t object_param = 2;

} // namespace

template <int Kind>
bool reserve_t<Kind>::before_compute(target_states_t& /*targets*/)
{
    if (row.params[turns_param] < 0)
        cancel();
    else
        reserve();
    return true;
}

template <int Kind>
void reserve_t<Kind>::cancel()
{
    constexpr auto kind = static_cast<data::reserve_kind>(Kind);
    auto& reservations = data::dung2_for_change().reservations;
    // Only the row's own key: a cancelling row of key 0 finds nothing, as no reservation has it.
    const std::int32_t key = row.params[key_param];
    for (auto entry = reservations.lower_bound(kind); entry != reservations.end() &&
                                                      entry->first == kind;) {
        if (entry->second.key != key) {
            ++entry;
            continue;
        }
        const data::reserve_t record = entry->second;
        entry = reservations.erase(entry);
        if constexpr (Kind == 2) {
            removed_objects_t removed = remove_floor_objects(system, record.object_id);
            if (removed.found)
                push_erase_actors(presentation, std::move(removed.serials));
        } else if constexpr (Kind == 3) {
            return_reserved_unit(record, presentation);
        }
    }
}

template <int Kind>
void reserve_t<Kind>::reserve()
{
    const std::int32_t given = row.params[key_param];
    data::reserve_t record{
        .kind = static_cast<data::reserve_kind>(Kind),
        .owner_serial = user.unit->serial(),
        .key = given != 0 ? given : row.id & ~info::extra_rows_bit,
        .turns = row.params[turns_param] * 2 + 1,
    };
    if constexpr (Kind == 2)
        record.object_id = row.params[object_param];
    if constexpr (Kind == 3)
        record.cell = user.unit->position();
    data::dung2_for_change().reservations.emplace(record.kind, record);
    if constexpr (Kind == 3)
        hide_unit(presentation, user);
}

template <int Kind>
std::unique_ptr<action_t> make_reserve(const action_args_t& args)
{
    return std::make_unique<reserve_t<Kind>>(args);
}

template std::unique_ptr<action_t> make_reserve<2>(const action_args_t&);
template std::unique_ptr<action_t> make_reserve<3>(const action_args_t&);

template class reserve_t<1>;
template class reserve_t<2>;
template class reserve_t<3>;

} // namespace pellmar::battle::logic
