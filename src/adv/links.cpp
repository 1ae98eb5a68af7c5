#include "adv/links.h"

#include "adv/choice_menu.h"
#include "adv/engine.h"
#include "adv/layers.h"
#include "adv/message_window.h"
#include "adv/save_point.h"
#include "adv/sprite/scenario_sprite.h"
#include "adv/system_flags.h"
#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/log.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "platform/host/host.h"
#include "script/variables.h"

#include <algorithm>
#include <optional>

std::vector<LinkRecord> AdvLinks;

namespace {

enum LinkState : int { idle = 0, hovered = 1, pressed = 2, chosen = 3 };

constexpr std::uint32_t kLinkPlayFlags = 0x19;

void show_state(const LinkRecord& link, int state)
{
    CLayer* layer = AdvLayers.Find(link.layer);
    if (!layer || !layer->sprite)
        return;
    const std::string& name = !link.states[state].empty() ? link.states[state] : link.states[0];
    if (layer->sprite->animationName != name)
        layer->sprite->PlayByName(name, kLinkPlayFlags);
}

/// Where the pointer goes for a link: into its first area, else to the sprite's origin, both on
/// the screen as the next draw places the sprite.
D3DXVECTOR2 link_focus(const CLayer& layer)
{
    PlaceLayerSprite(layer);
    const CSprite& sprite = *layer.sprite;
    for (const CSprite::LinkPoint& link : sprite.LinkPoints()) {
        if (link.IsArea())
            return link.Centre();
    }
    return {sprite.position.x, sprite.position.y};
}

int link_under_pointer()
{
    if (!platform::has_host())
        return -1;
    const POINT pointer = platform::host().pointer_position();
    const D3DXVECTOR2 at{static_cast<float>(pointer.x), static_cast<float>(pointer.y)};
    for (int i = static_cast<int>(AdvLinks.size()) - 1; i >= 0; --i) {
        CLayer* layer = AdvLayers.Find(AdvLinks[i].layer);
        if (layer && layer->sprite && layer->sprite->HitTest(at))
            return i;
    }
    return -1;
}

void pick(int index)
{
    const LinkRecord link = AdvLinks[index];
    show_state(link, chosen);
    pellmar::sound::play_se(pellmar::sound::cue::decide);
    const std::string name = wide_to_utf8(AdvEngineState.linkResultName);
    ScriptVarMap.set_integer(name.empty() ? "Code" : name, link.code);
    RecordSavePointPick(-1, link.code);
    AdvEngineState.linkWait = false;
    AdvEngineState.linksActive = false;
    AdvEngineState.hoveredLink = -1;
    for (MessageWindowRecord& record : MessageWindowRecords.records)
        record.pageEnded = true;
    if (!AdvEngineState.linkKeep || link.code >= 0)
        ClearLinks();
}

/// A replay takes the pick from the record, and leaves the scene as the pick left it: the link in
/// its chosen state, and the page that asked for it ended, so that its hint gives way to the next
/// text.
void replay_pick(bool wait, std::u16string_view resultName)
{
    SavePointPick recorded;
    const bool found = TakeReplayPick(recorded);
    if (found) {
        const std::string name = wide_to_utf8(resultName);
        ScriptVarMap.set_integer(name.empty() ? "Code" : name, recorded.code);
        const auto link = std::ranges::find(AdvLinks, recorded.code, &LinkRecord::code);
        if (link != AdvLinks.end())
            show_state(*link, chosen);
        for (MessageWindowRecord& record : MessageWindowRecords.records)
            record.pageEnded = true;
    } else if (GetSystemFlag(system_flag::debug_msg_flag)) {
        LogPrint(u"Script Loading Error. startlink");
    }
    if (!found || !wait || recorded.code >= 0)
        ClearLinks();
    AdvEngineState.linksActive = false;
    AdvEngineState.linkWait = false;
    AdvEngineState.hoveredLink = -1;
    AdvEngineState.linkResultName.clear();
}

} // namespace

