// The cockpit's orders to its gauges. Each does nothing while its gauge is missing.

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/gauges.h"

namespace pellmar::Interface {

void cockpit_t::set_mp(std::int32_t mp, std::int32_t max_mp)
{
    if (mp_gauge)
        mp_gauge->set_mp(mp, max_mp, false);
}

void cockpit_t::mp_flash(std::int32_t pip)
{
    if (mp_gauge)
        mp_gauge->mp_flash(pip, core);
}

void cockpit_t::set_tp_gauge(std::int32_t tp)
{
    if (tp_gauge)
        tp_gauge->set_tp(tp);
}

void cockpit_t::set_dp_gauge(std::int32_t dp, bool immediate)
{
    if (const auto gauge = dp_gauge.lock())
        gauge->set_dp(dp, immediate);
}

} // namespace pellmar::Interface
