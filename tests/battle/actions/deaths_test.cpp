#include "execution_rig.h"

#include "battle/act/action.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/act/state_change.h"
#include "battle/interface/actor/look_table.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/actions/attack_pick.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/deaths.h"
#include "battle/logic/use_context.h"
#include "battle/logic/warpable.h"
#include "battle/unit_registry.h"
#include "battle/unit/hug.h"
#include "battle/unit/npc_unit.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"

#include <gmock/gmock.h>

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

namespace row_id {
enum : std::int32_t {
    boss = 540,       ///< Keeps its group on the floor.
    minor_boss = 541, ///< Does not.
    bomb = 542,       ///< Its victims fall as if by a script.
};
}

constexpr std::int32_t fated_skill = 0x1000002B;

template <class T>
std::size_t count_of(const act::action_t& order)
{
    return std::ranges::count_if(order.suborders, [](const auto& suborder) {
        return dynamic_cast<const T*>(suborder.get()) != nullptr;
    });
}

class Deaths : public ExecutionTest {
protected:
    Deaths()
    {
        std::vector<info::unitinf_t> units = rig_units();
        for (const std::int32_t id : {row_id::boss, row_id::minor_boss, row_id::bomb}) {
            info::unitinf_t row = units[2]; // a fighter
            row.id = id;
            row.minor_boss = id == row_id::minor_boss;
            row.explosive = id == row_id::bomb;
            units.push_back(row);
        }
        world.files.add_table(u"btUnit", units);
        Interface::actorinf_t look; // one look for every row, for the cases that show actors
        look.chara = 900;
        world.files.add_table<Interface::actorinf_t>(u"btActor", {look});
        info::reset_tables();
        player = add_player({1, 1});
        hit.battle = system.get();
        hit.companion_died = &companion_died;
        triple = {&context, &hit, nullptr};
    }

    std::shared_ptr<act::action_t> order_for(const unit_t& user)
    {
        return std::make_shared<act::action_t>(act::make_user(user, false, false, row), 0, false,
                                               nullptr, 1, row, 0);
    }

    enemy_ptr boss_at(horizontal_t at, std::int32_t kind = row_id::boss)
    {
        const enemy_ptr unit = add_enemy(at, kind);
        unit->flags.set(unit_flag::enemy, false);
        unit->flags.set(unit_flag::boss, true);
        return unit;
    }

    void reserve(serial_t owner, std::int32_t key)
    {
        data::dung2_for_change().reservations.insert(
            {data::reserve_kind::skill,
             {.kind = data::reserve_kind::skill, .owner_serial = owner, .key = key, .turns = 3}});
    }

    std::vector<std::int32_t> reserved_keys() const
    {
        std::vector<std::int32_t> keys;
        for (const auto& [kind, r] : data::dung2().reservations)
            keys.push_back(r.key);
        return keys;
    }

    info::skillinf_t row = effect_row(action_type::attack);
    use_context_t context = use_context_t::for_skill(row);
    hit_context_t hit;
    std::uint8_t companion_died = 0;
    death_triple_t triple;
    player_ptr player;
};

TEST_F(Deaths, TheReasonOfADeathGoesByItsWordTheUseAndTheKiller)
{
    struct case_t {
        const char* name;
        std::int32_t word;
        bool scripted;
        std::int32_t user_row;
        std::int32_t skill_id;
        bool killer;
        std::int32_t reason;
    };
    const case_t cases[] = {
        {"an ordinary death", 1, false, testing::row_id::fighter, 0x10000100, false, 0},
        {"a recorded killer", 1, false, testing::row_id::fighter, 0x10000100, true, 2},
        {"a removal, killer or not", removed_word, true, row_id::bomb, fated_skill, true, 6},
        {"a scripted use", 1, true, testing::row_id::fighter, 0x10000100, true, 5},
        {"a user that dies specially", 1, false, row_id::bomb, 0x10000100, true, 5},
        {"the fated skill", 1, false, testing::row_id::fighter, fated_skill, true, 5},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        const enemy_ptr user = add_enemy({2, 2}, c.user_row);
        const enemy_ptr target = add_enemy({3, 2});
        row.id = c.skill_id;
        const auto order = order_for(*user);
        act::subject_t& subject = find_or_add_subject(*order, *target);
        subject.fate = c.word;
        std::int32_t reason = -1;
        EXPECT_TRUE(record_death(triple, *order, subject, subject.fate, reason, *user, *target,
                                 c.scripted, c.killer ? user : nullptr));
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(subject.fate2, c.reason);
        EXPECT_FALSE(system->units.by_serial(target->serial()));
        system->units.erase(user->serial());
    }

    const enemy_ptr user = add_enemy({2, 2});
    const enemy_ptr standing = add_enemy({3, 2});
    const auto order = order_for(*user);
    act::subject_t& subject = find_or_add_subject(*order, *standing);
    std::int32_t reason = -1;
    EXPECT_FALSE(record_death(triple, *order, subject, 0, reason, *user, *standing, false, user));
    EXPECT_EQ(reason, -1);
    EXPECT_TRUE(system->units.by_serial(standing->serial()));
}

