// The cockpit's valet roster: which valet panels exist, which units they stand for, and the column
// that they are arranged in.

#include "battle/interface/hud/valet_roster.h"

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/gauges.h"
#include "battle/interface/hud/party_panel.h"
#include "core/core.h"
#include "corex/merge_sort.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace pellmar::Interface {

namespace {

/// After the last valet has gone, the DP gauge waits this long before it slides out.
constexpr double dp_hide_delay = 0.1;

std::shared_ptr<vl_drawer_t> live_panel(const std::weak_ptr<vl_drawer_t>& entry)
{
    auto panel = entry.lock();
    return panel && panel->is_attached() ? panel : nullptr;
}

std::shared_ptr<vl_drawer_t> find_in(const valet_panel_map_t& panels, std::int32_t key)
{
    const auto found = panels.find(key);
    return found == panels.end() ? nullptr : live_panel(found->second);
}

/// Trailing panels last; then by order, none after any; then by actor; then by address.
bool placed_before(const std::shared_ptr<vl_drawer_t>& a, const std::shared_ptr<vl_drawer_t>& b)
{
    const auto key = [](const vl_drawer_t& p) {
        return std::tuple(p.trailing, static_cast<std::uint32_t>(p.order), p.roster_key);
    };
    if (key(*a) != key(*b))
        return key(*a) < key(*b);
    return std::less<const vl_drawer_t*>()(a.get(), b.get());
}

} // namespace

// The relocater

valet_relocater_t::valet_relocater_t(const std::shared_ptr<valet_relocater_t>& self,
                                     core::core_t& core, cockpit_t& cockpit, bool instant,
                                     job_t job)
    : cockpit(cockpit), instant(instant), job_(std::move(job))
{
    core.advancers.push(self);
    core.suiciders.attach(self);
}

void valet_relocater_t::advance(const advancer::state_t& /*step*/)
{
    suicide();
}

bool valet_relocater_t::on_drive()
{
    suicide();
    return true;
}

void valet_relocater_t::on_suicide(bool destroying)
{
    if (destroying || !armed)
        return;
    armed = false;
    job_(instant);
}

void relocate_valets(cockpit_t& cockpit, const valet_panel_map_t& roster, bool instant)
{
    std::vector<std::shared_ptr<vl_drawer_t>> panels;
    for (const auto& [actor_id, entry] : roster)
        if (auto panel = entry.lock())
            panels.push_back(std::move(panel));
    merge_sort(panels.begin(), panels.end(), placed_before);

    auto gauge = cockpit.dp_gauge.lock();
    if (panels.empty()) {
        if (!gauge)
            return;
        if (instant)
            gauge->hide(true);
        else if (gauge->hide_timer < 0.0)
            gauge->hide_timer = dp_hide_delay;
        return;
    }
    if (!gauge || !gauge->is_attached()) {
        gauge = pre_shared::make<dp_drawer_t>(cockpit.core, cockpit.current_loss());
        cockpit.dp_gauge = gauge;
        gauge->show(instant);
    } else if (gauge->hide_timer >= 0.0) {
        gauge->show(instant);
    }
    gauge->set_dp(cockpit.dp_value, false);
    // Row 0 is the DP gauge's.
    std::int32_t row = 1;
    for (const auto& panel : panels)
        panel->relocate(row++, instant);
}

// The roster

std::shared_ptr<vl_drawer_t> cockpit_t::find_valet_by_actor(std::int32_t actor_id) const
{
    return actor_id == 0 ? nullptr : find_in(valet_roster_, actor_id);
}

std::shared_ptr<vl_drawer_t> cockpit_t::find_valet_by_unit(UNIT_ID unit) const
{
    return find_in(valet_bindings_, unit);
}

void cockpit_t::for_each_valet_panel(const std::function<void(vl_drawer_t&)>& visit) const
{
    for (const auto& [actor_id, entry] : valet_roster_)
        if (const auto panel = entry.lock())
            visit(*panel);
}

void cockpit_t::add_valet_panel(std::int32_t actor_id, std::int32_t level, bool immediate,
                                double hp, double max_hp)
{
    auto& entry = valet_roster_[actor_id];
    if (const auto panel = live_panel(entry); panel && panel->shown) {
        if (panel->level != level)
            panel->set_level(level);
        if (panel->set_hp(hp, max_hp, immediate))
            panel->refresh(false);
        return;
    }
    entry = pre_shared::make<vl_drawer_t>(core, actor_id, level, hp, max_hp, true);
    request_relocation(immediate);
}

void cockpit_t::bind_valet(UNIT_ID unit, std::int32_t order, bool trailing, std::int32_t actor_id,
                           bool immediate)
{
    if (actor_id == 0) {
        const auto binding = valet_bindings_.find(unit);
        if (binding == valet_bindings_.end())
            return;
        if (const auto panel = binding->second.lock()) {
            panel->order = -1;
            panel->trailing = false;
        }
        valet_bindings_.erase(binding);
        request_relocation(immediate);
        return;
    }
    const auto entry = valet_roster_.find(actor_id);
    if (entry == valet_roster_.end())
        return;
    const auto panel = live_panel(entry->second);
    if (!panel || !panel->shown) {
        valet_roster_.erase(entry);
        return;
    }
    panel->order = order;
    panel->trailing = trailing;
    auto& binding = valet_bindings_[unit];
    if (binding.lock() != panel) {
        binding = panel;
        request_relocation(immediate);
    }
}

void cockpit_t::remove_valet(UNIT_ID unit, bool immediate)
{
    const auto binding = valet_bindings_.find(unit);
    if (binding == valet_bindings_.end())
        return;
    const auto bound = binding->second.lock();
    const std::int32_t actor_id = bound ? bound->roster_key : 0;
    bind_valet(unit, 0, false, 0, immediate);
    if (actor_id == 0)
        return;
    const auto entry = valet_roster_.find(actor_id);
    if (entry == valet_roster_.end())
        return;
    if (const auto panel = entry->second.lock()) {
        if (panel->shown && panel->is_attached()) {
            panel->shown = false;
            panel->move_to({-300.0f, panel->position.y}, immediate, true);
        }
        std::erase_if(valet_bindings_,
                      [&](const auto& item) { return item.second.lock() == panel; });
    }
    valet_roster_.erase(entry);
    request_relocation(immediate);
}

void cockpit_t::release_valet(UNIT_ID unit)
{
    const auto binding = valet_bindings_.find(unit);
    if (binding == valet_bindings_.end())
        return;
    const auto panel = binding->second.lock();
    const bool shared = panel && std::ranges::any_of(valet_bindings_, [&](const auto& item) {
        return item.first != unit && item.second.lock() == panel;
    });
    if (shared) {
        valet_bindings_.erase(binding);
        request_relocation(false);
        return;
    }
    remove_valet(unit, false);
}

void cockpit_t::request_relocation(bool immediate)
{
    if (const auto pending = pending_relocation_.lock(); pending && pending->is_attached()) {
        // A slow relocation may become instant, never the other way.
        pending->instant |= immediate;
        return;
    }
    pending_relocation_ = pre_shared::make<valet_relocater_t>(
        core, *this, immediate,
        [this](bool instant) { relocate_valets(*this, valet_roster_, instant); });
}

void cockpit_t::relocate_now(bool request, bool immediate)
{
    if (request)
        request_relocation(immediate);
    if (const auto pending = pending_relocation_.lock())
        pending->suicide();
    pending_relocation_.reset();
}

} // namespace pellmar::Interface
