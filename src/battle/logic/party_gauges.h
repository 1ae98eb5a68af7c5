#pragma once

#include "battle/fwd.h"
#include "data/state/status.h"

/// The three gauges that the party shares. What is stored may lie outside its bounds; the readers
/// that are not "raw" clamp it.
namespace pellmar::battle::logic {

using data::party_hunger;
using data::party_hunger_max;
using data::party_mp;
using data::party_mp_max;
using data::set_party_hunger;

float party_dp();
float party_dp_max();

void set_party_mp(std::int32_t value);
void set_party_dp(float value);

std::int32_t party_mp_raw();
std::int32_t party_hunger_raw();
float party_dp_raw();

// `limit` when it is below the stored value; else that value, and at least 0.
std::int32_t clamp_to_party_mp(std::int32_t limit);
std::int32_t clamp_to_party_hunger(std::int32_t limit);
float clamp_to_party_dp(float limit);

struct party_limits_t {
    double hp;
    std::int32_t mp;
    std::int32_t hunger;
    float dp;
};
party_limits_t party_limits(const unit_t& player);

} // namespace pellmar::battle::logic
