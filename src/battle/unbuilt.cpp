// What the battle's presentation does not do yet.

#include "corex/unbuilt.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/implement.h"
#include "battle/interface/shape.h"

namespace pellmar::Interface {

// Marks

void implement_t::refresh_markers(bool /*keep_map*/)
{
    unbuilt("implement_t::refresh_markers");
}

// The log

void cockpit_t::log(std::uint64_t /*sort_key*/, const wstring_t& /*text*/, const watch_t& /*watch*/)
{
    unbuilt("cockpit_t::log");
}

const std::vector<log_entry_t>& cockpit_t::sorted_log_entries()
{
    unbuilt("cockpit_t::sorted_log_entries");
}

// Panels


void cockpit_t::radar(radar_mode /*mode*/)
{
    unbuilt("cockpit_t::radar");
}
















void cockpit_t::clear_radar_flag(marker_kind_t /*kind*/)
{
    unbuilt("cockpit_t::clear_radar_flag");
}

// States of the whole screen

void cockpit_t::scope(std::int32_t /*size*/, const watch_t& /*keeper*/, bool /*visible*/)
{
    unbuilt("cockpit_t::scope");
}

double cockpit_t::current_loss() const
{
    // Without a loss screen the panels are fully seen; only its fade is still to come.
    if (loss_.expired())
        return 1.0;
    unbuilt("cockpit_t::current_loss");
}

void cockpit_t::loss(bool /*on*/, bool /*immediate*/)
{
    unbuilt("cockpit_t::loss");
}

void cockpit_t::dark(std::int32_t /*source*/, float /*level*/)
{
    unbuilt("cockpit_t::dark");
}

void cockpit_t::alert(bool /*on*/)
{
    unbuilt("cockpit_t::alert");
}

void cockpit_t::anacoustic(bool /*on*/)
{
    unbuilt("cockpit_t::anacoustic");
}

void cockpit_t::miasma(std::int32_t /*level*/, bool /*immediate*/)
{
    unbuilt("cockpit_t::miasma");
}

} // namespace pellmar::Interface
