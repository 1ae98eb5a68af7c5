#include "data/state/level_state.h"

#include "corex/numbers.h"
#include "data/config/bt_config.h"
#include "data/info/tables.h"

#include <algorithm>

namespace pellmar::data {
namespace {

info::level_result_t compare(const level_state_t& before, const level_state_t& after)
{
    using enum info::level_change;
    if (after.level == before.level)
        return {};
    const auto rise = after.best_level > before.best_level ? new_best : rose;
    return {after.level > before.level ? rise : fell, before.best_level, after.best_level};
}

} // namespace

std::int32_t level_from_experience(std::int32_t experience, std::int32_t cap)
{
    const auto levels = info::level_rows();
    const auto beyond =
        std::ranges::upper_bound(levels, experience, {}, &info::levelinf_t::threshold);
    const auto level = static_cast<std::int32_t>(beyond - levels.begin()) - 1;
    return std::max(1, std::min(level, cap));
}

std::int32_t player_max_level()
{
    return btconfig_int(config::entry::player_max_level, 100);
}

std::int32_t valet_max_level()
{
    const std::int32_t usual = btconfig_int(config::entry::valet_max_level, 99);
    return btconfig_int(config::entry::valet_max_level_override, usual);
}

info::level_result_t level_state_t::set_level(std::int32_t wanted, std::int32_t cap, bool reset)
{
    const level_state_t before = *this;
    level = std::min(wanted, cap);
    if (level < 1) {
        level = 1;
        exp = 0;
    } else if (level != before.level || reset) {
        fit_exp(reset);
    }
    best_level = std::max(best_level, level);
    return compare(before, *this);
}

info::level_result_t level_state_t::set_exp(std::int32_t experience, std::int32_t cap)
{
    // The experience is kept as it is, also beyond the band of the capped level: only a level
    // that is set fits the experience to it.
    const level_state_t before = *this;
    exp = std::max(0, experience);
    level = level_from_experience(exp, cap);
    best_level = std::max(best_level, level);
    return compare(before, *this);
}

std::int32_t level_state_t::fit_exp(bool reset)
{
    const std::int32_t unclamped = reset ? 0 : exp;
    const std::int32_t first = info::level_exp_threshold(level);
    const std::int32_t next = info::level_exp_threshold(wrapping_add(level, 1));
    exp = std::clamp(unclamped, first, next > first ? next - 1 : first);
    best_level = std::max(best_level, level);
    return unclamped;
}

info::level_result_t level_state_t::assign(const level_state_t& other)
{
    const info::level_result_t result = compare(*this, other);
    *this = other;
    return result;
}

} // namespace pellmar::data
