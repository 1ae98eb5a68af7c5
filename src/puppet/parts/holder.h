#pragma once

#include "corex/basic_string.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <memory>
#include <vector>

class CModel;

namespace pellmar::render {
struct pass_t;
}

namespace pellmar::puppet {

class locater_t;

/// Handles that keep images and models loaded, and do nothing else.
using resource_list_t = std::vector<std::shared_ptr<const void>>;

/// Where a body is drawn, and how wide and high.
struct spot_t {
    D3DXVECTOR3 point;
    D3DXVECTOR2 scale;

    bool operator==(const spot_t&) const = default;
};

/// How a body is to look in this frame.
struct look_t {
    spot_t spot;
    /// Where the body stands, before `spot` was brought towards the camera by `pull`, so that the
    /// walls before it hide less of it. A mirror, which looks from elsewhere, brings it nearer to
    /// its own eye instead.
    spot_t standing;
    float pull = 0;
    float angle = 0; ///< The tilt.
    float lift = 0;  ///< The height that it tilts about.
    float bias = 0;  ///< Any number keeps an image from sinking into the ground; NaN does not.
    D3DCOLOR color = 0xFFFFFFFF;
};

class check_invert_t {
public:
    /// Whether the body is drawn in negative colours.
    virtual bool inverted() const = 0;

protected:
    ~check_invert_t() = default;
};

/// What a body may ask its puppet while it draws.
class render_param_t : public check_invert_t {
public:
    /// Whether the glowing cells of an image have a spot of their own, nearer to the camera.
    virtual bool has_render_param() const = 0;
    virtual spot_t render_param() const = 0;

protected:
    ~render_param_t() = default;
};

/// The body of a puppet: an image, a model or an effect. One whose file is missing takes every
/// call, refuses every motion and draws nothing.
class holder_t {
public:
    holder_t& operator=(const holder_t&) = delete;
    virtual ~holder_t() = default;

    /// Null for a body that cannot be copied; only images can.
    virtual std::unique_ptr<holder_t> clone() const { return nullptr; }
    virtual void collect_image(resource_list_t& /*list*/) const {}
    /// Null unless it is a model with such a frame.
    virtual std::unique_ptr<locater_t> locater(std::weak_ptr<const void> owner,
                                               const string_t& frame) const;

    // Direction

    /// Has a model jump to `facing` rather than turn.
    virtual void snap_facing() {}
    /// As far as it has turned.
    virtual float shown_facing() const { return facing; }
    /// Whether an image is drawn the other way round.
    bool mirror() const { return mirror_request != mirror_needed_; }

    // Images

    /// A deferred image is drawn late, with the glowing things.
    virtual bool deferred() const { return false; }
    virtual void set_deferred(bool /*on*/) {}
    virtual bool fogged() const { return true; }
    virtual void set_fogged(bool /*on*/) {}

    // Models

    virtual CModel* model() const { return nullptr; }
    /// Gives the meshes, which others may share, this body's opacity.
    virtual void prepare_mesh(CModel& /*model*/) {}
    /// While `light` lives the model is drawn without the scene's lights.
    virtual void add_light(std::weak_ptr<const void> /*light*/) {}
    virtual void isolate_lights(bool /*on*/) {}

    // Motions. The three that start one answer whether they did. A `blend` time of NaN leaves it
    // to the body.

    /// In seconds; for an image, of the motion's direction variants only.
    virtual double directed_motion_length(const string_t& name) const = 0;
    virtual double motion_length(const string_t& name) const = 0;
    virtual bool loop_motion(const string_t& name, double blend, bool random_phase) = 0;
    virtual bool loop_motion_at(const string_t& name, double blend, double start) = 0;
    /// Plays `count` times and keeps the last pose.
    virtual bool play_motion(const string_t& name, double blend, double start, int count) = 0;
    virtual void stop_motion() = 0;
    bool playing() const { return playing_; }

    // The frame

    /// The steps a second that it needs; 0 for any.
    virtual int step_rate() const { return 0; }
    virtual void advance(double seconds) = 0;
    virtual void prepare(const look_t& look) = 0;
    virtual void draw(const render::pass_t& pass, int opacity, const render_param_t& puppet) = 0;

    float facing = 0; ///< Radians from +z towards +x.
    /// Added to `facing` when an image picks its direction variant, to settle ties.
    float view_offset = D3DXToRadian(1);
    bool mirror_request = false;

protected:
    holder_t() = default;
    holder_t(const holder_t&) = default;

    bool playing_ = false;
    bool mirror_needed_ = false; ///< By the direction variant.
};

/// What an effect body is made from.
struct effect_body_t {
    std::int32_t effect_id = 0;
    bool group_one = true; ///< Else it is made in the second group of effects.
    std::int32_t value = 0;
    float param_a = 0;
    float param_b = 0;
};

/// The part of a motion that is left to play.
struct motion_start_t {
    double start = 0;
    int count = 0;
};

/// Takes the passes that `start` has left behind off `count`.
motion_start_t normalize_start(double length, double start, int count);

/// Where a loop of that length stands after `start` seconds; at its end for an endless start.
double loop_position(double length, double start);

/// A model ('M'), an image ('S'), or for any other kind an image without a file.
std::unique_ptr<holder_t> make_part(std::int32_t kind, const wstring_t& name, bool large,
                                    bool private_copy, bool numbered);
std::unique_ptr<holder_t> make_effect_part(const effect_body_t& body);

} // namespace pellmar::puppet
