#include "device/sound/music.h"

#include "corex/text.h"
#include "device/sound/direct_sound.h"
#include "device/sound/music_stream.h"
#include "device/sound/volume.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t fade_tick_milliseconds = 50;

int level_cap = full_level;

int volume_of(int level)
{
    return GainToDSVolume(static_cast<double>(level) / full_level);
}

class MusicPlayer {
public:
    int level() const { return level_; }
    int target() const { return target_; }
    bool hasBuffer() const { return stream_ && !stream_->sound().isFreed(); }
    bool running() const { return stream_ ? hasBuffer() : unheard_; }

    void play(std::u16string_view path, MusicMode mode)
    {
        if (running() && equals_ignoring_case(path, path_))
            return;
        dropPiece();
        auto reader = MusicReader::open(path, mode);
        if (!reader)
            return;

        // An intro goes by its loop's name, so asking for it again starts it over.
        path_ = mode == MusicMode::intro_and_loop ? MusicLoopPath(path) : std::u16string(path);
        stream_ = MusicStream::create(std::move(*reader));
        unheard_ = !stream_;
        if (stream_)
            stream_->sound().SetVolume(volume_of(level_));
        if (!paused_)
            pause(false);
    }

    void stop()
    {
        dropPiece();
        paused_ = false;
    }

    void pause(bool paused)
    {
        paused_ = paused;
        if (stream_)
            paused ? stream_->pause() : stream_->resume();
        if (!started_)
            started_ = platform::host_clock().seconds();
    }

    std::uint32_t time() const
    {
        if (!running() || paused_ || !started_)
            return 0;
        return static_cast<std::uint32_t>(
            std::llround((platform::host_clock().seconds() - *started_) * 1000.0));
    }

    void apply(int level)
    {
        level_ = level;
        if (stream_)
            stream_->sound().SetVolume(volume_of(std::min(level, level_cap)));
    }

    void setLevel(int level)
    {
        target_ = level;
        apply(level);
    }

    void fade(std::uint32_t milliseconds, int target)
    {
        const std::uint32_t ticks = std::max(1u, milliseconds / fade_tick_milliseconds);
        target_ = target;
        fadePosition_ = static_cast<float>(level_);
        fadeStep_ = static_cast<float>(target - level_) / static_cast<float>(ticks);
        fadeTimer_.start(fade_tick_milliseconds, [this] { fadeTick(); });
    }

    void cancelFade() { fadeTimer_.stop(); }

private:
    void dropPiece()
    {
        stream_.reset();
        unheard_ = false;
        started_.reset();
    }

    void fadeTick()
    {
        fadePosition_ += fadeStep_;
        const auto target = static_cast<float>(target_);
        const bool arrived = fadeStep_ == 0.0f ||
                             (fadeStep_ > 0.0f ? fadePosition_ >= target : fadePosition_ <= target);
        apply(arrived ? target_ : static_cast<int>(fadePosition_));
        if (level_ == target_)
            cancelFade();
    }

    std::unique_ptr<MusicStream> stream_;
    /// A piece runs without a sound device, for its clock alone: the staff roll keeps time by the
    /// music's clock, and would stand still for ever on a clock that never started.
    bool unheard_ = false;
    std::u16string path_;
    bool paused_ = false;
    std::optional<double> started_;

    int level_ = full_level;
    int target_ = full_level;
    // Single precision: from full level over 1.5 s the third step lands on 9000, not 8999.
    float fadePosition_ = 0.0f;
    float fadeStep_ = 0.0f;
    TickTimer fadeTimer_;
};

std::optional<MusicPlayer> player;

} // namespace

void StartMusicPlayer()
{
    player.emplace();
}

void ShutDownMusicPlayer()
{
    player.reset();
}

void PlayMusic(std::u16string_view path, MusicMode mode)
{
    if (player)
        player->play(path, mode);
}

void StopMusic()
{
    if (player)
        player->stop();
}

void BgmStopFade()
{
    if (!player)
        return;
    player->cancelFade();
    player->stop();
    player->apply(player->target());
}

void PauseMusic(bool pause)
{
    if (player)
        player->pause(pause);
}

bool IsMusicRunning()
{
    return player && player->running();
}

bool IsMusicBufferAlive()
{
    return player && player->hasBuffer();
}

std::uint32_t GetMusicTime()
{
    return player ? player->time() : 0;
}

void SetMusicLevel(int level)
{
    if (player)
        player->setLevel(level);
}

void ApplyMusicLevel(int level)
{
    if (player)
        player->apply(level);
}

bool FadeMusic(std::uint32_t milliseconds, int target)
{
    if (player)
        player->fade(milliseconds, target);
    return player.has_value();
}

int GetMusicLevel()
{
    return player ? player->level() : full_level;
}

int GetMusicTargetLevel()
{
    return player ? player->target() : -1;
}

int GetMusicLevelCap()
{
    return level_cap;
}

void SetMusicLevelCap(int cap)
{
    level_cap = cap;
}
