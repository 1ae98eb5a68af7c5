#pragma once

#include "core/nodes/advancer.h"
#include "core/nodes/suicider.h"

#include <memory>
#include <utility>
#include <vector>

// Nodes that do nothing but keep an object alive for a while.

namespace pellmar::core {
class core_t;
}

namespace pellmar::general {

/// Keeps an object for some seconds of game time.
class unsell_t final : public advancer::node_t, public suicider::node_t {
public:
    unsell_t(double seconds, std::shared_ptr<const void> object);
    void advance(const advancer::state_t& state) override;

private:
    double remaining_;
    std::shared_ptr<const void> object_;
};

void keep_alive_for(core::core_t& core, double seconds, std::shared_ptr<const void> object);

/// Keeps an object until the first running step after another one has gone.
class watcher_1_t final : public advancer::node_t, public suicider::node_t {
public:
    watcher_1_t(std::weak_ptr<const void> watched, std::shared_ptr<const void> object);
    void advance(const advancer::state_t& state) override;

private:
    std::weak_ptr<const void> watched_;
    std::shared_ptr<const void> object_;
};

void keep_alive_while(core::core_t& core, std::weak_ptr<const void> watched,
                      std::shared_ptr<const void> object);

} // namespace pellmar::general

/// Holders of changes that last as long as the tokens of those who asked for them.
namespace pellmar::core::TAKE_ALONG_HOLDER {

class holder_i {
public:
    virtual ~holder_i() = default;

    virtual bool empty() const = 0;
    /// Drops entries whose token has died.
    virtual void purge() = 0;
};

/// The only owner of a holder: it purges it every step, and ends with it once it is empty.
class implement_t final : public advancer::node_t, public suicider::node_t {
public:
    explicit implement_t(std::shared_ptr<holder_i> holder) : holder_(std::move(holder)) {}
    void advance(const advancer::state_t& state) override;

private:
    std::shared_ptr<holder_i> holder_;
};

template <class Payload>
class take_along_holder_t;

/// Make holders with `pre_shared::make`, and keep them weakly.
template <>
class take_along_holder_t<void> : public holder_i {
public:
    take_along_holder_t(const std::shared_ptr<holder_i>& self, core_t& core);

    /// False once the core has let go of the holder: new entries need a new one.
    bool is_driven() const;

private:
    std::weak_ptr<implement_t> driver_;
};

template <class Payload>
class take_along_holder_t : public take_along_holder_t<void> {
public:
    using take_along_holder_t<void>::take_along_holder_t;

    bool empty() const override { return entries.empty(); }

    /// From the back only: a dead entry under a living one stays.
    void purge() override
    {
        while (!entries.empty() && entries.back().first.expired())
            entries.pop_back();
    }

    /// Each token with what is kept for it.
    std::vector<std::pair<std::weak_ptr<const void>, Payload>> entries;
};

} // namespace pellmar::core::TAKE_ALONG_HOLDER
