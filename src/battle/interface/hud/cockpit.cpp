#include "battle/interface/hud/cockpit.h"

#include "battle/interface/implement.h"
#include "ui/widget/panels.h"

namespace pellmar::Interface {

cockpit_t::cockpit_t(implement_t& implement) : implement(implement), core(implement.core())
{
    // The battle's panels are drawn with frame boxes, as the camp's are.
    widget::frame_box_flag = true;
}

} // namespace pellmar::Interface
