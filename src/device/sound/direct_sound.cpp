#include "device/sound/direct_sound.h"

#include "corex/hresult_text.h"
#include "corex/log.h"
#include "device/sound/load_wave.h"
#include "platform/audio/mixer.h"

#include <algorithm>

namespace {

std::unique_ptr<DirectSound> device;

void report(const platform::AudioDeviceInfo& info)
{
    const auto [a, b, c, d] = info.version;
    debug_printf(u"Sound Driver Name: %s", utf8_to_wide(info.name));
    if (!info.hardware_id.empty())
        debug_printf(u"Hardware ID: %s", utf8_to_wide(info.hardware_id));
    debug_printf(u"Driver Version: %d.%02d.%02d.%04d", a, b, c, d);
}

HRESULT check_buffer(const WAVEFORMATEX& format, std::uint32_t bytes)
{
    if (!platform::SoundBuffer::supports(format))
        return DSERR_BADFORMAT;
    return bytes < format.nBlockAlign ? E_INVALIDARG : S_OK;
}

} // namespace

DirectSound::DirectSound(platform::AudioOutput& output)
    : output_(output), mixer_(std::make_shared<platform::Mixer>())
{
}

DirectSound::~DirectSound()
{
    while (!sounds_.empty())
        sounds_.front()->Free();
    output_.close();
}

DirectSound* DirectSound::instance()
{
    return device.get();
}

HRESULT DirectSound::Initialize()
{
    Release();
    if (platform::AudioOutput* const output = platform::AudioOutput::current()) {
        auto opened = std::make_unique<DirectSound>(*output);
        if (const auto info = output->open(opened->mixer_)) {
            report(*info);
            opened->devices_.push_back(*info);
            device = std::move(opened);
        }
    }
    return log_if_failed("DirectSound::Initialize", device ? S_OK : DSERR_NODRIVER);
}

void DirectSound::Release()
{
    device.reset();
}

std::span<const platform::AudioDeviceInfo> DirectSound::devices()
{
    if (!device)
        return {};
    return device->devices_;
}

HRESULT DirectSound::CreateBuffer(DSSoundPtr& out, std::uint32_t flags, const WAVEFORMATEX& format,
                                  std::span<const std::uint8_t> samples, std::uint32_t bytes)
{
    out.reset();
    if (!device)
        return E_FAIL;
    if (const HRESULT result = check_buffer(format, bytes); FAILED(result))
        return log_if_failed("DirectSound::CreateBuffer", result);

    auto buffer = std::make_unique<platform::SoundBuffer>(device->mixer_, format, bytes);
    buffer->Write(0, samples);
    out = std::make_shared<DSSound>(*device, std::move(buffer), device->nextId_++, flags);
    return S_OK;
}

HRESULT DirectSound::CreateWaveBuffer(std::u16string_view path, DSSoundPtr& out,
                                      std::uint32_t flags, std::uint32_t bytes, float gain)
{
    out.reset();
    if (!device)
        return E_FAIL;

    WAVEFORMATEX format;
    std::vector<std::uint8_t> samples;
    const std::uint32_t size = LoadWave(path, &format, &samples, bytes, gain);
    const HRESULT result =
        size == 0 ? E_FAIL : CreateBuffer(out, flags, format, samples, std::max(bytes, size));
    if (FAILED(result))
        debug_printf(u"%S: %S \"%s\"", "DirectSound::CreateWaveBuffer", GetHResultText(result),
                     path);
    return result;
}

HRESULT DirectSound::PlayWaveOnce(std::u16string_view path, int volume, std::uint32_t flags,
                                  float gain)
{
    DSSoundPtr sound;
    if (const HRESULT result = CreateWaveBuffer(path, sound, flags, 0, gain); FAILED(result))
        return result;
    sound->SetVolume(volume);
    return sound->PlayAndDelete();
}

std::vector<DSSoundPtr> DirectSound::sounds()
{
    std::vector<DSSoundPtr> list;
    if (device)
        for (DSSound* sound : device->sounds_)
            list.push_back(sound->shared_from_this());
    return list;
}