TEST_F(Deaths, ALinkedRecordIsNeverKilledByTheKiller)
{
    const enemy_ptr user = add_enemy({2, 2});
    const enemy_ptr thrown_into = add_enemy({4, 2});
    const auto order = order_for(*user);
    act::crash_record_t linked;
    linked.id = thrown_into->serial();
    linked.fate = 1;
    record_follow_up_death({*system, triple, *order, *user, false}, &linked);
    EXPECT_EQ(linked.fate2, death_reason::ordinary);
    EXPECT_FALSE(system->units.by_serial(thrown_into->serial()));

    linked.fate2 = -1; // gone from the map now: nothing more happens
    record_follow_up_death({*system, triple, *order, *user, false}, &linked);
    EXPECT_EQ(linked.fate2, -1);
    record_follow_up_death({*system, triple, *order, *user, false}, nullptr);
}

TEST_F(Deaths, AUnitDiesOncePerOrderAndTellsWhatItWas)
{
    const enemy_ptr user = add_enemy({2, 2});
    const valet_ptr companion = add_companion({3, 3});
    const enemy_ptr boss = boss_at({5, 2});
    const auto order = order_for(*user);

    handle_death(hit, *order, *user, *companion, death_reason::ordinary, nullptr);
    EXPECT_EQ(companion_died, 1);
    EXPECT_FALSE(system->units.by_serial(companion->serial()));
    EXPECT_TRUE(hit.departed.empty());

    handle_death(hit, *order, *user, *boss, death_reason::ordinary, nullptr);
    handle_death(hit, *order, *user, *boss, death_reason::ordinary, nullptr);
    EXPECT_THAT(hit.departed, ::testing::ElementsAre(boss->serial()));
    EXPECT_EQ(hit.dead.size(), 3u);
    EXPECT_EQ(hit.handled[order.get()].size(), 2u);
    // The units that fell are shown beside the user and its subjects.
    EXPECT_TRUE(order->others.contains(companion->serial()));
    EXPECT_TRUE(order->others.contains(boss->serial()));
}

TEST_F(Deaths, AUnitThatFallsHeldIsShownWithItsGrabberAndNeitherCountsAsShownAnyMore)
{
    const enemy_ptr user = add_enemy({2, 2});
    const enemy_ptr fallen = add_enemy({5, 2});
    const valet_ptr grabber = add_companion({6, 2});
    unit::hug_link(*fallen, *grabber);
    fallen->shown = true;
    grabber->shown = true;
    const auto order = order_for(*user);

    handle_death(hit, *order, *user, *fallen, death_reason::ordinary, nullptr);
    EXPECT_TRUE(order->others.contains(fallen->serial()));
    EXPECT_TRUE(order->others.contains(grabber->serial()));
    EXPECT_FALSE(fallen->shown);
    EXPECT_FALSE(grabber->shown);
}

TEST_F(Deaths, ABossThatKeepsItsGroupStandingKeepsIt)
{
    const enemy_ptr gone = boss_at({5, 2});
    const enemy_ptr kept = boss_at({6, 4});
    const enemy_ptr minion = add_enemy({3, 4});
    reserve(gone->serial(), 1);
    reserve(kept->serial(), 2);
    system->units.erase(gone->serial());
    EXPECT_TRUE(flagged_unit_alive(*system));

    const auto order = order_for(*player);
    int deaths = 0;
    resolve_departures(*order, *player, {gone->serial()},
                       [&](act::action_t&, act::subject_t&, std::int32_t, std::int32_t&, unit_t&,
                           unit_t&) { return ++deaths > 0; });
    EXPECT_THAT(reserved_keys(), ::testing::ElementsAre(2));
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(system->units.by_serial(minion->serial()));
}

