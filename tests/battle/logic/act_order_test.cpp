#include "logic_rig.h"

#include "battle/act/action.h"
#include "battle/act/participants.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/world_turn.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/info/skill_row.h"

namespace pellmar::battle::logic::testing {
namespace {

class ActOrder : public LogicTest {
protected:
    ActOrder()
    {
        draw_floor({
            "##########",
            "#........#",
            "#.000000.#",
            "#.000000.#",
            "#........#",
            "##########",
        });
    }

    enemy_ptr add_enemy(horizontal_t at, stratum::dir_t dir, std::int32_t row = row_id::fighter)
    {
        auto enemy = std::make_shared<enemy_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(row), at, dir, unit_flag::enemy), 1);
        system->units.insert(enemy);
        return enemy;
    }

    player_ptr add_player(horizontal_t at)
    {
        auto player = std::make_shared<player_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(support::world::hero), at,
                                stratum::dir::south, unit_flag::player));
        system->units.insert(player);
        system->set_active_player(player);
        return player;
    }

    static std::vector<serial_t> serials(const std::vector<std::weak_ptr<unit_t>>& units)
    {
        std::vector<serial_t> out;
        for (const std::weak_ptr<unit_t>& unit : units)
            out.push_back(unit.lock() ? unit.lock()->serial() : 0);
        return out;
    }
};

TEST_F(ActOrder, WhoMayActNow)
{
    const enemy_ptr enemy = add_enemy({2, 2}, stratum::dir::south);
    ai_t& ai = enemy->get_ai();
    std::set<serial_t> acted;
    EXPECT_TRUE(may_act_now(*enemy, false, acted));

    ai.acted = true;
    EXPECT_TRUE(may_act_now(*enemy, false, acted)) << "an ordinary turn does not ask";
    EXPECT_FALSE(may_act_now(*enemy, true, acted));
    ai.acted = false;
    ai.has_moved = true;
    EXPECT_FALSE(may_act_now(*enemy, true, acted)) << "nor one that waited";
    ai.has_moved = false;

    ai.sits_out = true;
    EXPECT_FALSE(may_act_now(*enemy, false, acted)) << "a hostile unit that sits out";
    const valet_ptr companion = add_companion({3, 3});
    companion->get_ai().sits_out = true;
    EXPECT_TRUE(may_act_now(*companion, false, acted)) << "a friendly one still acts";
    ai.sits_out = false;

    acted.insert(enemy->serial());
    EXPECT_FALSE(may_act_now(*enemy, false, acted));
    EXPECT_FALSE(may_act_now(*add_enemy({5, 2}, 0, row_id::rock), false, {}))
        << "scenery never acts";
}

TEST_F(ActOrder, EnemiesInACorridorMoveFrontFirst)
{
    const player_ptr player = add_player({8, 4});
    const enemy_ptr behind = add_enemy({1, 3}, stratum::dir::north);
    const enemy_ptr front = add_enemy({1, 2}, stratum::dir::north);
    std::vector<std::weak_ptr<unit_t>> units{behind, front};
    sort_enemies(units, *player);
    EXPECT_EQ(serials(units), (std::vector<serial_t>{front->serial(), behind->serial()}));

    behind->dir = front->dir = stratum::dir::south;
    sort_enemies(units, *player);
    EXPECT_EQ(serials(units), (std::vector<serial_t>{behind->serial(), front->serial()}));
}

TEST_F(ActOrder, SmallerEnemiesComeFirstAndOnlyUnitsOfOneCellGoByDistance)
{
    const player_ptr player = add_player({8, 4});
    const enemy_ptr giant = add_enemy({3, 2}, stratum::dir::south, row_id::giant);
    const enemy_ptr far = add_enemy({1, 1}, stratum::dir::south);
    const enemy_ptr near = add_enemy({7, 1}, stratum::dir::south);
    std::vector<std::weak_ptr<unit_t>> units{giant, far, near};
    sort_enemies(units, *player);
    EXPECT_EQ(serials(units),
              (std::vector<serial_t>{near->serial(), far->serial(), giant->serial()}));
}

TEST_F(ActOrder, ACompanionOnThePlayersCellGoesFirstWhateverItsPlaceInTheLine)
{
    const player_ptr player = add_player({4, 4});
    const valet_ptr first_in_line = add_companion({2, 4});
    const valet_ptr second_in_line = add_companion({6, 4});
    std::vector<std::weak_ptr<unit_t>> units{second_in_line, first_in_line};
    sort_valets(units, *player);
    EXPECT_EQ(serials(units),
              (std::vector<serial_t>{first_in_line->serial(), second_in_line->serial()}));

    second_in_line->move_to(player->position());
    sort_valets(units, *player);
    EXPECT_EQ(serials(units),
              (std::vector<serial_t>{second_in_line->serial(), first_in_line->serial()}));
}

