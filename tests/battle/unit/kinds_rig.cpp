#include "kinds_rig.h"

#include "battle/stratum/generator/rogue_map.h"
#include "data/info/floor_row.h"
#include "data/info/growth_rows.h"
#include "data/info/skill_row.h"
#include "data/state/script_values.h"
#include "data/valet/valets.h"

namespace pellmar::battle::unit::kinds_testing {
namespace {

using namespace pellmar::info;

std::vector<unitinf_t> units()
{
    unitinf_t hero = support::creature_row(row_id::hero);
    hero.kind = unit_kind::member;
    unitinf_t rock = support::creature_row(row_id::rock);
    rock.scenery = true;
    unitinf_t ghost = support::creature_row(row_id::ghost);
    ghost.passes_scenery = true;
    unitinf_t bomb = support::creature_row(row_id::bomb);
    bomb.scenery = true;
    bomb.explosive = true;
    unitinf_t sword{.id = row_id::sword, .kind = unit_kind::weapon, .size = 1};
    sword.race_id = 2;
    sword.category_id = category_id::blade;
    unitinf_t bun{.id = row_id::bun, .kind = unit_kind::consumable, .size = 1};
    bun.category_id = category_id::food;
    return {hero,
            support::creature_row(row_id::slime),
            support::creature_row(row_id::pup),
            support::creature_row(row_id::fighter),
            support::creature_row(row_id::giant, 2),
            rock,
            ghost,
            bomb,
            support::creature_row(row_id::dancer),
            support::creature_row(row_id::shy),
            support::creature_row(row_id::skipper),
            support::creature_row(row_id::waverer),
            sword,
            bun,
            unitinf_t{.id = row_id::trap, .kind = unit_kind::trap, .size = 1}};
}

std::vector<passiveinf_t> passives()
{
    return {
        {.owner_id = row_id::hero, .kind = passive::stat_bonus, .subject = 1, .amount = 3},
        {.owner_id = row_id::hero, .kind = passive::stat_bonus, .subject = 9, .amount = 50},
        {.owner_id = row_id::hero, .kind = passive::stat_bonus, .subject = -1, .amount = 50},
        {.owner_id = row_id::hero, .kind = passive::detection, .subject = 0x5},
        {.owner_id = row_id::hero, .kind = passive::detection, .subject = 0x2},
        {.owner_id = row_id::hero,
         .kind = passive::weapon_attack,
         .subject = -row_id::sword,
         .arg_c = weapon_range::no_sword},
        {.owner_id = row_id::hero, .kind = passive::weapon_attack, .arg_c = weapon_range::sword},
        {.owner_id = row_id::dancer, .kind = passive::side_step, .amount = 1},
        {.owner_id = row_id::shy, .kind = passive::side_step, .amount = 0},
        {.owner_id = row_id::waverer, .kind = passive::side_step, .amount = 0.99999f},
        {.owner_id = row_id::skipper,
         .kind = passive::back_step,
         .subject = condition_id::sleep,
         .amount = 1},
        {.owner_id = row_id::keen_nose, .kind = passive::detection, .subject = 0x8},
        {.owner_id = condition_id::sleep, .kind = passive::incapacitated},
        {.owner_id = hasted, .kind = passive::fast},
        {.owner_id = condition_id::mutant, .kind = passive::condition_mark},
        {.owner_id = condition_id::shrink, .kind = passive::condition_mark},
    };
}

std::vector<conditioninf_t> conditions()
{
    return {{.id = condition_id::sleep},
            {.id = condition_id::mutant},
            {.id = condition_id::shrink},
            {.id = hasted}};
}

std::vector<skillinf_t> skills()
{
    return {skillinf_t{.id = row_id::shot, .range_id = 0x22000020, .area_id = 7}};
}

std::vector<masterinf_t> masters()
{
    return {{.id = row_id::hero, .entries = {{row_id::shot, 1, 99}}},
            {.id = row_id::slime, .entries = {{row_id::keen_nose, 3, 99}}}};
}

constexpr std::string_view picture[] = {
    "############", //
    "###000...11#", //
    "#..000###11#", //
    "###000###11#", //
    "####.####.##", //
    "####......##", //
    "############",
};

ROGUE::CRogueMap two_rooms()
{
    using stratum::floor_cell_t;
    using stratum::tile_kind;
    ROGUE::CRogueMap map;
    map.width = picture[0].size();
    map.height = std::size(picture);
    for (const std::string_view row : picture)
        for (const char tile : row)
            map.floor.push_back(tile == '#' ? floor_cell_t{}
                                : tile == '.'
                                    ? floor_cell_t{0, tile_kind::corridor, -1, true}
                                    : floor_cell_t{0, tile_kind::room, tile - '0' + 1, true});
    map.cols = 2;
    map.rows = 1;
    map.areas = {{0, 0, 1, 1}, {1, 0, 1, 1}};
    map.cells = {{.sides = {2, 9, 3, 2}, .doors = {{{2, 2}, {4, 0}, {6, 1}, {4, 4}}}},
                 {.sides = {3, 9, 9, 10}, .doors = {{{8, 1}, {9, 0}, {11, 2}, {9, 4}}}}};
    return map;
}

} // namespace

KindsTest::KindsTest()
{
    world.files.add_table(u"btUnit", units());
    world.files.add_table(u"btPassive", passives());
    world.files.add_table(u"btCondition", conditions());
    world.files.add_table(u"btSkill", skills());
    world.files.add_table(u"btMaster", masters());
    data::set_ivalue(data::ivalue::active_player, row_id::hero);
    data::ensure_valet_record(row_id::slime);
    system = make_system();
}

KindsTest::~KindsTest()
{
    system->release_nodes();
}

std::shared_ptr<system_t> KindsTest::make_system()
{
    auto made = pre_shared::make<system_t>();
    made->floor.create_model(two_rooms);
    return made;
}

creation_t KindsTest::creation(std::int32_t row, horizontal_t position, std::uint32_t flags,
                               stratum::dir_t dir)
{
    return make_creation(*system, *info::find_unitinf(row), position, dir, flags);
}

player_ptr KindsTest::add_player(horizontal_t position)
{
    auto player =
        std::make_shared<player_unit_t>(creation(row_id::hero, position, unit_flag::player));
    system->units.insert(player);
    system->set_active_player(player);
    return player;
}

valet_ptr KindsTest::add_companion(std::int32_t row, horizontal_t position, follow_key_t key,
                                   std::int32_t summon_skill)
{
    auto companion = std::make_shared<valet_unit_t>(creation(row, position, unit_flag::companion),
                                                    key, summon_skill);
    system->units.insert(companion);
    system->companions.register_unit(companion);
    return companion;
}

enemy_ptr KindsTest::add_enemy(std::int32_t row, horizontal_t position, std::int32_t level)
{
    auto enemy =
        std::make_shared<enemy_unit_t>(creation(row, position, unit_flag::enemy), level);
    system->units.insert(enemy);
    return enemy;
}

bogey_ptr KindsTest::make_bogey(horizontal_t position)
{
    return std::make_shared<bogey_unit_t>(creation(row_id::hero, position, unit_flag::bogey));
}

UnfallingKindsTest::UnfallingKindsTest()
{
    difficultyinf_t row{};
    row.party_cannot_fall = true;
    world.files.add_table(u"btDifficulty", std::vector{row});
    system->release_nodes();
    system = make_system();
}

} // namespace pellmar::battle::unit::kinds_testing
