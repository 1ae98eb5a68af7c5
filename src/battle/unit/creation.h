#pragma once

#include "battle/fwd.h"
#include "battle/stratum/direction.h"
#include "battle/unit/flags.h"
#include "corex/random.h"

#include <array>

namespace pellmar::battle::unit {

/// The four words that the seeds of new units are cut from.
using seed_table_t = std::array<std::uint32_t, 4>;

/// All that an object is constructed from. A floor object reads it only as far as `position`.
struct creation_t {
    system_t* system = nullptr;
    serial_t serial = 0;
    const info::unitinf_t* row = nullptr;
    token_t hide_token;
    horizontal_t position;

    stratum::dir_t dir = stratum::dir::south;
    xorshift64_t seeds;
    unit_flags_t flags;
    std::shared_ptr<logic::pc_t> pc;
    std::shared_ptr<logic::ai_t> ai;
    std::int32_t general = 0;
    std::shared_ptr<hug_t> hug;

    /// For a unit that takes the place of `source`: shares its memory, its hold and its token.
    void inherit(const unit_t& source);
};

/// For a floor object. It takes the battle's next serial.
creation_t make_creation(system_t& system, const info::unitinf_t& row, horizontal_t position);

/// For a unit with `unit_flag` bits; its seeds are cut from `table`, or else from the battle's.
creation_t make_creation(system_t& system, const info::unitinf_t& row, horizontal_t position,
                         stratum::dir_t dir, std::uint32_t flags,
                         const seed_table_t* table = nullptr);

/// Never zero.
xorshift64_t unit_seeds(serial_t serial, const seed_table_t& table);

} // namespace pellmar::battle::unit
