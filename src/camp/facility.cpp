#include "camp/facility.h"

namespace pellmar::camp {

// A facility makes only the panels it shows; the others stay empty.

void facilitator_t::status_viewer(std::shared_ptr<status_viewer_t>& /*out*/, system_t& /*system*/)
{
}

void facilitator_t::counter_viewer(std::shared_ptr<money_viewer_t>& /*out*/, system_t& /*system*/)
{
}

void facilitator_t::balloon_viewer(std::shared_ptr<balloon_viewer_t>& /*out*/,
                                   system_t& /*system*/)
{
}

} // namespace pellmar::camp
