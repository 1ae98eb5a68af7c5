#pragma once

/// Puts shapes together into an X file:
///
///     model_t sign;
///     sign.frame("board", {0, 3, 0});
///     sign.mesh("post", cylinder(0.2f, 0.2f, 3).made_of(wood));
///     sign.mesh("board", box({2, 1, 0.2f}).move({0, 3, 0}).made_of(wood), "board");
///     sign.animation("SPIN", 2).key("board", [](float t) { return pose_t{.turn = {0, 360 * t, 0}};
///     }); out.write("mesh/obj/sign.x", sign.text());
///
/// Shapes and frames are all given in the model's own space, as they stand at rest.

#include "kit/shape.h"

#include <deque>

namespace sample {

/// How a frame differs from its rest, about its own origin.
struct pose_t {
    D3DXVECTOR3 move;
    D3DXVECTOR3 turn; ///< Degrees, as in `shape_t::turn`.
    D3DXVECTOR3 scale{1, 1, 1};
};

/// A frame's pose at a time that runs from 0 to 1 over the animation.
using motion_t = std::function<pose_t(float)>;

/// One animation set. A frame that it does not move, but another set does, is put at rest.
struct animation_t {
    struct event_t {
        float seconds;
        unsigned kind;
        unsigned value;
    };

    animation_t& key(const std::string& frame, motion_t motion);
    /// Tells the model's owner; `kind` is not 0.
    animation_t& event(float at_seconds, unsigned kind, unsigned value = 0);
    /// Plays the sound effect of that number.
    animation_t& sound(float at_seconds, unsigned number) { return event(at_seconds, 0, number); }
    /// Keeps the last pose instead of looping. Once a model has any event or hold, its owner can no
    /// longer ask for one: mark every set that needs it.
    animation_t& hold();

    std::string name;
    float seconds = 1;
    std::map<std::string, motion_t> motions;
    std::vector<event_t> events;
    bool holds = false;
};

class model_t {
public:
    /// The frame that every model starts with, at the origin.
    static constexpr const char* root = "root";

    /// Adds a bone, a moving part or a named place. Names hold no spaces.
    model_t& frame(const std::string& name, const D3DXVECTOR3& position,
                   const std::string& parent = root);

    /// Adds a mesh that moves with a frame or, when its vertices are bound, with their bones.
    model_t& mesh(const std::string& name, const shape_t& shape, const std::string& frame = root);

    animation_t& animation(const std::string& name, float seconds);

    /// The file. Throws when something names a frame that is not there.
    std::string text() const;

private:
    struct frame_t {
        std::string name;
        std::string parent;
        D3DXVECTOR3 position;
        std::vector<std::pair<std::string, shape_t>> meshes;
    };

    friend class model_writer_t;

    std::size_t index_of(const std::string& frame) const;

    std::vector<frame_t> frames_{{.name = root}};
    std::deque<animation_t> animations_;
};

} // namespace sample
