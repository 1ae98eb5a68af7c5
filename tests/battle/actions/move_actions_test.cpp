#include "action_rig.h"

#include "battle/act/walk_orders.h"
#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/knockback_action.h"
#include "battle/logic/actions/move_actions.h"
#include "battle/logic/walk_record.h"
#include "battle/unit/hug.h"
#include "corex/formats/binary_writer.h"
#include "data/config/entries.h"
#include "data/info/growth_rows.h"
#include "data/info/tables.h"
#include "data/state/status.h"
#include "data/text/text_tables.h"

// The floor of `ActionTest` is one room: x from 1 to 8, z from 1 to 5, walls all round.

namespace pellmar::battle::logic::testing {

namespace {

using info::action_type;

const std::pair<std::int32_t, const char*> move_texts[] = {
    {14, "<unit> takes <num>"},  {204, "<unit> is thrown"},  {205, "<unit> flies"},
    {206, "into <unit>"},        {207, "<col>wall[]"},       {208, "crash"},
    {228, "<unit> cannot <skill>"},
};

class MoveActionTest : public ActionTest {
protected:
    MoveActionTest()
    {
        binary_writer_t writer;
        writer.begin_object();
        {
            const auto names = writer.object(std::to_string(static_cast<int>(text_table::name)));
            writer.put(std::to_string(row_id::fighter), "Ogre");
            writer.put(std::to_string(row_id::hero), "Hero");
        }
        const auto log = writer.object(std::to_string(static_cast<int>(text_table::log)));
        for (const auto& [id, text] : move_texts)
            writer.put(std::to_string(id), text);
        world.files.add(u"data\\btText.dat", writer.finish());
    }
    // The player's conditions are the party's, which outlast the battle.
    ~MoveActionTest() override { data::status_for_change().conditions.clear(); }

    static info::skillinf_t row(action_type type, std::int32_t p0, std::int32_t p1 = 0,
                                std::int32_t p2 = 0)
    {
        info::skillinf_t r = effect_row(type);
        r.params[0] = p0;
        r.params[1] = p1;
        r.params[2] = p2;
        return r;
    }

    template <class Suborder>
    static std::vector<const Suborder*> suborders(const act::action_t& presentation)
    {
        std::vector<const Suborder*> found;
        for (const auto& s : presentation.suborders)
            if (const auto* p = dynamic_cast<const Suborder*>(s.get()))
                found.push_back(p);
        return found;
    }

