// The camp's command menu: its rows, and what each command opens or does.

#include "camp/command_menu.h"

#include "battle/active_player_change.h"
#include "battle/life_cycle.h"
#include "battle/interface/hud/message_box.h"
#include "camp/balloon_viewer.h"
#include "camp/belongings_menu.h"
#include "camp/buildup_menu.h"
#include "camp/config_menu.h"
#include "camp/devil_menu.h"
#include "camp/facilities.h"
#include "camp/itemlike_submenu.h"
#include "camp/lower_menu.h"
#include "camp/plain_balloons.h"
#include "camp/record_menu.h"
#include "camp/refine_menu.h"
#include "camp/shop_menus.h"
#include "camp/shortcut_list.h"
#include "camp/skill_menu.h"
#include "camp/storage_menus.h"
#include "camp/summon_menu.h"
#include "camp/system.h"
#include "camp/tool_menus.h"
#include "camp/valet_plugins.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "data/query/io.h"
#include "data/state/party.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/menu/menu.h"

#include <limits>
#include <utility>

namespace pellmar::camp {

namespace {

constexpr int row_size = 25;
constexpr position_t menu_position{70, 133};
/// The variant of a command's text that says why it is refused.
constexpr std::size_t refusal_variant = 3;

constexpr std::int32_t appraise_tool_id = 0x6200008;
constexpr std::int32_t transfer_tool_id = 0x620001F;
constexpr std::int32_t summoning_skill_id = 0x1000002C;

/// The status panel's mode while refining: with the figures of a magic user, or the plain ones.
std::int32_t refine_status_mode(const system_t& system)
{
    if (!system.status_viewer)
        return -1;
    const info::unitinf_t* first = info::find_unitinf(first_member_id());
    return first && first->report_marked ? 3 : 1;
}

/// The command whose screen a script opened for the camp, which then opens again: its row holds
/// the cursor then, as it would had the screen opened over the menu. -1: none.
std::int64_t returning_command = -1;

} // namespace

void offer_command_on_return(text_id id)
{
    returning_command = id;
}

bool can_switch_player()
{
    return data::exist_map().size() > 1;
}

command_menu_t::command_menu_t(const std::shared_ptr<node_t>& self, system_t& system,
                               const chain_t& ancestors)
    : menu_node_t(self, system, ancestors),
      commands(dynamic_cast<command_facilitator_t*>(system.facility))
{
    if (commands && commands->shows_balloon() && system.balloon_viewer)
        held_balloon = system.balloon_viewer->show();
    build();
}

command_menu_t::~command_menu_t()
{
    held_balloon.reset();
}

std::shared_ptr<command_menu_t> make_command_menu(system_t& system)
{
    if (!dynamic_cast<command_facilitator_t*>(system.facility))
        return nullptr;
    auto menu = pre_shared::make<command_menu_t>(system, node_t::chain_t{});
    return menu->widget ? menu : nullptr;
}

void command_menu_t::build()
{
    if (commands)
        commands->clear_lower_lists();
    build_widget(
        row_size, menu_position, -1, -1, 1,
        [this](widget::menu::menu_t& widget, position_restorer_t::store_t& saved) {
            fill(widget, saved);
        });
}

void command_menu_t::fill(widget::menu::menu_t& widget, position_restorer_t::store_t& saved)
{
    if (!commands)
        return;
    const std::int64_t offered = std::exchange(returning_command, -1);
    std::int32_t rows = 0;
    commands->list_commands(*io, can_switch_player(),
                            [&](text_id id, bool enabled, std::uint32_t colour) {
                                if (!add_command(widget, id, enabled, colour))
                                    return;
                                if (id == offered && saved.row == no_value) {
                                    saved.row = rows;
                                    saved.position = std::numeric_limits<float>::quiet_NaN();
                                }
                                ++rows;
                            });
}

bool command_menu_t::add_command(widget::menu::menu_t& widget, text_id id, bool enabled,
                                 std::uint32_t colour)
{
    const std::int64_t payload = enabled ? id : -static_cast<std::int64_t>(id);
    if (id == command::leave && io->in_battle()) {
        if (enabled)
            widget.set_close_button(any::CAny(payload));
        return false;
    }
    widget.add_item(bt_menu_text(id).view(), any::CAny(payload),
                    enabled ? colour : command_colour::grey, 0);
    return true;
}

void command_menu_t::on_focus(menu2::CMenu2Item* item, pieces_t& pieces)
{
    if (!item || !widget || !commands || !commands->shows_balloon() || !system->balloon_viewer)
        return;
    const any::CAny* payload = widget->user_data_of(item);
    // The help of the id as the row carries it: a refused command's is negated.
    const std::int64_t id = payload && payload->is_integer() ? payload->integer64() : 0;
    if (id != 0)
        pieces.push_back(make_text_balloon(*system->balloon_viewer, static_cast<text_id>(id)));
}

void command_menu_t::decide(menu2::CMenu2Item* /*item*/, const any::CAny& payload,
                            const inputter::state_t& state, bool /*flag*/)
{
    const auto hold = self.lock();
    // A refused command is listed with its id negated; it only says why it is refused.
    const std::int64_t id = payload.is_integer() ? payload.integer64() : 0;
    if (id <= 0) {
        refuse(static_cast<text_id>(-id));
        return;
    }
    run(static_cast<text_id>(id), state);
}

void command_menu_t::refuse(text_id id)
{
    sound::play_se(sound::cue::refuse);
    const wstring_t reason = bt_text_variant_count(text_table::menu, id) > refusal_variant
                                 ? bt_menu_text(id, refusal_variant)
                                 : wstring_t();
    Interface::make_notice_msgbox(*system, reason, {});
}

bool command_menu_t::run(text_id id, const inputter::state_t& state)
{
    std::unique_ptr<itemlike_plugin_t> plugin;
    switch (id) {
    case command::belongings:
    case command::items: plugin = make_belongings_plugin(*system, id); break;
    case command::underfoot: {
        const underfoot_t* lists = commands ? commands->lower_lists() : nullptr;
        const bool opened = lists && open_lower_menu(*this, *lists, state);
        sound::play_se(opened ? sound::cue::decide : sound::cue::refuse);
        return opened;
    }
    case command::skills: plugin = make_skill_plugin(*system); break;
    case command::devil: plugin = make_devil_plugin(*system); break;
    case command::repos: plugin = make_repos_plugin(*system); break;
    case command::switch_player: switch_player(state); return false;
    case command::load:
    case command::save: load_or_save(id, state); return false;
    case command::return_to_title: ask_return_to_title(state); return false;
    case command::leave: cancel(state, false); return false;
    case command::refine: plugin = make_refine_plugin(*system, refine_status_mode(*system)); break;
    case command::sell: plugin = make_sell_plugin(*system, 0); break;
    case command::exchange: plugin = make_sell_plugin(*system, 2); break;
    case command::buy: plugin = make_buy_plugin(*system); break;
    case command::entrust: plugin = make_entrust_plugin(*system); break;
    case command::withdraw: plugin = make_withdraw_plugin(*system); break;
    case command::delivery: plugin = make_delivery_plugin(*system); break;
    case command::shortcuts: plugin = make_shortcuts_plugin(*system, 0); break;
    case command::buildup:
        data::initialize_party();
        plugin = make_buildup_plugin(*system);
        break;
    case command::youkon:
        data::initialize_party();
        plugin = make_youkon_plugin(*system);
        break;
    case command::youriki:
        data::initialize_party();
        plugin = make_youriki_plugin(*system);
        break;
    case command::settings:
        if (!open_config_menu(*this, state))
            return false;
        sound::play_se(sound::cue::decide);
        return true;
    case command::record:
        if (!open_record_menu(*this, state))
            return false;
        sound::play_se(sound::cue::decide);
        return true;
    case command::appraise: plugin = make_appraise_plugin(*system, appraise_tool_id); break;
    case command::summon: plugin = make_summon_plugin(*system, summoning_skill_id); break;
    case command::transfer: plugin = make_transfer_plugin(*system, transfer_tool_id); break;
    default: sound::play_se(sound::cue::refuse); return false;
    }
    if (plugin)
        return open_submenu(*this, std::move(plugin), state);
    sound::play_se(sound::cue::refuse);
    return false;
}

void command_menu_t::switch_player(const inputter::state_t& state)
{
    const std::int32_t next = data::next_member_id();
    if (next != 0 && battle::change_active_player(next, 2, false).changed) {
        state.consume();
        sound::play_se(sound::cue::decide);
        // In a battle the battle tells the menus of the change; without one the camp does.
        if (!battle::current_battle())
            system->notify_switch_player();
        return;
    }
    sound::play_se(sound::cue::refuse);
}

} // namespace pellmar::camp
