#include "camp/buildup_effect.h"

#include "camp/solid_flash.h"
#include "device/sound/sound_effects.h"

namespace pellmar::camp {

void buildup_effect_t::play(system_t& system, menu_node_t& /*menu*/)
{
    make_solid_flash(system);
    for (const char16_t* name : {u"ef064", u"ef109", u"ef802"})
        sound::play_se(name);
}

} // namespace pellmar::camp
