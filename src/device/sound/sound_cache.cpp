#include "device/sound/sound_effects.h"

#include "corex/app_settings.h"
#include "corex/clock.h"
#include "corex/files/file_names.h"
#include "corex/log.h"
#include "device/sound/load_wave.h"

#include <algorithm>
#include <limits>
#include <map>

namespace pellmar::sound {
namespace {

constexpr std::size_t cache_capacity = 128;

struct entry_t {
    double last_use = 0.0; ///< The clock's seconds at the last lookup that found it.
    buffer_ptr buffer;
};

/// By kind as well as by name: "se003" of the sound folder and "*se003" of the voice folder are
/// two files, and one must not be played for the other.
std::map<std::pair<kind_t, std::u16string>, entry_t> cache;

std::u16string upper_case(std::u16string_view name)
{
    std::u16string upper(name);
    for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return upper;
}

buffer_ptr decode(kind_t kind, std::u16string_view name, bool remember)
{
    const bool voice = kind == kind_t::voice;
    const std::u16string path = CreateFileName(voice ? file_row::voice : file_row::sound, name);
    const float gain = voice && AppSettings.VoicePower ? AppSettings.voice_power_gain : 1.0f;

    auto buffer = std::make_shared<buffer_t>();
    const log_silence_t silence;
    const std::uint32_t size = LoadWaveAll(path, &buffer->format, &buffer->samples, gain);
    if (size == 0)
        return nullptr;

    const std::uint32_t rate = buffer->format.nAvgBytesPerSec;
    buffer->name = upper_case(name);
    buffer->remember = remember;
    buffer->kind = kind;
    buffer->duration =
        rate != 0 ? static_cast<double>(size) / rate : std::numeric_limits<double>::min();
    return buffer;
}

/// Of names last used at the same moment, the first in the cache's order goes.
void drop_least_recently_used()
{
    cache.erase(
        std::ranges::min_element(cache, {}, [](const auto& item) { return item.second.last_use; }));
}

} // namespace

buffer_ptr get_buffer(kind_t kind, std::u16string_view name, bool remember)
{
    if (name.empty())
        return nullptr;
    std::pair key{kind, upper_case(name)};
    if (const auto found = cache.find(key); found != cache.end()) {
        found->second.last_use = GetElapsedSeconds();
        return found->second.buffer;
    }

    buffer_ptr buffer = decode(kind, name, remember);
    if (buffer)
        cache.emplace(std::move(key), entry_t{GetElapsedSeconds(), buffer});
    if (cache.size() > cache_capacity)
        drop_least_recently_used();
    return buffer;
}

void clear_cache()
{
    cache.clear();
}

} // namespace pellmar::sound
