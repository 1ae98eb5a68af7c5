// The layer animator: the queue of `_effect` requests of each layer, and layer animations.

#include "adv/adv_sound.h"
#include "adv/layers.h"
#include "adv/sprite/scenario_sprite.h"
#include "corex/code_page.h"
#include "corex/easing.h"
#include "corex/random.h"
#include "device/graphics/texture.h"

#include <algorithm>
#include <cmath>

namespace {

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}


/// Notes where the change starts, when the effect first runs.
void start(CLayer& layer, LayerEffectRequest& effect)
{
    effect.started = true;
    switch (effect.kind) {
    case layer_effect::move:
    case layer_effect::move_screen:
    case layer_effect::move_by:
        effect.from[0] = layer.offset.x;
        effect.from[1] = layer.offset.y;
        break;
    case layer_effect::alpha: effect.from[0] = layer.alpha; break;
    case layer_effect::scale:
        effect.from[0] = layer.zoom.x;
        effect.from[1] = layer.zoom.y;
        break;
    case layer_effect::rotate: effect.from[0] = layer.rotation; break;
    case layer_effect::colour:
        for (int i = 0; i < 4; ++i)
            effect.from[i] = (layer.tint >> (24 - 8 * i)) & 0xFF;
        break;
    default: break;
    }
}

/// Where a move ends, as an offset of the layer from where it was made.
D3DXVECTOR2 move_target(const CLayer& layer, const LayerEffectRequest& effect)
{
    const D3DXVECTOR2 value{static_cast<float>(effect.first), static_cast<float>(effect.second)};
    switch (effect.kind) {
    case layer_effect::move_by:
        return D3DXVECTOR2{static_cast<float>(effect.from[0]), static_cast<float>(effect.from[1])} +
               value;
    default: return value - layer.position;
    }
}

void play_sprite(CLayer& layer, const LayerEffectRequest& effect)
{
    if (layer.sprite)
        layer.sprite->PlayByName(wide_to_utf8(effect.name),
                                 SpriteFlags::kPlaying | SpriteFlags::kShown |
                                     (effect.first != 0 ? std::uint32_t{SpriteFlags::kLoop} : 0u));
}

/// Applies the effect at `t` (0 to 1). Answers false when the layer went.
bool apply(CLayer& layer, LayerEffectRequest& effect, double t)
{
    const double k = apply_easing(effect.easing, t);
    switch (effect.kind) {
    case layer_effect::move:
    case layer_effect::move_screen:
    case layer_effect::move_by: {
        const D3DXVECTOR2 to = move_target(layer, effect);
        layer.offset = {static_cast<float>(lerp(effect.from[0], to.x, k)),
                        static_cast<float>(lerp(effect.from[1], to.y, k))};
        break;
    }
    case layer_effect::alpha:
        layer.alpha =
            static_cast<float>(lerp(effect.from[0], std::clamp(effect.first, 0.0, 255.0), k));
        break;
    case layer_effect::scale:
        layer.zoom = {static_cast<float>(lerp(effect.from[0], effect.first, k)),
                      static_cast<float>(lerp(effect.from[1], effect.second, k))};
        break;
    case layer_effect::rotate:
        layer.rotation = static_cast<float>(lerp(effect.from[0], effect.first, k));
        break;
    case layer_effect::shake: {
        // Dies away over its time and leaves the layer where it was.
        const double fade = 1 - t;
        const double phase = effect.elapsed * 40;
        layer.offset = {static_cast<float>(effect.first * fade * std::sin(phase)),
                        static_cast<float>(effect.second * fade * std::cos(phase * 1.3))};
        break;
    }
    case layer_effect::colour: {
        D3DCOLOR tint = 0;
        for (int i = 0; i < 4; ++i) {
            const double to = (effect.colour >> (24 - 8 * i)) & 0xFF;
            tint |= static_cast<D3DCOLOR>(std::lround(lerp(effect.from[i], to, k))) << (24 - 8 * i);
        }
        layer.tint = tint;
        break;
    }
    default: break;
    }
    return true;
}

