// The cockpit's orders to the party panels. Each does nothing while its panel is missing.

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/party_panel.h"

#include <cmath>

namespace pellmar::Interface {

void cockpit_t::set_player_hp(double hp, double max_hp, bool immediate)
{
    if (player_panel && player_panel->set_hp(hp, max_hp, immediate))
        player_panel->refresh();
}

void cockpit_t::set_player_level(std::int32_t level)
{
    if (player_panel && player_panel->level != level)
        player_panel->set_level(level);
}

void cockpit_t::set_player_portrait(std::int32_t actor_id)
{
    if (player_panel && player_panel->actor_id != actor_id)
        player_panel->set_portrait(actor_id);
}

void cockpit_t::set_valet_hp(vl_drawer_t& panel, double hp, double max_hp)
{
    // An update that knows no maximum (a companion healed while it is off the floor) keeps the
    // panel's own.
    if (std::isnan(max_hp))
        max_hp = panel.max_hp;
    if (panel.set_hp(hp, max_hp, false))
        panel.refresh(false);
}

void cockpit_t::set_valet_level(vl_drawer_t& panel, std::int32_t level)
{
    if (panel.level != level)
        panel.set_level(level);
}

} // namespace pellmar::Interface
