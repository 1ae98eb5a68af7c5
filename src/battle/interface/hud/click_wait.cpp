#include "battle/interface/hud/click_wait.h"

#include "core/core.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "platform/input/virtual_keys.h"

namespace pellmar::Interface {
namespace {

constexpr auto wait_input_order = static_cast<std::int32_t>(0x80000003u);

/// A pad button counts only while no trigger shifts the pad to its shortcuts.
bool pad_pressed(const InputSnapshot& in, int first, int second)
{
    return QueryPointerState() == 0 && (in.padPressed(first) || in.padPressed(second));
}

} // namespace

click_wait_t::click_wait_t(const std::shared_ptr<click_wait_t>& self, core::core_t& core,
                           std::function<void()> callback, predicate_t predicate, double time_limit)
    : inputter::node_t(wait_input_order), advancer::node_t(0), enable_pre_shared_from_this(self),
      core_(core), callback_(std::move(callback)), predicate_(std::move(predicate)),
      remaining_(time_limit)
{
    core.advancers.push(self);
    core.inputters.push(self);
    core.suiciders.attach(self);
}

click_wait_t::~click_wait_t() = default;

bool click_wait_t::decide_pressed() const
{
    const InputSnapshot& in = input_snapshot();
    return in.keyPressed(VK_RETURN) || in.keyPressed(VK_NUMPAD_ENTER) ||
           in.mousePressed(mouse_button::left) || pad_pressed(in, pad_button::a, pad_button::y);
}

bool click_wait_t::cancel_pressed() const
{
    const InputSnapshot& in = input_snapshot();
    return in.keyPressed(VK_ESCAPE) || in.keyPressed(VK_BACK) || in.keyPressed(VK_SPACE) ||
           in.mousePressed(mouse_button::right) || pad_pressed(in, pad_button::b, pad_button::x);
}

void click_wait_t::on_input(const inputter::state_t& state)
{
    if (predicate_ && !predicate_(state)) {
        callback_ = nullptr;
        suicide();
        return;
    }
    if (!state.pending)
        return;
    if (decide_pressed()) {
        core_.take_input();
        state.consume();
        sound::play_se(u"se001");
        // A decide keeps the wait alive until the core next lets go, callback or none.
        core_.release_later(shared_from_this());
        suicide();
    } else if (cancel_pressed()) {
        core_.take_input();
        state.consume();
        sound::play_se(u"se002");
        suicide();
    }
}

void click_wait_t::advance(const advancer::state_t& state)
{
    if (state.running)
        remaining_ -= state.elapsed;
    if (state.stepping && remaining_ <= 0.0)
        suicide();
}

void click_wait_t::on_suicide(bool destroying)
{
    if (destroying || !callback_)
        return;
    // The callback may drop the last reference that the caller holds.
    core_.release_later(shared_from_this());
    const auto callback = std::move(callback_);
    callback_ = nullptr;
    callback();
}

} // namespace pellmar::Interface
