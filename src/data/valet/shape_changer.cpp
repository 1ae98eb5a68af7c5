// The forms of a shape-changer are separate valets that share all their progress.

#include "data/info/tables.h"
#include "data/valet/youkon.h"
#include "data/valet/youriki.h"

#include <algorithm>

namespace pellmar::data {
namespace {

struct progress_t {
    level_state_t state;
    std::int32_t best_experience = 0;
    youkon_t youkon{};
    std::int32_t youriki = 0;
    std::int32_t rank = 0;
};

bool is_shape_changer(std::int32_t id)
{
    const info::unitinf_t* row = info::find_unitinf(id);
    return row && row->shape_changer;
}

std::vector<std::int32_t> shape_changers()
{
    std::vector<std::int32_t> ids;
    for (const auto& [id, valet] : valet_map()) {
        if (id != 0 && is_shape_changer(id))
            ids.push_back(id);
    }
    return ids;
}

void raise(std::int32_t& best, std::int32_t value)
{
    best = std::max(best, value);
}

progress_t best_progress(const std::vector<std::int32_t>& ids)
{
    progress_t best;
    for (const std::int32_t id : ids) {
        const valet_t& valet = *find_valet(id);
        raise(best.state.level, valet.state.level);
        raise(best.state.best_level, valet.state.best_level);
        raise(best.state.exp, valet.state.exp);
        raise(best.best_experience, best_experience(id));
        for (std::int32_t part = 1; part < youkon_total; ++part)
            raise(best.youkon[part], valet.youkon[part]);
        raise(best.youriki, valet_youriki(id));
        raise(best.rank, valet_youriki_rank(id));
    }
    return best;
}

/// The parts are emptied first, so that what is being replaced does not count against the limit.
void give_youkon(std::int32_t id, const youkon_t& youkon)
{
    for (std::int32_t part = 1; part < youkon_total; ++part)
        set_valet_youkon(id, part, 0);
    for (std::int32_t part = 1; part < youkon_total; ++part)
        set_valet_youkon(id, part, youkon[part]);
}

void give_progress(std::int32_t id, const progress_t& progress)
{
    valet_t* valet = find_valet_for_change(id);
    if (!valet)
        return;
    valet->state = progress.state;
    set_best_experience(id, progress.best_experience);
    for (std::int32_t part = 1; part < youkon_total; ++part)
        set_valet_youkon(id, part, progress.youkon[part]);
    btl_set_valet_youriki(id, progress.youriki);
    set_valet_youriki_rank(id, progress.rank);
}

} // namespace

std::vector<std::int32_t> linked_valets(std::int32_t id)
{
    if (!is_shape_changer(id))
        return {};
    std::vector<std::int32_t> ids = shape_changers();
    std::erase(ids, id);
    return ids;
}

void initialize_party()
{
    std::vector<std::int32_t> group = shape_changers();
    const progress_t best = best_progress(group);
    if (group.size() == 1) {
        const std::int32_t species = species_of(group.front());
        group.insert(group.end(), {species, species + companion_variant});
    }
    for (const std::int32_t id : group)
        give_progress(id, best);
}

void sync_shared_youkon(std::int32_t id)
{
    if (!valet_exists(id))
        return;
    for (const std::int32_t other : linked_valets(id))
        give_youkon(other, valet_youkon_block(id));
}

void sync_shared_youriki(std::int32_t id)
{
    for (const std::int32_t other : linked_valets(id)) {
        btl_set_valet_youriki(other, valet_youriki(id));
        set_valet_youriki_rank(other, valet_youriki_rank(id));
    }
}

} // namespace pellmar::data
