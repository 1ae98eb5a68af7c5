#include "data/info/tables.h"

#include "corex/formats/fld.h"
#include "data/config/bt_config.h"
#include "data/info/race_numbers.h"
#include "data/info/table_caches.h"
#include "data/state/game_data.h"
#include "data/state/script_hooks.h"
#include "data/text/text_tables.h"

#include <tuple>

namespace pellmar::info {
namespace {

struct file_order {
    bool operator()(const levelinf_t&, const levelinf_t&) const { return false; }
};

struct by_unit {
    bool operator()(const racenoinf_t& a, const racenoinf_t& b) const
    {
        return std::tie(a.unit_id, a.sub, a.kind) < std::tie(b.unit_id, b.sub, b.kind);
    }
};

struct tables_t {
    fld_t<unitinf_t> units{u"btUnit", true, fld_detail::need_t::essential};
    fld_t<skillinf_t> skills{u"btSkill"};
    fld_t<passiveinf_t> passives{u"btPassive"};
    fld_t<conditioninf_t> conditions{u"btCondition"};
    fld_t<floorinf_t> floors{u"btFloor", true, fld_detail::need_t::essential};
    fld_t<difficultyinf_t> difficulties{u"btDifficulty"};
    fld_t<levelinf_t, file_order> levels{u"btLevel"};
    fld_t<growinf_t> growth{u"btGrow"};
    fld_t<masterinf_t> masters{u"btMaster"};
    fld_t<captureinf_t> captures{u"btCapture"};
    fld_t<deviltryinf_t> deviltry{u"btDeviltry"};
    fld_t<shopinf_t> shops{u"btShop"};
    fld_t<exchangeinf_t> exchanges{u"btExchange"};
    fld_t<racenoinf_t, by_unit> race_numbers{u"btRaceNo"};
};

const tables_t& tables()
{
    static tables_t all;
    return all;
}

bool is_shape_changer(std::int32_t id)
{
    const unitinf_t* row = find_unitinf(id);
    return row && row->shape_changer;
}

} // namespace

detail::table_caches_t& detail::table_caches()
{
    static table_caches_t caches;
    return caches;
}

std::span<const unitinf_t> unit_rows()
{
    return tables().units.rows();
}

const unitinf_t* find_unitinf(std::int32_t id)
{
    return tables().units.find(id);
}

std::span<const skillinf_t> skill_rows()
{
    return tables().skills.rows();
}

const skillinf_t* find_skillinf(std::int32_t id)
{
    return tables().skills.find(id);
}

std::span<const skillinf_t> skillinf_equal_range(std::int32_t id)
{
    return tables().skills.equal_range(id);
}

std::span<const passiveinf_t> passiveinf_equal_range(std::int32_t owner_id)
{
    return tables().passives.equal_range(owner_id);
}

std::span<const conditioninf_t> condition_rows()
{
    return tables().conditions.rows();
}

const conditioninf_t* find_conditioninf(std::int32_t id)
{
    return tables().conditions.find(id);
}

std::span<const floorinf_t> floor_rows()
{
    return tables().floors.rows();
}

const floorinf_t* find_floorinf(std::int32_t id)
{
    return tables().floors.find(id);
}

const floorinf_t* find_floorinf_or_serial(std::int32_t id)
{
    if (id_class_of(id) != id_class::stage)
        return find_floorinf(id);
    const auto floors = floor_rows();
    const auto found = std::ranges::find(floors, id, &floorinf_t::stage_id);
    return found != floors.end() ? &*found : nullptr;
}

const difficultyinf_t* find_difficultyinf(std::int32_t id)
{
    return tables().difficulties.find(id);
}

std::int32_t difficulty_id()
{
    return data::script_hooks::difficulty();
}

const difficultyinf_t& current_difficulty()
{
    static const difficultyinf_t neutral{.experience_rate = 1,
                                         .damage_to_party = 1,
                                         .damage_to_enemies = 1,
                                         .dp_rate = 1,
                                         .item_quality = 1};
    const difficultyinf_t* row = find_difficultyinf(difficulty_id());
    return row ? *row : neutral;
}

std::span<const levelinf_t> level_rows()
{
    return tables().levels.rows();
}

std::int32_t level_exp_threshold(std::int32_t level)
{
    if (level < 1)
        return 0;
    const auto levels = level_rows();
    return std::cmp_less(level, levels.size()) ? levels[level].threshold : INT32_MAX;
}

const growinf_t* find_growinf(std::int32_t id)
{
    return tables().growth.find(id);
}

const masterinf_t* find_masterinf(std::int32_t id)
{
    return tables().masters.find(id);
}

const captureinf_t* find_capture_record(std::int32_t unit_id)
{
    const captureinf_t* record = tables().captures.find(unit_id);
    if (!record || unit_id % 10 != companion_variant || !is_shape_changer(unit_id))
        return record;

    captureinf_t variant = *record;
    variant.result_id = species_of(record->result_id) + companion_variant;
    if (!is_shape_changer(variant.result_id))
        return record;
    return &detail::table_caches().variant_captures.try_emplace(unit_id, variant).first->second;
}

std::span<const deviltryinf_t> deviltry_rows()
{
    return tables().deviltry.rows();
}

const deviltryinf_t* find_deviltryinf(std::int32_t skill_id)
{
    return tables().deviltry.find(skill_id);
}

std::span<const shopinf_t> shopinf_equal_range(std::int32_t id)
{
    return tables().shops.equal_range(id);
}

std::span<const exchangeinf_t> exchangeinf_equal_range(std::int32_t id)
{
    return tables().exchanges.equal_range(id);
}

std::span<const racenoinf_t> race_number_rows()
{
    return tables().race_numbers.rows();
}

std::int32_t valet_race_number(std::int32_t unit_id)
{
    const racenoinf_t companion{.kind = 2, .sub = 4, .unit_id = unit_id};
    const auto rows = tables().race_numbers.rows();
    const auto [first, last] = std::equal_range(rows.begin(), rows.end(), companion, by_unit{});
    return first != last ? first->race_number : 0;
}

void reset_tables()
{
    data::reset_game_data();
    detail::table_caches() = {};
    config::bt_config().reset();
    config::bt_config_local().reset();
    reset_text_tables();
    reset_data_tables();
}

} // namespace pellmar::info
