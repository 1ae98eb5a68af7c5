#pragma once

#include "battle/fwd.h"
#include "corex/random.h"

#include <cstdint>
#include <functional>

/// Random streams that outlive a battle, each under a key of two words. A game reset forgets them.
namespace pellmar::battle::logic {

struct stream_key_t {
    std::int32_t first = 0;
    std::int32_t second = 0;

    auto operator<=>(const stream_key_t&) const = default;
};

/// The stream of `key`; one that does not exist yet starts from what `seed` gives.
xorshift64_t& keyed_stream(stream_key_t key, const std::function<xorshift64_t()>& seed);

/// Seeds from the script integers that seed the game, turned by `salt`. Never zero.
xorshift64_t game_seeded_stream(std::uint32_t salt);

/// The stream that a unit's reflexes draw from.
xorshift64_t& step_stream(serial_t serial);

} // namespace pellmar::battle::logic
