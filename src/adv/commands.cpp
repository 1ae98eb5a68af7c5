// The layer and picture commands of scripts.

#include "adv/commands.h"

#include "adv/engine.h"
#include "adv/layers.h"
#include "adv/message_window.h"
#include "adv/save_point.h"
#include "adv/sprite/scenario_sprite.h"
#include "adv/system_flags.h"
#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/files/file_names.h"
#include "corex/files/save_file.h"
#include "corex/format.h"
#include "corex/log.h"
#include "corex/random.h"
#include "device/graphics/application.h"
#include "device/graphics/effect.h"
#include "device/graphics/image_cache.h"
#include "device/graphics/texture.h"
#include "platform/file.h"
#include "platform/gfx/device.h"
#include "platform/gfx/texture.h"
#include "script/lua_script.h"

#include <filesystem>

MessageMetrics AdvMessageMetrics;

namespace {

int sprite_counter = 0;

/// The centres of the standing positions on the design screen: 1 the middle, 2 left, 3 right,
/// 4 far left, 5 far right.
constexpr float kStandPositions[] = {640, 640, 320, 960, 200, 1080};
constexpr int kStandPriority = 10;

float stand_x(int position)
{
    return kStandPositions[position >= 1 && position <= 5 ? position : 0];
}

/// While a big picture is copied into a texture, a file says so: a run that dies there leaves it.
class difference_guard_t {
public:
    difference_guard_t()
        : path_(CreateFileNameByBase(user_file_row::document, u"LimitDifferenceCGCheck.dat"))
    {
        const std::uint32_t one = 1;
        if (!path_.empty())
            SaveFile(path_, byte_view_t(reinterpret_cast<const std::uint8_t*>(&one), sizeof one));
    }
    difference_guard_t(const difference_guard_t&) = delete;
    difference_guard_t& operator=(const difference_guard_t&) = delete;
    ~difference_guard_t()
    {
        if (!path_.empty() && !keep_) {
            std::error_code ignored;
            std::filesystem::remove(platform::native_path(path_), ignored);
        }
    }
    void keep() { keep_ = true; }

private:
    std::u16string path_;
    bool keep_ = false;
};

bool limit_difference()
{
    return AppSettings.LimitDifferenceCG != 0;
}

/// A standing picture's layer is "s_NAME": a character is known by the name before its first
/// "_" (so "maren_smile" and "maren" are the same character).
std::u16string stand_layer_name(std::u16string_view name)
{
    const std::size_t cut = name.find(u'_');
    return u"s_" + std::u16string(name.substr(0, cut));
}

} // namespace

void AdvCmd_layer(std::u16string_view picture, std::u16string_view name, int alpha, int red,
                  int green, int blue, int priority, double first, double second)
{
    const std::u16string layerName = name.empty() ? u"BG" : std::u16string(name);
    const int order = priority >= 0 ? priority : (name.empty() ? 0 : 1);
    if (picture.empty()) {
        const D3DCOLOR colour = static_cast<D3DCOLOR>(alpha) << 24 | (red & 0xFF) << 16 |
                                (green & 0xFF) << 8 | (blue & 0xFF);
        const int width = first >= 0 ? static_cast<int>(first) : 1280;
        const int height = second >= 0 ? static_cast<int>(second) : 720;
        CreateColorLayer(layerName, colour, order, width, height);
    } else {
        std::u16string source;
        bool working = false;
        if (picture[0] == u'#') {
            source = picture.size() == 1 ? u"#BG" : std::u16string(picture);
        } else {
            MarkPictureSeen(picture);
            source = AdvPicturePath(picture);
            working = true;
        }
        const float sx = first >= 0 ? static_cast<float>(first) : 1.0f;
        const float sy = second >= 0 ? static_cast<float>(second) : 1.0f;
        CreatePictureLayer(LayerKind::picture, layerName, source, order, sx, sy, working);
    }
    AdvLayers.currentName = layerName;
}

void AdvCmd_patch(std::u16string_view picture, std::u16string_view layerName, int x, int y)
{
    if (limit_difference() && (x >= 512 || y >= 512))
        return;
    CLayer* layer = AdvLayers.Find(layerName);
    if (!layer)
        return;
    MarkPictureSeen(picture);
    const difference_guard_t guard;
    layer->Patch(AdvPicturePath(picture), {x, y});
}

int AdvCmd_preload_animepage(std::u16string_view picture, std::u16string_view layerName, int x,
                             int y)
{
    CLayer* layer = AdvLayers.Find(layerName);
    if (!layer)
        return -1;
    AnimationPage page;
    page.at = {x, y};
    page.data = ReadImageData(AdvPicturePath(picture), false);
    if (const auto decoded = page.data.Decode())
        page.size = {decoded->width, decoded->height};
    layer->pages.push_back(std::move(page));
    return static_cast<int>(layer->pages.size()) - 1;
}

void AdvCmd_apply_animepage(int index, std::u16string_view layerName)
{
    difference_guard_t guard;
    CLayer* layer = AdvLayers.Find(layerName);
    if (!layer || index < 0 || index >= static_cast<int>(layer->pages.size()))
        return;
    const SIZE size = layer->pages[index].size;
    if (limit_difference() && (size.cx >= 512 || size.cy >= 512)) {
        guard.keep();
        return;
    }
    layer->ApplyPage(index);
}

