// What a world turn costs besides the AI's thinking: the round upkeep of every enemy, the search
// for who may act and the acting order; and one unit's step.

#include "battle/logic/ai/think.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/turn_command.h"
#include "battle/logic/unit_step.h"
#include "battle/logic/warpable.h"
#include "battle/logic/world_turn.h"
#include "battle/stratum/generator/rogue_map.h"
#include "battle/system.h"
#include "battle/unit/creation.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "core/pre_shared.h"
#include "corex/formats/binary_writer.h"
#include "data/info/tables.h"
#include "support/data/small_world.h"

#include <benchmark/benchmark.h>

#include <map>

namespace pellmar::battle {
namespace {

namespace world = support::world;

/// One room of 24 by 24 cells: the player in its middle and `count` enemies round it.
class crowd_t {
public:
    explicit crowd_t(std::int32_t count)
    {
        battle_ = pre_shared::make<system_t>(start_options_t{});
        battle_->progress.setup_ended = true;
        battle_->floor.create_model([] { return ROGUE::CreatePlainMap(24, 24); });
        const stratum::grid_rect_t room = battle_->floor->room_rect(0);
        const horizontal_t centre{room.x0 + room.width() / 2, room.z0 + room.height() / 2};
        player_ = std::make_shared<player_unit_t>(
            unit::make_creation(*battle_, *info::find_unitinf(world::hero), centre,
                                stratum::dir::south, unit_flag::player));
        battle_->units.insert(player_);
        battle_->set_active_player(player_);
        for (std::int32_t i = 0; i < count; ++i) {
            const horizontal_t at{room.x0 + (i * 7) % room.width(),
                                  room.z0 + (i * 3) % room.height()};
            auto enemy = std::make_shared<enemy_unit_t>(
                unit::make_creation(*battle_, *info::find_unitinf(world::slime),
                                    at == centre ? at + horizontal_t{1, 0} : at,
                                    static_cast<stratum::dir_t>(i % 8), unit_flag::enemy),
                1);
            battle_->units.insert(enemy);
            enemies_.push_back(enemy);
        }
    }
    ~crowd_t() { battle_->release_nodes(); }

    /// A round begins for everyone, and every enemy has had its action already.
    void prepare_round()
    {
        battle_->turn.valet_round_pending = true;
        battle_->turn.enemy_round_pending = true;
        for (const enemy_ptr& enemy : enemies_)
            enemy->get_ai().acted = true;
    }

    /// Three companions beside the player, in the line that follows it.
    void add_companions()
    {
        for (std::int32_t i = 0; i < 3; ++i) {
            auto companion = std::make_shared<valet_unit_t>(
                unit::make_creation(*battle_, *info::find_unitinf(world::slime),
                                    player_->position() + horizontal_t{-1 - i, 0},
                                    stratum::dir::south, unit_flag::companion),
                follow_key_t{}, 0);
            battle_->units.insert(companion);
            battle_->companions.register_unit(companion);
            companions_.push_back(companion);
        }
    }

    /// Every enemy and companion thinks once, as in a pass that lets them move; with
    /// `weigh_skills` each also weighs its skills first. The places are put back afterwards,
    /// outside the timing.
    void think_once(benchmark::State& state, bool weigh_skills = false)
    {
        order_list_t orders;
        logic::turn_command_t command;
        const unit_ptr actor = player_;
        for (const enemy_ptr& enemy : enemies_)
            logic::npc_think(orders, command, *enemy, 0, actor, 2, weigh_skills, true, false);
        for (const valet_ptr& companion : companions_) {
            companion->get_ai().has_moved = true;
            logic::npc_think(orders, command, *companion, 0, actor, 2, weigh_skills, true, false);
        }
        state.PauseTiming();
        benchmark::DoNotOptimize(orders);
        restore();
        state.ResumeTiming();
    }

    /// Every enemy and companion weighs its skills once, and uses one when it can.
    void choose_skills(benchmark::State& state)
    {
        order_list_t orders;
        logic::turn_command_t command;
        const unit_ptr actor = player_;
        logic::warpable_t warp;
        for (const enemy_ptr& enemy : enemies_)
            logic::evaluate_skill_use(*enemy, actor, 0, warp, false, nullptr, 2, -1, false, true,
                                      true, orders, command);
        for (const valet_ptr& companion : companions_)
            logic::evaluate_skill_use(*companion, actor, 0, warp, false, nullptr, 2, -1, false,
                                      true, true, orders, command);
        state.PauseTiming();
        benchmark::DoNotOptimize(orders);
        restore();
        state.ResumeTiming();
    }

    /// A whole world turn in which everyone thinks; afterwards, outside the timing, all is put
    /// back.
    void world_turn(benchmark::State& state)
    {
        battle_->turn.valet_round_pending = true;
        battle_->turn.enemy_round_pending = true;
        benchmark::DoNotOptimize(logic::unit_turn_step({}, *player_, {}, 0, true));
        state.PauseTiming();
        restore();
        for (const unit_ptr& unit : battle_->units.all())
            if (auto* npc = unit->as<npc_unit_t>())
                npc->get_ai().acted = npc->get_ai().has_moved = false;
        state.ResumeTiming();
    }

    void remember_places()
    {
        for (const unit_ptr& unit : battle_->units.all()) {
            places_.emplace_back(unit, unit->position());
            facings_[unit.get()] = unit->dir;
        }
    }

