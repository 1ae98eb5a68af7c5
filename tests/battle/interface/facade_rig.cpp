#include "facade_rig.h"

#include "battle/interface/decoration/footer.h"

namespace pellmar::Interface::testing {

std::size_t hp_plate_suppressor_count()
{
    return footer_t::hp_plate_suppressors().live().size();
}

} // namespace pellmar::Interface::testing