/// What happens once, when a moment effect is reached.
void happen(CLayer& layer, const LayerEffectRequest& effect)
{
    switch (effect.kind) {
    case layer_effect::pattern:
        if (layer.sprite)
            layer.sprite->pattern = static_cast<int>(effect.first);
        break;
    case layer_effect::remove: layer.removeMe = true; break;
    case layer_effect::sprite_anime: play_sprite(layer, effect); break;
    case layer_effect::layer_anime: {
        const auto found = layer.animations.find(wide_to_utf8(effect.name));
        if (found != layer.animations.end()) {
            layer.animationName = found->first;
            layer.playing = found->second;
            layer.step = -1;
            layer.stepTime = 0;
        }
        break;
    }
    case layer_effect::priority:
        layer.priority = static_cast<int>(effect.first);
        AdvLayers.Sort();
        break;
    case layer_effect::pivot:
        layer.pivot = {static_cast<float>(effect.first), static_cast<float>(effect.second)};
        break;
    case layer_effect::sound:
        AdvCmd_playsound(effect.name, u"", static_cast<int>(effect.first), 0);
        break;
    case layer_effect::picture:
        if (!effect.name.empty()) {
            std::shared_ptr<D3DTexture> texture;
            if (SUCCEEDED(D3DTexture::LoadFile(AdvPicturePath(effect.name), texture)) && texture)
                layer.texture = texture;
        }
        break;
    case layer_effect::remove_named:
        if (CLayer* other = AdvLayers.Find(effect.name); other && !effect.name.empty())
            other->removeMe = true;
        break;
    default: break;
    }
}

bool is_change(int kind)
{
    switch (kind) {
    case layer_effect::move:
    case layer_effect::move_screen:
    case layer_effect::move_by:
    case layer_effect::alpha:
    case layer_effect::scale:
    case layer_effect::rotate:
    case layer_effect::shake:
    case layer_effect::colour: return true;
    default: return false;
    }
}

/// Runs the effects in turn for `seconds`; a finished one hands its spare time to the next.
void run_effects(CLayer& layer, double seconds)
{
    for (int guard = 0; !layer.effects.empty() && guard < 64; ++guard) {
        LayerEffectRequest& effect = layer.effects.front();
        if (!effect.started) {
            start(layer, effect);
            if (!is_change(effect.kind))
                happen(layer, effect);
        }
        const bool timed = effect.flags & LayerEffectRequest::kTimed;
        effect.elapsed += seconds;
        const double t = effect.duration > 0 ? std::min(1.0, effect.elapsed / effect.duration) : 1;
        if (is_change(effect.kind))
            apply(layer, effect, timed ? t : 1.0);
        if (t < 1)
            return;
        seconds = std::max(0.0, effect.elapsed - effect.duration);
        if (effect.kind == layer_effect::shake)
            layer.offset = {};
        layer.effects.pop_front();
    }
}

void show_step(CLayer& layer, const LayerStep& step)
{
    if (step.kind == LayerStep::page) {
        layer.ApplyPage(step.pageNumber);
        return;
    }
    if (step.kind != LayerStep::names)
        return;
    // A names step shows its layers and hides those the other steps name.
    for (const LayerStep& other : layer.playing)
        for (const std::string& name : other.nameList)
            if (CLayer* named = AdvLayers.Find(utf8_to_wide(name)); named && !name.empty())
                named->alpha = 0;
    for (const std::string& name : step.nameList)
        if (CLayer* named = AdvLayers.Find(utf8_to_wide(name)); named && !name.empty())
            named->alpha = 255;
}

/// Layer animations come round again when they end.
void run_animation(CLayer& layer, double seconds)
{
    if (layer.playing.empty())
        return;
    layer.stepTime += seconds;
    for (int guard = 0; guard < 256; ++guard) {
        if (layer.step >= 0 && layer.stepTime < layer.playing[layer.step].duration)
            return;
        if (layer.step >= 0)
            layer.stepTime -= layer.playing[layer.step].duration;
        layer.step = (layer.step + 1) % static_cast<int>(layer.playing.size());
        show_step(layer, layer.playing[layer.step]);
    }
    layer.stepTime = 0; // A pass that takes no time stops here until the next frame.
}

} // namespace

