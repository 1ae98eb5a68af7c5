#pragma once

#include "effect/catalogue/request.h"
#include "puppet/parts/holder.h"

class CEffect;

namespace pellmar::puppet {

/// An effect of the catalogue, kept alive where the puppet stands. It goes while the puppet is
/// nearly transparent and comes back with it.
class effect_t final : public holder_t {
public:
    explicit effect_t(const effect_body_t& body);
    ~effect_t() override;

    double directed_motion_length(const string_t&) const override { return 0; }
    double motion_length(const string_t&) const override { return 0; }
    bool loop_motion(const string_t&, double, bool) override { return false; }
    bool loop_motion_at(const string_t&, double, double) override { return false; }
    bool play_motion(const string_t&, double, double, int) override { return false; }
    void stop_motion() override {}

    void advance(double) override {}
    void prepare(const look_t& look) override;
    void draw(const render::pass_t&, int, const render_param_t&) override {}

    CEffect* live_effect() const { return live_.get(); }

private:
    EffectRequest request_;
    std::int32_t effect_id_;
    bool group_one_;
    std::unique_ptr<CEffect> live_;
};

} // namespace pellmar::puppet
