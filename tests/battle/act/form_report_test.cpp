// A change of form, disguise or size: the unit's new row and hit points, the look that it is shown
// with, its partner when the player changes forms, and the orders and suborders that show it.

#include "../actions/action_rig.h"

#include "battle/act/actor_suborders.h"
#include "battle/act/condition_orders.h"
#include "battle/act/condition_report.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/flow_orders.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/act/stat_orders.h"
#include "battle/act/state_change.h"
#include "battle/logic/ai_record.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit_registry.h"
#include "battle/interface/interface.h"
#include "core/nodes/driver.h"
#include "data/info/ids.h"
#include "data/info/tables.h"

#include <cmath>

namespace pellmar::battle::logic::testing {
namespace {

using info::unitinf_t;

/// Rows of the tables here.
namespace form_row {
enum : std::int32_t {
    partner = 20,     ///< The hero's other form.
    lookalike = 700,  ///< What a disguised enemy passes for.
    usual = 0x122,    ///< A polymorphed unit.
    small = 0x123,    ///< A polymorphed boss or mutant of one cell.
    large = 0x124,    ///< Of two cells.
};
}

unitinf_t form_unit(std::int32_t id, float max_hp, std::int32_t size = 1)
{
    unitinf_t row{.id = id, .kind = info::unit_kind::creature, .size = size};
    row.look_id = category_id::own_look;
    row.growth_id = 1;
    std::ranges::copy(std::array{max_hp, 5.0f, 2.0f, 3.0f}, row.base_stats);
    return row;
}

/// What the hooks of one report were told, one line a call.
struct told_t {
    std::vector<std::string> calls;
    act::footer_value_t footer;
    bogey_ptr made;

    condition_hooks_t hooks()
    {
        condition_hooks_t hooks;
        hooks.on_condition_end = [](const wstring_t&, std::int32_t, bool) {};
        hooks.on_sight = [](bool) {};
        hooks.on_hug = [](unit_t&, bool) {};
        hooks.on_leave = [] { return false; };
        hooks.on_log = [](const wstring_t&) {};
        hooks.on_passive = [](std::int32_t, bool) {};
        hooks.on_appearance = [this](std::int32_t shape, float mutant, float shrink, bool shown,
                                     bool quiet, Interface::marker_kind_t marker,
                                     const act::footer_value_t& value) {
            char line[160];
            std::snprintf(line, sizeof line, "look %#x x%.2f /%.2f%s%s marker %d", shape,
                          mutant, shrink, shown ? " mutant" : "", quiet ? " quiet" : "", marker);
            calls.emplace_back(line);
            footer = value;
        };
        hooks.on_aura = [this](bool on) { calls.push_back(on ? "aura on" : "aura off"); };
        hooks.on_form_swap = [this](bogey_ptr&& fresh, std::shared_ptr<void>&& holder,
                                    bogey_ptr&& old) {
            calls.push_back(std::string("swap") + (fresh ? " new" : "") + (holder ? " held" : "") +
                            (old ? " old" : ""));
            made = std::move(fresh);
        };
        hooks.on_disguise = [this](bool on) {
            calls.push_back(on ? "disguise on" : "disguise off");
        };
        return hooks;
    }
};

class FormReport : public ActionTest {
protected:
    /// The tables come first: units point into them.
    explicit FormReport(bool with_passives = true)
    {
        if (with_passives) {
            // The shrink's size, the smaller of two; and a proximity aura of the polymorph.
            info::passiveinf_t small{.owner_id = condition_id::shrink,
                                     .kind = info::passive::shrink_scale,
                                     .amount = 0.7f};
            info::passiveinf_t smaller = small;
            smaller.amount = 0.6f;
            info::passiveinf_t aura{.owner_id = form_row::usual,
                                    .kind = info::passive::proximity_aura};
            world.files.add_table<info::passiveinf_t>(u"btPassive", {small, smaller, aura});
        }
        unitinf_t hero = form_unit(row_id::hero, 20.0f);
        hero.kind = info::unit_kind::member;
        unitinf_t partner = form_unit(form_row::partner, 20.0f);
        partner.kind = info::unit_kind::member;
        world.files.add_table(u"btUnit",
                              std::vector<unitinf_t>{hero, partner,
                                                     form_unit(row_id::fighter, 20.0f),
                                                     form_unit(row_id::giant, 20.0f, 2),
                                                     form_unit(form_row::lookalike, 20.0f),
                                                     form_unit(form_row::usual, 40.0f),
                                                     form_unit(form_row::small, 30.0f),
                                                     form_unit(form_row::large, 60.0f, 2)});
    }

