#include "battle/unit/creation.h"

#include "battle/system.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"

#include <bit>

namespace pellmar::battle::unit {

void creation_t::inherit(const unit_t& source)
{
    if (const auto* player = dynamic_cast<const player_unit_t*>(&source))
        pc = player->pc_;
    if (const auto* npc = dynamic_cast<const npc_unit_t*>(&source))
        ai = npc->ai_;
    hide_token = source.hide_token;
    general = source.general;
    hug = source.hug;
}

creation_t make_creation(system_t& system, const info::unitinf_t& row, horizontal_t position)
{
    return creation_t{
        .system = &system, .serial = system.next_serial(), .row = &row, .position = position};
}

creation_t make_creation(system_t& system, const info::unitinf_t& row, horizontal_t position,
                         stratum::dir_t dir, std::uint32_t flags, const seed_table_t* table)
{
    creation_t creation = make_creation(system, row, position);
    creation.dir = dir;
    creation.flags.bits = flags;
    creation.seeds = unit_seeds(creation.serial, table ? *table : system.seeds.state);
    return creation;
}

xorshift64_t unit_seeds(serial_t serial, const seed_table_t& table)
{
    const auto s = static_cast<std::uint32_t>(serial);
    const std::uint32_t q = s / 7;
    const std::uint32_t high = std::rotl(table[q % 4], static_cast<int>(q % 32));
    const std::uint32_t low = std::rotl(table[s % 4], static_cast<int>(s % 31));
    if (low == 0 && high == 0)
        return xorshift64_t(0xCBBF7A44u, 0x0139408Du);
    return xorshift64_t(low, high);
}

} // namespace pellmar::battle::unit
