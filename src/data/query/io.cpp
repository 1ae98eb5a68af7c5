#include "data/query/io.h"

namespace pellmar::camp {

result_id io_t::summon_valet(const skill_t*, std::int32_t, input_t&)
{
    return result_id::refused;
}

result_id io_t::apply_item_action(const skill_t*, std::int32_t, input_t&)
{
    return result_id::refused;
}

preview_t io_t::preview_item(const skill_t&, const skill_t*)
{
    return {};
}

item_usability_t io_t::item_use_state(std::int32_t index) const
{
    return can_use_item(index) ? item_usability_t::usable : item_usability_t::never;
}

result_id io_t::throw_item(std::int32_t, input_t&, throw_mode)
{
    return result_id::refused;
}

result_id io_t::use_item_as_action(std::int32_t, std::int32_t, input_t&)
{
    return result_id::refused;
}

result_id io_t::drop_item(std::int32_t, bool*)
{
    return result_id::refused;
}

result_id io_t::use_floor_item(const item_t&, input_t&, const item_t*, const item_t*)
{
    return result_id::refused;
}

result_id io_t::throw_floor_item(std::int32_t, input_t&, throw_mode)
{
    return result_id::refused;
}

result_id io_t::use_floor_item_as_action(const item_t&, std::int32_t, input_t&)
{
    return result_id::refused;
}

result_id io_t::take_and_equip(const floor_equip_request_t&, input_t&)
{
    return result_id::refused;
}

result_id io_t::take_floor_item(const item_t&, bool*)
{
    return result_id::refused;
}

result_id io_t::swap_item(const item_t&, bool*, std::int32_t)
{
    return result_id::refused;
}

} // namespace pellmar::camp
