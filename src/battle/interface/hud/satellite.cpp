// Figures and marks that the cockpit shows and forgets: each owns itself in the frame core until
// its time is over.

#include "battle/interface/actor/look_maker.h"
#include "battle/interface/actor/look_table.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/overlay_nodes.h"
#include "battle/interface/implement.h"
#include "device/sound/sound_effects.h"
#include "puppet/puppet.h"
#include "ui/widget/images.h"

#include <algorithm>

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
                *alpha_ = total_ == hold_end_ ? 0.0
                                              : 1.0 - (elapsed_ - hold_end_) / (total_ - hold_end_);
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

/// An exclamation mark that springs up over a cell for a second.
class exclamation_t final : public suicider::node_t, public advancer::node_t {
public:
    static constexpr std::int32_t picture = 1011;
    static constexpr double lifetime = 1.0;
    static constexpr float base_scale = 0.25f;
    static constexpr float lift = 100.0f;

    exclamation_t(core::core_t& core, horizontal_t cell)
        : picture_(std::make_shared<widget::image_box_t>(picture)), cell_(cell)
    {
        picture_->set_draw_priority(priority_bits(0x7fff8005), 1.0f);
        core.drawers.push(picture_);
    }

    void advance(const advancer::state_t& state) override
    {
        if (!state.running || !is_attached())
            return;
        elapsed_ += state.elapsed;
        if (elapsed_ < lifetime) {
            update();
        } else {
            picture_.reset();
            suicide();
        }
    }

    void update()
    {
        if (!picture_)
            return;
        const D3DXVECTOR2 at = layout_point_of(cell_);
        picture_->set_position({at.x, at.y - lift});
        picture_->set_alpha(std::clamp(alpha(elapsed_), 0.0, 1.0));
        picture_->set_scale({base_scale, base_scale * stretch(elapsed_)});
    }

    /// The vertical stretch at `e` seconds: it springs up, overshoots a little and settles.
    static float stretch(double e)
    {
        constexpr float least = 0.05f;
        constexpr float settle = 0.95f;
        if (e < 0.15)
            return std::clamp(static_cast<float>(e / 0.15 * settle + least), least, 1.0f);
        const double k = e < 0.25 ? 1.0 - (e - 0.15) / 0.1 * (1.0 - settle)
                                  : (e - 0.25) / (1.0 - 0.9) * (1.0 - settle) + settle;
        return std::clamp(static_cast<float>(k), settle, 1.0f);
    }

private:
    static double alpha(double e)
    {
        if (e < 0.1)
            return e / 0.1;
        if (e > 0.9)
            return 1.0 - (e - 0.9) / (1.0 - 0.9);
        return 1.0;
    }

    std::shared_ptr<widget::image_box_t> picture_;
    horizontal_t cell_;
    double elapsed_ = 0.0;
};

} // namespace

void cockpit_t::satellite(gameid::RACE_ID race, const D3DXVECTOR3& position, float scale,
                          const string_t& motion, const puppet::face_ex& face, double total,
                          double fade_in, double fade_out)
{
    const actorinf_t* info = find_actorinf(race);
    if (info == nullptr)
        return;
    const body_t body = make_body(core, *info, {});
    if (!body.puppet)
        return;
    puppet::implement_t& figure = *body.puppet->impl;
    figure.position = position;
    figure.scale_x = figure.scale_y = scale;
    body.puppet->play(motion, face, 0.0);
    core.add(std::make_shared<satellite_fader_t>(body.puppet, total, fade_in, fade_out));
}

void cockpit_t::pop_exclamation(horizontal_t cell)
{
    const auto mark = std::make_shared<exclamation_t>(core, cell);
    mark->update();
    sound::play_se(u"sc701", 1.0f, 0.0f);
    core.add(mark);
}

} // namespace pellmar::Interface