    static std::vector<std::u16string> lines6(const act::action_t& presentation)
    {
        std::vector<std::u16string> lines;
        for (const auto* line : suborders<act::show_log_t<6>>(presentation))
            lines.emplace_back(line->text.begin(), line->text.end());
        return lines;
    }
};

// Walks

TEST_F(MoveActionTest, AWalkPlansItsCellsAndLeavesThePartyWhereItStood)
{
    const auto player = add_player({2, 3});
    player->dir = stratum::dir::east;
    use_t use(player, row(action_type::walk, 3));
    use.run();
    ASSERT_TRUE(use.user.walk);
    EXPECT_EQ(use.user.walk->distance, 3);
    EXPECT_EQ(use.user.walk->origin, (horizontal_t{2, 3}));
    EXPECT_TRUE(use.user.walk->displaced.empty());
    EXPECT_EQ(player->position(), (horizontal_t{2, 3}));
}

TEST_F(MoveActionTest, AWalkThatTradesPlacesWithACompanionNotesWhereItWent)
{
    // The plan backs off the companion's cell, but the walk trades places with it and goes on.
    const auto player = add_player({2, 3});
    player->dir = stratum::dir::east;
    const auto companion = add_companion({4, 3});
    use_t use(player, row(action_type::walk, 2));
    use.run();
    ASSERT_TRUE(use.user.walk);
    EXPECT_EQ(use.user.walk->distance, 2);
    const std::map<serial_t, horizontal_t> displaced{{companion->serial(), {3, 3}}};
    EXPECT_EQ(use.user.walk->displaced, displaced);
    EXPECT_EQ(companion->position(), (horizontal_t{4, 3}));
    EXPECT_EQ(player->position(), (horizontal_t{2, 3}));
}

TEST_F(MoveActionTest, AWalkPlansNothingWithoutAStepOrWhenHeld)
{
    const auto player = add_player({2, 3});
    player->dir = stratum::dir::east;
    for (const std::int32_t count : {0, -2}) {
        use_t use(player, row(action_type::walk, count));
        use.run();
        EXPECT_FALSE(use.user.walk) << count;
    }
    player->dir = 9;
    use_t odd(player, row(action_type::walk, 3));
    odd.run();
    EXPECT_FALSE(odd.user.walk);

    player->dir = stratum::dir::east;
    const auto enemy = add_enemy({2, 4});
    unit::hug_link(*player, *enemy);
    use_t held(player, row(action_type::walk, 3));
    held.run();
    EXPECT_FALSE(held.user.walk);
    EXPECT_EQ(log_lines(held.presentation), std::vector<std::u16string>{
                                                u"[80ffff]Hero[] cannot [ff80ff][]"});
}

TEST_F(MoveActionTest, AnEnemyWalkTradesPlacesWithTheUnitsInItsWay)
{
    const auto enemy = add_enemy({2, 3});
    enemy->dir = stratum::dir::east;
    const auto other = add_enemy({3, 3});
    use_t use(enemy, row(action_type::walk, 2));
    use.run();
    ASSERT_TRUE(use.user.walk);
    EXPECT_EQ(use.user.walk->distance, 2);
    // Only the party is put back: the walker and the one it passed stay where they went.
    EXPECT_EQ(enemy->position(), (horizontal_t{4, 3}));
    EXPECT_EQ(other->position(), (horizontal_t{2, 3}));
}

// Dashes

TEST_F(MoveActionTest, ADashStopsShortOfTheTargetArea)
{
    const auto player = add_player({2, 3});
    player->dir = stratum::dir::east;
    use_t use(player, row(action_type::dash, 5, 1));
    use.presentation.target_area = stratum::grid_rect_t::square({6, 3});
    use.run();
    EXPECT_EQ(player->position(), (horizontal_t{5, 3}));
    EXPECT_EQ(use.presentation.user.shown_area, player->area());
    EXPECT_EQ(system->queues.dash_trail.size(), 3u);
    const auto dashes = suborders<act::dash_actor_t>(use.presentation);
    ASSERT_EQ(dashes.size(), 1u);
    EXPECT_EQ(dashes[0]->cell, (horizontal_t{5, 3}));
    EXPECT_TRUE(dashes[0]->regard);
}

TEST_F(MoveActionTest, ADashBacksAwayAndEndsAtTheWall)
{
    const auto enemy = add_enemy({3, 3});
    enemy->dir = stratum::dir::east;
    use_t use(enemy, row(action_type::dash, -5));
    use.run();
    EXPECT_EQ(enemy->position(), (horizontal_t{1, 3}));
    EXPECT_EQ(enemy->dir, stratum::dir::east);
    EXPECT_TRUE(suborders<act::dash_actor_t>(use.presentation).empty());
}

TEST_F(MoveActionTest, AfterThePlayersDashACompanionOnItsCellStepsBack)
{
    const auto player = add_player({2, 3});
    player->dir = stratum::dir::east;
    const auto companion = add_companion({4, 3});
    use_t use(player, row(action_type::dash, 2));
    const auto enemy = add_enemy({7, 1});
    use.target(enemy);
    EXPECT_EQ(use.run(), std::vector<bool>{false});
    EXPECT_EQ(player->position(), (horizontal_t{4, 3}));
    EXPECT_EQ(companion->position(), (horizontal_t{3, 3}));
    const auto dashes = suborders<act::dash_actor_t>(use.presentation);
    ASSERT_EQ(dashes.size(), 1u);
    EXPECT_EQ(dashes[0]->unit, companion->serial());
    EXPECT_FALSE(dashes[0]->regard);
}

// Swaps

TEST_F(MoveActionTest, ASwapWithALargeTargetTakesItsFarColumn)
{
    const auto player = add_player({2, 3});
    const auto giant = add_enemy({3, 3}, row_id::giant);
    use_t use(player, row(action_type::swap, 0));
    use.target(giant);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_EQ(player->position(), (horizontal_t{4, 3}));
    EXPECT_EQ(giant->position(), (horizontal_t{2, 3}));
    EXPECT_EQ(player->dir, stratum::dir::east);
    EXPECT_EQ(giant->dir, stratum::dir::west); // away from the user
    EXPECT_EQ(use.subject(*giant).shown_area, giant->area());
    EXPECT_TRUE(use.presentation.user.swapped);
}

TEST_F(MoveActionTest, ASwapNeedsANeighbour)
{
    const auto player = add_player({2, 3});
    const auto near = add_enemy({3, 4});
    const auto far = add_enemy({5, 3});
    EXPECT_EQ(swap_t::usable(*player, *near), worth::useful);
    EXPECT_EQ(swap_t::usable(*player, *far), worth::useless);
    EXPECT_EQ(swap_t::usable(*player, *player), worth::useless);
    use_t use(player, row(action_type::swap, 1));
    use.target(far);
    use.target(near);
    EXPECT_EQ(use.run(), (std::vector<bool>{false, true}));
    EXPECT_EQ(player->position(), (horizontal_t{3, 4}));
    EXPECT_EQ(near->position(), (horizontal_t{2, 3}));
    EXPECT_EQ(far->position(), (horizontal_t{5, 3}));
}

// Knock-backs

TEST_F(MoveActionTest, AThrownTargetSlidesAwayAndFacesTheUser)
{
    const auto player = add_player({2, 3});
    const auto enemy = add_enemy({3, 3});
    use_t use(player, row(action_type::knockback, 0, 2));
    use.target(enemy);
    use.run();
    EXPECT_EQ(enemy->position(), (horizontal_t{5, 3}));
    EXPECT_EQ(enemy->dir, stratum::dir::west);
    EXPECT_EQ(use.subject(*enemy).shown_area, enemy->area());
    EXPECT_EQ(lines6(use.presentation), std::vector<std::u16string>{u"[ff8000]Ogre[] flies"});
    EXPECT_DOUBLE_EQ(enemy->hp(), 20.0);
}

TEST_F(MoveActionTest, ATargetAgainstTheWallCrashesAtOnce)
{
    const auto player = add_player({7, 3});
    const auto enemy = add_enemy({8, 3});
    for (const std::int32_t distance : {0, -3}) {
        use_t use(player, row(action_type::knockback, 0, distance));
        use.target(enemy);
        use.run();
        EXPECT_EQ(enemy->position(), (horizontal_t{8, 3}));
        // A share of 0.01 of 20 HP rounds to nothing, and a crash takes 1 HP at least.
        EXPECT_EQ(lines6(use.presentation),
                  (std::vector<std::u16string>{u"[ff8000]Ogre[] flies", u"[80ffff]wall[]",
                                               u"[ff8000]Ogre[] takes 1"}));
    }
    EXPECT_DOUBLE_EQ(enemy->hp(), 18.0);
}

TEST_F(MoveActionTest, AThrowOfAnyLengthEndsAtTheWall)
{
    const auto player = add_player({2, 3});
    const auto enemy = add_enemy({3, 3});
    use_t use(player, row(action_type::knockback, 0, 0x7FFFFFFF));
    use.target(enemy);
    use.run();
    EXPECT_EQ(enemy->position(), (horizontal_t{8, 3}));
    EXPECT_DOUBLE_EQ(enemy->hp(), 19.0);
}

TEST_F(MoveActionTest, ThePushedTakeOverTheRestOfTheSlide)
{
    // A is thrown three cells into B, which is pushed into C: C takes the three, then B and A
    // follow one cell each.
    const auto player = add_player({2, 3});
    const auto a = add_enemy({3, 3});
    const auto b = add_enemy({4, 3});
    const auto c = add_enemy({5, 3});
    use_t use(player, row(action_type::knockback, 0, 3));
    use.target(a);
    use.run();
    EXPECT_EQ(a->position(), (horizontal_t{4, 3}));
    EXPECT_EQ(b->position(), (horizontal_t{5, 3}));
    EXPECT_EQ(c->position(), (horizontal_t{8, 3}));
    const act::subject_t& subject = use.subject(*a);
    ASSERT_TRUE(subject.next);
    EXPECT_EQ(subject.next->id, b->serial());
    EXPECT_EQ(subject.next->area, stratum::grid_rect_t::square({4, 3}));
    ASSERT_TRUE(subject.next->next);
    EXPECT_EQ(subject.next->next->id, c->serial());
    EXPECT_EQ(subject.next->next->shown_area, stratum::grid_rect_t::square({8, 3}));
    // A hits both; each of them is hit once.
    EXPECT_DOUBLE_EQ(a->hp(), 18.0);
    EXPECT_DOUBLE_EQ(b->hp(), 19.0);
    EXPECT_DOUBLE_EQ(c->hp(), 19.0);
    EXPECT_EQ(b->dir, stratum::dir::west);
}

TEST_F(MoveActionTest, AFallenTargetIsThrownAndStaysFallen)
{
    const auto player = add_player({2, 3});
    const auto enemy = add_enemy({3, 3});
    enemy->set_hp(0.0);
    use_t use(player, row(action_type::knockback, 1, 1, 1));
    player->dir = stratum::dir::east;
    use.target(enemy);
    use.run();
    EXPECT_EQ(enemy->position(), (horizontal_t{4, 3}));
    EXPECT_DOUBLE_EQ(enemy->hp(), 0.0);
    // Turned back: it faces the way it was thrown.
    EXPECT_EQ(enemy->dir, stratum::dir::east);
}

TEST_F(MoveActionTest, TheCrashShareComesFromTheConfiguration)
{
    support::set_config(config::entry::knockback_ratio_enemy, 0.26);
    const auto player = add_player({7, 3});
    const auto enemy = add_enemy({8, 3});
    use_t use(player, row(action_type::knockback, 0, 1));
    use.target(enemy);
    use.run();
    // 20 x 0.26 = 5.2, rounded to 5.
    EXPECT_DOUBLE_EQ(enemy->hp(), 15.0);
}

TEST_F(MoveActionTest, TheAIsKnockBackTestPutsEverybodyBack)
{
    const auto player = add_player({1, 1});
    const auto companion = add_companion({2, 3});
    const auto enemy = add_enemy({3, 3});
    const info::skillinf_t knock = row(action_type::knockback, 0, 2);
    EXPECT_EQ(knockback_t::usable(*companion, *enemy, knock), worth::useful);
    EXPECT_EQ(enemy->position(), (horizontal_t{3, 3}));
    // Without a player there is no reach to keep the target in.
    system->units.erase(player->serial());
    system->set_active_player(nullptr);
    ASSERT_FALSE(system->active_player());
    EXPECT_EQ(action_worth(*companion, *enemy, knock), worth::useful);
    EXPECT_EQ(enemy->position(), (horizontal_t{3, 3}));
}

TEST_F(MoveActionTest, ACompanionKeepsItsThrowsWithinThePlayersReachWhenItMatters)
{
    // The player strikes at its neighbours.
    world.files.add_table<info::masterinf_t>(
        u"btMaster", {{.id = row_id::hero, .entries = {{blow_skill, 0, 99, 100.0f}}}});
    const auto player = add_player({2, 2});
    const auto companion = add_companion({2, 3});
    const auto enemy = add_enemy({3, 3});
    const info::skillinf_t knock = row(action_type::knockback, 0, 3);
    // Thrown from (3, 3) to (6, 3), beyond the player's reach; nothing asks for the reach yet.
    EXPECT_EQ(knockback_t::usable(*companion, *enemy, knock), worth::useful);
    // A living unit on guard asks for it.
    enemy->guard = true;
    EXPECT_EQ(knockback_t::usable(*companion, *enemy, knock), worth::vetoed);
    enemy->guard = false;
    // A condition of the player's that bars warps asks for it.
    static info::conditioninf_t watched{};
    watched = *info::find_conditioninf(condition_id::poison);
    watched.blocks_warp = true;
    player->conditions_for_change().add(watched, 5);
    EXPECT_EQ(knockback_t::usable(*companion, *enemy, knock), worth::vetoed);
    EXPECT_EQ(enemy->position(), (horizontal_t{3, 3}));
    // Only a companion's throws are weighed so.
    EXPECT_EQ(knockback_t::usable(*player, *enemy, knock), worth::useful);
}

} // namespace
} // namespace pellmar::battle::logic::testing
