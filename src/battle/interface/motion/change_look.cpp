// A unit that changes its look keeps all that the battle has put on its actor.

#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/look_maker.h"
#include "battle/interface/actor/look_table.h"
#include "battle/interface/implement.h"
#include "puppet/puppet.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace pellmar::Interface {
namespace {

/// Marks of these kinds stay discovered through a change of look.
bool keeps_discovery(marker_kind_t kind)
{
    return kind >= marker_kind::trap && kind <= marker_kind::neutral;
}

/// What others hold on the old body's opacity and tint goes on counting on the new one.
void hand_over_values(const puppet::implement_t& from, puppet::implement_t& to,
                      const std::shared_ptr<double>& old_look_alpha)
{
    for (const std::shared_ptr<double>& value : from.alpha_sources.snapshot())
        if (value != old_look_alpha)
            to.alpha_sources.push(value);
    for (const std::shared_ptr<D3DXCOLOR>& tint : from.color_sources.snapshot())
        to.color_sources.push(tint);
}

void take_place(const puppet::implement_t& from, puppet::implement_t& to)
{
    to.position = from.position;
    to.offset = from.offset;
    to.body().facing = from.body().facing;
    to.draw_angle = from.draw_angle;
    to.draw_bias = from.draw_bias;
    to.body().snap_facing();
}

} // namespace

void actor_t::change_look(std::int32_t look_id, float base_scale, float look_alpha,
                          marker_kind_t shown_kind)
{
    const bool rebuild = !info_ || look_id != look_id_ || base_scale != base_scale_copy;
    if (rebuild) {
        std::array<bool, aura_kind_count> had_aura{};
        for (std::size_t kind = 0; kind < slots.size(); ++kind)
            had_aura[kind] = slots[kind] != nullptr;
        const actorinf_t* info = find_actorinf(look_id);
        if (!info)
            return;
        body_t body = make_body(puppet::render_host_t(owner.stage().scene), *info,
                                {on_radar, base_scale, look_alpha, body_flag, true});
        if (!body.puppet)
            return;
        puppet::puppet_t& fresh = *body.puppet;
        rebind_invert_requests(fresh);
        rebind_stop_passive_requests(fresh);
        fit_body(fresh, *info);
        take_place(*puppet->impl, *fresh.impl);
        hand_over_values(*puppet->impl, *fresh.impl, look_alpha_value);

        // The accessories and held motions start again on the new body.
        const std::vector<std::shared_ptr<puppet::passive_t>> requests =
            puppet->impl->passive_requests();
        std::vector<std::optional<puppet::passive_t>> worn;
        for (const token_t& accessory : accessories) {
            const auto request = std::ranges::find(requests, accessory);
            worn.push_back(request != requests.end() ? std::optional(**request) : std::nullopt);
        }
        std::vector<std::int32_t> motions;
        for (const auto& entry : keyed_state_)
            motions.push_back(entry.first);

        look_alpha_value = std::move(body.look_alpha_value);
        base_scale_copy = base_scale;
        look_id_ = look_id;
        info_ = info;
        // The old body may live on a while in a command; it is none of this actor's any more.
        puppet->set_render_callback({});
        const std::shared_ptr<puppet::puppet_t> old_body =
            std::exchange(puppet, std::move(body.puppet));
        size = base_scale / base_scale_;

        for (std::size_t i = 0; i < accessories.size(); ++i)
            if (worn[i])
                accessories[i] = puppet->impl->add_passive(*worn[i]);
        keyed_state_.clear();
        for (const std::int32_t motion : motions)
            hold_motion(motion, true, false);
        // A motion that was under way goes on where it had got to.
        puppet->impl->take_motion(*old_body->impl);
        refresh_scale();
        puppet->settle(0.0);
        // An aura that was off stays off by itself.
        for (std::int32_t kind = 0; kind < aura_kind_count; ++kind)
            if (had_aura[static_cast<std::size_t>(kind)])
                set_aura({kind, aura_param}, true);
    } else if (look_alpha == 1.0f) {
        look_alpha_value.reset();
    } else {
        look_alpha_value = puppet->add_shared_value(look_alpha);
    }
    if (info_)
        set_floating(info_->has(actorinf_t::floats));
    radar.shown_kind = shown_kind != marker_kind::none ? shown_kind : radar.kind;
    if (keeps_discovery(radar.shown_kind))
        return;
    radar.discovered = false;
    owner.markers.discovered.erase(unit);
}

} // namespace pellmar::Interface
