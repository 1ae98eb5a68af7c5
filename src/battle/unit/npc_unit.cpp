#include "battle/unit/npc_unit.h"

#include "battle/unit/creation.h"

namespace pellmar::battle::unit {

npc_unit_t::npc_unit_t(const creation_t& creation) : unit_t(creation), ai_(creation.ai) {}

logic::ai_t& npc_unit_t::get_ai() const
{
    if (!ai_)
        ai_ = std::make_shared<logic::ai_t>(seeds, flags);
    return *ai_;
}

std::vector<stratum::grid_no> npc_unit_t::ai_route() const
{
    const logic::cell_memory_t& path = get_ai().planned_path;
    return {path.begin(), path.end()};
}

logic::lurk_record_t& npc_unit_t::lurk_record() const
{
    logic::ai_t& ai = get_ai();
    if (!ai.lurk)
        ai.lurk = logic::pick_disguise(*this);
    return *ai.lurk;
}

xorshift64_t& npc_unit_t::extra_stream() const
{
    logic::ai_t& ai = get_ai();
    if (!ai.extra_stream)
        seed_extra_stream();
    return *ai.extra_stream;
}

void npc_unit_t::seed_extra_stream() const
{
    constexpr int steps_from_seeds = 3;
    xorshift64_t stream = seeds;
    stream.discard(steps_from_seeds);
    get_ai().extra_stream = stream;
}

void npc_unit_t::store_logic(binary_writer_t& writer) const
{
    if (ai_)
        ai_->store(writer);
}

} // namespace pellmar::battle::unit
