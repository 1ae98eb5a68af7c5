// The orders with which a turn shows what it did: the radar's refresh and what is newly detected,
// the lines about hit points, the numbers, and the hiding and showing of a watchful unit.

#include "../actions/action_rig.h"

#include "battle/act/actor_suborders.h"
#include "battle/act/builder_basics.h"
#include "battle/act/look_orders.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/stat_orders.h"
#include "battle/turn/turn_orders.h"
#include "corex/formats/binary_writer.h"
#include "data/info/floor_row.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/text/text_tables.h"

namespace pellmar::battle::logic::testing {
namespace {

/// The log texts that the turn's orders read.
const std::pair<std::int32_t, const char*> log_texts[] = {
    {0x125, "Now sensing <str>."}, {0x12f, "%s and %s"}, {0x130, "%s, %s"},
    {0x131, "%s and at last %s"},
    {0x132, "foes"},               {0x133, "traps"}, {0x134, "fixtures"}, {0x135, "doors"},
    {0x136, "treasure"},           {0x137, "scenery"},
};

class TurnPresentation : public ActionTest {
protected:
    TurnPresentation()
    {
        binary_writer_t writer;
        writer.begin_object();
        {
            const auto names = writer.object(std::to_string(static_cast<int>(text_table::name)));
            writer.put(std::to_string(row_id::fighter), "Ogre");
        }
        const auto log = writer.object(std::to_string(static_cast<int>(text_table::log)));
        for (const auto& [id, text] : log_texts)
            writer.put(std::to_string(id), text);
        writer.put_array("16", std::array{"<unit> heals <num>.", "It feels better."});
        world.files.add(u"data\\btText.dat", writer.finish());
    }

