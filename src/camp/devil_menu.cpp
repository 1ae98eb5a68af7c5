#include "camp/devil_menu.h"

#include "camp/system.h"
#include "corex/format.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/query/io.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"

#include <utility>

namespace pellmar::camp {

namespace {

namespace text {
constexpr std::int32_t devil_title = 38;
constexpr std::int32_t repos_title = 60;
constexpr std::int32_t subtitle = 129;
constexpr std::int32_t kept_rate = 138;
} // namespace text

/// The area that a companion-calling skill is previewed with.
constexpr std::int32_t repos_preview_area = 0x220000F0;

/// The menus hand the frame's input on; using a skill may consume it.
inputter::state_t& input(const inputter::state_t& state)
{
    return const_cast<inputter::state_t&>(state);
}

} // namespace

wstring_t make_rate_text(const info::skillinf_t& record, const wstring_t& prefix)
{
    if (record.keeps_dp)
        return bt_menu_text(text::kept_rate);
    if (record.dp_cost == 0)
        return {};
    return FormatString(u" %s %3d%s", prefix, static_cast<std::int32_t>(record.dp_cost), u"%");
}

info::skillinf_t repos_preview_record(const info::skillinf_t& record)
{
    info::skillinf_t copy = record;
    if (copy.type == info::action_type::repos_valet) {
        copy.area_id = repos_preview_area;
        copy.range_id = copy.params[0];
    }
    return copy;
}

devil_menu_t::data_t::data_t(system_t* system, std::int32_t skill_id, bool usable)
    : itemlike_data_t(system), skill_id(skill_id), record(info::find_skillinf(skill_id)),
      usable(usable)
{
}

wstring_t devil_menu_t::data_t::label() const
{
    return bt_name(skill_id);
}

wstring_t devil_menu_t::data_t::right_text() const
{
    return record ? make_rate_text(*record, u" ") : wstring_t{};
}

bool devil_menu_t::data_t::is_enabled() const
{
    return usable && system->io->can_use_devil(record);
}

void devil_menu_t::data_t::on_focus(pieces_t& pieces) const
{
    if (auto balloon = make_skill_row_balloon(*system, skill_id, key(), record))
        pieces.push_back(std::move(balloon));
    if (record)
        keep_preview(*system, pieces, system->io->preview_skill(*record));
}

result_id devil_menu_t::data_t::decide(itemlike_menu_t&, menu2::CMenu2Item&,
                                       const inputter::state_t& state, bool) const
{
    return system->io->use_devil(record, input(state));
}

std::unique_ptr<itemlike_data_t> devil_menu_t::data_t::clone() const
{
    return std::make_unique<data_t>(*this);
}

wstring_t devil_menu_t::plugin_t::title() const
{
    return bt_menu_text(text::devil_title);
}

wstring_t devil_menu_t::plugin_t::subtitle() const
{
    return bt_menu_text(text::subtitle);
}

void devil_menu_t::plugin_t::populate(widget::menu::menu_t& widget, itemlike_menu_t&)
{
    initial_index = -1;
    for (const info::learned_skill_t& entry : system->io->get_devil_list())
        add_row(widget, std::make_unique<data_t>(system, entry.id(), entry.enabled));
}

repos_menu_t::data_t::data_t(system_t* system, std::int32_t skill_id)
    : itemlike_data_t(system), skill_id(skill_id), record(info::find_skillinf(skill_id))
{
}

wstring_t repos_menu_t::data_t::label() const
{
    return bt_name(skill_id);
}

bool repos_menu_t::data_t::is_enabled() const
{
    return !data::active_valet_set().empty() && system->io->can_use_skill(record);
}

void repos_menu_t::data_t::on_focus(pieces_t& pieces) const
{
    if (auto balloon = make_skill_row_balloon(*system, skill_id, key(), record))
        pieces.push_back(std::move(balloon));
    if (record && is_enabled())
        keep_preview(*system, pieces, system->io->preview_skill(repos_preview_record(*record)));
}

result_id repos_menu_t::data_t::decide(itemlike_menu_t&, menu2::CMenu2Item&,
                                       const inputter::state_t& state, bool) const
{
    return system->io->use_skill(record, input(state));
}

std::unique_ptr<itemlike_data_t> repos_menu_t::data_t::clone() const
{
    return std::make_unique<data_t>(*this);
}

wstring_t repos_menu_t::plugin_t::title() const
{
    return bt_menu_text(text::repos_title);
}

void repos_menu_t::plugin_t::populate(widget::menu::menu_t& widget, itemlike_menu_t&)
{
    initial_index = -1;
    for (const info::skillinf_t& row : info::skill_rows())
        if (row.repositions)
            add_row(widget, std::make_unique<data_t>(system, row.id));
}

std::unique_ptr<itemlike_plugin_t> make_devil_plugin(system_t& system)
{
    return std::make_unique<devil_menu_t::plugin_t>(system);
}

std::unique_ptr<itemlike_plugin_t> make_repos_plugin(system_t& system)
{
    return std::make_unique<repos_menu_t::plugin_t>(system);
}

} // namespace pellmar::camp
