#include "core/keep_alive.h"

#include "core/core.h"

namespace pellmar::general {

unsell_t::unsell_t(double seconds, std::shared_ptr<const void> object)
    : remaining_(seconds), object_(std::move(object))
{
}

void unsell_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    remaining_ -= state.elapsed;
    if (!(remaining_ > 0.0))
        suicide();
}

void keep_alive_for(core::core_t& core, double seconds, std::shared_ptr<const void> object)
{
    core.add(std::make_shared<unsell_t>(seconds, std::move(object)));
}

watcher_1_t::watcher_1_t(std::weak_ptr<const void> watched, std::shared_ptr<const void> object)
    : watched_(std::move(watched)), object_(std::move(object))
{
}

void watcher_1_t::advance(const advancer::state_t& state)
{
    if (state.running && watched_.expired())
        suicide();
}

void keep_alive_while(core::core_t& core, std::weak_ptr<const void> watched,
                      std::shared_ptr<const void> object)
{
    core.add(std::make_shared<watcher_1_t>(std::move(watched), std::move(object)));
}

} // namespace pellmar::general

namespace pellmar::core::TAKE_ALONG_HOLDER {

void implement_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    holder_->purge();
    if (holder_->empty())
        suicide();
}

take_along_holder_t<void>::take_along_holder_t(const std::shared_ptr<holder_i>& self, core_t& core)
    : driver_(core.add(std::make_shared<implement_t>(self)))
{
}

bool take_along_holder_t<void>::is_driven() const
{
    const auto driver = driver_.lock();
    return driver && driver->is_attached();
}

} // namespace pellmar::core::TAKE_ALONG_HOLDER