void AdvCmd_setanime(std::string_view name, std::string_view script, std::u16string_view layerName)
{
    CLayer* layer = AdvLayers.Find(layerName);
    if (!layer)
        return;
    std::vector<LayerStep>& steps = layer->animations[std::string(name)];
    for (LayerStep& step : ParseLayerAnimation(script))
        steps.push_back(std::move(step));
}

void AdvCmd_playanime(std::string_view name, std::u16string_view layerName)
{
    CLayer* layer = AdvLayers.Find(layerName);
    if (!layer)
        return;
    const auto found = layer->animations.find(std::string(name));
    layer->animationName = name;
    layer->step = -1;
    layer->stepTime = 0;
    layer->playing = found == layer->animations.end() ? std::vector<LayerStep>{} : found->second;
    for (LayerStep& step : layer->playing)
        if (step.kind == LayerStep::wait)
            step.duration = random_between(step.minWait, step.maxWait);
}

void AdvCmd_sprite(std::u16string_view file, std::u16string_view name, double x, double y,
                   std::string_view animation, bool loop)
{
    std::u16string fileName(file);
    for (char16_t& unit : fileName)
        if (unit >= u'a' && unit <= u'z')
            unit = static_cast<char16_t>(unit - 32);
    std::u16string layerName(name);
    if (layerName.empty())
        layerName = format_text(u"sp%04d", sprite_counter++);
    CLayer* layer = CreateSpriteLayer(layerName, fileName);
    AdvLayers.currentName = layerName;
    if (!layer)
        return;
    layer->position = {static_cast<float>(x * 1280), static_cast<float>(y * 720)};
    if (!animation.empty())
        layer->sprite->PlayByName(animation, SpriteFlags::kPlaying |
                                                 (loop ? std::uint32_t{SpriteFlags::kLoop} : 0u));
}

void AdvCmd_rename(std::u16string_view from, std::u16string_view to)
{
    if (CLayer* layer = AdvLayers.FindPrefix(from))
        layer->name = to;
    AdvLayers.currentName = to;
}

void AdvCmd_block_thumbnail(std::u16string_view layerName, bool block)
{
    if (CLayer* layer = AdvLayers.FindPrefix(layerName)) {
        layer->thumbnail = !block;
        AdvLayers.currentName = layer->name;
    }
}

void AdvCmd_priority(std::u16string_view layerName, int priority)
{
    if (CLayer* layer = AdvLayers.FindPrefix(layerName); layer && priority >= 0) {
        layer->priority = priority;
        AdvLayers.Sort();
    }
    AdvLayers.currentName = layerName;
}

namespace {

/// How long characters take to come and go: not at all while effects are off, a save point is
/// replayed or the story skips, and 0.3 seconds unless the script says.
double stand_fade_time(double fade)
{
    const bool instant =
        !AdvEngineState.screenEffects || IsReplaying() || AdvEngineState.Skipping();
    return instant ? 0 : (fade >= 0 ? fade : 0.3);
}

/// Every layer of `kind` fades out over `time` and then goes.
void send_away(LayerKind kind, double time)
{
    for (const auto& layer : AdvLayers.entries)
        if (layer->kind == kind) {
            LayerEffectRequest out{LayerEffectRequest::kQueued | LayerEffectRequest::kTimed,
                                   layer_effect::alpha, 0};
            out.target = layer->name;
            out.duration = time;
            layer->effects.push_back(out);
            LayerEffectRequest gone{LayerEffectRequest::kQueued, layer_effect::remove};
            gone.target = layer->name;
            layer->effects.push_back(gone);
        }
}

} // namespace

void AdvCmd_stand(std::u16string_view name, int position, double fade, int option)
{
    const double time = stand_fade_time(fade);
    if (AdvEngineMarks.resourceFlushPending) {
        AdvEngineMarks.resourceFlushPending = false;
        ClearResourceList();
    }
    if (name.empty() && position == 1) {
        send_away(LayerKind::stand, time);
        return;
    }
    const std::u16string layerName = stand_layer_name(name);
    const float x = stand_x(position);
    CLayer* existing = AdvLayers.Find(layerName);
    const bool samePicture =
        existing && existing->picturePath ==
                        CreateFileName(file_row::picture, u"stand\\" + std::u16string(name));
    if (existing && samePicture) {
        // The character walks over to the new place.
        LayerEffectRequest move{LayerEffectRequest::kQueued | LayerEffectRequest::kTimed,
                                layer_effect::move};
        move.target = layerName;
        move.first = x - existing->size.x / 2;
        move.second = existing->position.y;
        move.duration = time;
        existing->effects.push_back(move);
        AdvLayers.currentName = layerName;
        return;
    }
    const float oldAlpha = existing ? existing->alpha : 0;
    CLayer* layer =
        CreatePictureLayer(LayerKind::stand, layerName,
                           CreateFileName(file_row::picture, u"stand\\" + std::u16string(name)),
                           kStandPriority + std::max(0, option), 1, 1, false);
    AdvLayers.currentName = layerName;
    if (!layer)
        return;
    layer->position = {x - layer->size.x / 2, 720 - layer->size.y};
    // A new character fades in; one who changes expression does so at once over the old picture.
    if (layer->outgoing) {
        layer->outgoing.reset();
        layer->alpha = oldAlpha > 0 ? 255 : 0;
    } else {
        layer->alpha = 0;
    }
    if (layer->alpha < 255) {
        LayerEffectRequest in{LayerEffectRequest::kQueued | LayerEffectRequest::kTimed,
                              layer_effect::alpha, 255};
        in.target = layerName;
        in.duration = time;
        layer->effects.push_back(in);
    }
}

