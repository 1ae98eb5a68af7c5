#include "battle/system.h"
#include "battle/unit/chain.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"

namespace pellmar::battle {

namespace {

/// Whether two units of the line stand too far apart for it to go on between them.
bool breaks_line(const unit_t& a, const unit_t& b)
{
    const horizontal_t p = a.position();
    const horizontal_t q = b.position();
    return std::abs(std::int64_t{p.x} - q.x) > 1 || std::abs(std::int64_t{p.z} - q.z) > 1;
}

unit_list_t living_line(const system_t& system)
{
    unit_list_t line;
    if (const player_ptr player = system.active_player(); player && player->is_alive())
        line.push_back(player);
    for (const valet_ptr& companion : system.companions.list(true))
        line.push_back(companion);
    return line;
}

} // namespace

chain_run_t chain_run(const unit_t& unit)
{
    unit_list_t line = living_line(unit.system());
    const auto at = std::find_if(line.begin(), line.end(),
                                 [&](const unit_ptr& member) { return member.get() == &unit; });
    if (at == line.end())
        return {};
    const auto index = static_cast<std::size_t>(at - line.begin());
    std::size_t first = 0;
    for (std::size_t i = index; i > 0; --i) {
        if (breaks_line(*line[i - 1], *line[i])) {
            first = i;
            break;
        }
    }
    std::size_t last = line.size();
    for (std::size_t i = index + 1; i < line.size(); ++i) {
        if (breaks_line(*line[i - 1], *line[i])) {
            last = i;
            break;
        }
    }
    unit_list_t run(line.begin() + static_cast<std::ptrdiff_t>(first),
                    line.begin() + static_cast<std::ptrdiff_t>(last));
    return {std::move(run), static_cast<std::int32_t>(index - first)};
}

} // namespace pellmar::battle
