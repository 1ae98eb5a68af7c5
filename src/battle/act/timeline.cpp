#include "battle/act/timeline.h"

#include "battle/interface/interface.h"
#include "core/nodes/driver.h"

namespace pellmar::battle::act {

timeline_t::timeline_t(Interface::interface_t* face,
                       const std::shared_ptr<driver::has_push_t>& base)
    : face(face), base(base)
{
}

std::shared_ptr<driver::node_t> timeline_t::at(double t)
{
    auto& node = waits[t];
    if (!node)
        node = base->push(face->wait_time(t));
    return node;
}

void stage_t::advance(double t)
{
    for (timeline_t* line : {&main, &side}) {
        line->base = line->base->push(line->face->wait_time(t));
        line->waits.clear();
    }
}

} // namespace pellmar::battle::act
