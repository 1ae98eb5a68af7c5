#include "platform/input/pads.h"

#include "platform/input/scripted_pads.h"

namespace platform {
namespace {

std::vector<Pads*>& living_pads()
{
    static std::vector<Pads*> pads;
    return pads;
}

} // namespace

std::uint32_t pov_from_directions(bool up, bool right, bool down, bool left)
{
    constexpr std::uint32_t angles[3][3] = {
        {31500, 0, 4500},
        {27000, pov_centred, 9000},
        {22500, 18000, 13500},
    };
    return angles[1 + down - up][1 + right - left];
}

Pads& Pads::current()
{
    if (living_pads().empty()) {
        [[maybe_unused]] static ScriptedPads nothing_plugged_in;
    }
    return *living_pads().back();
}

Pads::Pads()
{
    living_pads().push_back(this);
}

Pads::~Pads()
{
    std::erase(living_pads(), this);
}

} // namespace platform
