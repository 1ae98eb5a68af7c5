// What each facility shows and offers, and what it tells the script when the visit ends.

#include "camp/facilities.h"

#include "adv/system_flags.h"
#include "camp/balloon_viewer.h"
#include "camp/command_menu.h"
#include "camp/itemlike_menu.h"
#include "camp/money_viewer.h"
#include "camp/shortcut_list.h"
#include "camp/status_viewer.h"
#include "camp/system.h"
#include "corex/app_settings.h"
#include "data/query/io.h"
#include "device/sound/sound_effects.h"
#include "script/variables.h"
#include "ui/menu2/bokeh.h"
#include "ui/widget/panels.h"

namespace pellmar::camp {

namespace {

using namespace command_colour;

/// Drawn below everything else of the camp.
constexpr std::int32_t backdrop_priority = priority_bits(0x80000002);

/// The rows that every facility but the camp and the barn ends with.
void add_common_tail(bool can_switch, const command_facilitator_t::adder_t& add)
{
    add(command::items, true, white);
    add(command::switch_player, can_switch, white);
    add(command::leave, true, white);
}

} // namespace

void facilitator_t::status_viewer(std::shared_ptr<status_viewer_t>& /*out*/, system_t& /*system*/)
{
}

void facilitator_t::counter_viewer(std::shared_ptr<money_viewer_t>& /*out*/, system_t& /*system*/)
{
}

/// Every facility has the description balloon.
void facilitator_t::balloon_viewer(std::shared_ptr<balloon_viewer_t>& out, system_t& system)
{
    out = make_balloon_viewer(system);
}

void command_facilitator_t::status_viewer(std::shared_ptr<status_viewer_t>& out, system_t& system)
{
    out = make_status_viewer(system);
}

void command_facilitator_t::open(system_t& system)
{
    if (!make_command_menu(system))
        sound::play_se(sound::cue::refuse);
}

void static_money_facilitator_t::counter_viewer(std::shared_ptr<money_viewer_t>& out,
                                                system_t& system)
{
    out = make_static_money_viewer(system);
}

void dynamic_money_facilitator_t::counter_viewer(std::shared_ptr<money_viewer_t>& out,
                                                 system_t& system)
{
    out = make_dynamic_money_viewer(system, counter_value);
}

void static_youkon_facilitator_t::counter_viewer(std::shared_ptr<money_viewer_t>& out,
                                                 system_t& system)
{
    out = make_static_youkon_viewer(system);
}

void dynamic_youkon_facilitator_t::counter_viewer(std::shared_ptr<money_viewer_t>& out,
                                                  system_t& system)
{
    out = make_dynamic_youkon_viewer(system);
}

shop_t::~shop_t()
{
    SetScriptVar("Result", (bought ? 2 : 0) | (sold ? 1 : 0));
}

void shop_t::list_commands(io_t&, bool can_switch, const adder_t& add)
{
    if (mode == 0) {
        add(command::sell, true, yellow);
        add(command::buy, true, yellow);
    } else if (mode == 1 || mode == 2) {
        add(command::exchange, true, yellow);
    }
    add_common_tail(can_switch, add);
}

refinery_t::~refinery_t()
{
    SetScriptVar("Result", refined ? 1 : 0);
}

void refinery_t::list_commands(io_t&, bool can_switch, const adder_t& add)
{
    add(command::refine, true, yellow);
    add(command::buy, true, yellow);
    add_common_tail(can_switch, add);
}

void storage_t::list_commands(io_t&, bool can_switch, const adder_t& add)
{
    add(command::entrust, true, yellow);
    add(command::withdraw, true, yellow);
    add_common_tail(can_switch, add);
}

void delivery_t::list_commands(io_t&, bool can_switch, const adder_t& add)
{
    add(command::delivery, true, yellow);
    add_common_tail(can_switch, add);
}

void barn_t::list_commands(io_t&, bool, const adder_t& add)
{
    add(command::buildup, true, yellow);
    add(command::youkon, true, yellow);
    add(command::youriki, true, yellow);
    add(command::record, true, white);
    add(command::leave, true, white);
}

camp_t::camp_t() : draw::node_t(backdrop_priority, 1.0f) {}

camp_t::~camp_t()
{
    if (scripted)
        SetScriptVar("Result", result);
}

void camp_t::draw(const draw::context_t&)
{
    if (backdrop_shown)
        menu2::bokeh_t::Attach(backdrop, AppSettings.view_rect, 1.0f);
}

void camp_t::open(system_t& system)
{
    if (!backdrop_shown && !system.io->in_battle()) {
        backdrop_shown = true;
        system.drawers.push(std::shared_ptr<draw::node_t>(shared_from_this()));
    }
    command_facilitator_t::open(system);
}

void camp_t::list_commands(io_t& io, bool can_switch, const adder_t& add)
{
    if (!io.in_battle()) {
        add(command::belongings, true, white);
        add(command::switch_player, can_switch, white);
        add(command::settings, true, white);
        add(command::save, GetSystemFlag(system_flag::save_enable), white);
        add(command::load, GetSystemFlag(system_flag::load_enable), white);
        add(command::leave, true, white);
        return;
    }
    underfoot = io.battle_query_2();
    const bool has_underfoot = !underfoot.items.empty() || !underfoot.objects.empty();
    const text_id save_row =
        GetSystemFlag(system_flag::save_enable) ? command::save : command::return_to_title;
    const bool may_save = io.battle_query_6();
    const bool devil_open = !io.battle_query_5();
    add(command::belongings, true, white);
    add(command::underfoot, has_underfoot, white);
    add(command::skills, true, white);
    add(command::switch_player, can_switch, white);
    add(command::devil, devil_open, devil_open ? white : grey);
    add(command::repos, devil_open, devil_open ? white : grey);
    add(command::settings, true, white);
    add(save_row, may_save, may_save ? white : grey);
    add(command::leave, true, white);
}

const underfoot_t* camp_t::lower_lists() const
{
    const bool empty = underfoot.items.empty() && underfoot.objects.empty();
    return empty ? nullptr : &underfoot;
}

void shortcut_t::open(system_t& system)
{
    const auto decide_by_row = [](itemlike_menu_t& list, menu2::CMenu2Item& item,
                                  const itemlike_data_t& row, const inputter::state_t& input,
                                  bool flag) { return row.decide(list, item, input, flag); };
    const auto menu = make_itemlike_menu(system, {}, make_shortcuts_plugin(system, shortcut_param),
                                         decide_by_row);
    if (!menu || !menu->is_attached())
        sound::play_se(sound::cue::refuse);
}

std::shared_ptr<camp_t> make_camp(std::int32_t kind)
{
    auto camp = std::make_shared<camp_t>();
    camp->scripted = camp->with_script_process = kind == 0;
    widget::frame_box_flag = true;
    return camp;
}

std::shared_ptr<shop_t> make_shop(std::int32_t mode, const std::vector<std::int32_t>& ids)
{
    auto shop = std::make_shared<shop_t>();
    shop->mode = shop->counter_value = mode;
    shop->scripted = true;
    build_goods(*shop, ids, mode);
    return shop;
}

bool make_barn(const wstring_t& name)
{
    auto barn = std::make_shared<barn_t>();
    barn->scripted = true;
    barn->bg_name = name;
    return start_visit(std::move(barn));
}

bool open_facility(std::int32_t kind, const std::vector<std::int32_t>& ids, const wstring_t& name)
{
    std::shared_ptr<command_facilitator_t> facility;
    switch (kind) {
    case 1: return start_visit(make_camp(0));
    case 2: return start_visit(make_shop(0, ids));
    case 3: facility = std::make_shared<refinery_t>(); break;
    case 4: facility = std::make_shared<storage_t>(); break;
    case 5: facility = std::make_shared<delivery_t>(); break;
    case 6: return start_visit(make_shop(2, ids));
    case 7: return make_barn(name);
    default: return false;
    }
    facility->scripted = true;
    return start_visit(std::move(facility));
}

} // namespace pellmar::camp
