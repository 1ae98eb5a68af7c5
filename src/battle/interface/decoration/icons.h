#pragma once

#include "core/nodes/advancer.h"
#include "core/nodes/draw.h"
#include "core/pre_shared.h"

#include <cstdint>
#include <memory>
#include <vector>

// Small pictures over a unit's head that flip from one to the next every half second: the icons
// of its conditions, and emotion marks.

namespace pellmar::core {
class core_t;
}

namespace pellmar::widget {
class image_box_t;
}

namespace pellmar::Interface {

class actor_t;

class patapata_images_t : public advancer::node_t,
                          public draw::has_children_t,
                          public pre_shared::enable_pre_shared_from_this<patapata_images_t> {
public:
    static constexpr double switch_period = 0.5;

    void advance(const advancer::state_t& state) override;

    /// The ids, ascending and each once.
    const std::vector<std::int32_t>& ids() const { return ids_; }
    std::int32_t current_id() const { return current_id_; }
    double switch_timer() const { return switch_timer_; }
    const std::shared_ptr<widget::image_box_t>& image() const { return image_; }

    /// Takes a new list; the picture changes at once if the one shown has left it, or if it was
    /// the only one.
    void set_ids(std::vector<std::int32_t> ids);

protected:
    patapata_images_t(core::core_t& core, const std::shared_ptr<actor_t>& actor,
                      std::vector<std::int32_t> ids);

    /// The picture's scale for a cell that is `cell_width` pixels wide on the screen.
    virtual float scale(float cell_width) = 0;
    /// Where the picture sits from the unit's feet, in layout units.
    virtual D3DXVECTOR2 offset(float scale, float height) = 0;

    /// Makes the picture known to the core; for the maker, once the object is shared.
    void enter(const std::shared_ptr<patapata_images_t>& self, core::core_t& core);

private:
    void prepare(const draw::context_t& parent) override;
    void next();
    void set_image(std::shared_ptr<widget::image_box_t> image, bool single);

    std::weak_ptr<actor_t> actor_;
    std::vector<std::int32_t> ids_;
    std::int32_t current_id_ = 0;
    double switch_timer_;
    std::shared_ptr<widget::image_box_t> image_;
    float screen_x_ = 0;
    float screen_y_ = 0;
    float scale_ = 0;
    float height_ = 0;
};

/// The icons of an actor's conditions, to the right of its head.
class conditions_t final : public patapata_images_t {
public:
    conditions_t(const std::shared_ptr<conditions_t>& self, core::core_t& core,
                 const std::shared_ptr<actor_t>& actor, std::vector<std::int32_t> ids);

private:
    float scale(float cell_width) override;
    D3DXVECTOR2 offset(float scale, float height) override;
};

/// Emotion marks, to the left of the head; `size_factor` is the aura's first parameter.
class manpu_t final : public patapata_images_t {
public:
    manpu_t(const std::shared_ptr<manpu_t>& self, core::core_t& core,
            const std::shared_ptr<actor_t>& actor, std::vector<std::int32_t> ids,
            float size_factor);

    float size_factor;

private:
    float scale(float cell_width) override;
    D3DXVECTOR2 offset(float scale, float height) override;

    float size_unit_ = 0;
};

} // namespace pellmar::Interface
