#include "data/valet/youkon.h"

#include "data/config/bt_config.h"
#include "data/state/game_state.h"
#include "data/state/script_values.h"

#include <algorithm>

namespace pellmar::data {
namespace {

using detail::clamp_to_limit;

bool is_writable(std::int32_t id, std::int32_t index)
{
    return index >= 0 && index < youkon_total && valet_exists(id);
}

std::int32_t store_party_youkon(std::int64_t wanted)
{
    const std::int32_t before = party_youkon();
    set_ivalue(ivalue::youkon, clamp_to_limit(wanted, youkon_limit()));
    return wrapping_sub(party_youkon(), before);
}

std::int32_t store_valet_youkon(std::int32_t id, std::int32_t index, std::int64_t wanted)
{
    if (!is_writable(id, index))
        return 0;
    const std::int32_t value = clamp_to_limit(wanted, valet_youkon_limit(id, index));
    return wrapping_sub(value, std::exchange(find_valet_for_change(id)->youkon[index], value));
}

std::int32_t cost_of(std::int32_t id, std::int32_t index, std::int64_t wanted)
{
    if (!is_writable(id, index))
        return 0;
    const std::int64_t target = clamp_to_limit(wanted, valet_youkon_limit(id, index));
    const std::int64_t gain = clamp_to_limit(target - valet_youkon(id, index), INT32_MAX);
    return clamp_to_limit(gain * btconfig_int(config::entry::youkon_unit_cost, 0), INT32_MAX);
}

} // namespace

std::int32_t party_youkon()
{
    return get_ivalue(ivalue::youkon);
}

std::int32_t youkon_limit()
{
    return std::max(btconfig_int(config::entry::youkon_limit, 999), 0);
}

std::int32_t set_party_youkon(std::int32_t value)
{
    return store_party_youkon(value);
}

std::int32_t btl_add_youkon(std::int32_t amount)
{
    return amount != 0 ? store_party_youkon(std::int64_t{party_youkon()} + amount) : 0;
}

youkon_t valet_youkon_block(std::int32_t id)
{
    const valet_t* valet = find_valet(id);
    return valet ? valet->youkon : youkon_t{};
}

std::int32_t valet_youkon(std::int32_t id, std::int32_t index)
{
    const youkon_t youkon = valet_youkon_block(id);
    if (index == youkon_total)
        return wrapping_add(youkon[1], wrapping_add(youkon[2], youkon[3]));
    return is_writable(id, index) ? youkon[index] : 0;
}

std::int32_t valet_youkon_limit(std::int32_t id, std::int32_t index)
{
    const std::int32_t shared = btconfig_int(config::entry::valet_youkon_limit, 50);
    if (!is_writable(id, index))
        return index == youkon_total && valet_exists(id) ? shared : 0;
    const std::int32_t unused = wrapping_sub(shared, valet_youkon(id, youkon_total));
    return wrapping_add(valet_youkon(id, index), unused);
}

std::int32_t set_valet_youkon(std::int32_t id, std::int32_t index, std::int32_t value)
{
    return store_valet_youkon(id, index, value);
}

std::int32_t add_valet_youkon(std::int32_t id, std::int32_t index, std::int32_t amount)
{
    const std::int64_t wanted = std::int64_t{valet_youkon(id, index)} + amount;
    return amount != 0 ? store_valet_youkon(id, index, wanted) : 0;
}

std::int32_t compute_set_youkon_cost(std::int32_t id, std::int32_t index, std::int32_t value)
{
    return cost_of(id, index, value);
}

std::int32_t btl_compute_add_youkon_cost(std::int32_t id, std::int32_t index, std::int32_t amount)
{
    return amount != 0 ? cost_of(id, index, std::int64_t{valet_youkon(id, index)} + amount) : 0;
}

} // namespace pellmar::data
