// Figures and marks that the cockpit shows and forgets: each owns itself in the frame core until
// its time is over.

#include "battle/interface/actor/look_maker.h"
#include "battle/interface/actor/look_table.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "puppet/puppet.h"

#include <algorithm>
#include <cmath>

namespace pellmar::Interface {

namespace {

/// Fades a figure in, holds it and fades it out, and lets it go at the end.
class satellite_fader_t final : public advancer::node_t, public suicider::node_t {
public:
    satellite_fader_t(std::shared_ptr<puppet::puppet_t> figure, double total, double fade_in,
                      double fade_out)
        : figure_(std::move(figure)), alpha_(figure_->add_shared_value(0.0)), total_(total),
          fade_in_(fade_in), hold_end_(total - fade_out)
    {
    }

    void advance(const advancer::state_t& state) override
    {
        if (!state.running || !is_attached())
            return;
        elapsed_ += state.elapsed;
        fade();
        if (elapsed_ >= total_)
            suicide();
    }

private:
    enum class state_t { fading_in, holding, fading_out, done };

    void fade()
    {
        if (state_ == state_t::fading_in) {
            if (elapsed_ < fade_in_) {
                *alpha_ = fade_in_ == 0.0 ? 1.0 : elapsed_ / fade_in_;
                return;
            }
            *alpha_ = 1.0;
            state_ = state_t::holding;
        }
        if (state_ == state_t::holding) {
            if (elapsed_ < hold_end_)
                return;
            state_ = state_t::fading_out;
        }
        if (state_ == state_t::fading_out) {
            if (elapsed_ < total_) {
                *alpha_ =
                    total_ == hold_end_ ? 0.0 : 1.0 - (elapsed_ - hold_end_) / (total_ - hold_end_);
            } else {
                *alpha_ = 0.0;
                state_ = state_t::done;
            }
        }
    }

    std::shared_ptr<puppet::puppet_t> figure_;
    std::shared_ptr<double> alpha_;
    double total_;
    double fade_in_;
    double hold_end_;
    double elapsed_ = 0.0;
    state_t state_ = state_t::fading_in;
};

} // namespace

std::shared_ptr<puppet::puppet_t> cockpit_t::satellite(gameid::RACE_ID race,
                                                       const D3DXVECTOR3& position, float scale,
                                                       float facing, const string_t& motion,
                                                       const puppet::face_ex& face, double total,
                                                       double fade_in, double fade_out)
{
    const actorinf_t* info = find_actorinf(race);
    if (info == nullptr)
        return nullptr;
    const body_t body = make_body(core, *info, {});
    if (!body.puppet)
        return nullptr;
    puppet::implement_t& figure = *body.puppet->impl;
    figure.position = position;
    figure.scale_x = figure.scale_y = scale;
    if (!std::isnan(facing)) {
        body.puppet->body().facing = facing;
        body.puppet->body().snap_facing();
    }
    body.puppet->play(motion, face, 0.0);
    core.add(std::make_shared<satellite_fader_t>(body.puppet, total, fade_in, fade_out));
    return body.puppet;
}

node_ptr interface_t::satellite(gameid::RACE_ID race, const D3DXVECTOR3& position, float scale,
                                float facing, string_t motion, const puppet::face_ex& face,
                                double total, double fade_in, double fade_out) const
{
    return callback([&cockpit = cockpit(), race, position, scale, facing,
                     motion = std::move(motion), face, total, fade_in, fade_out] {
        cockpit.satellite(race, position, scale, facing, motion, face, total, fade_in, fade_out);
    });
}

} // namespace pellmar::Interface
