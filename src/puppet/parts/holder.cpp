#include "puppet/parts/holder.h"

#include "adv/sprite/sprite.h"
#include "puppet/locater.h"
#include "puppet/model_loading.h"
#include "puppet/parts/effect_part.h"
#include "puppet/parts/model_part.h"
#include "puppet/parts/sprite_part.h"

#include <cfloat>
#include <cmath>

namespace pellmar::puppet {

std::unique_ptr<locater_t> holder_t::locater(std::weak_ptr<const void> /*owner*/,
                                             const string_t& /*frame*/) const
{
    return nullptr;
}

motion_start_t normalize_start(double length, double start, int count)
{
    if (!(length > 0) || !std::isfinite(length)) {
        start = 0;
    } else if (start >= DBL_MAX) {
        start = length;
        count = 0;
    } else {
        while (count > 0 && start >= length) {
            start -= length;
            --count;
        }
    }
    return {start, std::max(count, 0)};
}

double loop_position(double length, double start)
{
    if (!(length > 0) || !std::isfinite(length))
        return 0;
    if (start >= DBL_MAX)
        return length;
    return std::fmod(start, length);
}

std::unique_ptr<holder_t> make_part(std::int32_t kind, const wstring_t& name, bool large,
                                    bool private_copy, bool numbered)
{
    if (kind == 'M')
        return std::make_unique<model_t>(load_model_part(name.view(), private_copy), large);
    if (kind == 'S')
        return std::make_unique<sprite_t>(CreateSprite(name.view(), puppet_mip_levels), numbered);
    return std::make_unique<sprite_t>(nullptr, false);
}

std::unique_ptr<holder_t> make_effect_part(const effect_body_t& body)
{
    return std::make_unique<effect_t>(body);
}

} // namespace pellmar::puppet
