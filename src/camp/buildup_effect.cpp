#include "camp/buildup_effect.h"

#include "camp/effect_layer.h"
#include "camp/solid_flash.h"
#include "camp/system.h"
#include "data/query/io.h"
#include "device/sound/sound_effects.h"

namespace pellmar::camp {

void buildup_effect_t::play(system_t& system, menu_node_t& /*menu*/)
{
    make_solid_flash(system);
    // A camp inside a battle has no room for the auras; their sounds stand for them.
    if (system.io && system.io->in_battle()) {
        for (const char16_t* name : {u"ef064", u"ef109", u"ef802"})
            sound::play_se(name);
        return;
    }
    play_growth_feedback(system);
}

} // namespace pellmar::camp
