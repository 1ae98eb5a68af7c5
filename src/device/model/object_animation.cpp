#include "corex/files/file_names.h"
#include "corex/hresult_text.h"
#include "corex/log.h"
#include "corex/text.h"
#include "device/graphics/report.h"
#include "device/model/object.h"
#include "device/sound/direct_sound.h"
#include "platform/mesh/animation_controller.h"

#include <cmath>

using platform::AnimationController;
using platform::AnimationSet;

namespace {

/// The longest step the controller takes, and how long before its end a set reports it.
constexpr double longest_step = 1.0 / 30;

/// The id of the callback key at the end of a set; the others are indices of its events.
constexpr int end_key = -1;

/// The last position that still shows the end of a set, not the start of its next pass.
double just_before(double period)
{
    return std::nextafter(period, 0.0);
}

void start_track(AnimationController& controller, int track)
{
    controller.SetTrackEnable(track, true);
    controller.SetTrackPosition(track, 0);
    controller.SetTrackSpeed(track, 1);
}

void cut_off(AnimationController& controller, int track)
{
    controller.SetTrackEnable(track, false);
    controller.SetTrackSpeed(track, 0);
    controller.SetTrackWeight(track, 0);
}

/// Freezes a track's pose and lets its weight run out.
void fade_out(AnimationController& controller, int track, double period, double seconds)
{
    if (controller.GetTrackDesc(track).position >= period)
        controller.SetTrackPosition(track, just_before(period));
    controller.SetTrackEnable(track, true);
    controller.SetTrackSpeed(track, 0);
    controller.KeyTrackEnable(track, false, controller.GetTime() + seconds);
    controller.KeyTrackWeight(track, 0, controller.GetTime(), seconds);
}

std::u16string_view name_for_log(const D3DObject& object)
{
    return object.name().empty() ? std::u16string_view(u"(no name)") : object.name();
}

} // namespace

void D3DObject::AdvanceAnimation(double seconds)
{
    if (!(seconds > 0 && std::isfinite(seconds)))
        seconds = 0;
    if (!controller_ || (seconds == 0 && !pose_stale_))
        return;

    const auto alive = shared_from_this();
    const AnimationController::Handler handler =
        [this](int track, const platform::CallbackKey& key) { OnAnimationEvent(track, key.id); };
    animation_time += seconds;
    const double remainder = std::fmod(seconds, longest_step);
    // Rounded, not truncated: a quotient a hair below a whole number would drop a step, and the
    // animation would fall a thirtieth of a second behind the clock.
    for (auto steps = std::llround((seconds - remainder) / longest_step); steps > 0; --steps)
        controller_->AdvanceTime(longest_step, handler);
    controller_->AdvanceTime(remainder, handler);

    pose_stale_ = false;
    frames_stale_ = true;
}

int D3DObject::GetAnimationIndex(std::string_view set) const
{
    for (int i = 0; controller_ && i < std::ssize(controller_->sets()); ++i) {
        if (equals_ignoring_case(controller_->sets()[i].GetName(), set))
            return i;
    }
    return no_animation;
}

double D3DObject::GetAnimationPeriod(int index) const
{
    if (index == no_animation)
        return current_period_;
    const bool exists = controller_ && index >= 0 && index < std::ssize(controller_->sets());
    return exists ? controller_->sets()[index].GetPeriod() : -1.0;
}

HRESULT D3DObject::SetAnimation(double fade_seconds, int index)
{
    const HRESULT result = start_animation(fade_seconds, index);
    if (FAILED(result)) {
        debug_printf(u"%S: %S \"%s:%d:%S\"", "D3DObject::SetAnimation", GetHResultText(result),
                     name_for_log(*this), index, "(no anime)");
    }
    return result;
}

HRESULT D3DObject::SetAnimation(double fade_seconds, std::string_view set)
{
    if (const int index = GetAnimationIndex(set); index != no_animation)
        return SetAnimation(fade_seconds, index);
    debug_printf(u"%S: %S \"%s:%S\"", "D3DObject::SetAnimation", GetHResultText(E_FAIL),
                 name_for_log(*this), set);
    return E_FAIL;
}

