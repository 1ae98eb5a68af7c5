#include "skill_rows.h"

#include "battle/driver/io.h"
#include "battle/logic/skill_use.h"
#include "camp/skill_menu.h"
#include "corex/code_page.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/valet/valets.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"

namespace {

using namespace pellmar;

playtest::skill_row_t make_row(std::int32_t id, bool usable)
{
    const info::skillinf_t* record = info::find_skillinf(id);
    return {.id = id,
            .name = wide_to_utf8(bt_name(id)),
            .cost = record ? record->mp_cost : 0,
            .type = record ? static_cast<int>(record->type) : 0,
            .usable = usable};
}

} // namespace

std::optional<playtest::skill_rows_t> playtest::battle_skill_rows(skill_list_kind kind)
{
    // The battle's answers to the menus count as a use, which groups the lines of its log; the
    // count is put back, so that asking changes nothing.
    const auto serial = battle::logic::use_serial;
    const std::shared_ptr<battle::io_t> io = battle::io_t::create();
    battle::logic::use_serial = serial;
    if (!io || !io->has_active_unit())
        return std::nullopt;

    skill_rows_t shown;
    const camp::gauge_t<std::int32_t> mp = io->get_mp();
    shown.mp = mp.current;
    shown.max_mp = mp.maximum;
    const auto usable = [&](std::int32_t id) { return io->can_use_skill(info::find_skillinf(id)); };
    switch (kind) {
    case skill_list_kind::skills: {
        const auto& members = data::ivalue_list();
        const std::int32_t member = members.empty() ? 0 : members.front();
        const auto taught = camp::partner_skill_lists(*io);
        const auto found = taught.find(member);
        const info::skill_list_t partner =
            found != taught.end() ? found->second : info::skill_list_t{};
        for (const camp::skill_menu_row_t& row :
             camp::skill_menu_rows(io->get_skill_list(), partner)) {
            if (row.heading != camp::skill_menu_row_t::heading_t::none)
                shown.rows.emplace_back();
            else
                shown.rows.push_back(make_row(
                    row.skill_id,
                    row.skill_id == camp::skill_menu_t::summon_skill_id || usable(row.skill_id)));
        }
        break;
    }
    case skill_list_kind::wishes:
        for (const info::learned_skill_t& entry : io->get_devil_list())
            shown.rows.push_back(make_row(
                entry.id(),
                entry.enabled && io->can_use_devil(info::find_skillinf(entry.id()))));
        break;
    case skill_list_kind::calls: {
        const bool companions = !data::active_valet_set().empty();
        for (const info::skillinf_t& row : info::skill_rows())
            if (row.repositions)
                shown.rows.push_back(make_row(row.id, companions && usable(row.id)));
        break;
    }
    }
    return shown;
}