TEST_F(Deaths, WhenTheLastBossFallsEveryReservationFiresAndTheGroupLeaves)
{
    const enemy_ptr boss = boss_at({5, 2});
    const enemy_ptr minor = boss_at({6, 4}, row_id::minor_boss);
    const enemy_ptr minion = add_enemy({3, 4});
    reserve(boss->serial(), 1);
    reserve(minor->serial(), 2);
    reserve(player->serial(), 3);
    const auto order = order_for(*player);

    // The boss falls in the use: its death marks its group as departed.
    handle_death(hit, *order, *player, *boss, death_reason::ordinary, nullptr);
    ASSERT_FALSE(hit.departed.empty());
    EXPECT_FALSE(flagged_unit_alive(*system)); // the minor one does not keep the group

    resolve_departures(*order, *player, hit.departed,
                       [this](act::action_t& at, act::subject_t& subject, std::int32_t word,
                              std::int32_t& reason, unit_t& by, unit_t& unit) {
                           return record_death(triple, at, subject, word, reason, by, unit, false,
                                               nullptr);
                       });
    EXPECT_TRUE(reserved_keys().empty());
    for (const enemy_ptr& unit : {minor, minion}) {
        EXPECT_FALSE(system->units.by_serial(unit->serial()));
        const act::subject_t& subject = find_or_add_subject(*order, *unit);
        EXPECT_EQ(subject.fate, removed_word);
        EXPECT_EQ(subject.fate2, death_reason::removed);
    }
    EXPECT_EQ(count_of<act::dead_to_hide_like_so>(*order), 2u);
    EXPECT_TRUE(system->units.by_serial(player->serial()));
}

TEST_F(Deaths, TheOnesThatOnlyLeaveWithTheGroupShowNoMiss)
{
    const enemy_ptr boss = boss_at({5, 2});
    const enemy_ptr struck = add_enemy({3, 4});
    const enemy_ptr bystander = add_enemy({7, 6});
    const auto order = order_for(*player);
    // The blow that fells the boss also reached one of her group, and missed it.
    find_or_add_subject(*order, *struck).hits = 1;
    handle_death(hit, *order, *player, *boss, death_reason::ordinary, nullptr);
    resolve_departures(*order, *player, hit.departed,
                       [](act::action_t&, act::subject_t&, std::int32_t, std::int32_t&, unit_t&,
                          unit_t&) { return true; });
    EXPECT_FALSE(find_or_add_subject(*order, *struck).quiet) << "its own miss still shows";
    EXPECT_TRUE(find_or_add_subject(*order, *bystander).quiet);
}

TEST_F(Deaths, OnATurnTheGroupLeavesTheFloorAtOnce)
{
    const enemy_ptr a = add_enemy({3, 4});
    const enemy_ptr b = add_enemy({5, 4});
    order_list_t orders;
    resolve_departures_on_turn(orders, *player, {a->serial()}, 0.5);
    EXPECT_FALSE(system->units.by_serial(a->serial()));
    EXPECT_FALSE(system->units.by_serial(b->serial()));
    std::vector<const act::dead_to_hide_like_t*> hides;
    for (const auto& order : orders)
        if (const auto* hide = dynamic_cast<const act::dead_to_hide_like_t*>(order.get()))
            hides.push_back(hide);
    ASSERT_EQ(hides.size(), 2u);
    EXPECT_EQ(hides[0]->mode, 1);
    EXPECT_EQ(hides[0]->target, a->serial());
    EXPECT_EQ(hides[1]->target, b->serial());
    EXPECT_DOUBLE_EQ(hides[0]->delay, 0.5);
    EXPECT_TRUE(system->units.by_serial(player->serial()));
}

// Replacement

TEST_F(Deaths, ASplitHalvesTheHitPointsAndShakesOnlyForALargeKind)
{
    struct case_t {
        const char* name;
        double hp;
        std::int32_t second_kind;
        double new_hp;
        std::size_t shakes;
    };
    const case_t cases[] = {
        {"two small ones at 7 HP", 7.0, testing::row_id::fighter, 4.0, 0},
        {"at half a hit point", 0.5, testing::row_id::fighter, 1.0, 0},
        {"a giant among them", 7.0, testing::row_id::giant, 4.0, 1},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        const enemy_ptr old = add_enemy({4, 3});
        old->set_hp(c.hp);
        act::actor_state_t record(old);
        record.spawn_plan = make_attack_pick();
        record.spawn_plan->rows = {info::find_unitinf(testing::row_id::fighter),
                                   info::find_unitinf(c.second_kind)};
        const auto order = order_for(*player);
        act::subject_t& subject = find_or_add_subject(*order, *old);
        const std::size_t before = system->units.size();
        apply_split(*order, subject, record);
        ASSERT_EQ(system->units.size(), before + 2);
        EXPECT_EQ(old->position(), (horizontal_t{4, 3})); // back where it stood
        EXPECT_EQ(find_or_add_subject(*order, *old).fate, removed_word);
        for (const unit_ptr& unit : system->units.all()) {
            if (unit != old && unit != player && unit->is_hostile()) {
                EXPECT_DOUBLE_EQ(unit->hp(), c.new_hp);
            }
        }
        EXPECT_EQ(count_of<act::shake_so>(*order), c.shakes);
        EXPECT_EQ(count_of<act::sound_so>(*order), c.shakes);
        for (const unit_ptr& unit : std::vector<unit_ptr>(system->units.all().begin(),
                                                          system->units.all().end()))
            if (unit != player)
                system->units.erase(unit->serial());
    }
}

