#include "camp/system.h"

#include "adv/engine.h"
#include "battle/active_player_change.h"
#include "battle/life_cycle.h"
#include "camp/balloon_viewer.h"
#include "camp/facility.h"
#include "camp/node.h"
#include "core/app_state.h"
#include "core/core_process.h"
#include "core/process.h"
#include "core/system_menu_listeners.h"
#include "corex/language/language.h"
#include "data/query/io.h"
#include "data/state/script_values.h"
#include "device/input/di_application.h"
#include "effect/effect_system.h"
#include "ui/widget/menu/menu.h"

namespace pellmar::camp {

std::weak_ptr<system_t> current_camp_system;

namespace {

/// The colour that the camp's menus outline their texts with.
constexpr D3DCOLOR menu_outline = 0xFF000000;

/// Brings the camp back to the top when the last system menu closes over it.
void on_system_menu_event(bool opening, bool keep, void* registration)
{
    // Only the plain closing of the menus counts, told to the camp's own registration.
    if (opening || keep || registration == nullptr)
        return;
    if (CProcess* camp = CProcess::Find(process_name::camp)) {
        CProcess::Raise(camp);
        if (process::immediate::camp_process_record.body())
            refocus_top_menu();
    }
    if (CProcess* menu = CProcess::Find(process_name::system_menu))
        CProcess::Raise(menu);
}

/// The listener's registration, which ends with the core.
/// The camp's place among the system-menu listeners: its byte holds what registering answered,
/// and the listener is told with its address.
struct system_menu_registration_t {
    std::uint8_t registered = 0;

    ~system_menu_registration_t() { RemoveSystemMenuListener(on_system_menu_event, this); }
};

std::shared_ptr<const void> listen_to_system_menus()
{
    auto registration = std::make_shared<system_menu_registration_t>();
    registration->registered = AddSystemMenuListener(on_system_menu_event, registration.get());
    return registration;
}

/// The process that keeps running beneath this visit, or null.
CProcess* process_beneath(const facilitator_t& facility, bool& via_camp)
{
    via_camp = facility.with_script_process;
    if (facility.with_script_process)
        return CProcess::Find(process_name::script);
    if (!facility.scripted)
        return CProcess::Find(process_name::battle);
    return nullptr;
}

} // namespace

system_t::system_t(const std::shared_ptr<system_t>& self, std::shared_ptr<facilitator_t> facility,
                   std::shared_ptr<io_t> io)
    : core::core_t(self), io_owner(std::move(io)), io(io_owner.get()),
      facility_owner(std::move(facility)), facility(facility_owner.get())
{
    // The panels find the visit through this while they are made.
    current_camp_system = self;
    this->facility->status_viewer(status_viewer, *this);
    this->facility->counter_viewer(money_viewer, *this);
    this->facility->balloon_viewer(balloon_viewer, *this);
    draw_below = true;
    widget::menu::set_default_outline(menu_outline);

    bool via_camp = false;
    if (CProcess* beneath = process_beneath(*this->facility, via_camp))
        add(std::make_shared<process_advancer_t>(beneath, via_camp));
    keep(listen_to_system_menus());
    // A change of leader in the battle beneath, however it was asked for, reaches the menus.
    if (const auto running = battle::current_battle())
        keep(battle::add_player_listener(
            *running,
            [weak = std::weak_ptr<system_t>(self)](std::int32_t /*id*/) {
                if (const auto camp = weak.lock())
                    camp->notify_switch_player();
            }));
    this->facility->open(*this);
    // The key that opened the camp must not reach its first menu; while the game is paused the
    // mouse buttons are let go of too.
    DIApplication::ClearInput(AppState.paused);
}

system_t::~system_t()
{
    running = false;
    rebuild_on_focus = false;
    if (effects_used)
        EffectClearAll();
    switch_listeners.clear();
    balloon_viewer.reset();
    money_viewer.reset();
    status_viewer.reset();
}

void system_t::notify_switch_player()
{
    // A listener may build menus, and so add listeners, while it is told.
    const auto listeners = switch_listeners;
    for (const auto& weak : listeners)
        if (const auto listener = weak.lock())
            listener->on_switch_player();
}

void system_t::keep_holder(std::shared_ptr<void> holder)
{
    if (holder)
        keep_list.push_back(std::move(holder));
}

void process_advancer_t::advance(const advancer::state_t& state)
{
    if (!ProcessStack::contains(process)) {
        suicide();
        return;
    }
    CProcess* camp = via_camp ? CProcess::Find(process_name::camp) : nullptr;
    if (!camp) {
        process->update(state.raw_dt);
        return;
    }
    // The script runs as if it were on top, and the camp does not run from inside it.
    ProcessHold hold(*camp);
    ++AdvEngineState.nested_update_counter;
    const bool camp_enabled = camp->update_enabled;
    CProcess* top = ProcessStack::top();
    CProcess::Raise(process);
    camp->update_enabled = false;
    process->update(state.raw_dt);
    camp->update_enabled = camp_enabled;
    if (ProcessStack::contains(top))
        CProcess::Raise(top);
    --AdvEngineState.nested_update_counter;
}

std::shared_ptr<core::core_t> make_system(std::shared_ptr<io_t> io,
                                          std::shared_ptr<facilitator_t> facility)
{
    return pre_shared::make<system_t>(std::move(facility), std::move(io));
}

std::shared_ptr<core::core_t> make_current_system(std::shared_ptr<io_t> io,
                                                  std::shared_ptr<facilitator_t> facility)
{
    auto system = make_system(std::move(io), std::move(facility));
    current_camp_system = std::static_pointer_cast<system_t>(system);
    return system;
}

int start_session(std::shared_ptr<io_t> io, std::shared_ptr<facilitator_t> facility)
{
    auto& record = process::immediate::camp_process_record;
    record.release();
    return process::immediate::start_camp_process(
        [facility = std::move(facility), io = std::move(io)]() mutable {
            return make_current_system(std::move(io), std::move(facility));
        });
}

bool keep_preview(system_t& system, std::vector<std::shared_ptr<void>>& handles,
                  const preview_t& preview)
{
    bool kept = false;
    if (preview.handle) {
        handles.push_back(preview.handle);
        kept = true;
    }
    if (preview.blur && system.balloon_viewer) {
        // The balloon's backdrop blur, so that the preview on the floor stands out.
        constexpr std::uint8_t preview_sheer = 1;
        handles.push_back(system.balloon_viewer->sheer(preview_sheer));
        kept = true;
    }
    return kept;
}

bool is_japanese_language()
{
    return pellmar::is_japanese_language();
}

std::int32_t first_member_id()
{
    const auto& values = data::ivalue_list();
    return values.empty() ? 0 : values[data::ivalue::active_player];
}

std::int32_t partner_id(std::int32_t kind)
{
    constexpr std::int32_t first_member = 10;
    constexpr std::int32_t second_member = 20;
    if (kind == 1)
        return first_member_id();
    if (kind == 2) {
        const std::int32_t member = first_member_id();
        if (member == first_member)
            return second_member;
        if (member == second_member)
            return first_member;
    }
    return 0;
}

} // namespace pellmar::camp
