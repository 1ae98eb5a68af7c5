// Sounds that fade out after their owner has let them go, and the mute of the silence.

#include "battle/interface/hud/alerts.h"

#include "core/core.h"
#include "corex/volume_ducking.h"
#include "device/sound/ds_sound.h"
#include "device/sound/music.h"
#include "device/sound/volume.h"

#include <list>

namespace pellmar::Interface {

namespace {

constexpr std::uint32_t fade_tick_ms = 100;
constexpr double gain_per_tick = 0.1;

/// Set when the list below is destroyed at exit; later sounds are let go at once.
bool fade_list_gone = false;

struct fade_list_t {
    fade_list_t() = default;
    fade_list_t(const fade_list_t&) = delete;
    fade_list_t& operator=(const fade_list_t&) = delete;
    ~fade_list_t() { fade_list_gone = true; }

    std::list<sound::playing_list_t> groups;
    TickTimer timer;
    bool timer_running = false;
};

fade_list_t& fade_list()
{
    static fade_list_t list;
    return list;
}

/// Turns one sound down a step; false once it is silent or has ended.
bool fade_step(const DSSoundPtr& sound)
{
    if (!sound || !sound->isPlaying())
        return false;
    const double gain = DSVolumeToGain(sound->volume()) - gain_per_tick;
    if (gain <= 0.0) {
        sound->Stop();
        return false;
    }
    sound->SetVolume(GainToDSVolume(gain));
    return true;
}

void post_music_level()
{
    SetMusicLevel(DuckMusicVolume());
}

} // namespace

void fade_out_sounds(sound::playing_list_t& sounds)
{
    if (!fade_list_gone && !sounds.empty()) {
        fade_list_t& list = fade_list();
        list.groups.push_back(std::move(sounds));
        if (!list.timer_running) {
            list.timer_running = true;
            list.timer.start(fade_tick_ms, &sound_fade_tick);
        }
    }
    sounds.clear();
}

void sound_fade_tick()
{
    if (fade_list_gone)
        return;
    fade_list_t& list = fade_list();
    for (auto group = list.groups.begin(); group != list.groups.end();) {
        std::erase_if(*group, [](const DSSoundPtr& sound) { return !fade_step(sound); });
        group = group->empty() ? list.groups.erase(group) : std::next(group);
    }
    if (list.groups.empty() && list.timer_running) {
        list.timer_running = false;
        list.timer.stop();
    }
}

std::size_t fading_sound_groups()
{
    return fade_list_gone ? 0 : fade_list().groups.size();
}

// The mute

sound_mute_t::sound_mute_t()
    : advancer::node_t(priority), music_entry_(AddVolumeDucking(1.0, {.music = true})),
      sound_entry_(AddVolumeDucking(1.0, {.sound = true}))
{
}

sound_mute_t::~sound_mute_t()
{
    if (music_factor_ < 1.0) {
        set_music(1.0);
        post_music_level();
    }
    ReleaseVolumeDucking(sound_entry_);
    ReleaseVolumeDucking(music_entry_);
    UpdateVolumeDucking();
}

std::shared_ptr<sound_mute_t> make_sound_mute(core::core_t& core)
{
    return core.add(std::make_shared<sound_mute_t>());
}

std::shared_ptr<int> sound_mute_t::acquire(core::core_t& core)
{
    static std::weak_ptr<sound_mute_t> current;
    auto node = current.lock();
    if (!node || !node->is_attached()) {
        node = make_sound_mute(core);
        current = node;
    } else if (auto token = node->token_.lock()) {
        return token;
    }
    auto token = std::make_shared<int>(0);
    node->token_ = token;
    return token;
}

void sound_mute_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    if (!token_.expired()) {
        if (sound_factor_ > 0.0)
            set_sound(0.0);
        if (music_factor_ > 0.0) {
            set_music(std::max(0.0, music_factor_ - state.elapsed));
            post_music_level();
        }
        return;
    }
    if (sound_factor_ < 1.0)
        set_sound(1.0);
    set_music(music_factor_ + state.elapsed);
    post_music_level();
    if (music_factor_ >= 1.0)
        suicide();
}

void sound_mute_t::set_music(double factor)
{
    music_factor_ = factor;
    SetVolumeDucking(music_entry_, factor);
}

void sound_mute_t::set_sound(double factor)
{
    sound_factor_ = factor;
    SetVolumeDucking(sound_entry_, factor);
}

} // namespace pellmar::Interface