std::vector<LayerStep> ParseLayerAnimation(std::string_view script)
{
    std::vector<LayerStep> steps;
    double duration = 0.1;
    double lastWait = 0;
    std::size_t at = 0;
    const auto number = [&](double& out) {
        const std::size_t begin = at;
        double value = 0;
        while (at < script.size() && script[at] >= '0' && script[at] <= '9' && at - begin < 9)
            value = value * 10 + (script[at++] - '0');
        if (at == begin)
            return false;
        out = value;
        return true;
    };
    const auto page = [&](int number) { steps.push_back({LayerStep::page, duration, number}); };
    while (at < script.size()) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(script[at++])));
        double value = 0;
        if (c == 's' && number(value)) {
            duration = value / 1000;
        } else if (c == 'p') {
            do {
                if (at < script.size() && script[at] == '-') {
                    ++at;
                    if (!number(value))
                        continue;
                    // From the last page step on; an empty list counts from page 0.
                    int last = 0;
                    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
                        if (it->kind == LayerStep::page) {
                            last = it->pageNumber;
                            break;
                        }
                    const int to = static_cast<int>(value);
                    for (int n = last + (to >= last ? 1 : -1); to >= last ? n <= to : n >= to;
                         n += to >= last ? 1 : -1)
                        page(n);
                } else if (number(value)) {
                    page(static_cast<int>(value));
                }
                // Items follow one another after a "," or, for a range, straight after a "-".
                if (at < script.size() && script[at] == ',')
                    ++at;
                else if (at >= script.size() || script[at] != '-')
                    break;
            } while (at < script.size());
        } else if (c == 'w') {
            double low = lastWait;
            number(low);
            double high = low;
            if (at < script.size() && script[at] == '-') {
                ++at;
                number(high);
            }
            lastWait = low;
            LayerStep step{LayerStep::wait, (low + high) / 2000};
            step.minWait = low / 1000;
            step.maxWait = high / 1000;
            steps.push_back(step);
        } else if (c == 'a' && at < script.size() && script[at] == '[') {
            const std::size_t end = script.find(']', at);
            const std::string_view list =
                script.substr(at + 1, (end == script.npos ? script.size() : end) - at - 1);
            at = end == script.npos ? script.size() : end + 1;
            if (steps.empty() || steps.back().kind != LayerStep::names)
                steps.push_back({LayerStep::names, 0});
            for (std::size_t from = 0; from <= list.size();) {
                const std::size_t comma = std::min(list.find(',', from), list.size());
                steps.back().nameList.emplace_back(list.substr(from, comma - from));
                from = comma + 1;
            }
        }
    }
    return steps;
}

void QueueLayerEffect(LayerEffectRequest request)
{
    CLayer* layer = request.kind == layer_effect::frame ? AdvLayers.FindPrefix(request.target)
                                                        : AdvLayers.Find(request.target);
    if (!layer)
        return;
    if (request.kind == layer_effect::frame) {
        const int frame = std::max(0, static_cast<int>(request.first));
        if (frame >= static_cast<int>(layer->playing.size())) {
            layer->removeMe = !layer->sprite;
            return;
        }
        layer->step = frame;
        layer->stepTime = 0;
        show_step(*layer, layer->playing[frame]);
        return;
    }
    layer->effects.push_back(std::move(request));
}

void AdvanceLayers(double seconds)
{
    // A walk over a copy: effects may remove and reorder layers.
    std::vector<CLayer*> layers;
    for (const auto& layer : AdvLayers.entries)
        layers.push_back(layer.get());
    for (CLayer* layer : layers) {
        run_effects(*layer, seconds);
        run_animation(*layer, seconds);
        if (layer->transition.effect && layer->transition.rule)
            layer->transition.elapsed += seconds;
        if (layer->outgoing && layer->settled && !layer->transition.running())
            layer->outgoing.reset();
        layer->settled = true;
        if (layer->sprite)
            layer->sprite->Advance(seconds);
    }
    std::erase_if(AdvLayers.entries, [](const auto& layer) { return layer->removeMe; });
}
