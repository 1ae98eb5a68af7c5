#include "unit_rig.h"

#include "battle/stratum/grid.h"

namespace pellmar::battle::unit::testing {
namespace {

using namespace pellmar::info;

unitinf_t unit_row(std::int32_t id, std::int32_t size = 1)
{
    unitinf_t row = support::creature_row(id, size);
    row.voiced = true;
    return row;
}

unitinf_t object_row(std::int32_t id, unit_kind kind)
{
    return unitinf_t{.id = id, .kind = kind, .size = 1};
}

std::vector<unitinf_t> units()
{
    unitinf_t hero = unit_row(support::world::hero);
    hero.kind = unit_kind::member;
    hero.usable_weapons = weapon_class::blade;
    hero.base_level = 3;
    unitinf_t rock = unit_row(row_id::rock);
    rock.scenery = true;
    unitinf_t bomb = unit_row(row_id::bomb);
    bomb.scenery = true;
    bomb.explosive = true;
    unitinf_t bun = object_row(row_id::bun, unit_kind::consumable);
    bun.category_id = category_id::food;
    return {hero,
            unit_row(row_id::fighter),
            unit_row(row_id::giant, 2),
            rock,
            bomb,
            object_row(row_id::trap, unit_kind::trap),
            bun,
            object_row(row_id::marker, unit_kind::none),
            unit_row(row_id::family_a),
            unit_row(row_id::family_b),
            unit_row(row_id::no_family)};
}

std::vector<passiveinf_t> passives()
{
    return {
        {.owner_id = row_id::family_a, .kind = passive::condition_resist, .amount = 1, .rate = 0.5f},
        {.owner_id = row_id::family_a, .kind = passive::damage_dealt, .amount = 5},
        {.owner_id = row_id::family_b, .kind = passive::element_resist, .rate = 1, .extra = 2},
        {.owner_id = row_id::no_family, .kind = passive::element_resist, .amount = 1},
        {.owner_id = condition_id::paralysis, .kind = passive::incapacitated},
        {.owner_id = condition_id::sleep, .kind = passive::incapacitated},
        {.owner_id = condition_id::silence, .kind = passive::condition_mark},
        {.owner_id = condition_id::frenzy, .kind = passive::condition_mark},
        {.owner_id = condition_id::fleeting, .kind = passive::condition_mark},
        {.owner_id = counted_down, .kind = passive::condition_mark},
        {.owner_id = counted_down, .kind = passive::badge, .curable = true},
        {.owner_id = condition_id::hushed_floor, .kind = passive::badge, .subject = badge::hushed},
        {.owner_id = condition_id::hushed_floor, .kind = passive::badge, .subject = 78},
    };
}

std::vector<conditioninf_t> conditions()
{
    return {{.id = condition_id::paralysis},
            {.id = condition_id::sleep},
            {.id = condition_id::silence},
            {.id = condition_id::frenzy},
            {.id = condition_id::fleeting},
            {.id = counted_down},
            {.id = without_rows},
            {.id = condition_id::hushed_floor}};
}

std::vector<skillinf_t> skills()
{
    skillinf_t food{.id = row_id::food_skill, .type = action_type::item};
    food.item_skill = true;
    skillinf_t bite{.id = row_id::bite, .range_id = 0x22000010, .area_id = 7};
    bite.basic_attack = true;
    skillinf_t slam{.id = row_id::slam, .range_id = 0x22000011, .area_id = 8};
    slam.widen = true;
    slam.range_grows = true;
    return {food, bite, slam};
}

std::vector<masterinf_t> masters()
{
    return {{.id = row_id::fighter,
             .entries = {{0, 1, 99}, {row_id::bite, 1, 3}, {row_id::slam, 3, 5},
                         {row_id::missing_skill, 5, 99}}}};
}

} // namespace

UnitTest::UnitTest()
{
    world.files.add_table(u"btUnit", units());
    world.files.add_table(u"btPassive", passives());
    world.files.add_table(u"btCondition", conditions());
    world.files.add_table(u"btSkill", skills());
    world.files.add_table(u"btMaster", masters());
    stratum::publish_floor_size(16, 16);
    system = pre_shared::make<system_t>();
}

UnitTest::~UnitTest()
{
    system->release_nodes();
}

std::shared_ptr<test_unit_t> UnitTest::make(std::int32_t row, horizontal_t position,
                                            std::uint32_t flags)
{
    return std::make_shared<test_unit_t>(make_creation(*system, *find_unitinf(row), position,
                                                       stratum::dir::south, flags));
}

std::shared_ptr<test_unit_t> UnitTest::enter(std::int32_t row, horizontal_t position,
                                             std::uint32_t flags)
{
    auto unit = make(row, position, flags);
    system->units.insert(unit);
    return unit;
}

const info::passiveinf_t& UnitTest::give(test_unit_t& unit, info::passiveinf_t row)
{
    const info::passiveinf_t& kept = rows.make(row);
    unit.own.add(kept);
    return kept;
}

void UnitTest::put_on(unit_t& unit, std::int32_t condition, double turns)
{
    unit.conditions_for_change().add(*find_conditioninf(condition), turns);
}

} // namespace pellmar::battle::unit::testing
