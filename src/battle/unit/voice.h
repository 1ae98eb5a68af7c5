#pragma once

#include "device/sound/voices.h"

#include <cstdint>
#include <vector>

namespace pellmar::battle {

/// The occasions on which a unit speaks or cries out.
namespace voice_kind {
enum : std::int32_t {
    arrival = 1,
    hurt = 12,
    death = 16,
    last_words = 17,
    muffled = 22, ///< The only one that a silenced unit has.
    hungry = 33,
    starving = 34,
};
}

/// The lines that a unit may speak.
using voice_list_t = std::vector<sound::voice_t>;

} // namespace pellmar::battle
