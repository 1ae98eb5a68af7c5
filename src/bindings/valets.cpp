// The valets: their levels, their training, and their youkon and youriki.

#include "data/valet/valets.h"

#include "battle/life_cycle.h"
#include "bindings/families.h"
#include "data/info/tables.h"
#include "data/state/status.h"
#include "data/valet/build_up.h"
#include "data/valet/youkon.h"
#include "data/valet/youriki.h"

#include <algorithm>

namespace bindings {
namespace {

using namespace pellmar;
using namespace pellmar::data;

int valet_exp(int id)
{
    const valet_t* valet = find_valet(id);
    return valet ? valet->state.exp : 0;
}

int valet_min_level(int id)
{
    const info::unitinf_t* row = info::find_unitinf(id);
    return row && row->kind == info::unit_kind::creature ? row->base_level : 0;
}

/// The party is chosen between battles: while one runs, nobody is taken along or left behind.
bool take_along(int id, bool active)
{
    if (battle::current_battle())
        return false;
    if (!valet_exists(id)) {
        set_valet_active(id, false);
        return false;
    }
    set_valet_active(id, active);
    return true;
}

info::level_change add_valet_exp(int id, int amount)
{
    const auto sum = std::clamp<std::int64_t>(std::int64_t{valet_exp(id)} + amount, 0, INT32_MAX);
    return set_valet_exp(id, static_cast<int>(sum)).kind;
}

info::level_change build_up_valet(int id, int levels)
{
    const build_up_result_t result = btl_build_up_valet(id, levels);
    raise_bexp(id);
    return result.change.kind;
}

bool dismiss_valet(int id)
{
    erase_valet(id);
    return id != 0;
}

bool any_valet_at_max_level()
{
    return std::ranges::any_of(valet_map(), [](const auto& entry) {
        return entry.second.state.level >= valet_max_level();
    });
}

void bind_roster(script::Binder& bind)
{
    bind("BTL_IsValetExist", valet_exists);
    bind("BTL_IsValetActive", [](int id) { return active_valet_set().contains(id); });
    bind("_BTL_IsValetAlive", [](int id) { return valet_life_state(id) >= 1.0; });
    bind("BTL_GetValetCount", [] { return valet_map().size(); });
    bind("BTL_SetValetActive", take_along);
    bind("BTL_EraseValet", dismiss_valet);
    bind("BTL_ResetActiveValets", btl_reset_active_valets);
    bind("BTL_NormalizeSpoofer", initialize_party);
}

void bind_levels(script::Binder& bind)
{
    bind("BTL_GetValetLevel", valet_level);
    bind("BTL_GetValetExp", valet_exp);
    bind("BTL_GetValetMinLevel", valet_min_level);
    bind("_BTL_GetValetMaxLevel", [](int) { return valet_max_level(); });
    bind("BTL_GetRemainExp", btl_get_remain_exp);
    bind("BTL_GetTenderExp", valet_level_span);
    bind("BTL_SetValetLevel", [](int id, int level) { return set_valet_level(id, level).kind; });
    bind("BTL_SetValetExp",
         [](int id, int experience) { return set_valet_exp(id, experience).kind; });
    bind("BTL_AddValetExp", add_valet_exp);
    bind("BTL_BuildUpValet", build_up_valet);
}

void bind_youkon(script::Binder& bind)
{
    bind("BTL_GetYoukon", party_youkon);
    bind("BTL_GetYoukonLimit", youkon_limit);
    bind("BTL_SetYoukon", set_party_youkon);
    bind("BTL_AddYoukon", btl_add_youkon);
    bind("_BTL_GetValetYoukon", valet_youkon);
    bind("_BTL_GetValetYoukonLimit", valet_youkon_limit);
    bind("BTL_SetValetYoukon", set_valet_youkon);
    bind("BTL_AddValetYoukon", add_valet_youkon);
    bind("BTL_ComputeSetYoukonCost", compute_set_youkon_cost);
    bind("BTL_ComputeAddYoukonCost", btl_compute_add_youkon_cost);
}

void bind_youriki(script::Binder& bind)
{
    bind("BTL_CheckYouriki", any_valet_at_max_level);
    bind("BTL_ActivateYouriki", [] {});
    bind("BTL_InactivateYouriki", [] {});
    bind("_BTL_IsActiveYouriki", is_youriki_active);
    bind("BTL_GetValetYourikiLimit", btl_get_valet_youriki_limit);
    bind("BTL_GetValetYouriki", valet_youriki);
    bind("BTL_SetValetYouriki", btl_set_valet_youriki);
    bind("BTL_AddValetYouriki", add_valet_youriki);
    bind("BTL_GetValetYourikiRank", valet_youriki_rank);
    bind("BTL_GetValetYourikiRankLimit", youriki_rank_limit);
    bind("BTL_SetValetYourikiRank", set_valet_youriki_rank);
    bind("BTL_AddValetYourikiRank", btl_add_valet_youriki_rank);
    bind("BTL_GetValetYourikiRankSkill", youriki_rank_skill);
}

} // namespace

void bind_valets(script::Binder& bind)
{
    bind_roster(bind);
    bind_levels(bind);
    bind_youkon(bind);
    bind_youriki(bind);
}

} // namespace bindings
