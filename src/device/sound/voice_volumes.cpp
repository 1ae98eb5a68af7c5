#include "device/sound/voice_volumes.h"

namespace pellmar::sound {
namespace {

voice_volumes_t* cast_volumes = nullptr;

} // namespace

void set_voice_volumes(voice_volumes_t* volumes)
{
    cast_volumes = volumes;
}

int voice_volume(std::u16string_view cue, bool remember)
{
    return cast_volumes ? cast_volumes->percent(cue, remember) : 100;
}

} // namespace pellmar::sound
