#include "effect/kit/carrier.h"

#include "device/graphics/guards.h"
#include "effect/resources.h"

#include <algorithm>

namespace efEffect {

namespace {

template <class Kind>
Particle make(std::unique_ptr<CBillboard>& slot, Texture texture, int layer)
{
    slot = std::make_unique<Kind>(CBillboardInit{}, layer, 1.0);
    slot->texture = LoadEffectTexture(texture);
    return Particle(*slot);
}

} // namespace

Particle Carrier::billboard(Texture texture, int layer)
{
    return make<CBillboard>(particle_, texture, layer);
}

Particle Carrier::primitive(Texture texture, int layer)
{
    return make<CPrimitive>(particle_, texture, layer);
}

Particle Carrier::primitive_sprite(Texture texture, const SpriteSheetAnim& sheet, int layer)
{
    const Particle particle = make<CPRSprite>(particle_, texture, layer);
    static_cast<SpriteSheetAnim&>(static_cast<CPRSprite&>(*particle_)) = sheet;
    return particle;
}

bool Carrier::advance(double dt)
{
    if (!particle_)
        return false;
    particle_->time += dt * particle_->speed;
    if (particle_->time < 0)
        return true;
    return particle_->Update(dt);
}

void Carrier::draw() const
{
    if (!particle_ || particle_->time < 0)
        return;
    using namespace pellmar::graphic;
    const fvf_guard fvf;
    const texture_stage_guard texture;
    const device_render_state_guard unlit(D3DRS_LIGHTING, 0);
    const device_render_state_guard depth(D3DRS_ZENABLE, particle_->zEnable ? 1 : 0);
    particle_->Draw();
}

void Carrier::collect(std::vector<RECTF>& rects, float insetX, float insetY) const
{
    if (!particle_)
        return;
    RECTF rect = particle_->GetRect();
    const float dx = (rect.right - rect.left) * insetX;
    const float dy = (rect.top - rect.bottom) * insetY;
    rects.push_back({rect.left + dx, rect.top - dy, rect.right - dx, rect.bottom + dy});
}

bool Carriers::advance(double dt)
{
    for (std::size_t i = 0; i < carriers_.size();) {
        if (carriers_[i].advance(dt))
            ++i;
        else
            carriers_.erase(carriers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return !carriers_.empty();
}

void Carriers::draw() const
{
    for (const Carrier& carrier : carriers_)
        carrier.draw();
}

void Carriers::collect(std::vector<RECTF>& rects, float inset) const
{
    for (const Carrier& carrier : carriers_)
        carrier.collect(rects, inset);
}

} // namespace efEffect
