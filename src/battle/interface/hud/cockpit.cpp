#include "battle/interface/hud/cockpit.h"

#include "battle/interface/implement.h"

namespace pellmar::Interface {

cockpit_t::cockpit_t(implement_t& implement) : implement(implement), core(implement.core()) {}

} // namespace pellmar::Interface
