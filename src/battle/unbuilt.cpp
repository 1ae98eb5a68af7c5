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

// Panels

void cockpit_t::setup_hud(std::int32_t /*actor_id*/, std::int32_t /*level*/,
                          const gauges_t& /*current*/, const gauges_t& /*maximum*/,
                          std::int32_t /*floor_number*/)
{
    unbuilt("cockpit_t::setup_hud");
}

void cockpit_t::push_caption(const wstring_t& /*title*/, const wstring_t& /*subtitle*/,
                             const token_t& /*link*/, bool /*wide*/)
{
    unbuilt("cockpit_t::push_caption");
}

void cockpit_t::add_valet_panel(std::int32_t /*actor_id*/, std::int32_t /*level*/,
                                bool /*immediate*/, double /*hp*/, double /*max_hp*/)
{
    unbuilt("cockpit_t::add_valet_panel");
}

void cockpit_t::bind_valet(UNIT_ID /*unit*/, std::int32_t /*order*/, bool /*trailing*/,
                           std::int32_t /*actor_id*/, bool /*immediate*/)
{
    unbuilt("cockpit_t::bind_valet");
}

std::shared_ptr<vl_drawer_t> cockpit_t::find_valet_by_actor(std::int32_t /*actor_id*/) const
{
    unbuilt("cockpit_t::find_valet_by_actor");
}

std::shared_ptr<vl_drawer_t> cockpit_t::find_valet_by_unit(UNIT_ID /*unit*/) const
{
    unbuilt("cockpit_t::find_valet_by_unit");
}

void cockpit_t::relocate_now(bool /*request*/, bool /*immediate*/)
{
    unbuilt("cockpit_t::relocate_now");
}

void cockpit_t::set_player_hp(double /*hp*/, double /*max_hp*/, bool /*immediate*/)
{
    unbuilt("cockpit_t::set_player_hp");
}

void cockpit_t::set_player_level(std::int32_t /*level*/)
{
    unbuilt("cockpit_t::set_player_level");
}

void cockpit_t::set_player_portrait(std::int32_t /*actor_id*/)
{
    unbuilt("cockpit_t::set_player_portrait");
}

void cockpit_t::set_mp(std::int32_t /*mp*/, std::int32_t /*max_mp*/)
{
    unbuilt("cockpit_t::set_mp");
}

void cockpit_t::mp_flash(std::int32_t /*pip*/)
{
    unbuilt("cockpit_t::mp_flash");
}

void cockpit_t::set_tp_gauge(std::int32_t /*tp*/)
{
    unbuilt("cockpit_t::set_tp_gauge");
}

void cockpit_t::set_dp_gauge(std::int32_t /*dp*/, bool /*immediate*/)
{
    unbuilt("cockpit_t::set_dp_gauge");
}

void cockpit_t::set_valet_hp(vl_drawer_t& /*panel*/, double /*hp*/, double /*max_hp*/)
{
    unbuilt("cockpit_t::set_valet_hp");
}

void cockpit_t::set_valet_level(vl_drawer_t& /*panel*/, std::int32_t /*level*/)
{
    unbuilt("cockpit_t::set_valet_level");
}

// States of the whole screen

void cockpit_t::loss(bool /*on*/, bool /*immediate*/)
{
    unbuilt("cockpit_t::loss");
}

} // namespace pellmar::Interface
