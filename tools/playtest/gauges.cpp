#include "gauges.h"

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/gauges.h"
#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "battle/logic/party_gauges.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "corex/code_page.h"
#include "data/state/status.h"

#include <algorithm>

std::optional<playtest::gauges_t> playtest::battle_gauges()
{
    using namespace pellmar;
    const std::shared_ptr<battle::system_t> running = battle::current_battle();
    const battle::player_ptr player = running ? running->active_player() : nullptr;
    if (!player)
        return std::nullopt;
    const double max_hp = player->max_hp();
    const double hp = player->hp();
    const int max_hunger = data::party_hunger_max();
    const Interface::cockpit_t& cockpit = running->facade().cockpit();
    std::optional<int> drawn_dp;
    if (const auto gauge = cockpit.dp_gauge.lock(); gauge && gauge->is_attached())
        drawn_dp = gauge->dp.shown();
    return gauges_t{.hp = hp < 1.0 ? 0.0 : std::min(hp, max_hp),
                    .max_hp = max_hp,
                    .hunger = std::clamp(data::status().tp, 0, std::max(max_hunger, 0)),
                    .max_hunger = max_hunger,
                    .conditions = player->collect_conditions(),
                    .dp = static_cast<int>(battle::logic::party_dp()),
                    .shown_dp = cockpit.dp_value,
                    .drawn_dp = drawn_dp};
}

std::optional<std::vector<std::string>> playtest::battle_log()
{
    using namespace pellmar;
    const std::shared_ptr<battle::system_t> running = battle::current_battle();
    if (!running)
        return std::nullopt;
    std::vector<std::string> lines;
    for (const Interface::log_entry_t& entry : running->facade().cockpit().sorted_log_entries())
        lines.push_back(wide_to_utf8(entry.text));
    return lines;
}
