// What the battle's presentation does not do yet.

#include "corex/unbuilt.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/implement.h"
#include "battle/interface/shape.h"

namespace pellmar::Interface {

// Marks

void implement_t::refresh_markers(bool /*keep_map*/)
{
    unbuilt("implement_t::refresh_markers");
}

} // namespace pellmar::Interface