    std::vector<std::string> report(unit_t& unit, const std::vector<std::int32_t>& before,
                                    const std::vector<std::int32_t>& after)
    {
        told = {};
        report_condition_change(unit, before, after, {}, 0, 0, told.hooks());
        return told.calls;
    }

    told_t told;
};

using ids = std::vector<std::int32_t>;

class BareFormReport : public FormReport {
protected:
    BareFormReport() : FormReport(false) {}
};

TEST_F(FormReport, APolymorphedUnitTakesOnTheFormOfItsKindAndSize)
{
    const auto enemy = add_enemy({4, 2});
    EXPECT_EQ(report(*enemy, {}, {condition_id::polymorph}),
              (std::vector<std::string>{"look 0x122 x1.00 /1.00 marker 0", "aura off"}))
        << "the aura's state is taken up the first time";
    EXPECT_EQ(enemy->info_id(), form_row::usual);
    EXPECT_DOUBLE_EQ(told.footer.hp, enemy->capped_value());
    EXPECT_DOUBLE_EQ(told.footer.max_hp, enemy->max_hp());
    EXPECT_EQ(report(*enemy, {condition_id::polymorph}, {}),
              std::vector<std::string>{"look 0x1f4 x1.00 /1.00 marker 0"})
        << "back to its own row, fighter 500";
    EXPECT_EQ(enemy->info_id(), row_id::fighter);

    const auto boss = add_enemy({6, 2}, row_id::giant);
    boss->flags.set(unit_flag::enemy, false);
    boss->flags.set(unit_flag::boss, true);
    report(*boss, {}, {condition_id::polymorph});
    EXPECT_EQ(boss->info_id(), form_row::large) << "a boss of two cells";

    const auto quiet = add_enemy({8, 2});
    EXPECT_EQ(report(*quiet, {}, {condition_id::polymorph, 0x24800001}),
              (std::vector<std::string>{"look 0x122 x1.00 /1.00 quiet marker 0", "aura off"}));
}

TEST_F(BareFormReport, ANewLeaderTakesOnTheFormThatThePartyCarriesWithoutAWord)
{
    std::vector<info::conditioninf_t> conditions = rig_conditions();
    conditions.push_back({.id = condition_id::polymorph});
    world.files.add_table(u"btCondition", conditions);
    // A condition is held through a row of its own among the passives.
    std::vector<info::passiveinf_t> passives = rig_passives();
    passives.push_back({.owner_id = condition_id::polymorph});
    std::ranges::sort(passives, {}, &info::passiveinf_t::owner_id);
    world.files.add_table(u"btPassive", passives);
    info::reset_tables();
    const player_ptr hero = add_player({2, 2});
    hero->conditions_for_change().add(*info::find_conditioninf(condition_id::polymorph), 5);
    const std::u16string log = system->facade().write_log();

    const spawned_player_t change =
        spawn_player(*system, form_row::partner, hero->position(), hero->dir, spawn_mode::play);
    ASSERT_NE(change.player, nullptr);
    for (int frame = 0; frame < 30; ++frame) {
        system->facade().driver_a()->drive();
        system->facade().driver_b()->drive();
    }
    EXPECT_TRUE(change.player->has_condition(condition_id::polymorph));
    EXPECT_EQ(change.player->info_id(), form_row::usual);
    EXPECT_EQ(system->facade().write_log(), log) << "nobody is told of it";
}

TEST_F(FormReport, AMutantGainsWhatItsNewMaximumGainsAndKeepsItWithinItWhenItReturns)
{
    const auto enemy = add_enemy({4, 2});
    enemy->get_logic_log().aura_state = -1;
    enemy->set_hp(12.0);
    const double old_max = enemy->max_hp();
    const auto told_now = report(*enemy, {}, {condition_id::mutant});
    ASSERT_EQ(told_now.size(), 1u);
    EXPECT_NE(told_now[0].find(" mutant"), std::string::npos) << told_now[0];
    const double new_max = enemy->max_hp();
    ASSERT_GE(std::floor(new_max) - std::floor(old_max), 1.0) << "the form must be stronger";
    EXPECT_DOUBLE_EQ(enemy->hp(), 12.0 + std::floor(new_max) - std::floor(old_max));

    report(*enemy, {condition_id::mutant}, {});
    EXPECT_DOUBLE_EQ(enemy->stat_max_hp(), old_max);
    EXPECT_DOUBLE_EQ(enemy->hp(), 12.0 + std::floor(new_max) - std::floor(old_max))
        << "no gain on the way back";
}

TEST_F(FormReport, NothingChangesWhenTheLookDependsOnNothingThatChanged)
{
    const auto enemy = add_enemy({4, 2});
    EXPECT_TRUE(report(*enemy, {condition_id::polymorph}, {condition_id::polymorph}).empty());
    EXPECT_TRUE(report(*enemy, {}, {condition_id::poison}).empty());
}

TEST_F(FormReport, ADisguiseShowsTheLookalikeQuietlyOrNothingWithoutOne)
{
    const auto enemy = add_enemy({4, 2});
    enemy->lurk_record().disguise_id = 0x7777;
    EXPECT_EQ(report(*enemy, {}, {condition_id::lurking}), std::vector<std::string>{"disguise on"})
        << "an unknown disguise keeps its own row, which is no change";
    EXPECT_EQ(enemy->info_id(), row_id::fighter);

    enemy->lurk_record().disguise_id = form_row::lookalike;
    EXPECT_EQ(report(*enemy, {}, {condition_id::lurking}),
              (std::vector<std::string>{"disguise on", "look 0x2bc x1.00 /1.00 quiet marker 3",
                                        "aura off"}));
    EXPECT_EQ(enemy->info_id(), form_row::lookalike);
    EXPECT_EQ(disguise_appearance(*enemy).marker, Interface::marker_kind::fixture);
}

TEST_F(BareFormReport, AShrunkActorWithoutASizeOfItsOwnIsDrawnAtHalf)
{
    const auto enemy = add_enemy({4, 2});
    EXPECT_FLOAT_EQ(actor_shape_scales(*enemy, true, false).shrink, 0.5f);
    EXPECT_FLOAT_EQ(actor_shape_scales(*enemy, false, false).shrink, 1.0f);
}

TEST_F(FormReport, AShrunkActorIsDrawnAtItsPassivesSmallestSize)
{
    const auto enemy = add_enemy({4, 2});
    enemy->get_logic_log().aura_state = -1;
    EXPECT_FLOAT_EQ(actor_shape_scales(*enemy, true, false).shrink, 0.6f);
    EXPECT_EQ(actor_shape_scales(*enemy, true, false).shape, row_id::fighter);
    EXPECT_EQ(report(*enemy, {}, {condition_id::shrink}),
              std::vector<std::string>{"look 0x1f4 x1.00 /0.60 marker 0"});
    EXPECT_TRUE(enemy->is_shrunk());
    EXPECT_EQ(report(*enemy, {}, {condition_id::shrink, 0x24800003}),
              std::vector<std::string>{})
        << "already shrunk: the unit reports no change";
}

TEST_F(FormReport, ThePlayerChangesPartnersWithItsForm)
{
    const auto player = add_player({2, 2});
    EXPECT_EQ(report(*player, {}, {condition_id::form_swap}),
              std::vector<std::string>{"swap new held"});
    ASSERT_TRUE(told.made);
    EXPECT_EQ(told.made->info_id(), form_row::partner) << "the other form of 10";
    EXPECT_EQ(system->counterpart, told.made);

    EXPECT_EQ(report(*player, {condition_id::form_swap}, {}), std::vector<std::string>{"swap old"})
        << "the partner is taken, and none is made";
    EXPECT_FALSE(system->counterpart);
}

TEST_F(FormReport, TheProximityAuraFollowsAChangeOfFormOnAFloorThatLightsIt)
{
    system->floor_info.special.bits |= special_content_t::aura;
    const auto enemy = add_enemy({4, 2});
    EXPECT_EQ(report(*enemy, {}, {condition_id::polymorph}),
              (std::vector<std::string>{"look 0x122 x1.00 /1.00 marker 0", "aura on"}));
    EXPECT_EQ(enemy->get_logic_log().aura_state, 1);
    EXPECT_EQ(report(*enemy, {condition_id::polymorph}, {}),
              (std::vector<std::string>{"look 0x1f4 x1.00 /1.00 marker 0", "aura off"}));
    EXPECT_EQ(enemy->get_logic_log().aura_state, -1);
}

// How the two bindings show it

template <class T>
std::vector<const T*> of_type(const order_list_t& orders)
{
    std::vector<const T*> found;
    for (const auto& order : orders)
        if (const auto* typed = dynamic_cast<const T*>(order.get()))
            found.push_back(typed);
    return found;
}

TEST_F(FormReport, OutsideAUseANewFormIsItsGaugesItsLookAndItsAuraBoundAlike)
{
    const auto enemy = add_enemy({4, 2});
    const auto player = add_player({2, 2});
    enemy->get_logic_log().aura_state = -1;
    for (const unit_t* partner : {static_cast<const unit_t*>(player.get()),
                                  static_cast<const unit_t*>(nullptr)}) {
        SCOPED_TRACE(partner ? "with a partner" : "alone");
        order_list_t orders;
        const ids before = partner ? ids{} : ids{condition_id::polymorph};
        const ids after = partner ? ids{condition_id::polymorph} : ids{};
        act::dispatch_unit_event(orders, *enemy, before, after, partner, false, false);
        ASSERT_EQ(orders.size(), 3u);
        const auto* hp = dynamic_cast<const act::change_hp_t*>(orders[0].get());
        const auto* look = dynamic_cast<const act::modify_actor_t*>(orders[1].get());
        const auto* aura = dynamic_cast<const act::change_aura_t*>(orders[2].get());
        ASSERT_TRUE(hp && look && aura);
        EXPECT_EQ(hp->hp.before, hp->hp.after) << "shown as it is, with no number";
        EXPECT_EQ(look->subject, enemy->serial());
        EXPECT_EQ(look->shape, enemy->info_id());
        EXPECT_EQ(look->fast, partner == nullptr);
        EXPECT_EQ(aura->aura, 5);
        EXPECT_FALSE(aura->on) << "no mutant";
        for (const auto& order : orders) {
            const auto* placed = dynamic_cast<const act::toppable_t*>(order.get());
            if (partner) {
                EXPECT_EQ(placed->targets,
                          (std::vector<serial_t>{player->serial(), enemy->serial()}))
                    << "the one acting first";
            } else {
                EXPECT_EQ(placed->target, enemy->serial());
            }
        }
    }
}

TEST_F(FormReport, TheOldPartnerFadesOutAndTheNewOnesArrivalIsKept)
{
    const auto player = add_player({2, 2});
    order_list_t orders;
    act::dispatch_unit_event(orders, *player, {}, {condition_id::form_swap}, nullptr, false,
                             false);
    EXPECT_TRUE(of_type<act::del_unit_actor_t>(orders).empty()) << "no partner before";
    ASSERT_EQ(of_type<act::discard_t>(orders).size(), 1u);
    const serial_t partner = system->counterpart->serial();

    orders.clear();
    act::dispatch_unit_event(orders, *player, {condition_id::form_swap}, {}, nullptr, false,
                             false);
    const auto gone = of_type<act::del_unit_actor_t>(orders);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0]->unit, partner);
    EXPECT_DOUBLE_EQ(gone[0]->fade, 0.5);
    EXPECT_TRUE(of_type<act::discard_t>(orders).empty());
}

