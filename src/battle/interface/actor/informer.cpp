#include "battle/interface/actor/informer.h"

namespace pellmar::Interface {

residuum_t::residuum_t(const action_informer_t& actor)
    : info_(actor.info()), center_(actor.center()), position_(actor.position()),
      body_scale_(actor.body_scale()), radius_(actor.radius()), height_(actor.height()),
      base_scale_(actor.base_scale()), body_factor_(actor.body_factor())
{
}

} // namespace pellmar::Interface