void AdvCmd_setlink(std::u16string_view layerName, int code, const std::string_view* states)
{
    if (SavePointState.restoring)
        SavePointState.restoreChanged = true;
    // A link is found under the pointer by its sprite: one on a layer without a sprite could
    // never be picked, and a wait for it would never end, so none is made.
    CLayer* layer = AdvLayers.Find(layerName);
    if (!layer || !layer->sprite)
        return;
    LinkRecord link{layer->name, code};
    for (int i = 0; i < 5 && !states[i].empty(); ++i)
        if (link.states[i].empty())
            link.states[i] = states[i];
    AdvEngineState.hoveredLink = -1;
    AdvEngineState.linksActive = false;
    AdvEngineState.linkWait = false;
    AdvLinks.push_back(link);
    layer->sprite->PlayByName(link.states[0], kLinkPlayFlags);
}

void AdvCmd_startlink(bool wait, std::u16string_view focus, std::u16string_view resultName)
{
    RequestSaveSnapshot();
    FlushMessageTexts();
    if (IsReplaying()) {
        replay_pick(wait, resultName);
        return;
    }
    if (AdvLinks.empty()) {
        // No link to pick: waiting for one would never end.
        const std::string name = wide_to_utf8(resultName);
        ScriptVarMap.set_integer(name.empty() ? "Code" : name, -1);
        return;
    }
    MessageWaitCursorOff();
    ++AdvEngineState.linkWaits;
    // Only a player who lets the game move the pointer finds it on the links.
    if (AppSettings.CursorAutoMove != 0 && !focus.empty() && platform::has_host()) {
        if (CLayer* layer = AdvLayers.Find(focus); layer && layer->sprite) {
            const D3DXVECTOR2 at = link_focus(*layer);
            platform::host().set_pointer_position({static_cast<int>(at.x), static_cast<int>(at.y)});
            AdvMouseTracking.Reset();
        }
    }
    AdvEngineState.linksActive = true;
    AdvEngineState.linkWait = wait;
    AdvEngineState.linkKeep = !wait;
    AdvEngineState.hoveredLink = -1;
    AdvEngineState.linkResultName = resultName;
}

bool HasLink(std::u16string_view name)
{
    if (name.empty())
        return !AdvLinks.empty();
    return std::ranges::any_of(
        AdvLinks, [name](const LinkRecord& link) { return SameLayerName(link.layer, name); });
}

void ClearLinks()
{
    AdvLinks.clear();
    AdvEngineState.hoveredLink = -1;
    AdvEngineState.linksActive = false;
    AdvEngineState.linkWait = false;
}

namespace {

/// Where the pointer stood when the links last looked: a pointer that has not moved leaves the
/// link that the keys chose alone.
POINT last_pointer{-1, -1};

bool pointer_moved()
{
    if (!platform::has_host())
        return false;
    const POINT pointer = platform::host().pointer_position();
    const bool moved = pointer.x != last_pointer.x || pointer.y != last_pointer.y;
    last_pointer = pointer;
    return moved;
}

/// The link that the arrows and the pad's directions move to from `from`, or `from` when they were
/// not pressed; from none, any direction goes to the first.
int link_moved_to(const InputSnapshot& in, int from)
{
    const int count = static_cast<int>(AdvLinks.size());
    const bool back = in.keyFires(VK_LEFT) || in.keyFires(VK_UP) ||
                      in.stickFires(StickDirection::left) || in.stickFires(StickDirection::up);
    const bool on = in.keyFires(VK_RIGHT) || in.keyFires(VK_DOWN) ||
                    in.stickFires(StickDirection::right) || in.stickFires(StickDirection::down);
    if (!back && !on)
        return from;
    if (from < 0 || from >= count)
        return 0;
    return (from + (on ? 1 : count - 1)) % count;
}

bool confirm_pressed(const InputSnapshot& in)
{
    return in.keyPressed(VK_RETURN) || in.keyPressed(VK_SPACE) || in.padPressed(pad_button::a);
}

void hover(int index)
{
    if (index == AdvEngineState.hoveredLink)
        return;
    const int count = static_cast<int>(AdvLinks.size());
    if (AdvEngineState.hoveredLink >= 0 && AdvEngineState.hoveredLink < count)
        show_state(AdvLinks[AdvEngineState.hoveredLink], idle);
    if (index >= 0) {
        show_state(AdvLinks[index], hovered);
        pellmar::sound::play_se(pellmar::sound::cue::adjust);
    }
    AdvEngineState.hoveredLink = index;
}

} // namespace

