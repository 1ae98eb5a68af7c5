// The presentation's actors: adding, finding and erasing them, and what is left of those gone.

#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/motion_table.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "puppet/puppet.h"

#include <cmath>

namespace pellmar::Interface {
namespace {

/// Turns after which the last answers of an actor are forgotten.
constexpr std::int32_t residuum_turns = 3;

} // namespace

std::shared_ptr<actor_t> implement_t::add_unit_actor(const actor_init_t& init)
{
    if (init.unit == 0)
        return nullptr;
    const actorinf_t* info = find_actorinf(init.look_id);
    const auto* unit_init = dynamic_cast<const unit_actor_init_t*>(&init);
    if (!info || !unit_init)
        return nullptr;
    auto actor = pre_shared::make<actor_t>(*this, *unit_init, *info);
    cockpit().offer_to_radar(actor);
    ++added_;
    actors_[init.unit] = actor;
    remember(init.unit, actor);
    // An actor that comes while time stands still stands still with the others.
    apply_the_world(*actor);
    return actor;
}

void implement_t::remember(UNIT_ID unit, const std::shared_ptr<actor_t>& actor) const
{
    if (recent_[0].unit != 0)
        recent_[1] = recent_[0];
    recent_[0] = {unit, actor};
}

std::shared_ptr<actor_t> implement_t::find_actor(UNIT_ID unit) const
{
    if (unit == 0)
        return nullptr;
    if (recent_[0].unit == unit)
        if (auto actor = recent_[0].actor.lock())
            return actor;
    if (recent_[1].unit == unit)
        if (auto actor = recent_[1].actor.lock()) {
            std::swap(recent_[0], recent_[1]);
            return actor;
        }
    const auto found = actors_.find(unit);
    if (found == actors_.end())
        return nullptr;
    remember(unit, found->second);
    return found->second;
}

void implement_t::erase_actor(UNIT_ID unit)
{
    if (unit == 0)
        return;
    if (const auto found = actors_.find(unit); found != actors_.end()) {
        // Commands that still hold the actor must not show its body any more.
        if (const auto& actor = found->second)
            actor->accessories.push_back(actor->add_shared_value(0.0));
        const std::shared_ptr<actor_t> released = std::move(found->second);
        actors_.erase(found);
    }
    for (recent_t& entry : recent_)
        if (entry.unit == unit)
            entry.unit = 0;
    cockpit().forget_unit(unit);
    cockpit().release_valet(unit);
}

const action_informer_t* implement_t::informer_of(UNIT_ID unit) const
{
    if (unit == 0)
        return nullptr;
    if (const auto actor = find_actor(unit))
        return actor.get();
    const auto found = residua_->find(unit);
    return found != residua_->end() ? &found->second : nullptr;
}

void implement_t::age_residua()
{
    for (auto& [unit, residuum] : *residua_)
        ++residuum.age;
    std::erase_if(*residua_, [](const auto& entry) { return entry.second.age >= residuum_turns; });
}

void implement_t::preload(std::int32_t look_id)
{
    body_t& entry = preloaded_[look_id];
    if (!entry.puppet)
        entry = make_hidden_body(puppet::render_host_t(stage_.scene), look_id);
}

const puppet::puppet_t* implement_t::preloaded(std::int32_t look_id) const
{
    const auto found = preloaded_.find(look_id);
    return found != preloaded_.end() ? found->second.puppet.get() : nullptr;
}

void implement_t::collect_resources(std::vector<std::shared_ptr<const void>>& list) const
{
    for (const auto& [look_id, body] : preloaded_) {
        if (body.puppet)
            body.puppet->impl->collect_resources(list);
    }
    for (const auto& [unit, actor] : actors_)
        actor->puppet->impl->collect_resources(list);
}

void implement_t::preload(const std::vector<std::int32_t>& look_ids)
{
    for (const std::int32_t look_id : look_ids)
        preload(look_id);
}

void interface_t::preload_unit(std::int32_t unit_type) const
{
    if (const info::unitinf_t* row = info::find_unitinf(unit_type))
        implement_->preload(row->look());
}

// Questions of the rules

const action_informer_t* interface_t::informer_of(UNIT_ID unit) const
{
    return implement_->informer_of(unit);
}

extent_t interface_t::unit_extent(UNIT_ID unit, float extra_height) const
{
    const auto actor = implement_->find_actor(unit);
    if (!actor)
        return {};
    return {actor->radius(), actor->height() + extra_height};
}

bool interface_t::alt_level_effect(UNIT_ID unit) const
{
    const auto actor = implement_->find_actor(unit);
    return actor && actor->info()->has(actorinf_t::alt_level_effect);
}

double interface_t::motion_length(UNIT_ID unit, const string_t& name) const
{
    const auto actor = implement_->find_actor(unit);
    return actor ? actor->puppet->anime_length(name) : 0.0;
}

double interface_t::motion_length(UNIT_ID unit, std::int32_t motion) const
{
    return motion_length(unit, motion_entry(motion).name);
}

puppet::anime_timing_t interface_t::motion_event(UNIT_ID unit, const string_t& name) const
{
    const auto actor = implement_->find_actor(unit);
    return actor ? actor->puppet->anime_timing(name) : puppet::anime_timing_t{};
}

puppet::anime_timing_t interface_t::motion_timing(std::int32_t look_id, const string_t& name) const
{
    const body_t body = make_hidden_body(puppet::render_host_t(implement_->stage().scene), look_id);
    return body.puppet ? body.puppet->anime_timing(name) : puppet::anime_timing_t{};
}

} // namespace pellmar::Interface