    static std::u16string text_of(const order_list_t& orders, std::size_t i)
    {
        const auto* line = dynamic_cast<const act::log_t*>(orders.at(i).get());
        return line ? std::u16string(line->log_text.begin(), line->log_text.end()) : u"(none)";
    }
};

TEST_F(TurnPresentation, TheNewlyDetectedKindsAreNamedInOneSentenceBuiltFromFormats)
{
    struct case_t {
        std::uint32_t bits;
        std::u16string_view line;
    };
    const case_t cases[] = {
        {0, u""},
        {0x01, u""},
        {0x04, u"Now sensing traps."},
        {0x02 | 0x10, u"Now sensing foes and doors."},
        {0x08 | 0x10, u"Now sensing fixtures."},
        {0x02 | 0x04 | 0x10 | 0x40, u"Now sensing foes, traps, doors and at last scenery."},
    };
    const auto player = add_player({2, 2});
    for (const case_t& c : cases) {
        order_list_t orders;
        act::build_upd_marker(orders, *player, c.bits, 0, c.bits, nullptr);
        const bool told = !c.line.empty();
        ASSERT_EQ(orders.size(), told ? 2u : 1u) << c.bits;
        if (told) {
            EXPECT_EQ(text_of(orders, 0), c.line) << c.bits;
        }
    }
}

TEST_F(TurnPresentation, TheRadarsRefreshNamesOnlyWhatIsNewlyDetected)
{
    const auto player = add_player({2, 2});
    // The refresh keeps the revealed map while the dungeon reveals it, as every marker order does.
    for (const bool map_revealed : {false, true}) {
        data::dungeon_state_for_change().reveal_mask = map_revealed ? info::reveal::map : 0;
        order_list_t orders;
        act::build_upd_marker(orders, *player, 0x06, 0x06, 0x07, nullptr);
        ASSERT_EQ(orders.size(), 1u) << "nothing new";
        const auto* refresh = dynamic_cast<const act::upd_marker_t*>(orders[0].get());
        ASSERT_TRUE(refresh);
        EXPECT_TRUE(refresh->set_mode);
        EXPECT_EQ(refresh->mode, 0x07);
        EXPECT_EQ(refresh->keep_radar, map_revealed);
        EXPECT_EQ(refresh->target, player->serial());
    }
    data::dungeon_state_for_change().reveal_mask = 0;

    order_list_t orders;
    const auto enemy = add_enemy({4, 2});
    act::build_upd_marker(orders, *player, 0x1e, 0x02, 0x1f, enemy.get());
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(text_of(orders, 0), u"Now sensing traps and fixtures.") << "doors go with fixtures";
    EXPECT_TRUE(dynamic_cast<const act::upd_marker_t*>(orders[1].get()));
    EXPECT_EQ(dynamic_cast<const act::toppable_t*>(orders[1].get())->targets,
              (std::vector<serial_t>{enemy->serial(), player->serial()}))
        << "the one acting first";
}

TEST_F(TurnPresentation, AHealIsToldLineByLineUntilTheTextRunsOut)
{
    const auto enemy = add_enemy({4, 2});
    order_list_t orders;
    std::int32_t line = 0;
    while (act::push_hp_line(orders, *enemy, nullptr, 16, line, 7))
        ++line;
    EXPECT_EQ(line, 2);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(text_of(orders, 0), u"[ff8000]Ogre[] heals 7.");
    EXPECT_EQ(text_of(orders, 1), u"It feels better.");
    EXPECT_FALSE(act::push_hp_line(orders, *enemy, nullptr, 0x7777, 0, 7)) << "no such text";
}

TEST_F(TurnPresentation, ANumberShowsItsValueAndTheGaugeItsChange)
{
    const auto enemy = add_enemy({4, 2});
    order_list_t orders;
    for (const std::int32_t value : {-5, 0, 3})
        act::push_pop_hp(orders, *enemy, value, value <= 0, 0.25);
    act::push_change_hp(orders, *enemy, 20.0, 15.0, 20.0, -5, true);
    ASSERT_EQ(orders.size(), 4u);
    const std::int32_t shown[] = {-5, 0, 3};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* pop = dynamic_cast<const act::pop_hp_t*>(orders[i].get());
        ASSERT_TRUE(pop);
        EXPECT_EQ(act::hp_ex::shown_value(pop->hp), shown[i]);
        EXPECT_DOUBLE_EQ(pop->delay, 0.25);
        EXPECT_EQ(pop->area, enemy->area());
    }
    const auto* change = dynamic_cast<const act::change_hp_t*>(orders[3].get());
    ASSERT_TRUE(change);
    EXPECT_EQ(act::hp_ex::shown_value(change->hp), -5);
    EXPECT_EQ(change->hp.kind, 1) << "the footer shows the pinch";
    EXPECT_FALSE(change->pop);
}

TEST_F(TurnPresentation, AHidingBelongsToItsObserverAndWaitsForItUnlessItIsBusy)
{
    const auto enemy = add_enemy({4, 2});
    const auto player = add_player({2, 2});
    const auto token = std::make_shared<int>();
    struct case_t {
        const unit_t* observer;
        bool busy;
        serial_t owner;
        bool second;
    };
    for (const case_t& c : {case_t{nullptr, false, enemy->serial(), true},
                            case_t{player.get(), true, player->serial(), true},
                            case_t{player.get(), false, player->serial(), false}}) {
        order_list_t orders;
        act::push_hide(orders, *enemy, token, 0.4, c.observer, c.busy);
        ASSERT_EQ(orders.size(), 1u);
        const auto* hide = dynamic_cast<const act::hide_t*>(orders[0].get());
        ASSERT_TRUE(hide);
        EXPECT_EQ(hide->target, c.owner);
        EXPECT_EQ(hide->second, c.second);
        EXPECT_EQ(hide->mode, 2);
        EXPECT_EQ(hide->unit, enemy->serial());
        EXPECT_DOUBLE_EQ(hide->level, 0.4);
        EXPECT_EQ(hide->watch.lock(), token);
    }
}

TEST_F(TurnPresentation, InAUseAShowKeepsTheHidingUntilItsMoment)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({4, 2});
    for (const bool with_wait : {false, true}) {
        use_t use(player, effect_row(info::action_type::condition));
        auto token = std::make_shared<int>();
        act::push_shows_so(use.presentation, *enemy, token, with_wait);
        std::weak_ptr<int> watched = token;
        token.reset();
        EXPECT_FALSE(watched.expired()) << "the use holds it";
        ASSERT_EQ(use.presentation.suborders.size(), 2u);
        EXPECT_TRUE(dynamic_cast<const act::shows_so<act::timing_kind::impact>*>(
            use.presentation.suborders[0].get()));
        const auto* kept = use.presentation.suborders[1].get();
        EXPECT_EQ(dynamic_cast<const act::discard_object_t<act::timing_kind::impact_end>*>(kept) !=
                      nullptr,
                  with_wait);
    }
}

TEST_F(TurnPresentation, ASummonersListLeavesOutOneKindAndCountsOnlyTheRest)
{
    binary_writer_t writer;
    writer.begin_object();
    {
        const auto skill = writer.object(std::to_string(blow_skill));
        const auto lists = writer.array("deliverable");
        const auto list = writer.object();
        writer.put("2", row_id::fighter);
        writer.put("1.5", row_id::slime);
        writer.put("0.5", row_id::giant);
    }
    world.files.add(u"data\\btParam.dat", writer.finish());
    info::reset_tables();
    const auto all = act::select_entries_without(blow_skill | info::extra_rows_bit, 0);
    EXPECT_EQ(all.entries.size(), 3u);
    EXPECT_DOUBLE_EQ(all.total, 4.0);
    const auto rest = act::select_entries_without(blow_skill, row_id::slime);
    ASSERT_EQ(rest.entries.size(), 2u);
    EXPECT_EQ(rest.entries[0].row->id, row_id::fighter) << "in their order";
    EXPECT_EQ(rest.entries[1].row->id, row_id::giant);
    EXPECT_DOUBLE_EQ(rest.total, 2.5);
}

} // namespace
} // namespace pellmar::battle::logic::testing
