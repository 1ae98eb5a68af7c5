// The pictures that blink over the battle while an alarm or a silence lasts.

#include "battle/interface/hud/alerts.h"

#include "battle/interface/hud/cockpit.h"
#include "core/core.h"
#include "ui/widget/images.h"

#include <cfloat>

namespace pellmar::Interface {

namespace {

constexpr D3DXVECTOR2 screen_middle{640.0f, 360.0f};

constexpr std::int32_t alert_image = 1300;
constexpr std::int32_t alert_priority = 4;
constexpr std::int32_t silence_image = 1302;
constexpr std::int32_t silence_priority = 5;

constexpr double start_sound_delay = 0.1;
constexpr double first_alarm_delay = 2.0;
constexpr double alarm_period = 12.0;

template <class Image>
void show(std::weak_ptr<Image>& current, core::core_t& core,
          std::shared_ptr<Image> (*make)(core::core_t&))
{
    auto image = current.lock();
    if (!image || !image->is_attached()) {
        image = make(core);
        current = image;
    }
    if (!image->kept()) {
        image->set_keep(true);
        image->start(core);
    }
}

template <class Image>
void end(const std::weak_ptr<Image>& current)
{
    // One that has already left the core is ending by itself.
    if (const auto image = current.lock(); image && image->is_attached()) {
        image->set_keep(false);
        image->stop();
    }
}

} // namespace

override_image_t::override_image_t(core::core_t& core, std::int32_t image_id,
                                   std::int32_t priority)
    : image_(std::make_shared<widget::image_box_t>(image_id, screen_middle, 0.0))
{
    image_->set_draw_priority(priority, 1.0f);
    core.drawers.push(image_);
}

override_image_t::~override_image_t() = default;

void override_image_t::advance(const advancer::state_t& state)
{
    if (state.running)
        blink(state.elapsed);
}

void override_image_t::blink(double seconds)
{
    time_ += seconds;
    switch (state_) {
    case fading_in:
        if (time_ >= fade_in_seconds) {
            time_ = 0.0;
            state_ = holding;
            return show(1.0);
        }
        return show(time_ / fade_in_seconds);
    case holding:
        if (!keep_ || time_ >= hold_seconds) {
            time_ = 0.0;
            state_ = fading_out;
        }
        return;
    case fading_out:
        if (time_ >= fade_out_seconds) {
            time_ = 0.0;
            state_ = pausing;
            return show(0.0);
        }
        return show(1.0 - time_ / fade_out_seconds);
    case pausing:
        if (!keep_) {
            suicide();
        } else if (time_ >= pause_seconds) {
            time_ = 0.0;
            state_ = fading_in;
        }
        return;
    }
}

void override_image_t::show(double alpha)
{
    alpha_ = alpha;
    image_->set_alpha(alpha);
}

// The alarm

alert_t::alert_t(core::core_t& core)
    : override_image_t(core, alert_image, alert_priority), start_timer_(DBL_MAX),
      repeat_timer_(DBL_MAX)
{
}

alert_t::~alert_t()
{
    set_keep(false);
    fade_out_sounds(sounds_);
}

void alert_t::start(core::core_t& /*core*/)
{
    start_timer_ = start_sound_delay;
    repeat_timer_ = first_alarm_delay;
}

void alert_t::stop()
{
    fade_out_sounds(sounds_);
}

void alert_t::advance(const advancer::state_t& state)
{
    override_image_t::advance(state);
    if (!state.running || !is_attached())
        return;
    // The short sound plays even when the alarm was ended before it.
    start_timer_ -= state.elapsed;
    if (start_timer_ <= 0.0) {
        start_timer_ = DBL_MAX;
        sound::play_se(start_sound);
    }
    repeat_timer_ -= state.elapsed;
    if (repeat_timer_ <= 0.0 && kept()) {
        repeat_timer_ = alarm_period;
        sound::playing_list_t playing;
        sound::play_se(alarm_sound, 1.0f, 0.0f, &playing);
        sounds_.swap(playing);
    }
}

// The silence

anacoustic_t::anacoustic_t(core::core_t& core)
    : override_image_t(core, silence_image, silence_priority)
{
}

anacoustic_t::~anacoustic_t() = default;

void anacoustic_t::start(core::core_t& core)
{
    if (!mute_)
        mute_ = sound_mute_t::acquire(core);
}

void anacoustic_t::stop()
{
    mute_.reset();
}

std::shared_ptr<alert_t> make_alert(core::core_t& core)
{
    return core.add(std::make_shared<alert_t>(core));
}

std::shared_ptr<anacoustic_t> make_anacoustic(core::core_t& core)
{
    return core.add(std::make_shared<anacoustic_t>(core));
}

void show_alert(std::weak_ptr<alert_t>& current, core::core_t& core)
{
    show(current, core, &make_alert);
}

void show_anacoustic(std::weak_ptr<anacoustic_t>& current, core::core_t& core)
{
    show(current, core, &make_anacoustic);
}

// The cockpit's side

void cockpit_t::alert(bool on)
{
    if (on)
        show_alert(alert_, core);
    else
        end(alert_);
}

void cockpit_t::anacoustic(bool on)
{
    if (on)
        show_anacoustic(silence_, core);
    else
        end(silence_);
}

} // namespace pellmar::Interface
