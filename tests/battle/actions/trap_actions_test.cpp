#include "action_rig.h"

#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/move_actions.h"
#include "battle/logic/actions/trap_actions.h"
#include "battle/unit/creation.h"
#include "battle/unit/lower.h"
#include "corex/formats/binary_writer.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/text/text_tables.h"

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

class TrapActionTest : public ActionTest {
protected:
    TrapActionTest()
    {
        binary_writer_t writer;
        writer.begin_object();
        {
            const auto names = writer.object(std::to_string(static_cast<int>(text_table::name)));
            writer.put(std::to_string(row_id::portal), "Gate");
            writer.put(std::to_string(row_id::fighter), "Ogre");
            writer.put(std::to_string(row_id::potion), "Elixir");
            writer.put(std::to_string(0x21000061), "Odd Vial"); // the potion's category
        }
        const auto log = writer.object(std::to_string(static_cast<int>(text_table::log)));
        writer.put("99", "<col>blocked by <str>");
        writer.put("100", "<unit> laid a <col>zone");
        writer.put("300", "<unit> set traps");
        world.files.add(u"data\\btText.dat", writer.finish());
        support::set_config(config::entry::trap_list, row_id::shelter);
        support::set_config(config::entry::trap_list + 1, 1.0);
        support::set_config(config::entry::trap_list + 2, 0);
    }

    static info::skillinf_t band_row(std::array<std::int8_t, 4> counts, float rate = 1.0f)
    {
        info::skillinf_t r = effect_row(action_type::add_trap);
        r.trap.halves[0] = 0;
        r.trap.halves[1] = 300;
        std::ranges::copy(counts, r.trap.counts);
        std::ranges::fill(r.reals, rate);
        return r;
    }

    std::vector<horizontal_t> trap_cells() const
    {
        std::vector<horizontal_t> cells;
        for (const lower_ptr& lower : system->lowers.objects())
            cells.push_back(lower->position());
        return cells;
    }

    template <class Suborder>
    static std::size_t count(const act::action_t& presentation)
    {
        return static_cast<std::size_t>(std::ranges::count_if(presentation.suborders, [](const auto& s) {
            return dynamic_cast<const Suborder*>(s.get()) != nullptr;
        }));
    }
};

TEST_F(TrapActionTest, TrapsGoIntoTheFirstBandWithACount)
{
    const auto enemy = add_enemy({4, 3});
    use_t near(enemy, band_row({2, 0, 0, 0}));
    near.run();
    auto cells = trap_cells();
    ASSERT_EQ(cells.size(), 2u);
    for (const horizontal_t cell : cells)
        EXPECT_EQ(chebyshev_distance(cell, {4, 3}), 1);
    EXPECT_EQ(count<act::discard_object_t<4>>(near.presentation), 1u);
    EXPECT_EQ(log_lines(near.presentation).size(), 0u); // a level-5 line
    EXPECT_EQ(count<act::show_log_t<5>>(near.presentation), 1u);

    // With no count for the nearest band, its cells join the next.
    use_t wider(enemy, band_row({0, 30, 0, 0}));
    wider.run();
    cells = trap_cells();
    // 8 cells at distance 1 and 16 at distance 2, all in the room; two hold traps already.
    EXPECT_EQ(cells.size(), 2u + 22u);
    for (const horizontal_t cell : cells)
        EXPECT_LE(chebyshev_distance(cell, {4, 3}), 2);
}

TEST_F(TrapActionTest, TheUsersStreamIsOnlyCopied)
{
    const auto enemy = add_enemy({4, 3});
    const xorshift64_t before = enemy->get_ai().order_stream;
    use_t first(enemy, band_row({3, 0, 0, 0}, 0.5f));
    first.run();
    EXPECT_EQ(enemy->get_ai().order_stream, before);
}

TEST_F(TrapActionTest, NothingIsLaidWithoutKindsOrCandidatesOrByThePlayer)
{
    const auto player = add_player({2, 2});
    use_t by_player(player, band_row({2, 0, 0, 0}));
    by_player.run();
    EXPECT_TRUE(trap_cells().empty());
    EXPECT_TRUE(by_player.presentation.suborders.empty());

    const auto enemy = add_enemy({6, 3});
    use_t none_kept(enemy, band_row({2, 0, 0, 0}, 0.0f));
    none_kept.run();
    EXPECT_TRUE(trap_cells().empty());
    EXPECT_EQ(count<act::discard_object_t<4>>(none_kept.presentation), 1u);

    support::set_config(config::entry::trap_list, 0);
    use_t no_kinds(enemy, band_row({2, 0, 0, 0}));
    no_kinds.run();
    EXPECT_TRUE(trap_cells().empty());
    EXPECT_TRUE(no_kinds.presentation.suborders.empty());
}

TEST_F(TrapActionTest, TheListOfKindsEndsWhereTheConfigurationDoesAndAnEmptyKindIsIrregular)
{
    const auto enemy = add_enemy({4, 3});
    config::bt_config().set(config::entry::trap_list + 2, config::value_t::unlisted());
    use_t listed(enemy, band_row({1, 0, 0, 0}));
    listed.run();
    EXPECT_EQ(trap_cells().size(), 1u);

    config::bt_config().set(config::entry::trap_list + 2, config::value_t());
    use_t irregular(enemy, band_row({1, 0, 0, 0}));
    EXPECT_THROW(irregular.run(), config::detail::monostate_exception);
    EXPECT_EQ(trap_cells().size(), 1u) << "nothing more is laid";
}

