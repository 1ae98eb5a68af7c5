#include "battle/stratum/floor_handle.h"

#include "data/config/bt_config.h"

namespace pellmar::stratum {
namespace {

constexpr SIZE default_plain_size{21, 15};

std::int32_t draw_side(xorshift128_t& engine, int smallest_entry, int largest_entry)
{
    return engine.uniform_int(btconfig_int(smallest_entry, 10), btconfig_int(largest_entry, 20));
}

SIZE choose_plain_size(const xorshift128_t& seed, floor_mode mode, std::uint32_t room_id)
{
    xorshift128_t engine = seed;
    const roominf_t* const row = find_roominf(room_id, engine);
    if (row && mode == floor_mode::plain)
        return {row->fixed_width, row->fixed_height};
    if (!row || mode != floor_mode::plain_random)
        return default_plain_size;

    engine = seed;
    const std::int32_t width =
        draw_side(engine, config::entry::floor_min_width, config::entry::floor_max_width);
    const std::int32_t height =
        draw_side(engine, config::entry::floor_min_depth, config::entry::floor_max_depth);
    return {width, height};
}

} // namespace

bool floor_handle_t::build_floor(const xorshift128_t& seed, floor_mode mode, std::uint32_t room_id,
                                 SIZE& plain_size)
{
    if (mode == floor_mode::random) {
        plain_size = {};
        return create_model([&] { return ROGUE::CreateRogueMap(room_id, seed); });
    }
    plain_size = choose_plain_size(seed, mode, room_id);
    return build_plain_floor(plain_size);
}

bool floor_handle_t::build_plain_floor(SIZE inner_size)
{
    return create_model([&] { return ROGUE::CreatePlainMap(inner_size.cx, inner_size.cy); });
}

bool floor_handle_t::create_model(const std::function<ROGUE::CRogueMap()>& make_map)
{
    if (model_)
        return false;
    try {
        model_ = std::make_unique<implement_t>(make_map(), draw_nodes_, advance_nodes_);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace pellmar::stratum
