#include "support/adv/story_rig.h"

#include "adv/engine.h"
#include "adv/read_text.h"
#include "corex/app_settings.h"

namespace support {

story_rig_t::story_rig_t()
{
    AppSettings = {};
    read_text::forget();
    InitAdvEngine(false, true);
}

story_rig_t::~story_rig_t()
{
    ShutdownAdvEngine();
    read_text::forget();
    AppSettings = {};
}

void story_rig_t::frame(double seconds)
{
    input.frame(seconds);
    AdvEngine::Instance().update(seconds);
}

void story_rig_t::frames(int count, double seconds)
{
    for (int i = 0; i < count; ++i)
        frame(seconds);
}

void story_rig_t::click()
{
    host.press_button(platform::MouseButton::left);
    frame();
    host.release_button(platform::MouseButton::left);
    frame();
}

void story_rig_t::press_key(int key)
{
    host.press_key(key);
    frame();
    host.release_key(key);
    frame();
}

bool story_rig_t::waiting() const
{
    return AdvEngine::Instance().is_waiting();
}

} // namespace support