TEST_F(Deaths, ATransformedUnitKeepsAtLeastOneHitPoint)
{
    const enemy_ptr old = add_enemy({4, 3});
    old->set_hp(0.4);
    act::actor_state_t record(old);
    record.transform_row = info::find_unitinf(testing::row_id::resistant);
    const auto order = order_for(*player);
    act::subject_t& subject = find_or_add_subject(*order, *old);
    apply_transform(*order, subject, record);
    unit_ptr made;
    for (const unit_ptr& unit : system->units.all())
        if (unit->info_id() == testing::row_id::resistant)
            made = unit;
    ASSERT_TRUE(made);
    EXPECT_DOUBLE_EQ(made->hp(), 1.0);
    EXPECT_EQ(find_or_add_subject(*order, *old).fate, removed_word);
    EXPECT_EQ(count_of<act::erase_actors_t>(*order), 1u);
}

// The units that take a marked one's place are marked as it was: a transformation, a split and
// a change of kind alike.
TEST_F(Deaths, AMarkedUnitsReplacementsAreMarked)
{
    using replace_t = void (*)(act::action_t&, act::subject_t&, act::actor_state_t&);
    struct case_t {
        const char* name;
        replace_t replace;
    };
    const case_t cases[] = {
        {"transformed", apply_transform}, {"split", apply_split}, {"changed", apply_kind_change}};
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        const enemy_ptr old = add_enemy({4, 3});
        old->flags.bits |= unit_flag::mutant;
        act::actor_state_t record(old);
        const info::unitinf_t* kind = info::find_unitinf(testing::row_id::resistant);
        record.transform_row = kind;
        record.spawn_plan = make_attack_pick();
        record.spawn_plan->rows = {kind};
        record.split_plan = make_attack_pick();
        record.split_plan->rows = {kind};
        const auto order = order_for(*player);
        act::subject_t& subject = find_or_add_subject(*order, *old);
        c.replace(*order, subject, record);
        std::size_t made = 0;
        for (const unit_ptr& unit : system->units.all()) {
            if (unit->info_id() != testing::row_id::resistant)
                continue;
            ++made;
            EXPECT_TRUE(unit->flags.has(unit_flag::mutant));
        }
        EXPECT_EQ(made, 1u);
        for (const unit_ptr& unit : std::vector<unit_ptr>(system->units.all().begin(),
                                                          system->units.all().end()))
            if (unit != player)
                system->units.erase(unit->serial());
    }
}

TEST_F(Deaths, AReplacementWithoutRoomLeavesTheUnitAsItWas)
{
    // A floor of one room 8 x 5: a giant fills no gap once every cell is taken.
    std::vector<enemy_ptr> crowd;
    for (std::int32_t z = 1; z <= 5; ++z)
        for (std::int32_t x = 1; x <= 8; ++x)
            if (!(x == 1 && z == 1))
                crowd.push_back(add_enemy({x, z}));
    const enemy_ptr old = crowd.front();
    act::actor_state_t record(old);
    record.split_plan = make_attack_pick();
    record.split_plan->rows = {info::find_unitinf(testing::row_id::giant)};
    const auto order = order_for(*player);
    act::subject_t& subject = find_or_add_subject(*order, *old);
    const std::size_t before = system->units.size();
    const std::size_t suborders = order->suborders.size();
    apply_kind_change(*order, subject, record);
    EXPECT_EQ(system->units.size(), before);
    EXPECT_EQ(find_or_add_subject(*order, *old).fate, 0);
    EXPECT_EQ(order->suborders.size(), suborders);
    EXPECT_EQ(old->position(), (horizontal_t{2, 1}));
}

