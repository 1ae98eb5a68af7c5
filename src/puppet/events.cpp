#include "puppet/events.h"

#include "device/sound/sound_effects.h"
#include "effect/effect_system.h"
#include "effect/skill/dust.h"
#include "puppet/implement.h"
#include "puppet/puppet.h"

namespace pellmar::puppet {

void sound_t::fire(puppet_t* /*owner*/, implement_t& /*puppet*/) const
{
    pellmar::sound::play_se(name.view(), volume, 0.0f);
}

void callback_t::fire(puppet_t* owner, implement_t& puppet) const
{
    if (owner && puppet.event_callback)
        puppet.event_callback(*owner, id, value);
}

void smoke_t::fire(puppet_t* /*owner*/, implement_t& puppet) const
{
    if (locator < 0)
        return;
    const std::unique_ptr<locater_t> at = puppet.get_locater_at(locator);
    if (!at)
        return;
    const SpawnClass2Scope group(true);
    const float effective = puppet.base_scale * puppet.scale_x * size;
    if (raised)
        efEffect::fx_dust_column(at->position(), effective);
    else
        efEffect::fx_dust_puff(at->position(), effective);
}

void show_accessory_t::fire(puppet_t* /*owner*/, implement_t& puppet) const
{
    puppet.show_accessory(slot, translation, rotation, scale);
}

void hide_accessory_t::fire(puppet_t* /*owner*/, implement_t& puppet) const
{
    puppet.hide_accessory(slot);
}

void anime_accessory_t::fire(puppet_t* /*owner*/, implement_t& puppet) const
{
    if (puppet.play_scope())
        puppet.animate_accessory(slot, motion, next);
}

void begin_locus_t::fire(puppet_t* /*owner*/, implement_t& puppet) const
{
    puppet.begin_locus(slot, parameters);
}

} // namespace pellmar::puppet
