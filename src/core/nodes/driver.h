#pragma once

#include "core/nodes/advancer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/// Commands that run one after another. Pushing a node on a container starts it at once; pushing it
/// on another node starts it when that one finishes:
///
///     container->push(walk)->push(strike)->push(log_line);
///
/// A node belongs to the node it waits behind, then to its container, and is freed as it finishes.
namespace pellmar::driver {

class container_t;
class node_t;

using filter_t = std::function<bool(const node_t&)>;

/// A place that nodes can be queued behind: a node or a container.
class has_push_t {
public:
    has_push_t() = default;
    has_push_t(const has_push_t&) = delete;
    has_push_t& operator=(const has_push_t&) = delete;
    virtual ~has_push_t() = default;

    /// Queues a node, or for null a `dummy_t`, and returns it.
    virtual std::shared_ptr<node_t> push(std::shared_ptr<node_t> node) = 0;

    /// Whether a node pushed now has nothing to wait for.
    virtual bool is_finished() const = 0;

    /// The unfinished nodes here and behind, each once, that `filter` accepts (all, if it is
    /// empty).
    std::vector<std::shared_ptr<node_t>> collect(const filter_t& filter = {});

    /// A join that finishes when the nodes that `filter` accepts, of those queued now, have.
    std::shared_ptr<node_t> visit(const filter_t& filter);
    /// A join that finishes when everything that is queued now has.
    std::shared_ptr<node_t> visit_all();

private:
    /// Where a search for nodes begins.
    virtual std::vector<std::shared_ptr<node_t>> roots() = 0;

    std::shared_ptr<node_t> join(const std::vector<std::shared_ptr<node_t>>& nodes);
};

/// For a node that its container tests at each drive pass, from its start until it has finished.
class has_on_drive_t {
public:
    virtual ~has_on_drive_t() = default;

    /// True when the node has finished.
    virtual bool on_drive() = 0;
};

/// A command. Make it with `std::make_shared`. It starts at most once and finishes at most once.
class node_t : public has_push_t, public std::enable_shared_from_this<node_t> {
public:
    /// Behind a node that has run and finished, `node` starts at once, if the container still is.
    std::shared_ptr<node_t> push(std::shared_ptr<node_t> node) override;

    /// Leaves the container, calls `on_finish`, and starts the followers in the order they were
    /// pushed. With `drive`, those that are a `has_on_drive_t` are driven at once too. The node
    /// dies before this returns unless something holds it, as the container and the node lists do
    /// while they call it.
    void finish(bool drive = false);

    bool is_started() const { return started_; }
    bool is_finished() const override { return finished_; }

    /// A join of this node and all that follows it.
    std::shared_ptr<node_t> tail() { return visit_all(); }

protected:
    virtual void on_start() {}
    virtual void on_finish() {}

private:
    friend container_t;
    friend has_push_t;

    std::vector<std::shared_ptr<node_t>> roots() override;
    void start_followers(bool drive);
    /// Whether no node is waiting for this one to start.
    bool is_leaf() const;

    std::weak_ptr<container_t> container_;
    std::vector<std::shared_ptr<node_t>> followers_;
    bool started_ = false;
    bool finished_ = false;
};

/// Stands in for an empty node; it finishes at the next drive pass.
class dummy_t final : public node_t, public has_on_drive_t {
public:
    bool on_drive() override;
};

/// The join: once started, it finishes as soon as all of its predecessors are gone.
class stopper_t final : public node_t, public has_on_drive_t {
public:
    /// Also passes over predecessors that have finished but that someone still holds: such a
    /// node never expires while it is held, so waiting for it to be dropped would hold the join
    /// and everything behind it for good.
    bool on_drive() override;

    std::vector<std::weak_ptr<has_push_t>> predecessors;

private:
    void on_start() override;
    bool stopper_all_done(bool finished_is_gone);
};

/// A stopper that waits for `predecessor`. It is not pushed anywhere yet.
std::shared_ptr<stopper_t> make_stopper(const std::shared_ptr<has_push_t>& predecessor);
/// A stopper whose predecessors are added later.
std::shared_ptr<stopper_t> make_stopper_simple();

/// Pushes `stopper`, made here if it is null, behind each of `nodes`, and makes it wait for them.
void container_join(std::shared_ptr<stopper_t>& stopper,
                    const std::vector<std::shared_ptr<node_t>>& nodes);

/// Runs nodes side by side. Make it with `std::make_shared`. Destroying it drops every node that is
/// running or queued, without finishing any.
class container_t final : public has_push_t, public std::enable_shared_from_this<container_t> {
public:
    /// The drive pass runs among `advancers`, at `priority`, in every step that is running.
    container_t(advancer::container_t& advancers, std::int32_t priority);
    ~container_t() override;

    /// Starts the node at once.
    std::shared_ptr<node_t> push(std::shared_ptr<node_t> node) override;
    bool is_finished() const override { return true; }

    /// The running node that started first, or null when no node is running.
    std::shared_ptr<node_t> first_live_node() const;

    /// The drive pass: tests the running nodes that are a `has_on_drive_t`.
    void drive();

    /// Called in the drive pass after the last node finished, if the container is still empty.
    std::function<void()> on_idle;

private:
    friend node_t;

    std::vector<std::shared_ptr<node_t>> roots() override { return active_; }
    void attach(const std::shared_ptr<node_t>& node, bool drive);
    void release(const node_t& node);

    std::shared_ptr<advancer::node_t> driving_part_;
    std::vector<std::shared_ptr<node_t>> active_;
    ptr_container::container_t<node_t> driven_;
    bool went_idle_ = false;
};

} // namespace pellmar::driver