TEST_F(FormReport, InAUseANewFormShowsAtTheStartWhenTheUseSaysSo)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({4, 2});
    player->get_logic_log().aura_state = -1;
    enemy->get_logic_log().aura_state = -1;
    struct case_t {
        const unit_ptr& unit;
        std::int32_t default_timing;
        std::size_t count;
    };
    for (const case_t& c : {case_t{enemy, -4, 3}, case_t{player, 0, 4}}) {
        use_t use(player, effect_row(info::action_type::condition));
        const bool polymorphed = c.unit->info_id() == form_row::usual;
        const ids with{condition_id::polymorph};
        act::report_condition_change_suborders(use.presentation, *c.unit, polymorphed ? with : ids{},
                                               polymorphed ? ids{} : with, {}, 0,
                                               c.default_timing);
        const auto& subs = use.presentation.suborders;
        ASSERT_EQ(subs.size(), c.count);
        const auto* hp = dynamic_cast<const act::show_hp_t*>(subs[0].get());
        const auto* look = dynamic_cast<const act::modify_actor_s*>(subs[1].get());
        ASSERT_TRUE(hp && look);
        EXPECT_TRUE(dynamic_cast<const act::change_aura_so*>(subs[2].get()));
        EXPECT_EQ(look->now, c.default_timing == -4);
        EXPECT_DOUBLE_EQ(hp->max_hp, c.unit->max_hp());
        if (c.count == 4) {
            const auto* tp = dynamic_cast<const act::show_tp_t*>(subs[3].get());
            ASSERT_TRUE(tp) << "the player's hunger gauge too";
            EXPECT_TRUE(tp->restart);
        }
    }
}

} // namespace
} // namespace pellmar::battle::logic::testing
