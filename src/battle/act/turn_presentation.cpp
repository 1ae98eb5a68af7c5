// The orders that show what a turn did to a unit: its log lines, gauges, voices and numbers, the
// hiding and showing of a watchful unit, the radar's markers and the floor's darkness.

#include "battle/act/action.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/condition_orders.h"
#include "battle/act/look_orders.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/act/stat_orders.h"
#include "battle/interface/decoration/screen_place.h"
#include "battle/logic/actions/detection_actions.h"
#include "battle/logic/log_names.h"
#include "battle/system.h"
#include "battle/turn/turn_orders.h"
#include "battle/unit/lower.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/unit.h"
#include "corex/app_settings.h"
#include "data/info/floor_row.h"
#include "data/state/dungeon.h"
#include "data/text/text_tables.h"

#include <type_traits>

namespace pellmar::battle::act {

namespace {

/// The line that names what a unit has newly come to detect.
constexpr std::int32_t detection_text = 0x125;

/// The darkness of the floor as a whole.
constexpr std::int32_t floor_darkness = 1;

/// Hiding and showing a watchful unit as the turn rules tell it.
constexpr std::int32_t hide_mode = 2;
constexpr std::int32_t show_mode = 1;

template <class Order>
Order& append(order_list_t& orders, std::unique_ptr<Order> order)
{
    Order& made = *order;
    orders.push_back(std::shared_ptr<Order>(std::move(order)));
    return made;
}

/// An order bound to the pair of `unit` and `partner`, or to `unit` alone.
template <class Order>
std::unique_ptr<Order> bound(const unit::unit_t& unit, partner_t partner)
{
    std::unique_ptr<Order> order;
    if constexpr (std::is_base_of_v<placed_t, Order>)
        order = std::make_unique<Order>(placement_t::none(true));
    else
        order = std::make_unique<Order>();
    bind_to(*order, unit, partner);
    return order;
}

/// An order of a view refresh, bound to the subject with the refresh's flags.
template <class Order>
std::unique_ptr<Order> of_view(const view_subject_t& subject, order_flags_t flags)
{
    auto order = std::make_unique<Order>(subject.units.empty()
                                             ? placement_t::unit(subject.unit, flags.second)
                                             : placement_t::list(subject.units, flags.second));
    order->chain = flags.chain;
    return order;
}

std::shared_ptr<std::vector<sound::voice_t>> voices_of(const unit::unit_t& unit, std::int32_t kind)
{
    return std::make_shared<std::vector<sound::voice_t>>(unit.voices(kind));
}

/// Whether the middle of the unit's cells shows in the battle's view.
bool on_screen(const unit::unit_t& unit)
{
    const auto projected = Interface::project_to_screen(stratum::rect_to_world(unit.area()));
    if (!projected || !Interface::in_depth(*projected))
        return false;
    const RECT& view = AppSettings.view_rect;
    return projected->x >= static_cast<float>(view.left) &&
           projected->x < static_cast<float>(view.right) &&
           projected->y >= static_cast<float>(view.top) &&
           projected->y < static_cast<float>(view.bottom);
}

} // namespace

// The floor

void build_upd_marker(order_list_t& orders, const unit::unit_t& unit, std::uint32_t new_bits,
                      std::uint32_t old_bits, std::uint32_t marker, partner_t partner)
{
    const std::u16string names = logic::marker_names(new_bits & ~old_bits).value_or(u"");
    if (!names.empty()) {
        bt_text_t line = bt_text_expand(detection_text);
        bt_text_format(line, text_tag::str, names);
        if (!line.empty())
            orders.push_back(build_unit_pair_log(unit, partner, line.text()));
    }
    auto refresh = bound<upd_marker_t>(unit, nullptr);
    bind_for_acting(*refresh, unit, partner);
    refresh->set_mode = true;
    refresh->mode = static_cast<std::int32_t>(marker);
    refresh->keep_radar = (data::dungeon_state().reveal_mask & info::reveal::map) != 0;
    append(orders, std::move(refresh));
}

void push_footer(order_list_t& orders, const unit::lower_t& object, partner_t partner)
{
    auto footer = std::make_unique<footer_t>(placement_t::unit(object.serial(), true));
    if (partner) {
        footer->target = 0;
        footer->targets = {object.serial(), partner->serial()};
        footer->second = false;
    }
    footer->unit = object.serial();
    footer->text = object.log_name();
    append(orders, std::move(footer));
}

// The view

void push_hides(order_list_t& orders, const view_subject_t& subject,
                std::vector<hide_entry_t> hides, order_flags_t flags, bool hides_flag)
{
    auto order = of_view<hides_t>(subject, flags);
    for (hide_entry_t& entry : hides)
        order->entries.push_back({std::move(entry.token), entry.value, entry.unit});
    order->option_b = hides_flag;
    append(orders, std::move(order));
}

void push_marker_blind(order_list_t& orders, const view_subject_t& subject, order_flags_t flags,
                       bool blind)
{
    auto order = of_view<marker_blind_t>(subject, flags);
    order->blind = blind;
    append(orders, std::move(order));
}

void push_markers(order_list_t& orders, const view_subject_t& subject, order_flags_t flags,
                  std::set<serial_t> units)
{
    auto order = of_view<marker_t>(subject, flags);
    order->units = std::move(units);
    append(orders, std::move(order));
}

void push_unit_badges(order_list_t& orders, const unit::unit_t& unit)
{
    auto badges = std::make_unique<actor_condition_t>(placement_t::none(true));
    badges->unit = unit.serial();
    badges->conditions = badge_ids(unit);
    badges->condition_extras = condition_auras(unit);
    append(orders, std::move(badges));
}

// The turn's lines, gauges and voices

void push_battle_log(order_list_t& orders, const unit::unit_t& unit, partner_t partner,
                     std::int32_t text)
{
    const bt_text_t line = logic::unit_text(text, unit);
    if (!line.empty())
        orders.push_back(build_unit_pair_log(unit, partner, line.text()));
}

void push_restore_the_world(order_list_t& orders, const unit::unit_t& player, partner_t partner)
{
    append(orders, bound<restore_the_world_t>(player, partner));
}

void push_show_loss(order_list_t& orders, const unit::unit_t& player, partner_t partner)
{
    auto loss = bound<show_loss_t>(player, partner);
    loss->on = false;
    append(orders, std::move(loss));
}

void push_change_tp(order_list_t& orders, const unit::unit_t& player, std::int32_t value,
                    std::int32_t maximum)
{
    auto tp = bound<change_tp_t>(player, nullptr);
    tp->unit = player.serial();
    tp->tp = value;
    tp->max_tp = maximum;
    append(orders, std::move(tp));
}

void push_speak(order_list_t& orders, const unit::unit_t& unit, std::int32_t kind)
{
    auto speak = bound<speak_t>(unit, nullptr);
    speak->voices = voices_of(unit, kind);
    append(orders, std::move(speak));
}

bool push_hp_line(order_list_t& orders, const unit::unit_t& unit, partner_t partner,
                  std::int32_t text, std::int32_t line, std::int32_t number)
{
    if (line < 0 ||
        static_cast<std::size_t>(line) >= bt_text_variant_count(text_table::log, text))
        return false;
    bt_text_t made = logic::unit_text(text, unit, static_cast<std::size_t>(line));
    made.number(number);
    orders.push_back(build_unit_pair_log(unit, partner, made.text()));
    return true;
}

void push_se_speak(order_list_t& orders, const unit::unit_t& unit, std::int32_t kind,
                   std::u16string_view sound, bool if_visible)
{
    if (if_visible && !on_screen(unit))
        return;
    auto cry = bound<se_speak_t>(unit, nullptr);
    cry->unit = unit.serial();
    cry->se_name = wstring_t(std::u16string(sound));
    cry->voice_list = unit.voices(kind);
    append(orders, std::move(cry));
}

void push_change_hp(order_list_t& orders, const unit::unit_t& unit, double before, double after,
                    double maximum, std::int32_t total, bool pinch)
{
    auto change = bound<change_hp_t>(unit, nullptr);
    change->unit = unit.serial();
    change->hp = hp_ex(before, after, maximum, total, false, pinch ? 1 : 0);
    change->area = unit.area();
    change->is_pc = unit.is_player();
    change->is_valet = unit.is_companion();
    append(orders, std::move(change));
}

void push_pop_hp(order_list_t& orders, const unit::unit_t& unit, std::int32_t value, bool damage,
                 double delay)
{
    auto pop = bound<pop_hp_t>(unit, nullptr);
    pop->unit = unit.serial();
    // A record whose shown value is `value` itself, whatever its sign.
    pop->hp = hp_ex(0.0, value, value, value);
    pop->area = unit.area();
    pop->damage = damage;
    pop->delay = delay;
    append(orders, std::move(pop));
}

// Darkness

void push_show_dark(order_list_t& orders, const unit::unit_t* subject, bool flag, float level)
{
    auto dark = std::make_unique<show_dark_t>(
        subject ? placement_t::unit(subject->serial(), flag) : placement_t::none(flag));
    dark->level = level;
    dark->key = floor_darkness;
    append(orders, std::move(dark));
}

void push_show_dark_so(action_t& action, float level)
{
    auto dark = std::make_unique<show_dark_so>();
    dark->level = level;
    dark->key = floor_darkness;
    action.suborders.push_back(std::move(dark));
}

// Hiding and showing a watchful unit

void push_hide(order_list_t& orders, const unit::npc_unit_t& unit, const token_t& token,
               double value, const unit::unit_t* observer, bool busy)
{
    const serial_t owner = observer ? observer->serial() : unit.serial();
    // An observer that is not busy has the hiding wait for its actor's nodes on the main driver.
    const bool second = !observer || busy;
    auto hide = std::make_unique<hide_t>(placement_t::unit(owner, second));
    hide->mode = hide_mode;
    hide->watch = token;
    hide->level = value;
    hide->unit = unit.serial();
    append(orders, std::move(hide));
}

void push_show(order_list_t& orders, const unit::npc_unit_t& unit, const token_t& token)
{
    auto show = std::make_unique<show_t>(placement_t::unit(unit.serial(), true));
    show->mode = show_mode;
    show->watch = token;
    show->unit = unit.serial();
    append(orders, std::move(show));
}

void push_hides_so(action_t& action, const unit::npc_unit_t& unit, const token_t& token,
                   double value)
{
    auto hide = std::make_unique<hides_so<timing_kind::impact_end>>();
    hide->entries.emplace_back(unit.serial(), value, token);
    hide->priority = -1;
    action.suborders.push_back(std::move(hide));
}

void push_shows_so(action_t& action, const unit::npc_unit_t& unit, const token_t& token,
                   bool with_wait)
{
    auto show = std::make_unique<shows_so<timing_kind::impact>>();
    show->entries.emplace_back(unit.serial(), token);
    action.suborders.push_back(std::move(show));
    // The rules let the hiding go now; the use keeps it until the show, or a little after.
    std::shared_ptr<void> kept = token;
    if (with_wait)
        action.suborders.push_back(
            std::make_unique<discard_object_t<timing_kind::impact_end>>(std::move(kept)));
    else
        action.suborders.push_back(
            std::make_unique<discard_object_t<timing_kind::impact>>(std::move(kept)));
}

} // namespace pellmar::battle::act
