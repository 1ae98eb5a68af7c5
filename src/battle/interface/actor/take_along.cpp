// Changes of an actor's body that last exactly as long as someone else's token.

#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/motion_table.h"
#include "battle/interface/implement.h"
#include "core/core.h"
#include "puppet/puppet.h"

#include <tuple>

namespace pellmar::Interface {
namespace {

/// The registration of a colour inversion with a body (null without one), and what was asked.
using invert_payload_t = std::tuple<token_t, bool>;

/// Tokens, each with the change that it keeps. Entries go only from the back, so one under a
/// living entry waits for that one.
template <class Payload>
class take_along_holder_t {
public:
    struct entry_t {
        watch_t key;
        Payload payload;
    };

    virtual ~take_along_holder_t() = default;

    void purge()
    {
        while (!entries.empty() && entries.back().key.expired())
            entries.pop_back();
    }

    bool empty() const { return entries.empty(); }

    /// Whether its driving node is still at work, so that it takes new entries.
    bool is_driven() const
    {
        const auto node = driver.lock();
        return node && node->is_attached();
    }

    std::vector<entry_t> entries;
    std::weak_ptr<suicider::node_t> driver;
};

/// Owns a holder, throws out its dead entries each frame, and goes with it once it is empty.
template <class Holder>
class take_along_driver_t final : public suicider::node_t, public advancer::node_t {
public:
    explicit take_along_driver_t(std::shared_ptr<Holder> holder) : holder_(std::move(holder)) {}

    void advance(const advancer::state_t& /*state*/) override
    {
        holder_->purge();
        if (holder_->empty())
            suicide();
    }

private:
    std::shared_ptr<Holder> holder_;
};

/// The holder in `slot`, or a new one that the core drives.
template <class Holder>
std::shared_ptr<Holder> holder_in(std::weak_ptr<Holder>& slot, core::core_t& core)
{
    if (auto holder = slot.lock(); holder && holder->is_driven()) {
        holder->purge();
        return holder;
    }
    auto holder = std::make_shared<Holder>();
    const auto driver = core.add(std::make_shared<take_along_driver_t<Holder>>(holder));
    holder->driver = driver;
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
    std::erase_if(holder->entries, [](const auto& entry) { return entry.key.expired(); });
    for (auto& entry : holder->entries)
        entry.payload = make(entry.payload);
}

} // namespace

class actor_t::invert_color_t final : public take_along_holder_t<invert_payload_t> {};
class actor_t::stop_passive_t final : public take_along_holder_t<token_t> {};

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
    return !holder->empty() && std::get<bool>(holder->entries.back().payload);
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
