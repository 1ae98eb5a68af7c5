#include "battle/logic/use_records.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/unit/unit.h"

namespace pellmar::battle::logic {

void push_show_hp(act::action_t& order, const unit_t& unit, double current, double maximum,
                  bool pinch, bool now)
{
    auto record = std::make_unique<act::show_hp_t>();
    record->flags = unit.flags.bits & (act::gauge_owner::player | act::gauge_owner::valet);
    record->unit = unit.serial();
    record->hp = current;
    record->max_hp = maximum;
    record->pinch = pinch;
    record->now = now;
    order.suborders.push_back(std::move(record));
}

template <int N>
void push_shows_so(act::action_t& order,
                   const std::vector<std::pair<serial_t, std::weak_ptr<int>>>& units,
                   bool option_a, bool option_b, std::int32_t priority)
{
    auto record = std::make_unique<act::shows_so<N>>();
    for (const auto& [unit, token] : units)
        record->entries.emplace_back(unit, Interface::watch_t(token));
    record->option_a = option_a;
    record->option_b = option_b;
    record->priority = priority;
    order.suborders.push_back(std::move(record));
}

template void push_shows_so<3>(act::action_t&,
                               const std::vector<std::pair<serial_t, std::weak_ptr<int>>>&, bool,
                               bool, std::int32_t);

void push_erase_actor(act::action_t& order, serial_t unit, const token_t& token, bool late)
{
    auto record = std::make_unique<act::erase_actors_t>();
    record->units = {unit};
    record->holder = token;
    record->late = late;
    order.suborders.push_back(std::move(record));
}

void push_shake(act::action_t& order, double amplitude, double duration, bool late,
                double advance)
{
    auto record = std::make_unique<act::shake_so>();
    record->amplitude = amplitude;
    record->duration = duration;
    record->late = late;
    record->advance = advance;
    order.suborders.push_back(std::move(record));
}

void push_touch_ladar(act::action_t& order, std::vector<std::uint32_t> cells)
{
    auto record = std::make_unique<act::touch_ladar_so>();
    record->cells = std::move(cells);
    order.suborders.push_back(std::move(record));
}

std::unique_ptr<act::show_consumed_t> make_show_consumed(serial_t unit)
{
    auto record = std::make_unique<act::show_consumed_t>();
    record->unit = unit;
    return record;
}

template <int N>
std::unique_ptr<act::discard_object_t<N>> make_discard_object(std::shared_ptr<void> object)
{
    return std::make_unique<act::discard_object_t<N>>(std::move(object));
}

template std::unique_ptr<act::discard_object_t<2>> make_discard_object<2>(std::shared_ptr<void>);
template std::unique_ptr<act::discard_object_t<3>> make_discard_object<3>(std::shared_ptr<void>);

} // namespace pellmar::battle::logic
