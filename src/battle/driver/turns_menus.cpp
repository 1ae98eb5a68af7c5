// What the menus of the battle hand to the driver besides whole turns: a trap set off under the
// player, a line for the log, and the lines and the row of an item that appraises.

#include "battle/act/item_identification.h"
#include "battle/act/rule_suborders.h"
#include "battle/driver/io.h"
#include "battle/driver/settle.h"
#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "battle/logic/skill_use.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "core/nodes/driver.h"
#include "data/info/skill_row.h"
#include "data/text/bt_text.h"

namespace pellmar::battle {

namespace {

/// What `trigger_trap_underfoot` answers: the battle shows it, or nothing happened.
constexpr std::int32_t handed_to_battle = 6;
constexpr std::int32_t nothing_done = -1;

/// The pause after the lines of a trap set off from a menu.
constexpr double trap_line_pause = 0.5;

/// "<item> was appraised." and "Everything in the bag was appraised."
constexpr std::int32_t appraised_text = 102;
constexpr std::int32_t all_appraised_text = 260;

/// The motion of a row copied for an item's use.
constexpr std::int32_t item_use_motion = 0x23000009;

} // namespace

std::int32_t main_t::trigger_trap_underfoot(const info::unitinf_t* row)
{
    const player_ptr player = system.active_player();
    if (!player)
        return nothing_done;
    const std::shared_ptr<ltrap_t> trap = io_t(system).find_trap_underfoot(row);
    if (!trap)
        return nothing_done;
    log_batch_t batch(system);
    batch.add_object_lines(*trap);
    const lower_event_result_t result = trap_event(*trap, *player, batch, false);
    const std::int32_t answer = result.chain ? handed_to_battle : nothing_done;
    const anchor_t chain = batch.queue(result.chain ? result.chain : facade.driver_b(), result.box);
    if (batch.used) {
        batch.used = false;
        system.queues.keep_alive.push_back(chain->push(facade.wait_time(trap_line_pause)));
    }
    return answer;
}

void main_t::append_log_line(const wstring_t& text)
{
    facade.driver_a()->visit_all()->push(facade.log(logic::use_serial, text));
}

const info::skillinf_t& clone_skill_row(std::vector<std::unique_ptr<info::skillinf_t>>& rows,
                                        const info::skillinf_t& row)
{
    auto copy = std::make_unique<info::skillinf_t>(row);
    copy->motion_id = item_use_motion;
    rows.push_back(std::move(copy));
    return *rows.back();
}

void build_appraisal_log(const std::set<std::int32_t>& ids, bool closing, act::action_t& action)
{
    for (const std::int32_t id : ids)
        act::push_show_log<4>(action, bt_text_expand(appraised_text).item(id).text());
    if (closing)
        act::push_show_log<4>(action, bt_text_expand(all_appraised_text).text());
    if (const std::shared_ptr<system_t> battle = current_battle())
        act::build_item_footer_b(*battle, action,
                                 [&ids](std::int32_t id) { return ids.contains(id); });
}

} // namespace pellmar::battle
