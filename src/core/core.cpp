#include "core/core.h"

#include "core/app_state.h"
#include "core/input/input_mapping.h"
#include "core/input/mouse_cursor.h"
#include "core/process.h"
#include "core/system_menu_listeners.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "device/graphics/dialog_box.h"
#include "device/graphics/state_guards.h"

#include <algorithm>
#include <utility>

namespace pellmar::core {

frame_clock_t frame_clock;

namespace {

/// How long the key or click that brought the player back is kept from the game.
constexpr double settle_seconds = 0.25;
constexpr int max_extra_passes = 8;

/// Empties a list whose elements may add to it as they die.
void release_all(std::vector<std::shared_ptr<const void>>& objects)
{
    while (!objects.empty())
        std::exchange(objects, {}).clear();
}

} // namespace

void sweep_weak_refs(const std::weak_ptr<const void>& object)
{
    frame_clock.awaited.push(object.lock());
}

core_t::core_t(const std::shared_ptr<core_t>& self) : enable_pre_shared_from_this(self)
{
    AddSystemMenuListener(on_system_menu, this);
}

core_t::~core_t()
{
    release_nodes();
    RemoveSystemMenuListener(on_system_menu, this);
}

void core_t::release_nodes()
{
    live_ = false;
    while (!suiciders.empty() || !released_later_.empty() || !kept_.empty()) {
        suiciders.clear();
        release_all(released_later_);
        release_all(kept_);
    }
    cursor_requests_.clear();
    show_requested_cursor();
}

void core_t::update(double dt, bool held)
{
    release_all(released_later_);
    begin_step(dt, held);
    input.update(state_, inputters.is_captured());
    debug.update(state_);
    inputters.dispatch(state_);
    advance_nodes();
    show_requested_cursor();
}

void core_t::begin_step(double dt, bool held)
{
    if (!AppState.foreground)
        input_delay_ = settle_seconds;
    const bool halted = held || system_menu_open_ || resume_delay_ > 0.0 || IsDialogBoxEnabled() ||
                        (process && !process->update_enabled) ||
                        (!AppState.foreground && AppSettings.PauseInactive);
    const bool skipped = !halted && std::exchange(frame_clock.skip_one_step, false);

    state_.core = this;
    state_.cursor = &input.cursor;
    state_.raw_dt = dt;
    state_.focused = AppState.foreground;
    state_.on_top = is_on_top();
    state_.running = !halted;
    state_.stepping = state_.running && state_.on_top;
    // A step without time is a second one in its frame, whose input another screen has seen.
    state_.pending = state_.stepping && dt > 0.0 && input_delay_ <= 0.0 && !skipped;

    state_.elapsed = halted || skipped ? 0.0 : dt * frame_clock.time_factor;
    if (state_.elapsed > 0.0 && IsSkipInput() && frame_clock.awaited.empty())
        state_.elapsed *= std::max(skip_speed(), 1.0);

    resume_delay_ = std::max(resume_delay_ - dt, 0.0);
    input_delay_ = std::max(input_delay_ - dt, 0.0);
}

void core_t::advance_nodes()
{
    const double raw_dt = state_.raw_dt;
    const double elapsed = state_.elapsed;
    for (int pass = 0; pass <= max_extra_passes; ++pass) {
        // An earlier node may have opened another screen.
        state_.on_top = is_on_top();
        state_.stepping = state_.running && state_.on_top;

        const std::uint32_t insertions = advancers.insertions();
        advancers.advance(state_);

        // The first extra pass lets the drivers see what has just finished.
        const bool boosted = booster_ && (pass == 0 || advancers.insertions() != insertions);
        if (!(std::exchange(extra_pass_, false) || boosted) || !state_.running)
            break;
        state_.raw_dt = state_.elapsed = 0.0;
    }
    state_.raw_dt = raw_dt;
    state_.elapsed = elapsed;

    if (booster_ && (booster_->remaining -= elapsed) <= 0.0)
        booster_.reset();
}

bool core_t::draw()
{
    if (draw_below && process)
        ProcessStack::draw_below(*process);

    const auto context = draw::context_t::for_screen(this);
    const auto draw_nodes = [&](std::int32_t first, std::int32_t last) {
        const graphic::state_guard_t guard;
        drawers.draw(context, first, last);
    };

    // Nodes that follow things in the scene need this frame's camera.
    if (scene)
        scene->prepare_scene();
    drawers.prepare(context);
    if (scene)
        scene->draw_scene([&] { draw_nodes(INT32_MIN, -1); });
    draw_nodes(scene ? 0 : INT32_MIN, INT32_MAX);
    debug.draw();

    release_all(released_later_);
    return !lifelines.empty();
}

int core_t::on_message(const WindowMessage& message)
{
    if (message.id == window_message::settings_changed)
        settings_listeners_.for_each([](const auto& listener) { (*listener)(); });
    return 1;
}

void core_t::keep(std::shared_ptr<const void> object)
{
    kept_.push_back(std::move(object));
}

void core_t::release_later(std::shared_ptr<const void> object)
{
    released_later_.push_back(std::move(object));
}

void core_t::take_input()
{
    input.mute_held_direction(settle_seconds);
    state_.consume();
}

std::shared_ptr<core_t::advance_booster_t> core_t::make_advance_booster(double seconds)
{
    if (!booster_)
        booster_ = std::make_shared<advance_booster_t>();
    booster_->remaining = std::max(booster_->remaining, seconds);
    return booster_;
}

std::shared_ptr<int> core_t::add_settings_listener(std::function<void()> listener)
{
    struct registration_t {
        int token = 0;
        std::function<void()> listener;
    };
    const auto registration = std::make_shared<registration_t>(0, std::move(listener));
    settings_listeners_.push({registration, &registration->listener});
    return {registration, &registration->token};
}

namespace stepping {

std::shared_ptr<const void> core_t::add_player_listener(player_listener_t listener)
{
    auto registration = std::make_shared<const player_listener_t>(std::move(listener));
    player_listeners_.push(registration);
    return registration;
}

void core_t::notify_player_listeners(std::int32_t id)
{
    player_listeners_.for_each([id](const auto& listener) { (*listener)(id); });
}

} // namespace stepping

void core_t::on_system_menu(bool opening, bool /*keep*/, void* core)
{
    auto& self = *static_cast<core_t*>(core);
    // A core made under an open menu, as by loading a game, has not been waiting for it.
    if (!opening && self.system_menu_open_)
        self.resume_delay_ = settle_seconds;
    self.system_menu_open_ = opening;
}

bool core_t::is_on_top() const
{
    return !process || process->is_top();
}

void core_t::show_requested_cursor()
{
    const auto request = state_.stepping ? cursor_requests_.back() : nullptr;
    if (request)
        SetMouseCursorType(*request);
    else if (shown_cursor_ != 0 && MouseCursorType == shown_cursor_)
        SetMouseCursorType(mouse_cursor::arrow);
    shown_cursor_ = request ? *request : 0;
}

std::shared_ptr<void> request_mouse_cursor(core_t& core, int type)
{
    return ptr_container::push_weak(core.cursor_requests_, std::make_shared<int>(type));
}

} // namespace pellmar::core
