// Waits, transitions, the curtain and links.

#include "adv/commands.h"
#include "adv/engine.h"
#include "adv/links.h"
#include "adv/save_point.h"
#include "bindings/families.h"
#include "effect/effect_system.h"

namespace {

/// Time jumps forward for the story's own scene ambience first, then for the scene below the
/// story and for its pictures.
void skip(double seconds)
{
    if (!IsReplaying() && seconds > 0)
        AdvanceEffects(seconds, effect_class::scene);
    AdvCmd_skip(seconds);
}

} // namespace

void bindings::bind_story_timing(script::Binder& bind)
{
    using Text = std::u16string_view;
    using Narrow = std::string_view;

    bind("_wait", AdvCmd_wait);
    bind("_strict_wait", AdvCmd_strict_wait);
    bind("_skip", skip);
    bind("_trans", AdvCmd_trans);
    bind("_curtain", AdvCmd_curtain);
    bind("_haslink", HasLink);
    bind("_clearlink", ClearLinks);
    bind("_setlink", [](Text layer, int value, Narrow a, Narrow b, Narrow c, Narrow d, Narrow e) {
        const Narrow states[] = {a, b, c, d, e};
        AdvCmd_setlink(layer, value, states);
    });
    bind("_startlink", [](bool keep, Text focus, Text other) {
        SettleForWait();
        AdvCmd_startlink(keep, focus, other);
    });
}
