#pragma once

#include "battle/interface/shape.h"
#include "core/nodes/advancer.h"
#include "core/nodes/draw.h"
#include "device/graphics/render_node.h"
#include "platform/math/matrix.h"

#include <cstdint>
#include <memory>
#include <optional>

// Unit figures on their own, outside the field: a sprite drawn over the screen, or a model placed
// in the scene so that it shows at a point of the screen. Positions are screen pixels.

class CModel;
class ISprite;

namespace pellmar::core {
class core_t;
}

namespace pellmar::Interface {

class sprite_shape_t final : public draw::node_t, public shape_t {
public:
    explicit sprite_shape_t(float base_scale);
    ~sprite_shape_t() override;

    void set_position(float x, float y) override;
    void set_scale(float scale) override;
    void set_alpha(double alpha) override;
    void draw(const draw::context_t& context) override;

    /// Null when the sprite could not be loaded; then the shape does nothing.
    std::unique_ptr<ISprite> sprite;
    const float base_scale;
};

class model_shape_t final : public render::node_t, public shape_t {
public:
    explicit model_shape_t(float base_scale);
    ~model_shape_t() override;

    void set_position(float x, float y) override;
    void set_scale(float scale) override;
    void set_alpha(double alpha) override;
    void render(const render::context_t& context) override;
    void render_pass(const render::pass_t&) override {}

    std::shared_ptr<CModel> model;
    float x = 0;
    float y = 0;
    float pitch = 0; ///< Radians, by the height on the screen.
    float scale = 1;
    const float base_scale;
    std::int32_t alpha = 255;
    std::int32_t applied_alpha = 255;
    std::optional<D3DXMATRIX> world;
};

/// A figure of the camp's, which may bob.
class puppet_t {
public:
    virtual ~puppet_t() = default;
    virtual void set_alpha(double alpha) = 0;
};

class puppet_ex final : public advancer::node_t, public puppet_t {
public:
    puppet_ex(std::shared_ptr<shape_t> shape, D3DXVECTOR2 anchor);

    void advance(const advancer::state_t& state) override;
    void set_alpha(double alpha) override;

    const std::shared_ptr<shape_t>& shape() const { return shape_; }

private:
    std::shared_ptr<shape_t> shape_;
    D3DXVECTOR2 anchor_;
    double phase_ = 0.0;
};

std::shared_ptr<sprite_shape_t> make_sprite_shape(const actorinf_t& info, core::core_t& core,
                                                  std::int32_t priority);
std::shared_ptr<model_shape_t> make_model_shape(const actorinf_t& info, core::core_t& render_core);
std::shared_ptr<puppet_ex> make_puppet_ex(core::core_t& core, const actorinf_t& info,
                                          D3DXVECTOR2 screen_position, float size, double alpha,
                                          std::shared_ptr<shape_t> shape);
/// The camp's figure of a look, at a point of the 1280 x 720 design screen; null unless the look
/// is a sprite.
std::shared_ptr<puppet_t> make_unit_figure(core::core_t& core, std::int32_t look_id,
                                           D3DXVECTOR2 position, float size, double alpha);

} // namespace pellmar::Interface
