// Drawing the layers, and the rule transition that shows a layer through a grey picture.

#include "adv/layers.h"
#include "adv/sprite/scenario_sprite.h"
#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "device/graphics/application.h"
#include "device/graphics/effect.h"
#include "device/graphics/guards.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/state_guards.h"
#include "device/graphics/texture.h"
#include "device/model/model_effects.h"
#include "platform/gfx/device.h"
#include "platform/gfx/effect.h"

#include <numbers>

namespace {

// The layer shows where its rule picture is darker than the progress, with a soft edge of
// `Vague`. `RuleMap` takes the layer's texture coordinates to the rule's.
const platform::EffectSource transition_source{
    "transition",
    "uniform sampler2D RuleTex;\n"
    "uniform float Progress;\n"
    "uniform float Vague;\n"
    "uniform vec4 RuleMap;\n",
    {{"universal",
      {{"", "vec4 pixel()\n"
            "{\n"
            "    vec4 colour = blendStages();\n"
            "    float rule = texture(RuleTex, vTexCoord0 * RuleMap.zw + RuleMap.xy).r;\n"
            "    float shown = clamp((Progress * (1.0 + Vague) - rule) / Vague, 0.0, 1.0);\n"
            "    return vec4(colour.rgb, colour.a * shown);\n"
            "}\n"}}}},
    {{"RuleTex", D3DTEXF_LINEAR, D3DTADDRESS_CLAMP}},
};

D3DCOLOR with_opacity(D3DCOLOR colour, float opacity)
{
    const auto alpha = static_cast<std::uint32_t>(std::clamp(opacity, 0.0f, 1.0f) * (colour >> 24));
    return (colour & 0x00FFFFFF) | alpha << 24;
}

D3DCOLOR modulate(D3DCOLOR a, D3DCOLOR b)
{
    D3DCOLOR out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (((a >> shift) & 0xFF) * ((b >> shift) & 0xFF) / 255) << shift;
    return out;
}

/// Takes texture coordinates within `uv` to the rule's coordinates within `rule`.
D3DXVECTOR4 rule_map(const RECTF& uv, const RECTF& rule)
{
    const auto ratio = [](float a, float b) { return std::abs(b) < 1e-6f ? 0.0f : a / b; };
    const float sx = ratio(rule.right - rule.left, uv.right - uv.left);
    const float sy = ratio(rule.bottom - rule.top, uv.bottom - uv.top);
    return {rule.left - uv.left * sx, rule.top - uv.top * sy, sx, sy};
}

RECTF whole_rule(const CLayer::Transition& transition)
{
    return transition.rule->ToTexCoords({0, 0, static_cast<float>(transition.rule->sourceWidth),
                                         static_cast<float>(transition.rule->sourceHeight)});
}

bool draws_through_rule(const CLayer::Transition& transition)
{
    return transition.running() && transition.rule->texture && CanUsePixelShader20();
}

/// Opens the transition's pass, with everything set but where the rule lies.
platform::Effect& begin_rule_pass(const CLayer::Transition& transition)
{
    platform::Effect& effect = *transition.effect->effect;
    transition.effect->Begin();
    effect.SetTechnique("universal");
    effect.SetTexture("RuleTex", transition.rule->texture);
    effect.SetFloat("Progress", transition.progress());
    effect.SetFloat("Vague", 0.25f);
    return effect;
}

void end_rule_pass(const CLayer::Transition& transition)
{
    transition.effect->effect->EndPass();
    transition.effect->End();
}

/// A sprite that comes in through its layer's rule: the rule lies over what the sprite covers,
/// and each cell shows its own part of it.
void draw_sprite_through_rule(const CLayer& layer)
{
    CSprite& sprite = *layer.sprite;
    const RECTF extent = sprite.ScreenExtent();
    const RECTF rule = whole_rule(layer.transition);
    const auto across = [](float value, float from, float to, float a, float b) {
        return to == from ? a : a + (b - a) * (value - from) / (to - from);
    };
    platform::Effect& effect = begin_rule_pass(layer.transition);
    effect.SetVector("RuleMap", {0, 0, 0, 0});
    effect.BeginPass(0);
    sprite.onScreenCell = [&](const RECTF& at, const RECTF& uv) {
        const RECTF part{across(at.left, extent.left, extent.right, rule.left, rule.right),
                         across(at.top, extent.top, extent.bottom, rule.top, rule.bottom),
                         across(at.right, extent.left, extent.right, rule.left, rule.right),
                         across(at.bottom, extent.top, extent.bottom, rule.top, rule.bottom)};
        effect.SetVector("RuleMap", rule_map(uv, part));
    };
    sprite.DrawScreen();
    sprite.onScreenCell = nullptr;
    end_rule_pass(layer.transition);
}

void draw_picture(const CLayer& layer, const RECTF& place, D3DCOLOR colour)
{
    const RECTF source{0, 0, static_cast<float>(layer.texture->sourceWidth),
                       static_cast<float>(layer.texture->sourceHeight)};
    const float angle = layer.rotation * std::numbers::pi_v<float> / 180;
    const CLayer::Transition& transition = layer.transition;
    if (!draws_through_rule(transition)) {
        // An opaque picture at full opacity hides what is behind it, and need not blend with it.
        const bool covers = layer.opaque && colour >> 24 == 0xFF && angle == 0;
        const render_state_guard blend(D3DRS_ALPHABLENDENABLE, !covers);
        D3DTexture::DrawQuad(layer.texture.get(), place, &source, colour, angle);
        return;
    }
    platform::Effect& effect = begin_rule_pass(transition);
    effect.SetVector("RuleMap", rule_map(layer.texture->ToTexCoords(source), whole_rule(transition)));
    effect.BeginPass(0);
    D3DTexture::DrawQuad(layer.texture.get(), place, &source, colour, angle);
    end_rule_pass(transition);
}

void draw_layer(const CLayer& layer, float opacity)
{
    if (layer.outgoing)
        draw_layer(*layer.outgoing, opacity);
    const float shown = opacity * layer.alpha / 255;
    if (shown <= 0)
        return;
    const RECTF place = DesignToScreen(layer.bounds());
    if (layer.sprite) {
        PlaceLayerSprite(layer);
        layer.sprite->color = with_opacity(layer.tint, shown);
        if (layer.sprite->inTransition && draws_through_rule(layer.transition))
            draw_sprite_through_rule(layer);
        else
            layer.sprite->DrawScreen();
        return;
    }
    if (layer.isColour) {
        D3D_ColorFill(&place, with_opacity(modulate(layer.fill, layer.tint), shown));
        return;
    }
    if (layer.texture)
        draw_picture(layer, place, with_opacity(layer.tint, shown));
}

/// Whether the lowest layer that is drawn is an opaque picture over the whole view.
bool covers_the_view(bool thumbnailOnly)
{
    for (const auto& layer : AdvLayers.entries) {
        if (IsWindowLayer(*layer) || (thumbnailOnly && !layer->thumbnail))
            continue;
        const RECTF at = layer->bounds();
        return layer->opaque && !layer->outgoing && layer->alpha >= 255 &&
               layer->tint >> 24 == 0xFF && layer->rotation == 0 && at.left <= 0 && at.top <= 0 &&
               at.right >= 1280 && at.bottom >= 720 && !layer->transition.running();
    }
    return false;
}

} // namespace

