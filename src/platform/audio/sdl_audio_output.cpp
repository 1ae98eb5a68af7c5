#include "platform/audio/sdl_audio_output.h"

#include "platform/audio/mixer.h"

#include <SDL2/SDL.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {
namespace {

/// About 23 ms: a cursor sound still feels immediate, and a busy machine does not crackle.
constexpr int frames_per_pull = 1024;

class FeederThread final : public Feeder {
public:
    FeederThread(std::chrono::milliseconds period, std::function<void()> job)
        : thread_([period, job = std::move(job)](std::stop_token stop) {
              std::mutex mutex;
              std::condition_variable_any wake;
              std::unique_lock lock(mutex);
              while (!wake.wait_for(lock, stop, period, [&] { return stop.stop_requested(); }))
                  job();
          })
    {
    }

private:
    std::jthread thread_;
};

void pull(void* mixer, Uint8* stream, int bytes)
{
    const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    static_cast<Mixer*>(mixer)->mix({reinterpret_cast<std::int16_t*>(stream), count});
}

AudioDeviceInfo describe_default_device()
{
    const char* const driver = SDL_GetCurrentAudioDriver();
    SDL_version version;
    SDL_GetVersion(&version);
    AudioDeviceInfo info{driver, driver, {version.major, version.minor, version.patch, 0}};

    char* name = nullptr;
    SDL_AudioSpec spec;
    if (SDL_GetDefaultAudioInfo(&name, &spec, 0) == 0 && name)
        info.name = name;
    SDL_free(name);
    return info;
}

} // namespace

SdlAudioOutput::~SdlAudioOutput()
{
    close();
}

std::optional<AudioDeviceInfo> SdlAudioOutput::open(std::shared_ptr<Mixer> mixer)
{
    close();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return std::nullopt;

    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Mixer::channels;
    wanted.samples = frames_per_pull;
    wanted.callback = pull;
    wanted.userdata = mixer.get();
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::nullopt;
    }

    mixer_ = std::move(mixer);
    SDL_PauseAudioDevice(device_, 0);
    return describe_default_device();
}

std::optional<AudioDeviceInfo> SdlAudioOutput::describe() const
{
    // The subsystem counts its users: an open device keeps it running past this look.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return std::nullopt;
    std::optional<AudioDeviceInfo> info;
    if (SDL_GetCurrentAudioDriver() != nullptr)
        info = describe_default_device();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return info;
}

void SdlAudioOutput::close()
{
    if (device_ == 0)
        return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    mixer_.reset();
}

std::unique_ptr<Feeder> SdlAudioOutput::start_feeder(std::chrono::milliseconds period,
                                                     std::function<void()> job)
{
    return std::make_unique<FeederThread>(period, std::move(job));
}

} // namespace platform
