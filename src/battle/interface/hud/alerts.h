#pragma once

#include "core/nodes/advancer.h"
#include "core/nodes/suicider.h"
#include "device/sound/sound_effects.h"

#include <cstdint>
#include <memory>

namespace pellmar::core {
class core_t;
}

namespace pellmar::widget {
class image_box_t;
}

namespace pellmar::Interface {

/// A picture that blinks at the middle of the screen while it is kept. Let go, it ends its blink
/// early and removes itself.
class override_image_t : public suicider::node_t, public advancer::node_t {
public:
    static constexpr double fade_in_seconds = 0.75;
    static constexpr double hold_seconds = 0.5;
    static constexpr double fade_out_seconds = 1.5;
    static constexpr double pause_seconds = 1.5;

    override_image_t(core::core_t& core, std::int32_t image_id, std::int32_t priority);
    ~override_image_t() override;

    void advance(const advancer::state_t& state) override;

    virtual void start(core::core_t& /*core*/) {}
    virtual void stop() {}

    bool kept() const { return keep_; }
    void set_keep(bool keep) { keep_ = keep; }
    double alpha() const { return alpha_; }
    const std::shared_ptr<widget::image_box_t>& image() const { return image_; }

private:
    enum state_t { fading_in, holding, fading_out, pausing };

    void blink(double seconds);
    void show(double alpha);

    state_t state_ = fading_in;
    bool keep_ = false;
    double time_ = 0.0;
    double alpha_ = 0.0;
    std::shared_ptr<widget::image_box_t> image_;
};

/// The alarm: a short sound as it starts, and a long one every so often while it lasts.
class alert_t final : public override_image_t {
public:
    static constexpr std::u16string_view start_sound = u"ef026";
    static constexpr std::u16string_view alarm_sound = u"sc700";

    explicit alert_t(core::core_t& core);
    ~alert_t() override;

    void advance(const advancer::state_t& state) override;
    void start(core::core_t& core) override;
    /// The alarm that is sounding fades out rather than stopping short.
    void stop() override;

private:
    double start_timer_;
    double repeat_timer_;
    sound::playing_list_t sounds_;
};

/// The silence: sound effects are muted and the music fades out while it is kept.
class anacoustic_t final : public override_image_t {
public:
    explicit anacoustic_t(core::core_t& core);
    ~anacoustic_t() override;

    void start(core::core_t& core) override;
    void stop() override;

private:
    std::shared_ptr<int> mute_;
};

std::shared_ptr<alert_t> make_alert(core::core_t& core);
std::shared_ptr<anacoustic_t> make_anacoustic(core::core_t& core);

/// Makes the picture unless a live one is still running, and keeps it.
void show_alert(std::weak_ptr<alert_t>& current, core::core_t& core);
void show_anacoustic(std::weak_ptr<anacoustic_t>& current, core::core_t& core);

// Sounds that are let go of softly, and the mute that the silence holds

/// Fades the sounds to silence over about a second and then lets them go; `sounds` is left empty.
void fade_out_sounds(sound::playing_list_t& sounds);
/// One step of those fades, ten times a second; the timer stops when nothing is left.
void sound_fade_tick();
/// How many handed-over groups of sounds are still fading.
std::size_t fading_sound_groups();

/// Mutes the sound effects at once and fades the music out while any of its tokens lives; then
/// brings both back and removes itself.
class sound_mute_t final : public advancer::node_t, public suicider::node_t {
public:
    static constexpr std::int32_t priority = -1;

    sound_mute_t();
    ~sound_mute_t() override;

    void advance(const advancer::state_t& state) override;

    /// The token that all the holders of the mute share; a new node when none is running.
    static std::shared_ptr<int> acquire(core::core_t& core);

    double music_factor() const { return music_factor_; }
    double sound_factor() const { return sound_factor_; }

private:
    void set_music(double factor);
    void set_sound(double factor);

    std::weak_ptr<int> token_;
    std::uint32_t music_entry_;
    double music_factor_ = 1.0;
    std::uint32_t sound_entry_;
    double sound_factor_ = 1.0;
};

std::shared_ptr<sound_mute_t> make_sound_mute(core::core_t& core);

} // namespace pellmar::Interface
