// The "btEffect" launcher: an effect from a user to each of its targets, with start and end points,
// facing, parameters and the pseudo numbers of flashes and thrown bodies.

#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/look_table.h"
#include "battle/interface/command/callbacks.h"
#include "battle/interface/implement.h"
#include "battle/interface/launch/launcher.h"
#include "battle/interface/launch/screen_flash.h"
#include "battle/interface/launch/thrown.h"
#include "battle/stratum/grid.h"
#include "corex/formats/fld.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "effect/catalogue/catalogue.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace pellmar::Interface {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float cell = 5.0f;
constexpr float eye_pull = 0.5f;
constexpr float same_place = 0.1f;

const fld_t<effectinf_t>& effect_table()
{
    static const fld_t<effectinf_t> table(u"btEffect");
    return table;
}

/// Radians of a direction 0 to 7, measured as the cell axes are; NaN for none.
float facing_of(dir_t direction)
{
    return stratum::is_dir(direction) ? static_cast<float>(direction) * pi / 4.0f - pi / 2.0f
                                      : std::numeric_limits<float>::quiet_NaN();
}

/// The yaw of a unit that faces `direction`; NaN for none.
float yaw_of(dir_t direction)
{
    if (!stratum::is_dir(direction))
        return std::numeric_limits<float>::quiet_NaN();
    const horizontal_t step = stratum::dir_offset(direction);
    return std::atan2(static_cast<float>(step.z), static_cast<float>(step.x)) + pi / 2.0f;
}

/// The height of the user's look: of its actor, or else of its data row's look.
float user_height_factor(const implement_t* owner, const effect_launch_t& launch)
{
    const actorinf_t* look = nullptr;
    if (owner != nullptr)
        if (const auto actor = owner->find_actor(launch.user))
            look = actor->info();
    if (look == nullptr)
        if (const info::unitinf_t* row = info::find_unitinf(launch.user_row))
            look = find_actorinf(row->look());
    if (look != nullptr && !std::isnan(look->height))
        return look->height;
    return btconfig_float(config::entry::throw_height, 1.0f);
}

std::int32_t player_chara(const implement_t& owner)
{
    const auto player = owner.player_actor.lock();
    return player && player->info() ? player->info()->chara : 0;
}

EffectParam param_of(double value, bool integer)
{
    return integer ? EffectParam::from_bits(static_cast<std::int32_t>(value))
                   : EffectParam(static_cast<float>(value));
}

EffectParam negated(EffectParam param, bool integer)
{
    return integer ? EffectParam::from_bits(-param.bits())
                   : EffectParam::from_bits(
                         static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(param.bits()) ^
                                                   0x80000000u));
}

/// What every entry of a launch shares.
struct template_t {
    std::int32_t effect = 0;
    float scale = 1.0f;
    EffectParam param1;
    EffectParam param2;
    bool param1_integer = false;
    bool param2_integer = false;
    bool flip_param1 = false;
    bool flip_param2 = false;
    float direction_offset = 0.0f;
    float facing = 0.0f;
    float depth_offset = 0.0f;
    bool each_silent = false;
    std::uint8_t thrower_flags[2] = {};
};

template_t template_of(const implement_t& owner, const effectinf_t& row,
                       const effect_launch_t& launch)
{
    template_t made;
    made.effect = row.effect;
    made.scale = row.scale * (row.has(effectinf_t::by_user_width)
                                  ? static_cast<float>(launch.user_area.x1 - launch.user_area.x0)
                                  : 1.0f);
    const std::int32_t chara = player_chara(owner);
    const std::int32_t tens = chara / 10 * 10;
    const std::int32_t chosen = row.has(effectinf_t::player_tens) ? tens : chara;
    double p1 = row.param1;
    if (row.has(effectinf_t::param1_zero))
        p1 = 0;
    else if (row.has(effectinf_t::param1_player))
        p1 = chara;
    else if (row.has(effectinf_t::param1_player_tens))
        p1 = chosen;
    else if (row.has(effectinf_t::param1_from_caller))
        p1 = launch.caller_value;
    double p2 = row.param2;
    if (row.has(effectinf_t::param2_player_pair))
        p2 = chosen == 10 ? 20 : chosen == 20 ? 10 : 0;
    made.param1_integer = row.has(effectinf_t::param1_integer);
    made.param2_integer = row.has(effectinf_t::param2_integer);
    made.param1 = param_of(p1, made.param1_integer);
    made.param2 = param_of(p2, made.param2_integer);
    made.flip_param1 = row.has(effectinf_t::param1_signed);
    made.flip_param2 = row.has(effectinf_t::param2_signed);
    made.direction_offset = row.has(effectinf_t::turned) ? pi : 0.0f;
    made.facing = yaw_of(launch.direction);
    made.depth_offset = row.depth_offset;
    made.each_silent = row.has(effectinf_t::each_silent);
    made.thrower_flags[0] = launch.thrower_flags[0];
    made.thrower_flags[1] = launch.thrower_flags[1];
    return made;
}

