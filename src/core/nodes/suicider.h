#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace pellmar::suicider {

class container_t;

/// For a node that wants to know when it leaves its container.
class has_on_suicide {
public:
    virtual ~has_on_suicide() = default;

    /// `destroying` is true when the container is going away rather than the node ending itself.
    /// Either way the node is still whole, and no longer attached.
    virtual void on_suicide(bool destroying) = 0;
};

/// A node that its container keeps alive until it removes itself.
class node_t {
public:
    node_t() = default;
    node_t(const node_t&) = delete;
    node_t& operator=(const node_t&) = delete;
    virtual ~node_t();

    /// Leaves the container and runs the node's `on_suicide`; false when it was not in one. The
    /// node dies before this returns unless something holds it, as the node lists do while they
    /// call it.
    bool suicide();

    /// Leaves the container without any hook, and returns the reference that it held.
    std::shared_ptr<node_t> detach();

    bool is_attached() const { return owner_ != nullptr; }

private:
    friend container_t;

    bool leave(bool destroying);

    container_t* owner_ = nullptr;
};

class container_t {
public:
    container_t() = default;
    container_t(const container_t&) = delete;
    container_t& operator=(const container_t&) = delete;
    ~container_t() { clear(); }

    /// Takes the node over, from another container if need be. Null is ignored.
    void attach(std::shared_ptr<node_t> node);

    /// Lets go of every node, the newest first, telling each that it is being destroyed.
    void clear();

    std::size_t size() const { return nodes_.size(); }
    bool empty() const { return nodes_.empty(); }

private:
    friend node_t;

    std::vector<std::shared_ptr<node_t>> nodes_;
};

} // namespace pellmar::suicider
