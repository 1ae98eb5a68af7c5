// The console's words that change the party: its effects shown again, its levels, gauges and
// heals, what is dropped on the floor, and the way to the pointer.

#include "battle/driver/console.h"

#include "battle/act/sequence.h"
#include "battle/driver/main.h"
#include "battle/driver/state_texts.h"
#include "battle/floor_items.h"
#include "battle/interface/interface.h"
#include "battle/logic/party_gauges.h"
#include "battle/system.h"
#include "battle/turn/turn_orders.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "core/app_state.h"
#include "core/nodes/driver.h"
#include "corex/log.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "data/valet/valets.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace pellmar::battle::console {

namespace {

/// The sweet fruit that "sweetfruit" drops at the player's feet.
constexpr std::int32_t sweet_fruit_id = 0x06000004;
/// The level that "full" gives when the configuration names none.
constexpr std::int32_t default_full_level = 99;
/// The highest level that a companion is raised to.
constexpr std::int32_t companion_full_level = 99;
/// Maximum MP goes no lower than this by "spdn".
constexpr std::int32_t least_max_mp = 2;
constexpr std::int32_t max_mp_step = 2;
/// A DP that every reader clamps to the maximum.
constexpr float full_dp = 32767.0f;

void push(const Interface::interface_t& facade, Interface::node_ptr node)
{
    facade.driver_a()->push(std::move(node));
}

/// The radar draws the floor's objects anew.
void redraw_radar(const Interface::interface_t& facade)
{
    push(facade,
         facade.update_marker((data::dungeon_state().reveal_mask & info::reveal::map) != 0));
}

void show_player_hp(const Interface::interface_t& facade, const player_unit_t& player)
{
    push(facade, facade.set_pc_hp(player.capped_value(), player.max_hp(), false));
    push(facade, facade.footer_hp(player.serial(), player.capped_value(), player.max_hp(),
                                  player.is_in_pinch()));
}

void show_companion_hp(const Interface::interface_t& facade, const valet_unit_t& companion)
{
    push(facade,
         facade.set_valet_hp(companion.serial(), companion.capped_value(), companion.max_hp()));
    push(facade, facade.footer_hp(companion.serial(), companion.capped_value(), companion.max_hp(),
                                  companion.is_in_pinch()));
}

void show_mp(const Interface::interface_t& facade)
{
    push(facade, facade.set_mp(logic::party_mp(), logic::party_mp_max()));
}

void heal_valet_unit(const Interface::interface_t& facade, valet_unit_t& companion)
{
    companion.set_companion_hp(data::full_hp);
    show_companion_hp(facade, companion);
}

void set_valet_barely(const Interface::interface_t& facade, valet_unit_t& companion)
{
    companion.set_companion_hp(1.0);
    show_companion_hp(facade, companion);
}

void level_up_valet_unit(const Interface::interface_t& facade, valet_unit_t& companion,
                         std::int32_t level)
{
    companion.set_level(level);
    push(facade, facade.set_valet_level(companion.serial(), companion.level()));
}

/// The badges that the unit's conditions give, shown once more.
void refresh_unit_effects(order_list_t& orders, unit_t& unit)
{
    if (!unit.collect_conditions().empty())
        act::build_condition_icons(orders, unit, nullptr);
}

} // namespace

void console_t::refresh_effects()
{
    if (!typed_text_ends_with("refresh"))
        return;
    echo("@REFRESH");
    play(done_se);
    std::vector<unit_ptr> units;
    if (const player_ptr player = system_.active_player())
        units.push_back(player);
    for (const valet_ptr& companion : system_.companions.list(true))
        units.push_back(companion);
    order_list_t orders;
    for (const unit_ptr& unit : units)
        refresh_unit_effects(orders, *unit);
    if (!orders.empty())
        act::run_orders(&node_.facade, orders);
}

void console_t::raise_to_full()
{
    if (typed_text_ends_with("cure")) {
        heal_pending_ = true;
        echo("@CURE");
        return;
    }
    if (!typed_text_ends_with("full"))
        return;
    echo("@FULL");
    heal_pending_ = true;
    if (system_.difficulty.fixed_levels)
        return;
    const Interface::interface_t& facade = node_.facade;
    const std::int32_t level = btconfig_int(config::entry::player_max_level, default_full_level);
    const player_ptr player = system_.active_player();
    bool changed = player && player->set_party_level(level).changed();
    if (!changed)
        changed = data::player_record_for_change().set_level(level, level).changed();
    if (changed)
        push(facade, facade.set_pc_level(data::player_record().level));
    const std::int32_t companion_level = std::min(companion_full_level, data::valet_max_level());
    for (const valet_ptr& companion : system_.companions.list())
        level_up_valet_unit(facade, *companion, companion_level);
    // The whole table is taken for writing, so that its stored copy is written anew.
    std::vector<std::int32_t> ids;
    for (const auto& entry : data::valet_map_for_change())
        ids.push_back(entry.first);
    for (const std::int32_t id : ids) {
        data::set_valet_level(id, companion_level);
        push(facade, facade.set_valet_level_of_actor(id, data::valet_level(id)));
    }
}

