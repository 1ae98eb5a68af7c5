// Models keep out of the dark screen: while one draws, the darkening light is off and the scene has
// its own ambient colour back.

#include "battle/interface/actor/actor.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/implement.h"
#include "device/graphics/application.h"
#include "puppet/puppet.h"

namespace pellmar::Interface {
namespace {

bool is_model(const puppet::puppet_t& body)
{
    return body.impl->kind == puppet::body_kind::model || body.impl->kind == 'm';
}

} // namespace

void actor_t::light_as_model(puppet::puppet_t& body)
{
    if (!is_model(body))
        return;
    body.set_render_callback([self = weak_from_this()](const puppet::render_callback_param_t& param) {
        const auto* stage = dynamic_cast<const puppet::model_render_callback_param_t*>(&param);
        const auto actor = self.lock();
        if (stage && actor) {
            if (stage->begins)
                actor->keep_out_darkness();
            else
                actor->let_in_darkness();
        }
        return false;
    });
}

void actor_t::keep_out_darkness()
{
    const dark_light_t dark = owner.cockpit().dark_light();
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!dark.enabled || !device)
        return;
    const auto index = static_cast<std::uint32_t>(dark.slot);
    light_off_ = device->GetLightEnable(index);
    if (light_off_) {
        light_index_ = dark.slot;
        device->LightEnable(index, false);
    }
    saved_ambient_ = device->GetRenderState(D3DRS_AMBIENT);
    ambient_set_ = saved_ambient_ != dark.base_ambient;
    if (ambient_set_)
        device->SetRenderState(D3DRS_AMBIENT, dark.base_ambient);
}

void actor_t::let_in_darkness()
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return;
    if (std::exchange(ambient_set_, false))
        device->SetRenderState(D3DRS_AMBIENT, saved_ambient_);
    if (std::exchange(light_off_, false))
        device->LightEnable(static_cast<std::uint32_t>(light_index_), true);
}

} // namespace pellmar::Interface