TEST_F(Deaths, AGiantChangesIntoSmallerKindsOnItsCellNearestTheUser)
{
    // With the player in the far corner (8, 5), of the giant's four cells (5, 3) and (5, 4) are
    // equally near it by rows and columns, and (5, 4), the last one tried, is the nearer by steps.
    player->move_to({8, 5});
    const enemy_ptr old = add_enemy({4, 3}, testing::row_id::giant);
    act::actor_state_t record(old);
    record.split_plan = make_attack_pick();
    const info::unitinf_t* fighter = info::find_unitinf(testing::row_id::fighter);
    record.split_plan->rows = {fighter, fighter};
    record.split_plan->factor = 0.5;
    const auto order = order_for(*player);
    act::subject_t& subject = find_or_add_subject(*order, *old);
    apply_kind_change(*order, subject, record);

    std::vector<unit_ptr> made;
    for (const unit_ptr& unit : system->units.all())
        if (unit != old && unit != player)
            made.push_back(unit);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(std::ranges::any_of(made, [](const unit_ptr& u) {
        return u->position() == horizontal_t{5, 4};
    }));
    for (const unit_ptr& unit : made)
        EXPECT_DOUBLE_EQ(unit->hp(), std::max(1.0, unit->max_hp() * 0.5));
    EXPECT_EQ(old->position(), (horizontal_t{4, 3}));
    EXPECT_EQ(find_or_add_subject(*order, *old).fate, removed_word);
    EXPECT_EQ(count_of<act::erase_actors_t>(*order), 1u);
    EXPECT_EQ(count_of<act::shake_so>(*order), 1u); // the old unit covered more than one cell
}

// The unit that changes kind gives up its actor in step with the newcomers' arrival: shown for
// the arrival when a request was hiding it, otherwise removed by the battle once the arrival's
// token is let go, whether or not the order's own erase is ever played.
TEST_F(Deaths, AChangeOfKindTakesTheOldActorAwayWithTheArrivalUnlessItWasBeingHidden)
{
    const auto play = [&] {
        for (int frame = 0; frame < 30; ++frame)
            system->update(1.0 / 60.0);
    };
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden on request" : "in plain sight");
        const enemy_ptr old = add_enemy({4, 3});
        add_enemy_actor(*system, *old, false);
        const auto hiding = std::make_shared<int>(0);
        if (hidden)
            system->facade().driver_a()->push(
                system->facade().hide_actor(old->serial(), {.tie = hiding}));
        play();
        const Interface::implement_t& shown = system->facade().implement();
        ASSERT_NE(shown.find_actor(old->serial()), nullptr);
        ASSERT_EQ(system->facade().is_busy(old->serial()), hidden);

        act::actor_state_t record(old);
        record.split_plan = make_attack_pick();
        record.split_plan->rows = {info::find_unitinf(testing::row_id::fighter)};
        auto order = order_for(*player);
        apply_kind_change(*order, find_or_add_subject(*order, *old), record);
        EXPECT_EQ(count_of<act::shows_so<3>>(*order), hidden ? 1u : 0u);
        play();
        EXPECT_NE(shown.find_actor(old->serial()), nullptr) << "while the arrival is held back";
        order.reset();
        play();
        EXPECT_EQ(shown.find_actor(old->serial()) == nullptr, !hidden);
        system->facade().driver_a()->push(system->facade().erase_actor(old->serial()));
        play();
    }
}

TEST_F(Deaths, AChangeOfKindCriesWithTheSoundThatItsPassiveNames)
{
    struct case_t {
        std::int32_t row;
        std::int32_t cry; ///< Of the passive row; 0 for none.
        const char16_t* sound;
        float volume;
    };
    // Louder for a unit of more than one cell.
    const case_t cases[] = {
        {testing::row_id::fighter, 0, nullptr, 0},
        {testing::row_id::fighter, 7, u"sc007", 0.75f},
        {testing::row_id::giant, 123, u"sc123", 0.875f},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.cry);
        const enemy_ptr old = add_enemy({4, 3}, c.row);
        const info::passiveinf_t passive{.owner_id = c.row,
                                         .kind = info::passive::transforms,
                                         .subject = testing::row_id::fighter,
                                         .arg_a = c.cry,
                                         .amount = 0.5f};
        act::actor_state_t record(old);
        record.split_plan = make_attack_pick();
        const info::unitinf_t* fighter = info::find_unitinf(testing::row_id::fighter);
        record.split_plan->rows = {fighter, fighter};
        record.split_plan->passive = &passive;
        const auto order = order_for(*player);
        apply_kind_change(*order, find_or_add_subject(*order, *old), record);

        std::vector<const act::sound_so*> sounds;
        for (const auto& suborder : order->suborders)
            if (const auto* sound = dynamic_cast<const act::sound_so*>(suborder.get()))
                sounds.push_back(sound);
        ASSERT_EQ(sounds.size(), c.sound ? 1u : 0u);
        if (c.sound) {
            EXPECT_EQ(sounds[0]->name, wstring_t(c.sound));
            EXPECT_FLOAT_EQ(sounds[0]->volume, c.volume);
            EXPECT_TRUE(sounds[0]->late);
        }
        for (const unit_ptr& unit :
             std::vector<unit_ptr>(system->units.all().begin(), system->units.all().end()))
            if (unit != player)
                system->units.erase(unit->serial());
    }
}

