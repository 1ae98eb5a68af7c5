#include "support/data/small_world.h"

#include "corex/formats/binary_writer.h"
#include "data/config/bt_config.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "data/text/text_tables.h"
#include "data/valet/youkon.h"
#include "data/valet/youriki.h"

namespace support {
namespace {

using namespace pellmar;
using namespace pellmar::info;

unitinf_t creature(std::int32_t id, std::uint32_t weapons = 0)
{
    unitinf_t row{.id = id, .kind = weapons ? unit_kind::member : unit_kind::creature};
    row.usable_weapons = weapons;
    row.base_level = 3;
    row.growth_id = 1;
    std::ranges::copy(std::array{20.0f, 5.0f, 2.0f, 3.0f}, row.base_stats);
    row.guest = id == world::visitor;
    row.shape_changer = species_of(id) == world::mimic;
    return row;
}

unitinf_t item(std::int32_t id, unit_kind kind, std::int32_t category, float power = 0)
{
    unitinf_t row{.id = id, .kind = kind};
    row.category_id = category;
    row.price = 100;
    row.power = power;
    if (row.is_stackable_kind()) {
        row.max_stack = 99;
        row.found_stack = 3;
    }
    if (kind == unit_kind::weapon)
        row.weapon_class = id == world::staff ? weapon_class::staff : weapon_class::blade;
    if (id == world::coat) {
        row.bonus_descriptors = 0xC;
        row.bonus_values[0] = 0.5f;
    }
    if (id == world::shelf)
        row.use = item_use::expand_storage;
    row.known = row.is_stackable_kind() && id != world::potion;
    row.two_appends = id == world::sword;
    row.cursed = id == world::cursed_sword;
    row.lost_on_defeat = id == world::bun || id == world::sword;
    row.auto_stored = id == world::ore;
    row.dungeon_only = id == world::dungeon_key;
    return row;
}

std::vector<unitinf_t> units()
{
    return {
        creature(world::hero, weapon_class::blade),
        creature(world::friend_, weapon_class::staff),
        creature(world::slime),
        creature(world::visitor),
        creature(world::mimic),
        creature(world::mimic_form),
        item(world::sword, unit_kind::weapon, category_id::blade, 4),
        item(world::cursed_sword, unit_kind::weapon, category_id::blade, 9),
        item(world::staff, unit_kind::weapon, category_id::staff, 6),
        item(world::coat, unit_kind::armour, category_id::armour, 2),
        item(world::ring, unit_kind::accessory, category_id::ring),
        item(world::bun, unit_kind::consumable, category_id::food),
        item(world::potion, unit_kind::consumable, category_id::medicine),
        item(world::ore, unit_kind::goods, 0),
        item(world::dungeon_key, unit_kind::goods, 0),
        item(world::shelf, unit_kind::goods, 0),
    };
}

std::vector<passiveinf_t> passive_rows()
{
    const auto bonus = [](std::int32_t owner, std::int32_t stat, float amount) {
        return passiveinf_t{
            .owner_id = owner, .kind = passive::stat_bonus, .subject = stat, .amount = amount};
    };
    return {
        bonus(world::ring, stat::attack, 3),
        bonus(world::tough, stat::max_hp, 10),
        bonus(passive_owner::youkon + 0x201, stat::defence, 1),
        bonus(passive_owner::youkon + 0x202, stat::defence, 2),
        {.owner_id = world::cursed_sword, .kind = passive::inflict, .subject = condition_id::sleep},
        {.owner_id = data::append_owner_id(data::append_id::keen), .kind = passive::strong_hit},
        {.owner_id = condition_id::poison, .kind = passive::hp_per_turn, .curable = true},
        {.owner_id = condition_id::poison, .kind = passive::no_regeneration, .curable = true},
        {.owner_id = condition_id::sleep, .kind = passive::incapacitated},
        {.owner_id = condition_id::mutant, .kind = passive::condition_mark},
        {.owner_id = condition_id::guest, .kind = passive::summoned},
    };
}

std::vector<conditioninf_t> conditions()
{
    return {
        {.id = condition_id::poison, .transferable = true},
        {.id = condition_id::sleep, .not_on_companions = true, .transferable = true},
        {.id = condition_id::mutant, .follows_player = true},
        {.id = condition_id::guest, .never_ticks = true},
        {.id = condition_id::rust},
    };
}

std::vector<masterinf_t> masters()
{
    std::vector<masterinf_t> rows;
    for (const std::int32_t id : {world::slime, world::mimic, world::mimic_form})
        rows.push_back({.id = id, .entries = {{world::bite, 2, 4}, {world::tough, open_bound, 1}}});
    return rows;
}

bytes_t names()
{
    const std::pair<std::int32_t, std::vector<std::string>> entries[] = {
        {world::hero, {"Hero"}},
        {world::slime, {"Slime"}},
        {world::sword, {"Sword", "Sharp."}},
        {world::bun, {"Bun"}},
        {category_id::blade, {"Blade", "Who knows?"}},
        {data::append_owner_id(data::append_id::keen), {"Keen", "", "K"}},
        {data::append_owner_id(data::append_id::poison), {"Nettle", "", "N"}},
    };
    binary_writer_t writer;
    writer.begin_object();
    writer.write_key(std::to_string(static_cast<int>(text_table::name)));
    writer.begin_object();
    for (const auto& [id, variants] : entries)
        writer.put_array(std::to_string(id), variants);
    return writer.finish();
}

bytes_t configuration()
{
    namespace entry = config::entry;
    const std::pair<int, double> entries[] = {
        {entry::hunger_base_limit, 100}, {entry::hunger_limit, 120},
        {entry::player_max_level, 5},    {entry::valet_max_level, 5},
        {entry::refine_limit, 4},        {entry::cost_top, 1000},
        {entry::cost_factor, 0.5},       {entry::youkon_unit_cost, 3},
        {entry::youriki_rank_count, 2},  {entry::youriki_requirement(1), 5},
        {entry::youriki_cost(1), 100},   {entry::youriki_requirement(2), 15},
        {entry::youriki_cost(2), 300},
    };
    binary_writer_t writer;
    writer.begin_object();
    for (const auto& [number, value] : entries)
        writer.put(std::to_string(number), value);
    return writer.finish();
}

} // namespace

std::vector<info::passiveinf_t> small_world_passives()
{
    return passive_rows();
}

small_world_t::small_world_t()
{
    files.add_table(u"btUnit", units());
    files.add_table(u"btPassive", passive_rows());
    files.add_table(u"btCondition", conditions());
    files.add_table(u"btMaster", masters());
    files.add_table<growinf_t>(u"btGrow", {{1, {10, 1, 1, 1}, 1.25f, 1.5f, 2}});
    files.add_table<floorinf_t>(u"btFloor", {{.id = world::floor, .level = 40}});
    files.add_table<levelinf_t>(u"btLevel",
                                {{0, 0}, {0, 0}, {0, 10}, {0, 30}, {0, 60}, {0, 100}, {0, 150}});
    files.add(u"data\\btText.dat", names());
    files.add(u"data\\btConfig.dat", configuration());
    reset_tables();
}

small_world_t::~small_world_t()
{
    reset_tables();
}

void set_config(int entry, double value)
{
    config::bt_config().set(entry, config::value_t(value));
}

void fill_game_state()
{
    using namespace pellmar::data;
    set_ivalue(ivalue::active_player, world::hero);
    set_ivalue(ivalue::money, -5);
    set_fvalue(2, 0.1);
    set_svalue(1, "caf\xE9");
    exist_map_for_change() = {world::hero, world::friend_};
    player_record_for_change().set_exp(45, 5);
    defeated_kinds_for_change() = {world::slime};
    set_shortcut(world::friend_, 9, world::bite, -1);
    latest_result_for_change() = {battle_result::lose, world::slime, 0x80000200, true};

    status_for_change().dp = 1.5f;
    status_for_change().conditions.add(*find_conditioninf(condition_id::poison), 2.5);
    store_companion_hp(world::slime, 7.25);
    status_for_change().companions[world::slime].conditions.add(
        *find_conditioninf(condition_id::sleep), 3);

    item_t sword(*find_unitinf(world::sword), appraisal::appraised);
    sword.refine = -2;
    sword.appends = {append_id::keen, append_id::slow};
    party_items_for_change().equip(party_items_for_change().add(sword), world::hero);
    item_t buns(*find_unitinf(world::bun));
    buns.count = 7;
    buns.rot = 0.75f;
    item_list_for_change(item_store::storage).add(buns);
    item_list_for_change(item_store::delivery).add(item_t(*find_unitinf(world::potion)));
    cannot_import_items_for_change() = {world::ore};

    add_valet(world::slime, 2);
    set_valet_active(world::slime, true);
    set_valet_youkon(world::slime, 2, 4);
    btl_set_valet_youriki(world::slime, 6);
    set_valet_youriki_rank(world::slime, 1);
    set_capture_attempts(world::mimic, 2);
    valet_records_for_change()[3] = {40, 1, 5, {0, 1, 2, 3}};

    dungeon_stream(stream::steal).next();
    dungeon_mark_once(world::potion);
    dungeon_state_for_change().companion_stands[world::slime] = {17, 4};
    dungeon_state_for_change().pending_guest = pending_guest_t{.excluded_id = world::visitor};
    dung2_for_change().youkon_list = {4, 4};
    dung2_for_change().capture_list = {{world::slime, 9}};
    for (const std::int32_t key : {2, 1})
        dung2_for_change().reservations.emplace(reserve_kind::comeback,
                                                reserve_t{.key = key, .cell = {3, 4}});
    set_special_dungeon(dungeon_kind::maze, 2, -1, true);
}

pellmar::info::unitinf_t creature_row(std::int32_t id, std::int32_t size)
{
    using namespace pellmar::info;
    unitinf_t row{.id = id, .kind = unit_kind::creature, .size = size};
    row.growth_id = 1;
    std::ranges::copy(std::array{20.0f, 5.0f, 2.0f, 3.0f}, row.base_stats);
    return row;
}

} // namespace support