void console_t::party_gauge_words()
{
    const Interface::interface_t& facade = node_.facade;
    const player_ptr player = system_.active_player();
    const auto took = [&] {
        consume();
        play(done_se);
    };
    if (typed_text_ends_with("dying")) {
        echo("@DYING");
        if (player) {
            player->set_party_hp(1.0);
            show_player_hp(facade, *player);
        }
        took();
    }
    if (typed_text_ends_with("barely")) {
        echo("@BARELY");
        for (const valet_ptr& companion : system_.companions.list())
            set_valet_barely(facade, *companion);
        took();
    }
    if (typed_text_ends_with("flabby")) {
        echo("@FLABBY");
        if (player) {
            logic::set_party_mp(0);
            show_mp(facade);
        }
        took();
    }
    if (typed_text_ends_with("denied")) {
        echo("@DENIED");
        if (player && logic::party_dp() > 0.0f) {
            logic::set_party_dp(0.0f);
            push(facade, facade.set_dp(0, false));
        }
        took();
    }
    if (typed_text_ends_with("hungry")) {
        echo("@HUNGRY");
        if (player) {
            logic::set_party_hunger(0);
            push(facade, facade.set_tp(player->serial(), 0, logic::party_hunger_max(), true));
        }
        took();
    }
    for (const bool up : {true, false}) {
        if (!typed_text_ends_with(up ? "spup" : "spdn"))
            continue;
        echo(up ? "@SPUP" : "@SPDN");
        if (player) {
            const std::int32_t mp = logic::party_mp();
            const std::int32_t max_mp = data::get_ivalue(data::ivalue::mp_max);
            data::set_ivalue(data::ivalue::mp_max,
                             up ? max_mp + max_mp_step
                                : std::max(max_mp - max_mp_step, least_max_mp));
            logic::set_party_mp(mp);
            show_mp(facade);
        }
        took();
    }
}

void console_t::drop_words()
{
    const Interface::interface_t& facade = node_.facade;
    if (typed_text_ends_with("sweetfruit")) {
        echo("@SWEETFRUIT");
        const player_ptr player = system_.active_player();
        const info::unitinf_t* row = info::find_unitinf(sweet_fruit_id);
        if (player && row &&
            put_item(system_, *row, player->position(), drop_mode::as_it_is, data::item_t(*row))
                .item) {
            redraw_radar(facade);
            consume();
            play(done_se);
        } else {
            play(refused_se);
        }
    }
    if (typed_text_ends_with("itm")) {
        echo("@ITM");
        btl_add_initial_item(system_, true);
        redraw_radar(facade);
        consume();
        play(done_se);
    }
    if (typed_text_ends_with("trp")) {
        echo("@TRP");
        add_floor_trap(system_);
        redraw_radar(facade);
        consume();
        play(done_se);
    }
}

void console_t::log_route()
{
    const player_ptr player = system_.active_player();
    if (!player || !system_.floor || !typed_text_ends_with("route"))
        return;
    echo("@ROUTE");
    const pointer_t& pointer = *node_.pointer_view;
    const stratum::grid_no from = cell_index_of(pointer.cell_x, pointer.cell_z);
    debug_line_t line;
    for (const stratum::grid_no cell : system_.floor->route(from, player->cell())) {
        const bool on_floor = cell >= 0 && cell < stratum::floor_cell_count();
        const std::int32_t width = stratum::floor_width();
        line.pair(on_floor ? cell % width : pointer_t::no_cell,
                  on_floor ? cell / width : pointer_t::no_cell);
        line << u", ";
    }
    LogPrint(line.text());
    consume();
    play(done_se);
}

void console_t::read_level_words(bool applications_held)
{
    bool& latch = system_.progress.level_cheat_latch;
    const char* up_word = applications_held ? "lvu" : "uu";
    const char* down_word = applications_held ? "lvd" : "nn";
    if (!applications_held && !latch)
        return;
    if (typed_text_ends_with(up_word))
        level_step_ = 1;
    else if (typed_text_ends_with(down_word))
        level_step_ = -1;
    else
        return;
    level_label_ =
        applications_held ? (level_step_ > 0 ? "@LVU" : "@LVD") : (level_step_ > 0 ? "@UU" : "@NN");
    if (applications_held)
        latch = true;
}

void console_t::apply_level_step()
{
    if (level_step_ == 0 || system_.difficulty.fixed_levels)
        return;
    echo(level_label_);
    if (const player_ptr player = system_.active_player();
        player && player->set_party_level(data::player_record().level + level_step_).changed())
        node_.facade.driver_a()->push(node_.facade.set_pc_level(data::player_record().level));
    heal_pending_ = true;
}

void console_t::heal_party()
{
    const Interface::interface_t& facade = node_.facade;
    if (const player_ptr player = system_.active_player()) {
        // Every reader clamps these to the maxima that they have now.
        player->set_party_hp(data::full_hp);
        show_player_hp(facade, *player);
        logic::set_party_mp(INT_MAX);
        show_mp(facade);
        logic::set_party_hunger(INT_MAX);
        push(facade, facade.set_tp(player->serial(), logic::party_hunger(),
                                   logic::party_hunger_max(), false));
        logic::set_party_dp(full_dp);
        push(facade, facade.set_dp(static_cast<std::int32_t>(logic::party_dp()), false));
    }
    for (const valet_ptr& companion : system_.companions.list())
        heal_valet_unit(facade, *companion);
    // Those waiting in the party's record, and those on the floor whom the list above missed.
    std::vector<std::int32_t> ids;
    for (const auto& [id, state] : data::status().companions)
        if (data::valet_life_state(id) >= 1.0)
            ids.push_back(id);
    for (const std::int32_t id : ids) {
        if (const valet_ptr companion = system_.companions.find_unit(id, false))
            heal_valet_unit(facade, *companion);
        else {
            data::store_companion_hp(id, data::full_hp);
            // Off the floor a companion has no maximum of its own: its panel, where it still
            // has one, fills to the maximum it shows.
            push(facade, facade.set_valet_hp_of_actor(id, data::full_hp,
                                                      std::numeric_limits<double>::quiet_NaN()));
        }
    }
    consume();
    play(done_se);
}

} // namespace pellmar::battle::console