float wrapped(float angle)
{
    const float turn = 2.0f * pi;
    angle = std::fmod(angle + pi, turn);
    return (angle < 0 ? angle + turn : angle) - pi;
}

EffectRequest request_of(const template_t& base, const effect_entry_t& entry)
{
    EffectRequest request;
    request.effectId = base.effect;
    request.position = entry.end;
    request.target = entry.start;
    request.position.z += base.depth_offset;
    request.target.z += base.depth_offset;
    float scale = base.scale;
    const float dx = request.position.x - request.target.x;
    const float dz = request.position.z - request.target.z;
    const float angle = (dx == 0.0f && dz == 0.0f) ? base.facing : std::atan2(dx, dz);
    request.rotation.x = angle + base.direction_offset;
    float throwaway = 1.0f;
    pull_toward_eye(request.target, throwaway, eye_pull);
    pull_toward_eye(request.position, scale, eye_pull);
    request.scale = scale;
    request.param1 = base.param1;
    request.param2 = base.param2;
    if (wrapped(request.rotation.x) < 0.0f) {
        if (base.flip_param1)
            request.param1 = negated(base.param1, base.param1_integer);
        if (base.flip_param2)
            request.param2 = negated(base.param2, base.param2_integer);
    }
    return request;
}

ScreenFlashSpeed flash_speed(float param)
{
    if (param < -0.01f)
        return ScreenFlashSpeed::slow;
    return param > 0.01f ? ScreenFlashSpeed::sudden : ScreenFlashSpeed::normal;
}

void launch_entry(core::core_t& core, const template_t& base, const effect_entry_t& entry)
{
    const EffectRequest request = request_of(base, entry);
    switch (request.effectId) {
    case pseudo_effect::white_flash:
        playScreenFlash(core, flash_speed(request.param1), request.param2);
        return;
    case pseudo_effect::thrown_item: (void)make_fly_appearance(core, request, "ITEM005"); return;
    case pseudo_effect::temari:
        (void)make_fly_temari(core, request, base.thrower_flags[0], base.thrower_flags[1]);
        return;
    case pseudo_effect::thrown_ball:
        (void)make_fly_puppet(core, request, 'M', u"ENEMY\\SEASHAVED\\SEASHAVEBALL", {});
        return;
    default: break;
    }
    if (!base.each_silent) {
        launch_in_battle_group(request);
        return;
    }
    const SoundVolumeScope silence(0.0);
    launch_in_battle_group(request);
    settle_new_effects();
}

/// All entries but one are silent, so that a volley is heard once.
void launch_all(core::core_t& core, const template_t& base,
                const std::vector<effect_entry_t>& entries, bool reversed)
{
    if (entries.empty())
        return;
    const std::size_t heard = reversed ? entries.size() - 1 : 0;
    if (reversed)
        launch_entry(core, base, entries[heard]);
    if (entries.size() > 1) {
        const SoundVolumeScope silence(0.0);
        if (reversed) {
            for (std::size_t i = heard; i-- > 0;)
                launch_entry(core, base, entries[i]);
        } else {
            for (std::size_t i = 1; i < entries.size(); ++i)
                launch_entry(core, base, entries[i]);
        }
        settle_new_effects();
    }
    if (!reversed)
        launch_entry(core, base, entries[heard]);
}

grid_point_t nan_or(std::int32_t value_x, std::int32_t value_z)
{
    const auto coordinate = [](std::int32_t v) {
        return v == no_int_value ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(v);
    };
    return {coordinate(value_x), coordinate(value_z)};
}

} // namespace

const effectinf_t* find_effectinf(std::int32_t id)
{
    return effect_table().find(id);
}

effect_times_t effect_timing(std::int32_t record_id, horizontal_t user, horizontal_t target)
{
    const effectinf_t* row = find_effectinf(record_id);
    if (row == nullptr)
        return {};
    effect_times_t times{row->times[0], row->times[1], row->times[2], row->times[3]};
    if (row->has(effectinf_t::times_by_distance)) {
        const D3DXVECTOR3 a = stratum::grid_to_world(user);
        const D3DXVECTOR3 b = stratum::grid_to_world(target);
        const double k = D3DXVec3Length(b - a) / cell * times[0];
        times = {k, times[1] + k, times[2] + k, times[3] + k};
    }
    return times;
}