float ScreenScale()
{
    return static_cast<float>(AppSettings.display_scale);
}

D3DXVECTOR2 ScreenOffset()
{
    return {static_cast<float>(AppSettings.view_rect.left),
            static_cast<float>(AppSettings.view_rect.top)};
}

namespace {
D3DXVECTOR2 draw_shift;
}

ScopedDrawShift::ScopedDrawShift(D3DXVECTOR2 shift) : saved_(draw_shift)
{
    draw_shift = shift;
}

ScopedDrawShift::~ScopedDrawShift()
{
    draw_shift = saved_;
}

D3DXVECTOR2 DesignToScreen(D3DXVECTOR2 point)
{
    return ScreenOffset() + point * ScreenScale() - draw_shift;
}

RECTF DesignToScreen(const RECTF& rect)
{
    const D3DXVECTOR2 a = DesignToScreen(D3DXVECTOR2{rect.left, rect.top});
    const D3DXVECTOR2 b = DesignToScreen(D3DXVECTOR2{rect.right, rect.bottom});
    return {a.x, a.y, b.x, b.y};
}

bool IsWindowLayer(const CLayer& layer)
{
    return layer.name.starts_with(u"_face");
}

void DrawLayer(const CLayer& layer, float opacity)
{
    draw_layer(layer, opacity);
}

void RegisterTransitionEffect()
{
    platform::RegisterEffectSource(transition_source);
}

void DrawLayers(float opacity, bool thumbnailOnly)
{
    if (!D3DApp::GetDevice())
        return;
    const pellmar::graphic::state_guard_t state;
    // The background is a clear, not a pass over the screen; where the view leaves bars, those
    // stay black.
    platform::GraphicsDevice& device = *D3DApp::GetDevice();
    const D3DXVECTOR2 offset = ScreenOffset();
    const bool whole = offset.x == 0 && offset.y == 0;
    if (whole && covers_the_view(thumbnailOnly)) {
        // The first layer hides the background.
    } else if (whole) {
        device.Clear(D3DCLEAR_TARGET, AdvLayers.background, 1.0f, 0);
    } else {
        device.Clear(D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        const RECTF view = DesignToScreen(RECTF{0, 0, 1280, 720});
        D3D_ColorFill(&view, AdvLayers.background);
    }
    for (const auto& layer : AdvLayers.entries)
        if ((!thumbnailOnly || layer->thumbnail) && !IsWindowLayer(*layer))
            draw_layer(*layer, opacity);
}

std::shared_ptr<D3DEffect> LoadTransitionEffect()
{
    std::shared_ptr<D3DEffect> effect;
    if (FAILED(load_model_effect(transition_source, effect)))
        return nullptr;
    return effect;
}

void PlaceLayerSprite(const CLayer& layer)
{
    if (!layer.sprite)
        return;
    const D3DXVECTOR2 at = DesignToScreen(layer.position + layer.offset);
    layer.sprite->position.x = at.x;
    layer.sprite->position.y = at.y;
    layer.sprite->scale = {layer.zoom.x * ScreenScale(), layer.zoom.y * ScreenScale(), 1};
}
