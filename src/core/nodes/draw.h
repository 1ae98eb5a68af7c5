#pragma once

#include "core/nodes/ptr_container.h"
#include "platform/math/matrix.h"

#include <cstdint>
#include <memory>

namespace pellmar::core {
class core_t;
}

namespace pellmar::draw {

using shared_matrix_t = std::shared_ptr<const D3DXMATRIX>;

/// A translation by (x, y, 0); for (0, 0) the shared identity matrix itself.
shared_matrix_t make_translation(float x, float y);

/// What a node inherits from the nodes around it.
struct context_t {
    /// No transform, fully opaque.
    context_t();

    /// From the 1280 x 720 design screen to the pixels of the real one.
    static context_t for_screen(core::core_t* core = nullptr);

    /// This context seen from inside a node that has the matrix `bone`.
    context_t transformed(const shared_matrix_t& bone) const;

    /// Exactly `graphic::identity_matrix()` when nothing transforms.
    shared_matrix_t transform;
    double opacity = 1.0;
    bool snap = true;             ///< The transform neither scales nor rotates.
    int blend;                    ///< A `graphic::blend_id`; it is set on the device.
    core::core_t* core = nullptr; ///< The core that is drawing, if one is.
};

/// Something drawn in two dimensions. All nodes are prepared before any is drawn.
class node_t {
public:
    explicit node_t(std::int32_t priority = 0, float key = 1.0f) : priority_(priority), key_(key) {}
    node_t(const node_t&) = delete;
    node_t& operator=(const node_t&) = delete;
    virtual ~node_t() = default;

    virtual void prepare(const context_t& /*context*/) {}
    virtual void draw(const context_t& context) = 0;

    /// Lower priorities are drawn first; among equals the larger key, which is a depth. In a core
    /// with a 3D scene, negative priorities are drawn inside it, just after the ground.
    std::int32_t draw_priority() const { return priority_; }
    float draw_key() const { return key_; }
    void set_draw_priority(std::int32_t priority, float key = 1.0f);

private:
    std::int32_t priority_;
    float key_;
};

class container_t : public ptr_container::container_t<node_t> {
public:
    /// Prepares every live node, and then sorts them if that is due.
    void prepare(const context_t& context);
    /// Draws the live nodes whose priority lies in [first, last].
    void draw(const context_t& context, std::int32_t first = INT32_MIN,
              std::int32_t last = INT32_MAX);

private:
    void sort_if_changed();

    std::uint32_t sorted_at_ = 0;
};

/// A node with a transform, an opacity and a blend mode of its own, inside its parent's.
class has_bone_t : public node_t {
public:
    static constexpr int inherit_blend = -1;

    explicit has_bone_t(std::int32_t priority = 0, float key = 1.0f);

    void prepare(const context_t& parent) override;
    void draw(const context_t& parent) override;

    shared_matrix_t bone; ///< Applied before the parent's transform; at first the identity.
    double opacity = 1.0;
    int blend = inherit_blend;

protected:
    /// The two steps, in the node's own context.
    virtual void prepare_self(const context_t& /*context*/) {}
    virtual void draw_self(const context_t& context) = 0;

private:
    context_t inner_context(const context_t& parent);

    /// The last product of `bone` and the parent's transform, and its two factors.
    context_t cached_;
    shared_matrix_t cached_bone_;
    shared_matrix_t cached_parent_;
};

/// A group of nodes that move and fade together. It does not keep them alive, and draws them by
/// their own priorities.
class has_children_t : public has_bone_t {
public:
    using has_bone_t::has_bone_t;

    container_t children;

protected:
    void prepare_self(const context_t& context) override { children.prepare(context); }
    void draw_self(const context_t& context) override { children.draw(context); }
};

} // namespace pellmar::draw