HRESULT D3DObject::start_animation(double fade_seconds, int index)
{
    const int old_track = current_track_;
    const int new_track = old_track ^ 1;
    if (!controller_ || !controller_->SetTrackAnimationSet(new_track, index))
        return D3DERR_INVALIDCALL;

    AnimationController& controller = *controller_;
    const double period = GetAnimationPeriod(index);
    const double fade = current_animation_ == no_animation ? 0 : std::min(fade_seconds, period);
    controller.UnkeyAllTrackEvents(old_track);
    controller.UnkeyAllTrackEvents(new_track);
    start_track(controller, new_track);
    if (fade > 0) {
        fade_out(controller, old_track, current_period_, fade);
        controller.KeyTrackWeight(new_track, 1, controller.GetTime(), fade);
    } else {
        cut_off(controller, old_track);
        controller.SetTrackWeight(new_track, 1);
    }

    current_animation_ = index;
    current_period_ = period;
    current_track_ = new_track;
    track_active_ = true;
    animation_time = 0;
    pose_stale_ = true;
    return S_OK;
}

HRESULT D3DObject::ResetAnimation()
{
    if (!controller_)
        return LogDeviceFailure("D3DObject::ResetAnimation", E_FAIL);
    controller_->SetTrackEnable(current_track_, false);
    // Left alone, an animation that is still fading out would take the pose back.
    cut_off(*controller_, current_track_ ^ 1);
    track_active_ = false;
    return S_OK;
}

void D3DObject::copy_animation(const D3DObject& source)
{
    events_ = source.events_;
    hold_at_end = source.hold_at_end;
    animation_time = source.animation_time;
    current_track_ = source.current_track_;
    current_animation_ = source.current_animation_;
    current_period_ = source.current_period_;

    // The track stays disabled, but knows the pose that the first animation will fade from.
    if (controller_ && controller_->SetTrackAnimationSet(current_track_, current_animation_)) {
        const double position = source.controller_->GetTrackDesc(current_track_).position;
        controller_->SetTrackPosition(current_track_, position);
        cut_off(*controller_, current_track_ ^ 1);
    }
}

void D3DObject::RegisterEvents(const std::string& set, AnimationEventBlock block)
{
    if (events_.contains(set))
        return;
    for (AnimationEvent& event : block.events) {
        if (event.kind != AnimationEvent::sound_kind || !DirectSound::instance())
            continue;
        const std::u16string path =
            CreateFileName(file_row::sound, format_text(u"se%03d", event.value));
        if (FAILED(DirectSound::CreateWaveBuffer(path, event.sound, DSBCAPS_CTRLVOLUME)))
            event.sound.reset();
    }
    events_.emplace(set, std::move(block));
}

HRESULT D3DObject::AssignEvent()
{
    if (!controller_)
        return LogDeviceFailure("D3DObject::AssignEvent", E_FAIL);

    for (int index = 0; index < std::ssize(controller_->sets()); ++index) {
        const AnimationSet& set = controller_->sets()[index];
        std::vector<platform::CallbackKey> keys;
        if (const auto block = events_.find(set.GetName()); block != events_.end()) {
            for (const AnimationEvent& event : block->second.events)
                keys.push_back({static_cast<double>(event.tick), static_cast<int>(keys.size())});
        }
        keys.push_back({(set.GetPeriod() - longest_step) * set.GetSourceTicksPerSecond(), end_key});
        controller_->SetCallbackKeys(index, std::move(keys));
    }
    pose_stale_ = true;
    animation_time = 0;
    controller_->ResetTime();
    return S_OK;
}

void D3DObject::OnAnimationEvent(int track, int event_index)
{
    if (!track_active_ || track != current_track_)
        return;
    const std::string& set = controller_->GetTrackAnimationSet(track)->GetName();
    const auto block = events_.find(set);

    const AnimationEvent* event = nullptr;
    if (event_index != end_key)
        event = &block->second.events[event_index];
    else if (block != events_.end() ? block->second.mode == AnimationEventBlock::hold_mode
                                    : events_.empty() && hold_at_end)
        hold_last_pose();

    if (event && event->sound)
        event->sound->Play();
    else if (const EventCallback callback = event_callback)
        callback(*this, set, event);
}

/// The end is reported a step early, so the true last pose is put in place before stopping.
void D3DObject::hold_last_pose()
{
    cut_off(*controller_, current_track_ ^ 1);
    controller_->SetTrackWeight(current_track_, 1);
    controller_->SetTrackPosition(current_track_, just_before(current_period_));
    controller_->ApplyPose();
    controller_->SetTrackPosition(current_track_, current_period_);
    ResetAnimation();
}
