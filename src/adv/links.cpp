#include "adv/links.h"

#include "adv/engine.h"
#include "adv/layers.h"
#include "adv/message_window.h"
#include "adv/save_point.h"
#include "adv/sprite/scenario_sprite.h"
#include "adv/system_flags.h"
#include "corex/code_page.h"
#include "corex/log.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "platform/host/host.h"
#include "script/variables.h"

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

} // namespace

void AdvCmd_setlink(std::u16string_view layerName, int code, const std::string_view* states)
{
    if (SavePointState.restoring)
        SavePointState.restoreChanged = true;
    CLayer* layer = AdvLayers.Find(layerName);
    if (!layer || !layer->sprite)
        return;
    LinkRecord link{layer->name, code};
    for (int i = 0; i < 5 && !states[i].empty(); ++i)
        if (link.states[i].empty())
            link.states[i] = states[i];
    AdvEngineState.hoveredLink = -1;
    AdvEngineState.linksActive = false;
    AdvLinks.push_back(link);
    layer->sprite->PlayByName(link.states[0], kLinkPlayFlags);
}

void AdvCmd_startlink(bool wait, std::u16string_view focus, std::u16string_view resultName)
{
    RequestSaveSnapshot();
    if (IsReplaying()) {
        SavePointPick recorded;
        const bool found = TakeReplayPick(recorded);
        const std::string name = wide_to_utf8(resultName);
        if (found)
            ScriptVarMap.set_integer(name.empty() ? "Code" : name, recorded.code);
        else if (GetSystemFlag(system_flag::debug_msg_flag))
            LogPrint(u"Script Loading Error. startlink");
        if (!found || !wait || recorded.code >= 0)
            ClearLinks();
        AdvEngineState.linksActive = false;
        AdvEngineState.linkWait = false;
        AdvEngineState.hoveredLink = -1;
        AdvEngineState.linkResultName.clear();
        return;
    }
    FlushMessageTexts();
    if (AdvLinks.empty()) {
        // No link to pick: waiting for one would never end.
        const std::string name = wide_to_utf8(resultName);
        ScriptVarMap.set_integer(name.empty() ? "Code" : name, -1);
        return;
    }
    MessageWaitCursorOff();
    ++AdvEngineState.linkWaits;
    if (!focus.empty() && platform::has_host()) {
        if (CLayer* layer = AdvLayers.Find(focus); layer && layer->sprite) {
            const D3DXVECTOR2 at = DesignToScreen(layer->position + layer->offset);
            platform::host().set_pointer_position({static_cast<int>(at.x), static_cast<int>(at.y)});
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
    for (const LinkRecord& link : AdvLinks)
        if (AdvLayers.Find(name) && AdvLayers.Find(name) == AdvLayers.Find(link.layer))
            return true;
    return false;
}

void ClearLinks()
{
    AdvLinks.clear();
    AdvEngineState.hoveredLink = -1;
    AdvEngineState.linksActive = false;
    AdvEngineState.linkWait = false;
}

bool UpdateLinks()
{
    if (!AdvEngineState.linksActive || AdvLinks.empty())
        return false;
    const int under = link_under_pointer();
    if (under != AdvEngineState.hoveredLink) {
        if (AdvEngineState.hoveredLink >= 0 &&
            AdvEngineState.hoveredLink < static_cast<int>(AdvLinks.size()))
            show_state(AdvLinks[AdvEngineState.hoveredLink], idle);
        if (under >= 0) {
            show_state(AdvLinks[under], hovered);
            pellmar::sound::play_se(pellmar::sound::cue::adjust);
        }
        AdvEngineState.hoveredLink = under;
    }
    const InputSnapshot& in = input_snapshot();
    if (under >= 0 && in.mousePressed(mouse_button::left))
        show_state(AdvLinks[under], pressed);
    if (under >= 0 && in.mouseReleased(mouse_button::left)) {
        pick(under);
        return true;
    }
    return under >= 0 || AdvEngineState.linkWait;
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
