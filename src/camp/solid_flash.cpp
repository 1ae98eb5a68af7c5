#include "camp/solid_flash.h"

#include "camp/system.h"
#include "core/toplevel_draw_list.h"
#include "device/graphics/blend.h"
#include "device/graphics/guards.h"
#include "device/graphics/screen_quad.h"

#include <algorithm>

namespace pellmar::camp {

has_toplevel_draw_t::has_toplevel_draw_t(std::int32_t order)
{
    toplevel_draw_list.add(order, this, [this] { draw_toplevel(); });
}

has_toplevel_draw_t::~has_toplevel_draw_t()
{
    toplevel_draw_list.remove(this);
}

solid_flash_t::solid_flash_t(const std::shared_ptr<solid_flash_t>& self, system_t& system)
{
    system.advancers.push(self);
    system.suiciders.attach(self);
}

void solid_flash_t::advance(const advancer::state_t& state)
{
    if (state.running)
        elapsed += state.elapsed;
    if (elapsed >= duration)
        suicide();
}

std::uint32_t solid_flash_t::alpha() const
{
    const double fading = (1.0 - elapsed / duration) * static_cast<double>(colour >> 24);
    return static_cast<std::uint32_t>(std::clamp(static_cast<int>(fading), 0, 255));
}

void solid_flash_t::draw_toplevel()
{
    const D3DCOLOR faded = (colour & 0x00FFFFFFu) | (alpha() << 24);
    const graphic::blend_guard blend(*graphic::raw_blend_t::preset(graphic::blend_id::alpha));
    D3D_ColorFill(nullptr, faded);
}

std::shared_ptr<solid_flash_t> make_solid_flash(system_t& system)
{
    return pre_shared::make<solid_flash_t>(system);
}

} // namespace pellmar::camp