void AdvCmd_stand_touch(std::u16string_view layerName, std::string_view label, float x, float y,
                        float width, float height)
{
    CLayer* layer = AdvLayers.Find(layerName);
    if (!layer)
        return;
    const float px = std::abs(x) < 1 ? x * 1280 : x;
    const float py = std::abs(y) < 1 ? y * 720 : y;
    layer->touches.push_back({std::string(label), {px, py, px + width, py + height}});
}

void AdvCmd_stand_free(std::string_view layerName, std::string_view text, double value)
{
    CLayer* layer = AdvLayers.Find(utf8_to_wide(layerName));
    if (layer)
        layer->freeList.emplace_back(std::string(text), value);
}

void AdvCmd_capture(std::u16string_view name, std::u16string_view source, int priority, float scale,
                    double time)
{
    const std::u16string layerName = name.empty() ? u"BG" : std::u16string(name);
    const std::u16string sourceName(source);
    if (source.empty() && D3DApp::GetDevice())
        DrawLayers(1.0f, false);
    CLayer* added =
        CaptureScreenLayer(layerName.c_str(), source.empty() ? nullptr : sourceName.c_str(), scale,
                           priority >= 0 ? priority : 1);
    AdvLayers.currentName = layerName;
    if (!added) {
        AdvLayers.Remove(layerName.c_str());
        return;
    }
    // A timed capture is the old scene fading away over what comes in below it.
    if (time > 0 && AdvEngineState.screenEffects && !IsReplaying()) {
        LayerEffectRequest fade{LayerEffectRequest::kQueued | LayerEffectRequest::kTimed,
                                layer_effect::alpha, 0};
        fade.target = layerName;
        fade.duration = time;
        added->effects.push_back(fade);
        LayerEffectRequest gone{LayerEffectRequest::kQueued, layer_effect::remove};
        gone.target = layerName;
        added->effects.push_back(gone);
    }
}

void AdvCmd_clear(std::u16string_view name)
{
    if (name.empty()) {
        AdvLayers.Remove(nullptr);
        SetAdvBackgroundColor(0xFF000000);
        return;
    }
    const std::u16string text(name);
    AdvLayers.Remove(text.c_str());
}

void AdvCmd_trans(std::u16string_view layerName, std::u16string_view rule, float time)
{
    CLayer* layer = AdvLayers.FindPrefix(layerName.empty() ? AdvLayers.currentName : layerName);
    if (!layer)
        return;
    CLayer::Transition& transition = layer->transition;
    if (rule.empty() || time <= 0 || !CanUsePixelShader20())
        transition.effect.reset();
    else if (!transition.effect)
        transition.effect = LoadTransitionEffect();
    transition.rule.reset();
    if (!rule.empty())
        D3DTexture::LoadFile(CreateFileName(file_row::picture, u"trans\\" + std::u16string(rule)),
                             transition.rule);
    if (transition.rule && layer->sprite)
        layer->sprite->inTransition = true;
    transition.duration = time;
    transition.elapsed = 0;
}

bool AdvCmd_playmovie(std::u16string_view)
{
    SetFacePicture(u"");
    AdvLayers.Remove(nullptr);
    return false;
}

void AdvCmd_l2d_layer(std::u16string_view name)
{
    std::u16string layerName(name);
    if (layerName == u"#")
        layerName += u"BG";
    else if (!layerName.starts_with(u'#'))
        MarkPictureSeen(layerName);
    if (GetSystemFlag(system_flag::debug_msg_flag))
        LogPrint(u"エラー：Live2がリンクされていないため _l2d_layer は未実装です。");
    AdvLayers.currentName = layerName;
}

void AdvCmd_l2d_stand(std::u16string_view name, int position, double fade)
{
    if (name.empty() && position == 1) {
        send_away(LayerKind::live2d, stand_fade_time(fade));
        return;
    }
    if (GetSystemFlag(system_flag::debug_msg_flag))
        LogPrint(u"エラー：Live2がリンクされていないため _l2d_stand は未実装です。");
    AdvLayers.currentName = name;
}

int BaseFontSize()
{
    return static_cast<int>(AppSettings.BaseFontHeight * 1.1);
}

int BaseLineHeight()
{
    return static_cast<int>(BaseFontSize() * 1.45);
}

int CurrentFontSize()
{
    const int size = MessageWindowRecords.window().look.fontSize;
    return size > 0 ? size : BaseFontSize();
}
