#include "battle/logic/keyed_streams.h"

#include "data/state/game_data.h"
#include "data/state/script_values.h"

#include <map>

namespace pellmar::battle::logic {

namespace {

using stream_map_t = std::map<stream_key_t, xorshift64_t>;

stream_map_t& streams()
{
    static stream_map_t* map = [] {
        auto* made = new stream_map_t;
        data::add_reset_listener([made](data::reset_scope scope) {
            if (scope == data::reset_scope::everything)
                made->clear();
        });
        return made;
    }();
    return *map;
}

/// What an all-zero seed is replaced by, for zero never leaves zero.
constexpr std::uint32_t fallback_low = 0xCBBF7A44u;
constexpr std::uint32_t fallback_high = 0x0139408Du;

std::uint32_t ivalue_word(std::uint32_t key)
{
    return static_cast<std::uint32_t>(data::get_ivalue(key));
}

} // namespace

xorshift64_t& keyed_stream(stream_key_t key, const std::function<xorshift64_t()>& seed)
{
    stream_map_t& map = streams();
    if (const auto found = map.find(key); found != map.end())
        return found->second;
    return map.emplace(key, seed()).first->second;
}

xorshift64_t game_seeded_stream(std::uint32_t salt)
{
    const std::uint32_t low =
        ~ivalue_word(data::ivalue::seed_3) ^ ivalue_word(data::ivalue::seed_1) ^ salt;
    const std::uint32_t high =
        ~ivalue_word(data::ivalue::seed_2) ^ ivalue_word(data::ivalue::seed_0) ^ salt;
    if (low == 0 && high == 0)
        return xorshift64_t(fallback_low, fallback_high);
    return xorshift64_t(low, high);
}

xorshift64_t& step_stream(serial_t serial)
{
    const auto salt = static_cast<std::uint32_t>(serial);
    return keyed_stream({-1, static_cast<std::int32_t>(serial)},
                        [salt] { return game_seeded_stream(salt); });
}

} // namespace pellmar::battle::logic