std::vector<effect_entry_t> effect_entries(const effectinf_t& row, const effect_launch_t& launch,
                                           const implement_t* owner)
{
    const grid_point_t user = stratum::rect_center(launch.user_area);
    std::vector<grid_point_t> targets;
    const bool self = row.has(effectinf_t::on_self);
    if (self) {
        targets = {user};
    } else if (row.has(effectinf_t::on_cells)) {
        for (const horizontal_t c : launch.cells)
            targets.push_back(nan_or(c.x, c.z));
    } else {
        targets = row.has(effectinf_t::on_second_units) ? launch.second_units : launch.first_units;
    }
    std::vector<effect_entry_t> entries;
    for (const grid_point_t t : targets) {
        const float dx = t.x - user.x;
        const float dz = t.z - user.z;
        const float f = self || std::hypot(dx, dz) <= same_place ? facing_of(launch.direction)
                                                                 : std::atan2(dz, dx);
        grid_point_t s = user;
        if (row.start_radius != 0.0f) {
            s.x += std::cos(f + row.start_angle) * row.start_radius;
            s.z += std::sin(f + row.start_angle) * row.start_radius;
        }
        float sy = row.start_height * cell;
        if (row.has(effectinf_t::start_by_user_height))
            sy *= user_height_factor(owner, launch);
        grid_point_t e = t;
        float ey = row.end_height * cell;
        if (row.has(effectinf_t::end_along_line)) {
            const float reach =
                row.end_radius / std::max(std::abs(std::cos(f)), std::abs(std::sin(f)));
            e = {s.x + std::cos(f + row.end_angle) * reach, s.z + std::sin(f + row.end_angle) * reach};
            ey = sy + row.end_height * cell;
        } else if (row.end_radius != 0.0f) {
            e.x += std::cos(f + row.end_angle) * row.end_radius;
            e.z += std::sin(f + row.end_angle) * row.end_radius;
        }
        effect_entry_t entry{stratum::float_grid_to_world_at_height(s, sy),
                             stratum::float_grid_to_world_at_height(e, ey)};
        if (row.has(effectinf_t::swapped))
            std::swap(entry.start, entry.end);
        entries.push_back(entry);
    }
    return entries;
}

node_ptr launch_effect(implement_t& owner, effect_launch_t launch)
{
    const effectinf_t* row = find_effectinf(launch.record_id);
    if (row == nullptr)
        return std::make_shared<callback_t>(owner, callback_t::body_t{});
    std::vector<effect_entry_t> entries = effect_entries(*row, launch, &owner);
    if (entries.empty())
        return std::make_shared<callback_t>(owner, callback_t::body_t{});
    const template_t base = template_of(owner, *row, launch);
    const bool on_ends = row->has(effectinf_t::swapped);
    const bool reversed = row->has(effectinf_t::reversed);
    core::core_t& core = owner.core();
    return std::make_shared<callback_t>(
        owner, [&core, base, entries = std::move(entries), adjust = std::move(launch.adjust),
                on_ends, reversed]() mutable {
            if (adjust) {
                for (effect_entry_t& entry : entries)
                    adjust(on_ends ? entry.end : entry.start);
            }
            launch_all(core, base, entries, reversed);
        });
}

node_ptr launch_effect_timed(implement_t& owner, effect_launch_t launch, effect_times_t& timing)
{
    const effectinf_t* row = find_effectinf(launch.record_id);
    std::vector<grid_point_t> targets = launch.first_units;
    if (row && row->has(effectinf_t::on_cells)) {
        targets.clear();
        for (const horizontal_t c : launch.cells)
            targets.push_back(nan_or(c.x, c.z));
    } else if (row && row->has(effectinf_t::on_second_units)) {
        targets = launch.second_units;
    }
    const grid_point_t user = stratum::rect_center(launch.user_area);
    const grid_point_t* nearest = nullptr;
    float best = 0.0f;
    for (const grid_point_t& t : targets) {
        const float d = (t.x - user.x) * (t.x - user.x) + (t.z - user.z) * (t.z - user.z);
        // On a tie the earlier target stays.
        if (nearest == nullptr || d < best) {
            nearest = &t;
            best = d;
        }
    }
    const horizontal_t from = stratum::float_to_grid(user);
    timing = effect_timing(launch.record_id, from,
                           nearest ? stratum::float_to_grid(*nearest) : from);
    launch.caller_value = timing[0];
    return launch_effect(owner, std::move(launch));
}

} // namespace pellmar::Interface
