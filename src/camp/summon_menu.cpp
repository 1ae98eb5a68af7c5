#include "camp/summon_menu.h"

#include "camp/balloon_viewer.h"
#include "camp/system.h"
#include "camp/valet_balloon.h"
#include "corex/format.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/query/io.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"
#include "device/sound/sound_effects.h"

#include <algorithm>

namespace pellmar::camp {

namespace {

namespace text {
constexpr std::int32_t subtitle = 130;
constexpr std::int32_t level = 131;
} // namespace text

/// Right of the skill list that opened the menu.
constexpr float list_offset = 68.0f;
/// The backdrop of a menu that works on another list's choice.
constexpr std::uint8_t tool_sheer = 1;
constexpr std::uint32_t on_field_colour = 0xFFFFFF00u;

} // namespace

row_key_t summon2_menu_t::data_t::key() const
{
    return skill ? row_key_t{skill->id, valet_id} : row_key_t{};
}

wstring_t summon2_menu_t::data_t::label() const
{
    return bt_name(valet_id);
}

wstring_t summon2_menu_t::data_t::right_text() const
{
    const data::valet_t* valet = data::find_valet(valet_id);
    return FormatString(bt_menu_text(text::level), valet ? valet->state.level : 1);
}

bool summon2_menu_t::data_t::is_enabled() const
{
    return skill && system->io->can_summon_valet(valet_id);
}

std::uint32_t summon2_menu_t::data_t::text_colour(bool enabled) const
{
    return system->io->is_valet_on_field(valet_id) ? on_field_colour
                                                   : itemlike_data_t::text_colour(enabled);
}

void summon2_menu_t::data_t::on_focus(pieces_t& pieces) const
{
    if (system->balloon_viewer)
        pieces.push_back(
            valet_balloon_plain(*system->balloon_viewer, valet_id, valet_under_line::none));
}

result_id summon2_menu_t::data_t::decide(itemlike_menu_t&, menu2::CMenu2Item&,
                                         const inputter::state_t& state, bool) const
{
    // The menus hand the frame's input on as it came; a summon may consume it.
    auto& input = const_cast<inputter::state_t&>(state);
    const result_id result =
        skill ? system->io->summon_valet(skill, valet_id, input) : result_id::refused;
    sound::play_se(result != result_id::refused ? sound::cue::decide : sound::cue::refuse);
    return result;
}

std::unique_ptr<itemlike_data_t> summon2_menu_t::data_t::clone() const
{
    return std::make_unique<data_t>(*this);
}

summon2_menu_t::plugin_t::plugin_t(system_t& system, std::int32_t skill_id,
                                   const info::skillinf_t* skill)
    : system(&system), skill_id(skill_id), skill(skill)
{
    data::initialize_party();
    handle = system.io->get_empty_handle();
}

float summon2_menu_t::plugin_t::place_coordinate(float base, float, float) const
{
    return base + list_offset;
}

void summon2_menu_t::plugin_t::on_built(itemlike_menu_t&, widget::menu::menu_t&, std::int32_t)
{
    if (system->balloon_viewer && !backdrop)
        backdrop = system->balloon_viewer->sheer(tool_sheer);
}

wstring_t summon2_menu_t::plugin_t::title() const
{
    return bt_name(skill_id);
}

wstring_t summon2_menu_t::plugin_t::subtitle() const
{
    return bt_menu_text(text::subtitle);
}

void summon2_menu_t::plugin_t::populate(widget::menu::menu_t& widget, itemlike_menu_t&)
{
    // A battle changes the valets' records as it goes; they are stored again from what they are.
    if (system->io->in_battle())
        data::valet_map_for_change();
    const info::skillinf_t* usable = system->io->can_use_skill(skill) ? skill : nullptr;
    // A guest is no valet of the party's to call.
    for (const auto& [id, valet] : data::valet_map())
        if (!valet.temporary)
            add_row(widget, std::make_unique<data_t>(system, id, usable));
}

std::unique_ptr<itemlike_plugin_t> make_summon_plugin(system_t& system, std::int32_t skill_id)
{
    return std::make_unique<summon2_menu_t::plugin_t>(system, skill_id,
                                                      info::find_skillinf(skill_id));
}

} // namespace pellmar::camp
