// Changes of an actor's body that last exactly as long as someone else's token.

#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/motion_table.h"
#include "battle/interface/implement.h"
#include "core/core.h"
#include "core/keep_alive.h"
#include "core/pre_shared.h"
#include "puppet/puppet.h"

#include <tuple>

namespace pellmar::Interface {
namespace {

/// The registration of a colour inversion with a body (null without one), and what was asked.
using invert_payload_t = std::tuple<token_t, bool>;

using core::TAKE_ALONG_HOLDER::take_along_holder_t;

/// The holder in `slot`, or a new one that the core drives.
template <class Holder>
std::shared_ptr<Holder> holder_in(std::weak_ptr<Holder>& slot, core::core_t& core)
{
    if (auto holder = slot.lock(); holder && holder->is_driven()) {
        holder->purge();
        return holder;
    }
    auto holder = pre_shared::make<Holder>(core);
    slot = holder;
    return holder;
}

invert_payload_t invert_payload(puppet::puppet_t* body, bool flag)
{
    return {body ? body->impl->invert_sources.add(flag) : nullptr, flag};
}

token_t freeze_payload(puppet::puppet_t* body)
{
    return body ? freeze_body(*body) : nullptr;
}

/// Builds every living entry's change anew on `body`, and forgets the dead ones.
template <class Holder, class Make>
void rebind(const std::weak_ptr<Holder>& slot, Make make)
{
    const auto holder = slot.lock();
    if (!holder)
        return;
    std::erase_if(holder->entries, [](const auto& entry) { return entry.first.expired(); });
    for (auto& [key, payload] : holder->entries)
        payload = make(payload);
}

} // namespace

class actor_t::invert_color_t final : public take_along_holder_t<invert_payload_t> {
public:
    using take_along_holder_t::take_along_holder_t;
};

class actor_t::stop_passive_t final : public take_along_holder_t<token_t> {
public:
    using take_along_holder_t::take_along_holder_t;
};

void actor_t::take_along(const token_t& keep, bool stop)
{
    if (!keep)
        return;
    add_invert_request(keep, stop);
    if (stop)
        add_stop_passive_request(keep);
}

bool actor_t::inverted() const
{
    const auto holder = invert_color_.lock();
    if (!holder)
        return false;
    holder->purge();
    return !holder->empty() && std::get<bool>(holder->entries.back().second);
}

void actor_t::add_invert_request(const token_t& keep, bool flag)
{
    const auto holder = holder_in(invert_color_, core());
    holder->entries.push_back({keep, invert_payload(puppet.get(), flag)});
}

void actor_t::add_stop_passive_request(const token_t& keep)
{
    const auto holder = holder_in(stop_passive_, core());
    holder->entries.push_back({keep, freeze_payload(puppet.get())});
}

void actor_t::rebind_invert_requests(puppet::puppet_t& body)
{
    rebind(invert_color_, [&body](const invert_payload_t& old) {
        return invert_payload(&body, std::get<bool>(old));
    });
}

void actor_t::rebind_stop_passive_requests(puppet::puppet_t& body)
{
    rebind(stop_passive_, [&body](const token_t&) { return freeze_payload(&body); });
}

} // namespace pellmar::Interface
