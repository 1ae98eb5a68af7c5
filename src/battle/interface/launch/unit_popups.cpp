// Numbers, the level-up sign and plain marks that pop up over a unit.

#include "battle/interface/command/callbacks.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/interface/launch/launcher.h"
#include "battle/interface/launch/popup_point.h"
#include "battle/stratum/grid.h"
#include "corex/numbers.h"
#include "device/sound/sound_effects.h"
#include "effect/catalogue/catalogue.h"
#include "puppet/implement.h"
#include "puppet/puppet.h"

#include <cmath>
#include <cstdlib>

namespace pellmar::Interface {
namespace {

namespace popup_effect {
inline constexpr std::int32_t mark = 704;
inline constexpr std::int32_t level = 705;
inline constexpr std::int32_t gain = 708;
inline constexpr std::int32_t loss = 709;
} // namespace popup_effect

std::int32_t number_effect(double value, bool alternate)
{
    if (value != 0.0)
        return value < 0.0 ? popup_effect::loss : popup_effect::gain;
    return alternate ? popup_effect::loss : popup_effect::gain;
}

node_ptr number_at(implement_t& owner, const popup_point_t& at, double value, bool alternate)
{
    EffectRequest request;
    request.effectId = number_effect(value, alternate);
    request.scale = 1.0f;
    // A value that is not a number shows 0, not the integer stand-in for no value.
    const std::int32_t whole = real_to_int(std::trunc(value));
    request.param1 = EffectParam::from_bits(whole == no_int_value ? 0 : std::abs(whole));
    return std::make_shared<callback_t>(owner, [request, at]() mutable {
        request.position = at.now();
        launch_in_battle_group(request);
    });
}

node_ptr effect_at(implement_t& owner, std::int32_t effect, const popup_point_t& at,
                   bool with_sound)
{
    return std::make_shared<callback_t>(owner, [effect, at, with_sound] {
        EffectRequest request;
        request.effectId = effect;
        request.position = at.now();
        launch_in_battle_group(request);
        if (with_sound)
            (void)sound::play_se(u"se076", 1.0f, 0.0f);
    });
}

} // namespace

popup_point_t::popup_point_t(const interface_t& facade, stratum::grid_point_t middle, UNIT_ID unit,
                             float extra_height)
    : over_square_(stratum::float_grid_to_world_at_height(middle, 0.0f))
{
    const float height = facade.unit_extent(unit, extra_height).height;
    if (!std::isnan(height))
        over_square_.y += height;
    if (const auto actor = facade.implement().find_actor(unit); actor && actor->bogey_link)
        follower_ = actor;
}

D3DXVECTOR3 popup_point_t::now() const
{
    const auto follower = follower_.lock();
    if (!follower || !follower->bogey_link || !follower->puppet)
        return over_square_;
    const D3DXVECTOR3& body = follower->puppet->impl->position;
    return {body.x, over_square_.y, body.z};
}

node_ptr interface_t::pop_number(const grid_rect_t& area, UNIT_ID unit, float extra_height,
                                 double value, bool alternate) const
{
    const popup_point_t at(*this, stratum::rect_center(area), unit, extra_height);
    return number_at(*implement_, at, value, alternate);
}

node_ptr interface_t::pop_number_at(const grid_rect_t& area, const grid_rect_t& other,
                                    UNIT_ID unit, float extra_height, double value,
                                    bool alternate) const
{
    const popup_point_t at(*this, stratum::rects_midpoint(area, other), unit, extra_height);
    return number_at(*implement_, at, value, alternate);
}

node_ptr interface_t::pop_level(const grid_rect_t& area, UNIT_ID unit, float extra_height,
                                bool with_sound) const
{
    const popup_point_t at(*this, stratum::rect_center(area), unit, extra_height);
    return effect_at(*implement_, popup_effect::level, at, with_sound);
}

node_ptr interface_t::pop_mark(const grid_rect_t& area, UNIT_ID unit, float extra_height) const
{
    const popup_point_t at(*this, stratum::rect_center(area), unit, extra_height);
    return effect_at(*implement_, popup_effect::mark, at, false);
}

} // namespace pellmar::Interface
