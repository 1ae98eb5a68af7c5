#include "battle/logic/party_gauges.h"

#include "battle/unit/unit.h"
#include "data/info/learning.h"

namespace pellmar::battle::logic {

namespace {

template <class T>
T clamp_to_stored(T limit, T stored)
{
    return limit < stored ? limit : std::max(stored, T{});
}

} // namespace

float party_dp_max()
{
    return static_cast<float>(info::full_deviltry().max);
}

float party_dp()
{
    return std::clamp(party_dp_raw(), 0.0f, std::max(party_dp_max(), 0.0f));
}

void set_party_mp(std::int32_t value)
{
    data::status_for_change().mp = value;
}

void set_party_dp(float value)
{
    data::status_for_change().dp = value;
}

std::int32_t party_mp_raw()
{
    return data::status().mp;
}

std::int32_t party_hunger_raw()
{
    return data::status().tp;
}

float party_dp_raw()
{
    return data::status().dp;
}

std::int32_t clamp_to_party_mp(std::int32_t limit)
{
    return clamp_to_stored(limit, party_mp_raw());
}

std::int32_t clamp_to_party_hunger(std::int32_t limit)
{
    return clamp_to_stored(limit, party_hunger_raw());
}

float clamp_to_party_dp(float limit)
{
    return clamp_to_stored(limit, party_dp_raw());
}

party_limits_t party_limits(const unit_t& player)
{
    return {player.total_stats()[info::stat::max_hp], party_mp_max(), party_hunger_max(),
            party_dp_max()};
}

} // namespace pellmar::battle::logic
