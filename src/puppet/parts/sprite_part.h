#pragma once

#include "puppet/parts/holder.h"

#include <cfloat>
#include <limits>

class ISprite;
struct AnimationRecord;

namespace pellmar::puppet {

/// How a motion with numbered direction variants is told apart by facing.
struct direction_state_t {
    int mode = 0;    ///< 0 none, 1 one, 2 two (1 and 3), 3 three (0, 2, 4), 4 all five.
    int variant = -1;
    bool mirrored = false;
    string_t motion;
    float last_view = -FLT_MAX;
    float last_offset = FLT_MAX;
    float last_facing = FLT_MAX;
};

/// Picks the variant for a facing seen from a view angle; true when it is to be mirrored.
bool choose_direction(direction_state_t& state, float facing, float view_offset, float view);

/// The name of variant `digit` of a motion: "NAME_d", or with `numbered` "NAME_0d".
std::string variant_name(std::string_view motion, int digit, bool numbered);

/// An animated picture that faces the camera, with up to five direction variants a motion.
class sprite_t final : public holder_t {
public:
    sprite_t(std::unique_ptr<ISprite> image, bool numbered);
    sprite_t(const sprite_t& source);
    ~sprite_t() override;

    std::unique_ptr<holder_t> clone() const override;
    void collect_image(resource_list_t& list) const override;

    bool deferred() const override { return deferred_; }
    void set_deferred(bool on) override { deferred_ = on; }
    bool fogged() const override { return fogged_; }
    void set_fogged(bool on) override { fogged_ = on; }

    double directed_motion_length(const string_t& name) const override;
    double motion_length(const string_t& name) const override;
    bool loop_motion(const string_t& name, double blend, bool random_phase) override;
    bool loop_motion_at(const string_t& name, double blend, double start) override;
    bool play_motion(const string_t& name, double blend, double start, int count) override;
    void stop_motion() override;

    void advance(double seconds) override;
    void prepare(const look_t& look) override;
    void draw(const render::pass_t& pass, int opacity, const render_param_t& puppet) override;

    ISprite* image() const { return image_.get(); }
    const direction_state_t& direction() const { return direction_; }

private:
    /// The animation of the motion for the present facing; null without.
    const AnimationRecord* select_motion(const string_t& name);
    bool start(const AnimationRecord* record, double seconds, std::uint32_t flags);
    void end_play();
    void draw_pass(const render::pass_t& pass, int opacity, const render_param_t& puppet);
    void draw_main(int opacity, const render_param_t& puppet);
    void draw_faded(int mode);
    /// The main draw of an image that the fog is taking: its solid texels are veiled in the fog's
    /// colour, its soft edges faded.
    void draw_fogged(float factor);

    std::unique_ptr<ISprite> image_;
    bool numbered_;
    direction_state_t direction_;
    int loops_left_ = 0;
    bool fogged_ = false;
    bool deferred_ = false;
    spot_t standing_{};
    float pull_ = 0;
};

} // namespace pellmar::puppet