    system_t& battle() { return *battle_; }
    player_unit_t& player() { return *player_; }
    std::vector<std::weak_ptr<unit_t>> enemies() const
    {
        return {enemies_.begin(), enemies_.end()};
    }

private:
    void restore()
    {
        for (const auto& [unit, at] : places_) {
            unit->move_to(at);
            unit->dir = facings_.at(unit.get());
            if (auto* npc = unit->as<npc_unit_t>()) {
                logic::ai_t& ai = npc->get_ai();
                ai.hunt_turns = ai.patrol_turns = ai.pursuit = 0;
                ai.destination = stratum::no_grid;
                ai.trail.clear();
            }
        }
    }

    std::shared_ptr<system_t> battle_;
    player_ptr player_;
    std::vector<enemy_ptr> enemies_;
    std::vector<valet_ptr> companions_;
    std::vector<std::pair<unit_ptr, horizontal_t>> places_;
    std::map<const unit_t*, stratum::dir_t> facings_;
};

void WorldTurnUpkeep(benchmark::State& state)
{
    support::small_world_t world;
    crowd_t crowd(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        crowd.prepare_round();
        state.ResumeTiming();
        benchmark::DoNotOptimize(logic::unit_turn_step({}, crowd.player(), {}, 0, true));
    }
    state.SetLabel(state.range(0) == 30 ? "part of the 1 ms of a turn" : "");
}
BENCHMARK(WorldTurnUpkeep)->Arg(10)->Arg(30)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

/// The minds' part of a world turn: every enemy hunts the player through the searches and routes,
/// and three companions keep beside it.
void MindsThink(benchmark::State& state)
{
    support::small_world_t world;
    crowd_t crowd(static_cast<std::int32_t>(state.range(0)));
    crowd.add_companions();
    crowd.remember_places();
    for (auto _ : state)
        crowd.think_once(state);
    state.SetLabel(state.range(0) == 30 ? "with 3 companions: part of the 1 ms of a turn" : "");
}
BENCHMARK(MindsThink)->Arg(10)->Arg(30)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

/// Every slime has a skill that reaches the cell ahead and does nothing there, so that a use costs
/// its whole choice and execution and leaves the crowd as it was.
void give_skills(support::small_world_t& world)
{
    constexpr std::int32_t feint = 0x10000101;
    constexpr std::int32_t front = 0x22000001;
    info::skillinf_t row = info::skillinf_t::built_in(info::action_type::nothing);
    row.id = feint;
    row.range_id = front;
    row.affects_opponents = true;
    world.files.add_table(u"btSkill", std::vector{row});
    world.files.add_table(u"btMaster",
                          std::vector<info::masterinf_t>{
                              {.id = world::slime, .entries = {{feint, 0, 99, 100.0f}}}});
    binary_writer_t ranges;
    ranges.begin_object();
    {
        const auto range = ranges.object(std::to_string(front));
        for (const auto& [volume, cells, turned] :
             {std::tuple{"1", std::vector{0, -1}, std::vector{1, -1}},
              std::tuple{"2", std::vector{0, -1, 1, -1}, std::vector{2, -1}}}) {
            const auto shape = ranges.array(volume);
            ranges.put_unsigned(0);
            ranges.put_array(cells);
            ranges.put_array(turned);
        }
    }
    world.files.add(u"data\\btRange.dat", ranges.finish());
    info::reset_tables();
}

/// As `MindsThink`, but every unit weighs its skills before it moves, and uses one when it can.
void MindsThinkWithSkills(benchmark::State& state)
{
    support::small_world_t world;
    give_skills(world);
    crowd_t crowd(static_cast<std::int32_t>(state.range(0)));
    crowd.add_companions();
    crowd.remember_places();
    for (auto _ : state)
        crowd.think_once(state, true);
    state.SetLabel(state.range(0) == 30 ? "with 3 companions: part of the 1 ms of a turn" : "");
}
BENCHMARK(MindsThinkWithSkills)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

/// The skill choice alone: every unit of the crowd weighs its skills once.
void SkillChoice(benchmark::State& state)
{
    support::small_world_t world;
    give_skills(world);
    crowd_t crowd(static_cast<std::int32_t>(state.range(0)));
    crowd.add_companions();
    crowd.remember_places();
    for (auto _ : state)
        crowd.choose_skills(state);
}
BENCHMARK(SkillChoice)->Arg(10)->Arg(30)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

/// A world turn with every enemy and three companions thinking and weighing their skills,
/// without its presentation.
void WorldTurnWithMinds(benchmark::State& state)
{
    support::small_world_t world;
    give_skills(world);
    crowd_t crowd(static_cast<std::int32_t>(state.range(0)));
    crowd.add_companions();
    crowd.remember_places();
    for (auto _ : state)
        crowd.world_turn(state);
    state.SetLabel(state.range(0) == 30 ? "at most 1 ms" : "");
}
BENCHMARK(WorldTurnWithMinds)->Arg(10)->Arg(30)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void SortEnemies(benchmark::State& state)
{
    support::small_world_t world;
    crowd_t crowd(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::weak_ptr<unit_t>> units = crowd.enemies();
        logic::sort_enemies(units, crowd.player());
        benchmark::DoNotOptimize(units);
    }
}
BENCHMARK(SortEnemies)->Arg(10)->Arg(30)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void StepUnit(benchmark::State& state)
{
    support::small_world_t world;
    crowd_t crowd(static_cast<std::int32_t>(state.range(0)));
    order_list_t orders;
    stratum::dir_t dir = stratum::dir::east;
    for (auto _ : state) {
        orders.clear();
        logic::step_unit(orders, crowd.player(), 0, 0, dir, false);
        dir = stratum::opposite_dir(dir);
    }
}
BENCHMARK(StepUnit)->Arg(30)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellmar::battle