TEST_F(TrapActionTest, TrapsOverTheRoomsAdvanceTheBattlesStreamOnce)
{
    const auto enemy = add_enemy({6, 3});
    add_player({2, 2});
    info::skillinf_t r = effect_row(action_type::add_trap_fr);
    r.params[0] = row_id::shelter;
    r.params[1] = 300;
    r.reals[0] = 0.1f; // visible
    r.reals[1] = 0.05f; // hidden
    xorshift64_t expected = system->streams.trap;
    expected.next();
    use_t use(enemy, r);
    use.run();
    EXPECT_EQ(system->streams.trap, expected);
    ASSERT_EQ(system->floor->room_count(), 1);
    // 40 floor cells in the room: 2 hidden and 4 visible, never on the player's cell.
    const auto cells = trap_cells();
    EXPECT_EQ(cells.size(), 6u);
    EXPECT_EQ(std::ranges::count(cells, horizontal_t{2, 2}), 0);
    EXPECT_EQ(count<act::discard_object_t<4>>(use.presentation), 1u);
}

TEST_F(TrapActionTest, TrapsOnTheCoveredCellsAreShownInsideTheUsersRoom)
{
    const auto enemy = add_enemy({6, 3});
    info::skillinf_t r = effect_row(action_type::add_trap_eff);
    r.params[0] = row_id::shelter;
    r.params[1] = 0;
    use_t use(enemy, r);
    use.presentation.covered_cells = {{5, 3}, {5, 4}, {-3, 2}};
    use.run();
    EXPECT_EQ(trap_cells(), (std::vector<horizontal_t>{{5, 3}, {5, 4}}));
    EXPECT_EQ(count<act::show_log_t<5>>(use.presentation), 0u);
}

TEST_F(TrapActionTest, ThePlayerLaysNoTrapsOfTheSkillsList)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({6, 3});
    info::skillinf_t r = effect_row(action_type::add_trap_ex);
    use_t by_player(player, r);
    by_player.run();
    use_t by_enemy(enemy, r);
    by_enemy.run();
    // No list in the skill's parameters: nothing laid, but the use is counted.
    EXPECT_TRUE(trap_cells().empty());
    EXPECT_EQ(enemy->get_ai().deliverable_count, 1);
}

TEST_F(TrapActionTest, TheAIWatchesWhetherItsTrapsAreHidden)
{
    const auto enemy = add_enemy({6, 3});
    info::skillinf_t r = band_row({1, 0, 0, 0});
    auto& watched_row = const_cast<info::unitinf_t&>(*info::find_unitinf(row_id::portal));
    watched_row.basic_trap = true;
    EXPECT_EQ(add_trap_usage_test(*enemy, *enemy, r), worth::useless);
    const auto trap = add_trap({2, 2}, row_id::portal);
    trap->hidden = true;
    EXPECT_EQ(action_worth(*enemy, *enemy, r), worth::useful);
    r.trap.halves[0] = 1;
    EXPECT_EQ(action_worth(*enemy, *enemy, r), worth::useless);
    trap->hidden = false;
    EXPECT_EQ(action_worth(*enemy, *enemy, r), worth::useful);
    watched_row.basic_trap = false;
}

TEST_F(TrapActionTest, AZoneNeedsAnEmptyFloorUnderTheUser)
{
    const auto enemy = add_enemy({6, 3});
    const auto target = add_enemy({6, 4});
    info::skillinf_t r = effect_row(action_type::add_zone);
    r.params[0] = row_id::shelter;
    r.hit_tested = true;
    use_t laid(enemy, r);
    laid.target(target);
    EXPECT_EQ(laid.run(), std::vector<bool>{true});
    EXPECT_EQ(trap_cells(), (std::vector<horizontal_t>{{6, 3}}));
    EXPECT_EQ(log_lines(laid.presentation),
              std::vector<std::u16string>{u"[ff8000]Ogre[] laid a [40ff40]zone"});
    EXPECT_EQ(count<act::discard_object_t<3>>(laid.presentation), 1u);

    const auto other = add_enemy({3, 3});
    add_trap({3, 3}, row_id::portal);
    use_t blocked(other, r);
    blocked.target(target);
    EXPECT_EQ(blocked.run(), std::vector<bool>{false});
    EXPECT_EQ(trap_cells().size(), 2u);
    EXPECT_EQ(log_lines(blocked.presentation), std::vector<std::u16string>{u"[40ff40]blocked by Gate"});

    // A thing lying there that is not yet known goes by what it looks like.
    const auto third = add_enemy({2, 2});
    const info::unitinf_t& vial = *info::find_unitinf(row_id::potion);
    system->lowers.insert(std::make_shared<litem_t>(
        unit::make_creation(*system, vial, {2, 2}, stratum::dir::south, 0), data::item_t(vial)));
    use_t under_item(third, r);
    under_item.target(target);
    EXPECT_EQ(under_item.run(), std::vector<bool>{false});
    ASSERT_EQ(log_lines(under_item.presentation).size(), 1u);
    const std::u16string line = log_lines(under_item.presentation)[0];
    EXPECT_NE(line.find(u"Odd Vial"), std::u16string::npos);
    EXPECT_EQ(line.find(u"Elixir"), std::u16string::npos);
}

} // namespace
} // namespace pellmar::battle::logic::testing
