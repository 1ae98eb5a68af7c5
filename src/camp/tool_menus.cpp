// The lists that the tools working on another item open: what an appraisal tool can identify,
// what an enhancement tool can improve, what a transfer tool can send to the storage, what the
// item underfoot can change places with, and what the cooking skill can cook. Here are the lists
// and what their rows share; tool_rows.cpp holds what each row does.

#include "camp/tool_menus.h"

#include "camp/balloon_viewer.h"
#include "camp/system.h"
#include "data/info/tables.h"
#include "data/item/item_name.h"
#include "data/item/party_items.h"
#include "data/query/io.h"
#include "data/text/text_tables.h"
#include "device/sound/sound_effects.h"

#include <algorithm>

namespace pellmar::camp {
namespace {

/// Right of the list that offered the tool or the skill.
constexpr float list_offset = 68.0f;
/// The backdrop of a menu that works on another list's choice.
constexpr std::uint8_t tool_sheer = 1;

} // namespace

tool_plugin_t::tool_plugin_t(system_t& system, std::int32_t tool_id, std::int32_t tool_hint)
    : belongings_plugin_t(system), tool_id(tool_id), tool_hint(tool_hint)
{
}

tool_plugin_t::tool_plugin_t(system_t& system, const data::item_t& held)
    : belongings_plugin_t(system), tool(std::make_shared<const data::item_t>(held)),
      from_tool(true)
{
}

float tool_plugin_t::place_coordinate(float base, float offset, float margin) const
{
    return from_tool ? base + offset + margin : base + list_offset;
}

wstring_t tool_plugin_t::title() const
{
    return bt_name(tool_item_id());
}

void tool_plugin_t::on_built(itemlike_menu_t&, widget::menu::menu_t&, std::int32_t)
{
    if (system->balloon_viewer && !backdrop)
        backdrop = system->balloon_viewer->sheer(tool_sheer);
}

tool_data_t::tool_data_t(const tool_plugin_t& plugin, const data::item_t& item,
                         std::int32_t index)
    : belongings_item_data_t(plugin.system, item, plugin.store, index), tool_id(plugin.tool_id),
      tool_hint(plugin.tool_hint), tool(plugin.tool)
{
}

target_t tool_data_t::find_tool() const
{
    return find_target(tool_id, tool_hint, tool != nullptr);
}

result_id tool_data_t::spend(const target_t& where, const inputter::state_t& state,
                             const data::item_t* before, const data::item_t* after) const
{
    // The io takes the input to mark it handled; that reaches the caller's state.
    inputter::state_t input = state;
    const result_id result = tool ? system->io->use_floor_item(*tool, input, before, after)
                                  : system->io->use_item(where.index, input, before, after);
    if (!input.pending)
        state.consume();
    return result;
}

swap_menu_t::plugin_t::plugin_t(system_t& system, const data::item_t& target)
    : belongings_plugin_t(system), label(data::item_display_name(target)),
      target(std::make_shared<const data::item_t>(target))
{
}

std::unique_ptr<itemlike_data_t> swap_menu_t::plugin_t::make_row(const data::item_t& item,
                                                                 std::int32_t index)
{
    return std::make_unique<data_t>(*this, item, index);
}

food2sweets_menu_t::plugin_t::plugin_t(system_t& system, const info::skillinf_t* skill)
    : belongings_plugin_t(system), skill_id(skill ? skill->id : 0), skill(skill)
{
}

float food2sweets_menu_t::plugin_t::place_coordinate(float base, float, float) const
{
    return base + list_offset;
}

wstring_t food2sweets_menu_t::plugin_t::title() const
{
    return bt_name(skill_id);
}

std::unique_ptr<itemlike_data_t> food2sweets_menu_t::plugin_t::make_row(const data::item_t& item,
                                                                        std::int32_t index)
{
    return std::make_unique<data_t>(*this, item, index);
}

wstring_t dim_colour_tags(const wstring_t& text)
{
    const auto hex_value = [](char16_t c) -> int {
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        return -1;
    };
    std::u16string out = text.str();
    for (std::size_t open = out.find(u'['); open != std::u16string::npos;
         open = out.find(u'[', open + 1)) {
        std::size_t end = open + 1;
        while (end < out.size() && hex_value(out[end]) >= 0)
            ++end;
        // Only a bracketed run of one or more hex digits is a colour tag.
        if (end == open + 1 || end >= out.size() || out[end] != u']')
            continue;
        for (std::size_t i = open + 1; i < end; ++i)
            out[i] = static_cast<char16_t>(u'0' + (hex_value(out[i]) + 1) / 2);
        open = end;
    }
    return wstring_t(out);
}

bool appraises_nothing(system_t& system, const data::item_t& tool)
{
    /// "There is nothing unknown to look at."
    constexpr std::int32_t nothing_unknown = 359;
    if (!tool.info || tool.info->use != info::item_use::appraise ||
        std::ranges::any_of(data::party_items(),
                            [](const data::item_t& item) { return item.needs_appraisal(); }))
        return false;
    sound::play_se(sound::cue::refuse);
    system.io->show_notice(bt_menu_text(nothing_unknown));
    return true;
}

std::unique_ptr<itemlike_plugin_t> make_appraise_plugin(system_t& system, std::int32_t tool_id,
                                                        std::int32_t tool_hint)
{
    return std::make_unique<appraise_menu_t::plugin_t>(system, tool_id, tool_hint);
}

std::unique_ptr<itemlike_plugin_t> make_extra_plugin(system_t& system, std::int32_t tool_id,
                                                     std::int32_t tool_hint)
{
    return std::make_unique<extra_menu_t::plugin_t>(system, tool_id, tool_hint);
}

std::unique_ptr<itemlike_plugin_t> make_transfer_plugin(system_t& system, std::int32_t tool_id,
                                                        std::int32_t tool_hint)
{
    return std::make_unique<transfer_menu_t::plugin_t>(system, tool_id, tool_hint);
}

std::unique_ptr<itemlike_plugin_t> make_appraise_plugin(system_t& system, const data::item_t& tool)
{
    return std::make_unique<appraise_menu_t::plugin_t>(system, tool);
}

std::unique_ptr<itemlike_plugin_t> make_extra_plugin(system_t& system, const data::item_t& tool)
{
    return std::make_unique<extra_menu_t::plugin_t>(system, tool);
}

std::unique_ptr<itemlike_plugin_t> make_transfer_plugin(system_t& system, const data::item_t& tool)
{
    return std::make_unique<transfer_menu_t::plugin_t>(system, tool);
}

std::unique_ptr<itemlike_plugin_t> make_swap_plugin(system_t& system, const data::item_t& target)
{
    return std::make_unique<swap_menu_t::plugin_t>(system, target);
}

std::unique_ptr<itemlike_plugin_t> make_food2sweets_plugin(system_t& system,
                                                           const info::skillinf_t* skill)
{
    return std::make_unique<food2sweets_menu_t::plugin_t>(system, skill);
}

} // namespace pellmar::camp
