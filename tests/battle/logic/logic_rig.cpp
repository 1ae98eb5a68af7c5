#include "logic_rig.h"

#include "battle/stratum/generator/rogue_map.h"
#include "battle/unit/valet_unit.h"

#include <string>

namespace pellmar::battle::logic::testing {
namespace {

using namespace pellmar::info;

std::vector<unitinf_t> units()
{
    unitinf_t hero = support::creature_row(support::world::hero);
    hero.kind = unit_kind::member;
    unitinf_t partner = support::creature_row(support::world::friend_);
    partner.kind = unit_kind::member;
    unitinf_t rock = support::creature_row(row_id::rock);
    rock.scenery = true;
    unitinf_t bomb = support::creature_row(row_id::bomb);
    bomb.scenery = true;
    bomb.explosive = true;
    return {hero,
            partner,
            support::creature_row(support::world::slime),
            support::creature_row(row_id::fighter),
            support::creature_row(row_id::giant, 2),
            rock,
            bomb,
            unitinf_t{.id = row_id::stone, .kind = unit_kind::fixture, .size = 1}};
}

stratum::floor_cell_t tile_of(char tile)
{
    using stratum::floor_cell_t;
    using stratum::tile_kind;
    switch (tile) {
    case '#': return floor_cell_t{};
    case '.': return floor_cell_t{0, tile_kind::corridor, -1, true};
    case 'x': return floor_cell_t{0, tile_kind::corridor, -1, false};
    default: return floor_cell_t{0, tile_kind::room, tile - '0' + 1, true};
    }
}

} // namespace

bytes_t shared_range_document()
{
    range_writer_t ranges;
    ranges.range(shape::front)
        .shape(1, 0, {0, -1}, {{1, -1}})
        .shape(2, 0, {0, -1, 1, -1}, {{2, -1}});
    ranges.range(shape::ring)
        .shape(1, 0, {-1, -1, 0, -1, 1, -1, -1, 0, 1, 0, -1, 1, 0, 1, 1, 1})
        .shape(2, 0,
               {-1, -1, 0, -1, 1, -1, 2, -1, -1, 0, 2, 0, -1, 1, 2, 1, -1, 2, 0, 2, 1, 2, 2, 2});
    ranges.range(shape::line)
        .shape(1, range_flag::stopped_by_walls | range_flag::nearest_first,
               {0, -1, 0, -2, 0, -3, 0, -4, 0, -5}, {{1, -1, 2, -2, 3, -3, 4, -4, 5, -5}});
    ranges.range(shape::square)
        .shape(1, range_flag::walkable_only | range_flag::same_room,
               {-2, -2, -1, -2, 0,  -2, 1,  -2, 2,  -2, -2, -1, -1, -1, 0,  -1,
                1,  -1, 2,  -1, -2, 0,  -1, 0,  1,  0,  2,  0,  -2, 1,  -1, 1,
                0,  1,  1,  1,  2,  1,  -2, 2,  -1, 2,  0,  2,  1,  2,  2,  2});
    ranges.range(shape::far_line)
        .shape(1, range_flag::line_end, {0, -1, 0, -2, 0, -3, 0, -4},
               {{1, -1, 2, -2, 3, -3, 4, -4}});
    ranges.range(shape::walled)
        .shape(1, range_flag::walkable_only | range_flag::side_walls,
               {-1, -1, 0, -1, 1, -1, -1, 0, 1, 0, -1, 1, 0, 1, 1, 1});
    ranges.range(range_id::self).shape(1, 0, {0, 0});
    ranges.range(shape::plus).shape(1, 0, {0, -1, -1, 0, 0, 0, 1, 0, 0, 1});
    return ranges.finish();
}

LogicTest::LogicTest()
{
    world.files.add_table(u"btUnit", units());
    world.files.add(u"data\\btRange.dat", shared_range_document());
    stratum::publish_floor_size(16, 16);
    system = pre_shared::make<system_t>();
    system->progress.setup_ended = true;
}

LogicTest::~LogicTest()
{
    system->release_nodes();
}

void LogicTest::draw_floor(std::initializer_list<std::string_view> picture)
{
    ROGUE::CRogueMap map;
    map.width = static_cast<std::int32_t>(picture.begin()->size());
    map.height = static_cast<std::int32_t>(picture.size());
    int rooms = 0;
    for (const std::string_view row : picture) {
        for (const char tile : row) {
            map.floor.push_back(tile_of(tile));
            if (map.floor.back().is_room())
                rooms = std::max(rooms, map.floor.back().room);
        }
    }
    map.areas.resize(rooms);
    ASSERT_TRUE(system->floor.create_model([&] { return map; }));
}

test_unit_ptr LogicTest::enter(std::int32_t row, horizontal_t position, std::uint32_t flags,
                               stratum::dir_t dir)
{
    auto unit = std::make_shared<test_unit_t>(
        unit::make_creation(*system, *find_unitinf(row), position, dir, flags));
    system->units.insert(unit);
    return unit;
}

valet_ptr LogicTest::add_companion(horizontal_t position)
{
    auto companion = std::make_shared<valet_unit_t>(
        unit::make_creation(*system, *find_unitinf(support::world::slime), position,
                            stratum::dir::south, unit_flag::companion),
        follow_key_t{}, 0);
    system->units.insert(companion);
    system->companions.register_unit(companion);
    return companion;
}

void LogicTest::teach_companions_a_blow()
{
    constexpr std::int32_t blow_skill = 0x10000101;
    info::skillinf_t blow = info::skillinf_t::built_in(info::action_type::attack);
    blow.id = blow_skill;
    blow.range_id = shape::front;
    blow.affects_opponents = true;
    world.files.add_table(u"btSkill", std::vector{blow});
    world.files.add_table(u"btMaster", std::vector<info::masterinf_t>{
                                           {.id = support::world::slime,
                                            .entries = {{blow_skill, 0, 99, 100.0f}}}});
}

const info::passiveinf_t& LogicTest::give(test_unit_t& unit, info::passiveinf_t row)
{
    passive_rows.push_back(row);
    unit.own.add(passive_rows.back());
    unit.drop_caches();
    return passive_rows.back();
}

} // namespace pellmar::battle::logic::testing