TEST_F(ActOrder, GoneUnitsGoLast)
{
    const player_ptr player = add_player({8, 4});
    const enemy_ptr enemy = add_enemy({2, 2}, stratum::dir::south);
    std::vector<std::weak_ptr<unit_t>> units{std::weak_ptr<unit_t>{}, enemy};
    sort_enemies(units, *player);
    EXPECT_EQ(serials(units), (std::vector<serial_t>{enemy->serial(), 0}));
}

TEST_F(ActOrder, SortingACrowdWhoseOrderDependsOnNeighboursKeepsEveryUnit)
{
    // Adjacency makes the enemies' order intransitive: the sort must still only permute them.
    const player_ptr player = add_player({8, 1});
    std::vector<std::weak_ptr<unit_t>> units;
    std::set<serial_t> all;
    for (std::int32_t i = 0; i < 40; ++i) {
        const horizontal_t at{1 + i % 8, 1 + (i / 8) % 4};
        const enemy_ptr enemy =
            add_enemy(at, (i * 5) % 8, i % 7 == 0 ? row_id::giant : row_id::fighter);
        units.push_back(enemy);
        all.insert(enemy->serial());
    }
    sort_enemies(units, *player);
    const std::vector<serial_t> sorted = serials(units);
    EXPECT_EQ(std::set<serial_t>(sorted.begin(), sorted.end()), all);
    EXPECT_EQ(sorted.size(), all.size());
}

TEST_F(ActOrder, AReactionTurnsToTheNearestSideThatReachesAndNeverRightAbout)
{
    info::skillinf_t row{};
    row.id = 0x11000001;
    row.affects_opponents = true;
    const test_unit_ptr subject =
        enter(row_id::fighter, {4, 2}, unit_flag::enemy, stratum::dir::south);
    const test_unit_ptr source = enter(row_id::fighter, {4, 3}, unit_flag::companion);
    struct case_t {
        horizontal_t at;
        const info::skillinf_t* row;
        stratum::dir_t dir;
    };
    for (const case_t c : {case_t{{4, 3}, &row, stratum::dir::south},
                           {{5, 3}, &row, stratum::dir::south_east},
                           {{3, 3}, &row, stratum::dir::south_west},
                           {{5, 2}, &row, stratum::dir::east},
                           {{5, 1}, &row, stratum::dir::north_east},
                           {{4, 1}, nullptr, stratum::dir::south}}) {
        source->move_to(c.at);
        const reaction_facing_t facing = choose_reaction_facing(*subject, *source, &row, 1);
        EXPECT_EQ(facing.row, c.row) << c.at.x << "," << c.at.z;
        EXPECT_EQ(facing.dir, c.dir) << c.at.x << "," << c.at.z;
    }
    source->life = 0;
    EXPECT_EQ(choose_reaction_facing(*subject, *source, &row, 1).row, nullptr);
}

/// The presentation of a command, with the targets that it names.
struct command_action_t : act::action_t {
    command_action_t(std::int32_t skill_id, std::initializer_list<const unit_t*> targets)
    {
        skill.id = skill_id;
        for (const unit_t* target : targets)
            subjects.emplace_back(*target);
    }
};

TEST_F(ActOrder, AFollowUpAnswersTheSidesItNamesAndOnlyTheSkillsItLists)
{
    constexpr std::int32_t listed = 0x11000020;
    const test_unit_ptr follower = enter(row_id::fighter, {2, 2}, unit_flag::companion);
    const test_unit_ptr enemy = enter(row_id::fighter, {3, 2}, unit_flag::enemy);
    const test_unit_ptr ally = enter(row_id::fighter, {2, 3}, unit_flag::companion);
    struct case_t {
        std::int32_t mode;
        std::int32_t skill;
        const unit_t* target;
        bool follows;
    };
    for (const case_t c : {case_t{2, listed, enemy.get(), true},
                           {1, listed, enemy.get(), false},
                           {1, listed, ally.get(), true},
                           {4, listed, ally.get(), false},
                           {4, listed, follower.get(), true},
                           {3, listed + 1, enemy.get(), false},
                           {0, listed, enemy.get(), false}}) {
        follower->own = {};
        passive_rows.clear();
        give(*follower, {.kind = info::passive::follows_up, .subject = c.mode, .arg_b = listed});
        EXPECT_EQ(follows_up(*follower, command_action_t(c.skill, {c.target})), c.follows)
            << "mode " << c.mode << ", target " << c.target->serial();
    }
}

} // namespace
} // namespace pellmar::battle::logic::testing
