#include "battle/logic/actions/message_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/log_names.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/unit.h"
#include "corex/clock.h"
#include "corex/numbers.h"
#include "data/info/skill_row.h"
#include "data/item/item_name.h"

#include <cmath>
#include <map>

namespace pellmar::battle::logic {
namespace {

/// A name that an item menu left for the next message of its user.
struct message_param_t {
    std::uint32_t owner = 0;
    std::uint32_t subject = 0;
    text_tag tag = text_tag::item;
    std::u16string colour;
    wstring_t text;
};

/// By the time they were left; equal times keep their order.
std::multimap<double, message_param_t>& message_params()
{
    static std::multimap<double, message_param_t> params;
    return params;
}

/// A name older than this is forgotten by the next message that does not use it.
constexpr double param_lifetime = 30.0;

constexpr std::uint32_t top_byte(std::uint32_t key)
{
    return key >> 24;
}

/// Parameters of `message_t`.
constexpr std::size_t text_param = 0;
constexpr std::size_t line_kind_param = 2;
/// Parameters of `absorb_t`.
constexpr std::size_t absorb_flags_param = 0;
constexpr std::size_t absorb_stat_param = 1;
constexpr std::size_t absorb_factor_real = 0;
constexpr std::size_t absorb_addend_real = 1;
namespace absorb_flag {
enum : std::int32_t { from_fallen = 0x1, without_hit = 0x2 };
}

bool names_owner(std::uint32_t owner, const unit_t& user)
{
    switch (top_byte(owner)) {
    case message_key::unit_row: return owner == static_cast<std::uint32_t>(user.base_id());
    case message_key::unit: return owner == static_cast<std::uint32_t>(user.serial());
    default: return false;
    }
}

bool names_use(std::uint32_t subject, const use_context_t& context, const info::skillinf_t& row)
{
    const std::uint32_t kind = top_byte(subject);
    if (kind >= 2 && kind <= 8)
        return subject == static_cast<std::uint32_t>(context.item_id);
    return kind == message_key::skill && subject == static_cast<std::uint32_t>(row.id);
}

void push_line(act::action_t& order, std::int32_t kind, wstring_t text)
{
    switch (kind) {
    case 0: act::push_show_log<0>(order, std::move(text)); break;
    case 1: act::push_show_log<1>(order, std::move(text)); break;
    case 2: act::push_show_log<2>(order, std::move(text)); break;
    case 3: act::push_show_log<3>(order, std::move(text)); break;
    case 4: act::push_show_log<4>(order, std::move(text)); break;
    case 6: act::push_show_log<6>(order, std::move(text)); break;
    case 7: act::push_show_log<7>(order, std::move(text)); break;
    case 8: act::make_log8_line(order, std::move(text)); break;
    default: act::push_show_log<5>(order, std::move(text)); break;
    }
}

} // namespace

// message_t

bool message_t::before_compute(target_states_t&)
{
    const std::int32_t text_id = row.params[text_param];
    if (text_id == 0)
        return true;
    bt_text_t text = bt_text_expand(text_id);
    const double stale = GetElapsedSeconds() - param_lifetime;
    auto& params = message_params();
    for (auto entry = params.begin(); entry != params.end();) {
        const message_param_t& param = entry->second;
        if (names_owner(param.owner, *user.unit) && names_use(param.subject, context, row)) {
            bt_text_format(text, param.tag, param.text, param.colour);
            entry = params.erase(entry);
        } else if (entry->first <= stale) {
            entry = params.erase(entry);
        } else {
            ++entry;
        }
    }
    log_append_unit_name(text, *user.unit);
    push_line(presentation, row.params[line_kind_param], text.text());
    return true;
}

void push_message_param(std::uint32_t owner, std::uint32_t subject, const data::item_t& item)
{
    if (!item.info)
        return;
    message_param_t param{owner, subject, text_tag::item, std::u16string(text_colour::item),
                          data::item_display_name(item, data::item_name_style::caption)};
    message_params().emplace(GetElapsedSeconds(), std::move(param));
}

void clear_message_params()
{
    message_params().clear();
}

// absorb_t

bool absorb_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    const std::int32_t flags = row.params[absorb_flags_param];
    if (target.unit->row().scenery)
        return false;
    if ((flags & absorb_flag::without_hit) == 0 && subject.hits < 2)
        return false;
    if ((flags & absorb_flag::from_fallen) == 0 && !target.unit->is_alive())
        return false;
    const std::int32_t stat = row.params[absorb_stat_param];
    const double factor = row.reals[absorb_factor_real];
    double amount = 0.0;
    if (stat == no_int_value) {
        if (target.damage_taken <= 0.0)
            return false;
        amount = factor * target.damage_taken;
    } else {
        amount = factor * get_value(user, target, stat) + row.reals[absorb_addend_real];
    }
    const double gain = std::max(1.0, std::floor(amount));
    const double before = get_value(user, target, value_id::hp);
    const double after = before + gain;
    set_value(user, value_kind::hp, after);
    presentation.user.record_hp_change(before, after, user.max_hp, gain, 0);
    presentation.absorbed += gain;
    absorbed += gain;
    return true;
}

void absorb_t::after_compute(target_states_t&, use_progress)
{
    if (absorbed <= 0.0)
        return;
    if (presentation.user.hp) {
        act::push_show_log<4>(presentation, unit_text(16, *user.unit)
                                                .number(static_cast<std::int32_t>(absorbed))
                                                .colour(u"[]")
                                                .text());
    }
    absorbed = 0.0;
}

// The rest

bool req_step_t::apply(act::subject_t&, act::actor_state_t& target)
{
    if ((target.item_stolen || target.money_taken) && !system.has_living_tracked_unit())
        user.step_request = true;
    return true;
}

bool hit_t::apply(act::subject_t&, act::actor_state_t&)
{
    return true;
}

bool hit_t::is_hit(act::actor_state_t&)
{
    return true;
}

bool nothing_t::apply(act::subject_t&, act::actor_state_t&)
{
    return true;
}

std::unique_ptr<action_t> make_nothing(const action_args_t& args)
{
    return std::make_unique<nothing_t>(args);
}

std::int32_t count_living_side_units(const unit_t& unit, const system_t& battle)
{
    const auto of_side = [&](auto on_side) {
        std::int32_t count = 0;
        for (const unit_ptr& other : battle.units.all())
            if (on_side(*other) && other->is_alive())
                ++count;
        return count;
    };
    if (unit.in_party())
        return of_side([](const unit_t& other) { return other.in_party(); });
    if (unit.is_hostile())
        return of_side([](const unit_t& other) { return other.is_hostile(); });
    return 0;
}

} // namespace pellmar::battle::logic