bool UpdateLinks()
{
    if (!AdvEngineState.linksActive || AdvLinks.empty())
        return false;
    const InputSnapshot& in = input_snapshot();
    const int under = link_under_pointer();
    // The pointer chooses what it moves onto; the keys and the pad choose in turn, and their
    // choice holds while the pointer keeps still.
    if (pointer_moved())
        hover(under);
    hover(link_moved_to(in, AdvEngineState.hoveredLink));
    if (under >= 0 && in.mousePressed(mouse_button::left))
        show_state(AdvLinks[under], pressed);
    if (under >= 0 && in.mouseReleased(mouse_button::left)) {
        pick(under);
        return true;
    }
    if (AdvEngineState.hoveredLink < 0 && AdvLinks.size() == 1 && confirm_pressed(in)) {
        // One thing to pick needs no choosing first.
        pick(0);
        return true;
    }
    if (AdvEngineState.hoveredLink >= 0 && confirm_pressed(in)) {
        pick(AdvEngineState.hoveredLink);
        return true;
    }
    return AdvEngineState.hoveredLink >= 0 || AdvEngineState.linkWait;
}

const TouchArea* TouchAreaUnderPointer()
{
    if (!platform::has_host())
        return nullptr;
    const POINT pointer = platform::host().pointer_position();
    for (auto layer = AdvLayers.entries.rbegin(); layer != AdvLayers.entries.rend(); ++layer) {
        if ((*layer)->kind != LayerKind::stand || (*layer)->alpha <= 0)
            continue;
        for (const TouchArea& touch : (*layer)->touches) {
            const RECTF at = DesignToScreen(touch.area);
            if (pointer.x >= at.left && pointer.x < at.right && pointer.y >= at.top &&
                pointer.y < at.bottom)
                return &touch;
        }
    }
    return nullptr;
}

namespace {

/// Where the keys last put the pointer on a touch area; none after the pointer has left it.
std::optional<POINT> touch_pointed;

std::vector<const TouchArea*> shown_touch_areas()
{
    std::vector<const TouchArea*> areas;
    for (const auto& layer : AdvLayers.entries)
        if (layer->kind == LayerKind::stand && layer->alpha > 0)
            for (const TouchArea& touch : layer->touches)
                areas.push_back(&touch);
    return areas;
}

} // namespace

bool PointAtTouchArea(int step)
{
    const std::vector<const TouchArea*> areas = shown_touch_areas();
    if (areas.empty() || !platform::has_host())
        return false;
    const TouchArea* under = TouchAreaUnderPointer();
    const auto at = std::find(areas.begin(), areas.end(), under);
    const int count = static_cast<int>(areas.size());
    const int index = at == areas.end() ? (step > 0 ? 0 : count - 1)
                                        : (static_cast<int>(at - areas.begin()) + step + count) % count;
    const RECTF area = DesignToScreen(areas[index]->area);
    const POINT centre{static_cast<int>((area.left + area.right) / 2),
                       static_cast<int>((area.top + area.bottom) / 2)};
    platform::host().set_pointer_position(centre);
    touch_pointed = centre;
    pellmar::sound::play_se(pellmar::sound::cue::adjust);
    return true;
}

bool TakeTouchPointedByKeys()
{
    if (!touch_pointed || !platform::has_host())
        return false;
    const POINT pointer = platform::host().pointer_position();
    const bool still = pointer.x == touch_pointed->x && pointer.y == touch_pointed->y;
    touch_pointed.reset();
    return still && TouchAreaUnderPointer();
}
