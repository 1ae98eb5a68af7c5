// The singly launcher: one effect of a "btSingly" row on each target, placed and sized by the
// target's volume, or by the row's fixed measures.

#include "battle/interface/actor/actor.h"
#include "battle/interface/command/callbacks.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/interface/launch/launcher.h"
#include "battle/interface/launch/screen_flash.h"
#include "battle/stratum/grid.h"
#include "core/core.h"
#include "corex/formats/fld.h"
#include "corex/log.h"
#include "corex/random.h"
#include "device/graphics/application.h"
#include "effect/catalogue/catalogue.h"
#include "effect/effect_system.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <set>

namespace pellmar::Interface {
namespace {

/// How far a scattered hit may turn from the side of the attacker: 95 degrees.
constexpr float scatter_spread = 1.6580628f;
constexpr float scatter_distance = 1.75f;
constexpr double flash_fade_out = 0.3;
/// The eye is never come nearer than this by the pull.
constexpr float nearest_to_eye = 5.0f;

const fld_t<singlyinf_t>& singly_table()
{
    static const fld_t<singlyinf_t> table(u"btSingly");
    return table;
}

/// The hits' own scatter, apart from every other draw of the game.
xorshift32_t& scatter_engine()
{
    static xorshift32_t engine([] {
        // A state of 0 would stay 0 for good and put every hit on the same spot.
        const std::uint32_t seed = random_seed32();
        return seed != 0 ? seed : xorshift32_t().state;
    }());
    return engine;
}

float scatter_draw(float a, float b)
{
    const auto value = static_cast<float>(scatter_engine().next());
    return (b - a) * (value / 2147483648.0f) + a;
}

/// Where a hit of the row lands on a target.
singly_point_t place_on(const singlyinf_t& row, const grid_rect_t& user, const grid_rect_t& area,
                        const rs_volume_t& volume)
{
    singly_point_t point{stratum::rect_to_world(area), 1.0f};
    if (!std::isnan(row.height_factor)) {
        point.at.y += volume.height * row.height_factor;
    } else if (!std::isnan(row.offset_y)) {
        point.at.y += row.offset_y;
    } else {
        float yaw = std::numbers::pi_v<float>;
        const D3DXVECTOR3 from = stratum::rect_to_world(user);
        const float dx = point.at.x - from.x;
        const float dz = point.at.z - from.z;
        if (!(user == area) && (dx != 0.0f || dz != 0.0f))
            yaw = std::atan2(dx, dz) + std::numbers::pi_v<float>;
        yaw += scatter_draw(-scatter_spread, scatter_spread);
        point.at.x += scatter_distance * std::sin(yaw);
        point.at.z += scatter_distance * std::cos(yaw);
        point.at.y += 10.0f * scatter_draw(0.1f, 0.6f);
    }
    if (!std::isnan(row.scale_factor))
        point.scale = volume.size * row.scale_factor;
    else if (!std::isnan(row.scale))
        point.scale = row.scale;
    return point;
}

bool has_scale(const singlyinf_t& row)
{
    return !std::isnan(row.scale_factor) || !std::isnan(row.scale);
}

/// Plays one point of a row: the white flash, nothing for the thrown numbers, or the catalogue.
void play_point(core::core_t& core, std::int32_t effect, const D3DXVECTOR3& at,
                std::optional<float> scale)
{
    if (effect == pseudo_effect::white_flash) {
        playScreenFlash(core, ScreenFlashSpeed::normal, flash_fade_out);
        return;
    }
    if (effect > pseudo_effect::white_flash && effect <= pseudo_effect::thrown_ball)
        return;
    EffectRequest request;
    request.effectId = effect;
    request.position = at;
    if (scale)
        request.scale = *scale;
    launch_in_battle_group(request);
}

/// A moment whose row the data lacks shows nothing; the log says so once for each number.
void report_missing_row(std::int32_t id)
{
    static std::mutex guard;
    static std::set<std::int32_t> reported;
    const std::scoped_lock lock(guard);
    if (reported.insert(id).second)
        debug_printf(u"btSingly has no row %d: that moment shows nothing", id);
}

double volume_factor(const singlyinf_t& row)
{
    if (row.has(singlyinf_t::silent))
        return 0.0;
    return row.has(singlyinf_t::half_volume) ? 0.5 : 1.0;
}

} // namespace

const singlyinf_t* find_singlyinf(std::int32_t id)
{
    const singlyinf_t* row = singly_table().find(id);
    if (row == nullptr && id != 0)
        report_missing_row(id);
    return row;
}

void launch_in_battle_group(const EffectRequest& request)
{
    const SpawnClass2Scope battle_group(true);
    LaunchEffect(CreateEffect(request));
}

SoundVolumeScope::SoundVolumeScope(double factor) : saved_(EffectSystem.currentVolume)
{
    if (factor <= 0.0)
        EffectSystem.currentVolume = 0;
    else if (factor < 1.0)
        EffectSystem.currentVolume = static_cast<int>(saved_ * factor);
}

SoundVolumeScope::~SoundVolumeScope()
{
    EffectSystem.currentVolume = saved_;
}

void settle_new_effects()
{
    AdvanceEffects(0.0);
}

void pull_toward_eye(D3DXVECTOR3& point, float& size, float distance)
{
    const D3DApplication* application = D3DApplication::Get();
    if (distance == 0.0f || application == nullptr)
        return;
    const D3DXVECTOR3 eye = application->eye;
    const D3DXVECTOR3 away = point - eye;
    const float length = D3DXVec3Length(away);
    if (!(length > 0.0f))
        return;
    const float wanted = std::max(length - distance, std::min(length, nearest_to_eye));
    if (!(wanted > 0.0f))
        return;
    point = eye + away * (wanted / length);
    size *= wanted / length;
}

std::vector<singly_point_t> singly_points(const singlyinf_t& row, const grid_rect_t& user_area,
                                          const std::vector<singly_target_t>& targets,
                                          const volume_filter_t& filter)
{
    std::vector<singly_point_t> points;
    for (const singly_target_t& target : targets) {
        rs_volume_t volume;
        rs_volume_t asked;
        if (filter && filter(asked, target.unit)) {
            volume.size = std::isnan(asked.size) ? volume.size : asked.size;
            volume.height = std::isnan(asked.height) ? volume.height : asked.height;
        }
        points.push_back(place_on(row, user_area, target.area, volume));
    }
    return points;
}

node_ptr launch_singly(implement_t& owner, std::int32_t singly_id, const grid_rect_t& user_area,
                       const std::vector<singly_target_t>& targets, const volume_filter_t& filter)
{
    const singlyinf_t* row = find_singlyinf(singly_id);
    if (row == nullptr || targets.empty())
        return std::make_shared<callback_t>(owner, callback_t::body_t{});
    const std::vector<singly_point_t> points = singly_points(*row, user_area, targets, filter);
    core::core_t& core = owner.core();
    const bool scaled = has_scale(*row);
    const double factor = volume_factor(*row);
    const std::int32_t effect = row->effect;
    return std::make_shared<callback_t>(owner, [&core, points, scaled, factor, effect] {
        const SoundVolumeScope volume(factor);
        for (const singly_point_t& point : points)
            play_point(core, effect, point.at,
                       scaled ? std::optional<float>(point.scale) : std::nullopt);
        if (factor < 1.0)
            settle_new_effects();
    });
}

node_ptr launch_singly_point(implement_t& owner, std::int32_t singly_id,
                             std::function<D3DXVECTOR3()> point)
{
    core::core_t& core = owner.core();
    return std::make_shared<callback_t>(owner, [&core, singly_id, point = std::move(point)] {
        const singlyinf_t* row = find_singlyinf(singly_id);
        if (row == nullptr)
            return;
        D3DXVECTOR3 at = point();
        // Either measure may be left out of a row.
        at.y += std::isnan(row->offset_y) ? 0.0f : row->offset_y;
        play_point(core, row->effect, at, std::isnan(row->scale) ? 1.0f : row->scale);
    });
}

// The facade's entries

bool interface_t::volume_of_unit(rs_volume_t& volume, UNIT_ID unit) const
{
    float a = 1.0f;
    float r = 0.0f;
    float h = 0.0f;
    if (const auto actor = implement_->find_actor(unit)) {
        a = actor->base_scale();
        r = actor->radius();
        h = actor->height();
    } else {
        const stage_t& stage = implement_->stage();
        const auto look = stage.look_of_unit ? stage.look_of_unit(unit) : std::nullopt;
        const actorinf_t* info = look ? find_actorinf(look->look_id) : nullptr;
        if (info == nullptr)
            return false;
        a = look->base_scale;
        r = std::isnan(info->radius) ? 5.0f : info->radius;
        h = std::isnan(info->height) ? 1.0f : info->height;
    }
    const float root4 = std::pow(2.0f, 0.25f);
    volume.size = a * r * root4 * 0.25f;
    volume.height = a * h * root4 * 0.5f * std::numbers::sqrt2_v<float>;
    return true;
}

node_ptr interface_t::effect(std::int32_t singly_id, const grid_rect_t& user_area, UNIT_ID target,
                             const grid_rect_t& target_area) const
{
    return launch_singly(*implement_, singly_id, user_area, {{target, target_area}},
                         [this](rs_volume_t& volume, UNIT_ID unit) {
                             return volume_of_unit(volume, unit);
                         });
}

node_ptr interface_t::launch_singly_at_actor(std::int32_t singly_id, UNIT_ID unit) const
{
    implement_t& owner = *implement_;
    return launch_singly_point(owner, singly_id, [&owner, unit] {
        const auto actor = owner.find_actor(unit);
        return actor ? actor->center() : D3DXVECTOR3{0.0f, 0.0f, 0.0f};
    });
}

node_ptr interface_t::launch_singly_at_cell(std::int32_t singly_id, horizontal_t cell) const
{
    const D3DXVECTOR3 at = stratum::float_grid_to_world_at_height(stratum::grid_to_float(cell), 0);
    return launch_singly_point(*implement_, singly_id, [at] { return at; });
}

} // namespace pellmar::Interface