// Warps of companions

TEST_F(Deaths, ADefaultWarpAllowsAnythingAndGoesNowhere)
{
    warpable_t warp;
    EXPECT_FALSE(warp.found());
    EXPECT_TRUE(warp.allows(*player, row));
    EXPECT_EQ(warp.take_warping(), nullptr);
}

TEST_F(Deaths, ACompanionWarpsToItsAnchorsStandOnceWhileTheWarpIsHeld)
{
    const valet_ptr companion = add_companion({6, 4});
    player->dir = stratum::dir::west;
    data::dung2_for_change().action_stands[player->info_id()] = {
        .cell = 3 + 2 * stratum::floor_width(), .direction = stratum::dir::north};

    warpable_t warp(player, companion);
    EXPECT_TRUE(warp.found());
    EXPECT_EQ(warp.from.position, (horizontal_t{6, 4}));
    EXPECT_EQ(warp.to.position, (horizontal_t{3, 2}));
    EXPECT_EQ(warp.to.dir, stratum::dir::north);

    std::shared_ptr<warping_t> first = warp.take_warping();
    EXPECT_EQ(companion->position(), (horizontal_t{3, 2}));
    EXPECT_EQ(warp.take_warping(), first);
    first.reset();
    EXPECT_EQ(companion->position(), (horizontal_t{6, 4})); // the warp came back
    const std::shared_ptr<warping_t> second = warp.take_warping();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(companion->pending_warps.size(), 1u); // the expired one made room
    EXPECT_EQ(companion->pending_warps.back().lock(), second);

    // Without a record of the anchor, the warp goes to where it stands now.
    data::dung2_for_change().action_stands.clear();
    const warpable_t plain(player, companion);
    EXPECT_EQ(plain.to.position, player->position());
    EXPECT_EQ(plain.to.dir, stratum::dir::west);
}

TEST_F(Deaths, OnlyRowsAimedAtOpponentsFollowAWarp)
{
    const valet_ptr companion = add_companion({6, 4});
    const warpable_t warp(player, companion);
    info::skillinf_t hostile = effect_row(action_type::attack);
    EXPECT_TRUE(warp.allows(*companion, hostile));
    hostile.not_after_warp = true;
    EXPECT_FALSE(warp.allows(*companion, hostile));
    info::skillinf_t friendly = effect_row(action_type::repair);
    friendly.affects_opponents = false;
    friendly.affects_allies = true;
    EXPECT_FALSE(warp.allows(*companion, friendly));

    info::skill_list_t candidates(3);
    candidates[0].entry.skill_id = blow_skill; // in the table, aimed at opponents
    candidates[1].entry.skill_id = 0;
    candidates[2].entry.skill_id = 0x10FFFFFF; // not in the table
    warp.filter_usable(candidates);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].id(), blow_skill);
}

TEST_F(Deaths, ACompanionThatActedInThisActionCannotFollow)
{
    const valet_ptr companion = add_companion({3, 1});
    data::dung2_t& record = data::dung2_for_change();
    record.player_warped = true;
    ai_t& ai = companion->get_ai();
    ai.used_at_a = record.use_count_a - 1;
    const warpable_t warp(player, companion);
    EXPECT_TRUE(warp.can_follow(*companion));
    ai.used_at_a = record.use_count_a;
    EXPECT_FALSE(warp.can_follow(*companion));
    ai.used_at_a = record.use_count_a - 1;
    record.player_warped = false;
    EXPECT_FALSE(warp.can_follow(*companion));
    EXPECT_FALSE(warp.can_follow(*player)); // only the mover
}

} // namespace
} // namespace pellmar::battle::logic::testing
