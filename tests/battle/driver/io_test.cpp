// The battle's answers to the menus, on a small floor with a real presentation and a driver: the
// gauges, the companions, previews, and items used, thrown, worn and taken from the floor.

#include "battle/actions/action_rig.h"
#include "battle/driver/io.h"
#include "battle/driver/main.h"
#include "battle/floor_items.h"
#include "battle/interface/interface.h"
#include "battle/logic/skill_use.h"
#include "battle/stratum/floor_model.h"
#include "battle/unit/creation.h"
#include "corex/formats/binary_writer.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"
#include "platform/clock.h"

namespace pellmar::battle {
namespace {

using camp::result_id;
using logic::testing::ActionTest;
namespace row_id = logic::testing::row_id;

constexpr double frame = 1.0 / 60.0;

/// The skills that items and throws run, and one that shows where it would be put.
std::vector<info::skillinf_t> io_skills()
{
    std::vector<info::skillinf_t> rows;
    for (const std::int32_t id : std::initializer_list<std::int32_t>{
             0x10000020, 0x10000029, 0x1000002A, 0x1000002B, 0x10000030, 0x10000031, 0x10000034,
             row_id::bun, row_id::potion}) {
        info::skillinf_t row = info::skillinf_t::built_in(info::action_type::nothing);
        row.id = id;
        rows.push_back(row);
    }
    info::skillinf_t blow = info::skillinf_t::built_in(info::action_type::attack);
    blow.id = logic::testing::blow_skill;
    blow.attack = {};
    blow.attack.physical = true;
    blow.affects_opponents = true;
    blow.range_id = logic::range_id::adjacent;
    rows.push_back(blow);
    std::ranges::sort(rows, {}, &info::skillinf_t::id);
    return rows;
}

class IoTest : public ActionTest {
protected:
    IoTest()
    {
        world.files.add_table(u"btSkill", io_skills());
        std::vector<info::unitinf_t> units = logic::testing::rig_units();
        for (info::unitinf_t& row : units) {
            row.throwable = row.throwable || row.id == row_id::bun;
            row.cursed = row.cursed || row.id == row_id::coat;
        }
        world.files.add_table(u"btUnit", units);
        platform::install_clock(clock);
        system->turn.marked_player = system->turn.player;
        system->turn.marked_round = system->turn.round;
    }

    ~IoTest() override { platform::install_clock(nullptr); }

    std::shared_ptr<main_t> make_driver()
    {
        driver = main_t::create(*system);
        system->progress.driver = driver;
        return driver;
    }

    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            clock->advance(frame);
            system->update(frame);
        }
    }

    /// An entry of the bag, and where it went.
    std::int32_t give(std::int32_t id, std::int32_t count = 1)
    {
        data::item_t item(*info::find_unitinf(id));
        item.count = count;
        return static_cast<std::int32_t>(data::party_items_for_change().add(item));
    }

    std::shared_ptr<litem_t> lay(std::int32_t id, horizontal_t at, std::int32_t count = 1)
    {
        data::item_t item(*info::find_unitinf(id));
        item.count = count;
        return put_item(*system, *item.info, at, drop_mode::as_it_is, item).item;
    }

    inputter::state_t input() const
    {
        inputter::state_t state;
        state.pending = true;
        return state;
    }

    std::shared_ptr<platform::virtual_clock_t> clock =
        std::make_shared<platform::virtual_clock_t>();
    std::shared_ptr<main_t> driver;
};

TEST_F(IoTest, WithoutABattleTheCampAnswersAndWithoutAPlayerNothingIsDone)
{
    EXPECT_FALSE(io_t::create()) << "no battle is running";

    io_t io(*system);
    inputter::state_t state = input();
    EXPECT_TRUE(io.in_battle());
    EXPECT_FALSE(io.has_active_unit());
    EXPECT_FALSE(io.active_has_passive_107());
    EXPECT_FALSE(io.can_summon_valet(row_id::slime));
    const std::int32_t bun = give(row_id::bun);
    EXPECT_EQ(io.item_use_state(bun), camp::item_usability_t::never);
    EXPECT_EQ(io.use_item_as_action(bun, 0, state), result_id::refused);
    EXPECT_EQ(io.use_skill(info::find_skillinf(row_id::bun), state), result_id::refused);
    EXPECT_TRUE(state.pending);
    EXPECT_TRUE(io.battle_query_2().items.empty());

    // A menu may hold its interface past the end of the battle that made it.
    auto other = pre_shared::make<system_t>();
    const auto held = std::make_shared<io_t>(*other);
    EXPECT_TRUE(held->get_interface());
    other->release_nodes();
    other.reset();
    EXPECT_FALSE(held->get_interface());
    EXPECT_FALSE(held->has_active_unit());
    EXPECT_TRUE(held->list_valets().empty());
}

TEST_F(IoTest, TheFloorIsToldByItsNumberWithinTheDungeon)
{
    // The fifth floor of the second dungeon: its serial counts the dungeons too.
    system->floor_info.id = 2005;
    system->floor_info.descriptor.number = 5;
    EXPECT_EQ(io_t(*system).battle_query_7(), 5);
}

TEST_F(IoTest, CaptionsNeedAnOwnerAndANoticeKeepsTheBattleWaiting)
{
    add_player({2, 2});
    make_driver();
    run(1);
    io_t io(*system);

    EXPECT_FALSE(io.dispatch_event(u"Bag", nullptr, false));
    const auto owner = std::make_shared<int>();
    EXPECT_TRUE(io.dispatch_event(u"Bag", owner, false));
    EXPECT_TRUE(io.dispatch_event(u"", owner, true)) << "a reset may leave an empty caption";

    ASSERT_TRUE(driver->in_control);
    io.show_notice(u"Nothing happens.");
    run(1);
    EXPECT_FALSE(driver->in_control) << "the box is open";
}

TEST_F(IoTest, TheManualOpensFromAMenuWithoutItsKey)
{
    add_player({2, 2});
    make_driver();
    run(1);
    ASSERT_TRUE(driver->in_control);
    inputter::state_t state = input();
    EXPECT_EQ(io_t(*system).change_setting(state), camp::result_id::close_all);
    EXPECT_FALSE(state.pending) << "the menu's input went to the manual";
    run(1);
    EXPECT_FALSE(driver->in_control) << "the manual is open";
}

TEST_F(IoTest, TheExitEndsTheBattleAsAnEscapeOnceTheDriverIsInControl)
{
    add_player({2, 2});
    data::latest_result_for_change() = {};
    inputter::state_t state = input();
    EXPECT_EQ(io_t(*system).exit_action(state, false), result_id::refused) << "no driver yet";
    EXPECT_FALSE(data::latest_result().is_decided());

    make_driver();
    run(1);
    ASSERT_TRUE(driver->is_attached());
    EXPECT_EQ(io_t(*system).exit_action(state, false), result_id::close_all);
    EXPECT_EQ(data::latest_result().kind, data::battle_result::escape);
    run(2);
    EXPECT_FALSE(driver->is_attached());
    data::latest_result_for_change() = {};
}

TEST_F(IoTest, TheGaugesKeepToTheirLimits)
{
    const player_ptr player = add_player({2, 2});
    io_t io(*system);
    const double maximum = player->max_hp();

    player->set_party_hp(0.5);
    EXPECT_EQ(io.get_hp(), (camp::gauge_t<double>{0.0, maximum})) << "a fallen player";
    data::status_for_change().hp = maximum + 50;
    EXPECT_EQ(io.get_hp(), (camp::gauge_t<double>{maximum, maximum}));

    struct mp_case {
        std::int32_t limit, stored;
        bool with_player;
        camp::gauge_t<std::int32_t> expected;
    };
    for (const mp_case& c : {mp_case{30, 45, true, {30, 30}}, mp_case{30, -5, true, {0, 30}},
                             mp_case{-3, 10, false, {0, 0}}, mp_case{30, 12, false, {0, 12}}}) {
        data::set_ivalue(data::ivalue::mp_max, c.limit);
        data::status_for_change().mp = c.stored;
        system->set_active_player(c.with_player ? player : nullptr);
        if (!c.with_player)
            system->units.erase(player->serial());
        EXPECT_EQ(io.get_mp(), c.expected) << c.limit << " " << c.stored;
        system->units.insert(player);
    }

    system->set_active_player(player);
    data::status_for_change().tp = data::party_hunger_max() + 10;
    EXPECT_EQ(io.get_hunger().current, data::party_hunger_max());
    data::status_for_change().tp = -4;
    EXPECT_EQ(io.get_hunger().current, 0);
}

TEST_F(IoTest, CompanionsAreKnownByTheIdsOfTheirRows)
{
    add_player({2, 2});
    const valet_ptr slime = add_companion({3, 2});
    io_t io(*system);

    EXPECT_EQ(io.list_valet_units(), std::vector<std::int32_t>{row_id::slime});
    EXPECT_EQ(io.count_valet_units(), 1);
    const std::vector<camp::valet_roster_entry_t> roster = io.list_valets();
    ASSERT_EQ(roster.size(), data::valet_map().size());
    const auto entry =
        std::ranges::find(roster, std::int32_t{row_id::slime}, &camp::valet_roster_entry_t::id);
    ASSERT_NE(entry, roster.end());
    EXPECT_TRUE(entry->present) << "found by its data id, not by its serial";
    EXPECT_EQ(entry->level, data::valet_level(row_id::slime));
    EXPECT_FALSE(io.can_summon_valet(row_id::slime)) << "it stands on the floor";
    EXPECT_TRUE(io.is_valet_on_field(row_id::slime));
    EXPECT_FALSE(io.is_valet_on_field(row_id::fighter));

    slime->set_hp(0.5);
    EXPECT_FALSE(io.list_valets().front().present);
    EXPECT_TRUE(io.can_summon_valet(row_id::slime)) << "a fallen companion may be called again";
    EXPECT_FALSE(io.is_valet_on_field(row_id::slime)) << "fallen, it is no longer there";
    EXPECT_FALSE(io.can_summon_valet(row_id::fighter)) << "not one of the companions";
}

TEST_F(IoTest, APreviewPutsTheUnitsThatItMovedAsideBack)
{
    const player_ptr player = add_player({2, 2});
    const enemy_ptr near = add_enemy({2, 3});
    const enemy_ptr far = add_enemy({7, 4});
    io_t io(*system);

    for (bool placement : {false, true}) {
        info::skillinf_t skill = *info::find_skillinf(logic::testing::blow_skill);
        skill.placement = placement;
        skill.repositions = !placement;
        const camp::preview_t preview = io.preview_skill(skill);
        ASSERT_TRUE(preview.handle);
        EXPECT_EQ(near->position(), (horizontal_t{2, 3}));
        EXPECT_EQ(far->position(), (horizontal_t{7, 4}));
        EXPECT_EQ(player->position(), (horizontal_t{2, 2}));
        const auto& bundle =
            *std::static_pointer_cast<std::array<std::shared_ptr<void>, 4>>(preview.handle);
        EXPECT_EQ(bundle[0], system->floor->overlays().grid_lines()) << "one grid to a floor";
    }

    // In plain sight a unit that would be hit is boxed.
    const camp::preview_t plain =
        io.preview_skill(*info::find_skillinf(logic::testing::blow_skill));
    const auto& parts =
        *std::static_pointer_cast<std::array<std::shared_ptr<void>, 4>>(plain.handle);
    const auto& boxes = *std::static_pointer_cast<stratum::overlay_t>(parts[3]);
    EXPECT_EQ(boxes.cells, std::vector<horizontal_t>{near->position()});

    // A throw southward keeps the menu off the lower screen, whatever cells it reaches.
    info::skillinf_t toss = info::skillinf_t::built_in(info::action_type::item);
    toss.id = 0x10000020;
    toss.params[0] = 5;
    toss.reals[0] = 0.5f;
    player->dir = stratum::dir::south;
    const camp::preview_t thrown = io.preview_item(toss, nullptr);
    EXPECT_TRUE(thrown.handle);
    EXPECT_TRUE(thrown.blur);

    const camp::hold_t mark = io.get_active_effects();
    ASSERT_TRUE(mark);
    EXPECT_EQ(io.get_active_effects(), mark) << "a mark that is held is shared";
}

TEST_F(IoTest, AScrollsOwnAimKeepsToItsOwnRange)
{
    // A skill of the player's that would change the scroll's range leaves the preview's own
    // aim alone: the scroll reaches as its row says, the cell ahead of the reader.
    std::vector<info::passiveinf_t> passives = logic::testing::rig_passives();
    passives.push_back({.owner_id = row_id::hero,
                        .kind = info::passive::skill_range,
                        .subject = row_id::potion,
                        .arg_a = logic::range_id::self});
    world.files.add_table(u"btPassive", passives);
    data::bump_revision();
    const player_ptr player = add_player({2, 2});
    const enemy_ptr near = add_enemy({2, 3});
    player->dir = stratum::dir::south;
    io_t io(*system);

    info::skillinf_t scroll = *info::find_skillinf(row_id::potion);
    scroll.range_id = logic::range_id::adjacent;
    scroll.area_id = logic::range_id::aimed;
    const camp::preview_t preview =
        io.preview_item(*info::find_skillinf(logic::testing::blow_skill), &scroll);
    ASSERT_TRUE(preview.handle);
    const auto& parts =
        *std::static_pointer_cast<std::array<std::shared_ptr<void>, 4>>(preview.handle);
    EXPECT_EQ(std::static_pointer_cast<stratum::overlay_t>(parts[2])->cells,
              std::vector<horizontal_t>{near->position()});
    EXPECT_EQ(player->position(), (horizontal_t{2, 2}));
}

TEST(PreviewBelowTest, AnyLowCellOfEitherListKeepsTheMenuOffTheLowerScreen)
{
    // The player stands on row 3: rows 5 and further down lie below the row under it.
    using cells_t = std::vector<horizontal_t>;
    const horizontal_t origin{2, 3};
    struct case_t {
        cells_t secondary;
        cells_t reach;
        bool below;
    };
    const case_t cases[] = {
        {{}, {}, false},
        {{{2, 4}}, {}, false},
        {{{2, 5}}, {}, true},
        {{}, {{2, 5}}, true},
        {{{2, 4}, {3, 2}}, {{2, 5}}, true}, // only the aim lies low
        {{{2, 6}}, {{2, 1}}, true},
        {{{2, 4}}, {{2, 4}, {1, 3}}, false},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(preview_lies_below(c.secondary, c.reach, origin), c.below)
            << c.secondary.size() << " secondary, " << c.reach.size() << " reached";
}

TEST_F(IoTest, ABlindPlayersPreviewLeavesOutWhatItCannotSee)
{
    std::vector<info::passiveinf_t> passives = logic::testing::rig_passives();
    passives.push_back({.owner_id = row_id::hero, .kind = info::passive::blind});
    world.files.add_table(u"btPassive", passives);
    data::bump_revision();
    const player_ptr player = add_player({2, 2});
    ASSERT_TRUE(player->sight().blind);
    const enemy_ptr near = add_enemy({2, 3});
    io_t io(*system);

    info::skillinf_t skill = *info::find_skillinf(logic::testing::blow_skill);
    skill.placement = true;
    const camp::preview_t preview = io.preview_skill(skill);
    ASSERT_TRUE(preview.handle);
    EXPECT_EQ(near->position(), (horizontal_t{2, 3})) << "back on its cell";
    EXPECT_EQ(near->area(), stratum::grid_rect_t::square({2, 3}, 1));

    skill.placement = false;
    const camp::preview_t unseen = io.preview_skill(skill);
    const auto& parts =
        *std::static_pointer_cast<std::array<std::shared_ptr<void>, 4>>(unseen.handle);
    EXPECT_TRUE(std::static_pointer_cast<stratum::overlay_t>(parts[3])->cells.empty())
        << "an enemy that the player cannot see is not boxed";
}

TEST_F(IoTest, SkillTextsComeFromTheDataButNeverActAsFormats)
{
    constexpr std::int32_t summon = 0x10000300;
    constexpr std::int32_t plain = 0x10000301;
    const auto texts = [&](const char* species) {
        binary_writer_t writer;
        writer.begin_object();
        {
            const auto menu = writer.object(std::to_string(static_cast<int>(text_table::menu)));
            writer.put("137", species);
        }
        const auto names = writer.object(std::to_string(static_cast<int>(text_table::name)));
        writer.put_array(std::to_string(summon),
                         std::array{"Call", "Calls a friend.", "", "Sent."});
        world.files.add(u"data\\btText.dat", writer.finish());
        reset_text_tables();
    };
    world.files.add_table<info::deviltryinf_t>(
        u"btDeviltry", {{.id = summon, .count = 3}, {.id = plain, .count = 0}});
    std::vector<info::skillinf_t> skills = io_skills();
    info::skillinf_t call = info::skillinf_t::built_in(info::action_type::summon);
    call.id = summon;
    skills.push_back(call);
    world.files.add_table(u"btSkill", skills);
    add_player({2, 2});
    texts("%d kinds");
    io_t io(*system);

    info::skillinf_t row = call;
    EXPECT_EQ(io.get_battle_text(&row), u"3 kinds  ");
    row.id = plain;
    EXPECT_TRUE(io.get_battle_text(&row).empty()) << "it needs no companion";
    EXPECT_EQ(io.get_skill_text(summon, &call), u"Calls a friend.") << "nobody was called";
    auto called = std::make_shared<valet_unit_t>(
        unit::make_creation(*system, *info::find_unitinf(row_id::slime), {3, 2},
                            stratum::dir::south, unit_flag::companion),
        follow_key_t{}, summon);
    system->units.insert(called);
    EXPECT_EQ(io.get_skill_text(summon, &call), u"Sent.");

    texts("%s%n kinds");
    row.id = summon;
    const std::u16string suffix(io.get_battle_text(&row).view());
    EXPECT_NE(suffix.find(u"kinds"), std::u16string::npos)
        << "a conversion that does not fit is text";
    EXPECT_NE(suffix, u"3 kinds  ");
}

TEST_F(IoTest, WhatTheBagAllowsDependsOnTheItemAndItsWearer)
{
    add_player({2, 2});
    io_t io(*system);
    const std::int32_t sword = give(row_id::sword);
    const std::int32_t bun = give(row_id::bun, 3);
    const std::int32_t size = static_cast<std::int32_t>(data::party_items().size());

    EXPECT_TRUE(io.battle_query_73(sword));
    EXPECT_FALSE(io.battle_query_73(size)) << "one past the last";
    EXPECT_FALSE(io.battle_query_73(-1));
    data::item_t& worn = data::party_items_for_change()[sword];
    worn.wearer = row_id::hero;
    EXPECT_TRUE(io.battle_query_73(sword)) << "worn but not locked";
    worn.set_flag(data::item_flag::locked, true);
    EXPECT_FALSE(io.battle_query_73(sword)) << "stuck on its wearer";
    EXPECT_FALSE(io.item_mode_possible(sword, false));
    EXPECT_FALSE(io.battle_query_59(sword));

    EXPECT_EQ(io.item_use_state(sword), camp::item_usability_t::never) << "a weapon";
    EXPECT_EQ(io.item_use_state(bun), camp::item_usability_t::usable);
    EXPECT_TRUE(io.battle_query_59(bun));
    EXPECT_TRUE(io.item_mode_possible(bun, false));
    EXPECT_FALSE(io.item_mode_possible(bun, true)) << "it is not used by throwing it";
    EXPECT_FALSE(io_t::evaluate_for_unit(*system, bun));

    const auto no_mode = static_cast<camp::throw_mode>(3);
    EXPECT_TRUE(io.item_mode_applicable(bun, camp::throw_mode::toss)) << "it only helps";
    EXPECT_FALSE(io.item_mode_applicable(bun, no_mode));
    EXPECT_FALSE(io.item_mode_reaches(bun, no_mode));
}

TEST_F(IoTest, AThrowTakesOnePieceAndLaysItHiddenAtTheThrowersFeet)
{
    const player_ptr player = add_player({2, 2});
    data::item_t stack(*info::find_unitinf(row_id::bun));
    stack.count = 5;
    data::party_items_for_change().items.push_back(stack);
    const std::size_t lowers = system->lowers.size();

    io_t io(*system);
    item_throw_t prepared;
    ASSERT_TRUE(io.prepare_item_throw(0, prepared, 0));
    EXPECT_EQ(data::party_items()[0].count, 4);
    ASSERT_TRUE(prepared.floor_item);
    EXPECT_EQ(prepared.floor_item->position(), player->position());
    EXPECT_EQ(prepared.item->count, 1);
    EXPECT_EQ(system->lowers.size(), lowers + 1);
    EXPECT_EQ(prepared.user, player);
    EXPECT_EQ(prepared.action_skill->id, 0x10000020);

    data::party_items_for_change()[0].count = 1;
    ASSERT_TRUE(io.prepare_item_throw(0, prepared, 1));
    EXPECT_TRUE(data::party_items().empty()) << "the last piece takes the entry";
    EXPECT_FALSE(io.prepare_item_throw(0, prepared, 1));
    give(row_id::bun);
    EXPECT_FALSE(io.prepare_item_throw(0, prepared, 3)) << "no such mode";
}

TEST_F(IoTest, AnItemUsedAsTheActionIsThePlayersTurn)
{
    const player_ptr player = add_player({2, 2});
    make_driver();
    run(1);
    ASSERT_TRUE(driver->in_control);
    const std::int32_t bun = give(row_id::bun, 2);
    const std::uint64_t serial = logic::use_serial;

    const std::shared_ptr<io_t> io = std::make_shared<io_t>(*system);
    EXPECT_GT(logic::use_serial, serial) << "every interface counts as a use";
    inputter::state_t state = input();
    EXPECT_EQ(io->use_item_as_action(bun, 0, state), result_id::close_all);
    EXPECT_FALSE(state.pending) << "the menu's input is used up";
    EXPECT_EQ(driver->mode, 4);
    EXPECT_FALSE(driver->in_control);
    run(120);
    EXPECT_TRUE(driver->in_control) << "control comes back";
}

TEST_F(IoTest, AnItemUsedOrThrownFromTheBagIsHandedToTheBattle)
{
    add_player({2, 2});
    add_enemy({2, 4});
    make_driver();
    run(1);
    ASSERT_TRUE(driver->in_control);
    const std::int32_t bun = give(row_id::bun, 3);
    io_t io(*system);

    inputter::state_t state = input();
    EXPECT_EQ(io.use_item(bun, state, nullptr, nullptr), result_id::close_all);
    run(120);
    EXPECT_TRUE(driver->in_control);

    state = input();
    const std::int32_t before = data::party_items()[bun].count;
    EXPECT_EQ(io.throw_item(bun, state, camp::throw_mode::toss), result_id::close_all);
    EXPECT_EQ(data::party_items()[bun].count, before - 1) << "one piece flies";
    run(120);
    EXPECT_TRUE(driver->in_control) << "control comes back";
    EXPECT_EQ(io.throw_floor_item(row_id::potion, state, camp::throw_mode::toss),
              result_id::refused)
        << "nothing of that kind lies underfoot";
}

TEST_F(IoTest, TheChanceToAppraiseTheWholeBagHasAStreamOfItsOwn)
{
    const player_ptr player = add_player({2, 2});
    support::set_config(config::entry::appraise_all_chance, 0.5);
    info::unitinf_t lens = *info::find_unitinf(row_id::bun);
    lens.use = info::item_use::appraise;
    const data::item_t tool(lens);
    const data::item_t looked_at(*info::find_unitinf(row_id::potion));
    const auto stream_of = [](data::stream which) { return data::dungeon_stream(which).state; };
    const std::uint32_t party_before = stream_of(data::stream::appraise_party);
    const std::uint32_t whole_bag_before = stream_of(data::stream::appraise_all);
    logic::use_context_t context = logic::use_context_t::for_skill(*info::find_skillinf(row_id::bun));
    inputter::state_t state = input();
    io_t(*system).item_use_sequence(*player, tool, context, state, nullptr, &looked_at);
    EXPECT_NE(stream_of(data::stream::appraise_all), whole_bag_before);
    EXPECT_EQ(stream_of(data::stream::appraise_party), party_before)
        << "the appraisal of the party's targets draws as it would have";
}

TEST_F(IoTest, PuttingOnCostsATurnAndTakingOffIgnoresTheLock)
{
    add_player({2, 2});
    make_driver();
    run(1);
    const std::int32_t sword = give(row_id::sword);
    io_t io(*system);
    inputter::state_t state = input();

    const std::uint64_t serial = logic::use_serial;
    EXPECT_EQ(io.equip({row_id::hero, sword}, state), result_id::close_all);
    EXPECT_EQ(data::party_items()[sword].wearer, row_id::hero);
    EXPECT_EQ(driver->mode, 2) << "the world takes a turn";
    EXPECT_EQ(logic::use_serial, serial + 1);
    run(120);
    ASSERT_TRUE(driver->in_control);

    state = input();
    EXPECT_EQ(io.equip({row_id::hero, sword}, state), result_id::close_all);
    EXPECT_EQ(driver->mode, 2) << "even an item already worn costs the turn";
    run(120);
    ASSERT_TRUE(driver->in_control);

    data::party_items_for_change()[sword].set_flag(data::item_flag::locked, true);
    driver->mode = 0;
    EXPECT_EQ(io.unequip({row_id::hero, sword}), result_id::close);
    EXPECT_EQ(data::party_items()[sword].wearer, 0) << "the caller tests the lock";
    EXPECT_EQ(driver->mode, 0) << "no turn passes";
}

TEST_F(IoTest, ACursedPieceLocksOnAWearerWhoDoesNotResistIt)
{
    add_player({2, 2});
    make_driver();
    run(1);
    const std::int32_t coat = give(row_id::coat);
    io_t io(*system);
    inputter::state_t state = input();

    EXPECT_EQ(io.equip({row_id::hero, coat}, state), result_id::close_all);
    EXPECT_TRUE(data::party_items()[coat].is_stuck());
    EXPECT_EQ(driver->mode, 2);
    run(120);
    EXPECT_TRUE(driver->in_control) << "the curse's pause ends";
}

TEST_F(IoTest, AWearerWhoResistsCursesKeepsThePieceUnlocked)
{
    std::vector<info::passiveinf_t> passives = logic::testing::rig_passives();
    passives.push_back({.owner_id = row_id::hero, .kind = info::passive::curse_proof});
    world.files.add_table(u"btPassive", passives);
    data::bump_revision();
    add_player({2, 2});
    make_driver();
    run(1);
    const std::int32_t coat = give(row_id::coat);
    io_t io(*system);
    ASSERT_TRUE(io.member_has_passive_107(row_id::hero));
    inputter::state_t state = input();

    EXPECT_EQ(io.equip({row_id::hero, coat}, state), result_id::close_all);
    EXPECT_EQ(data::party_items()[coat].wearer, row_id::hero);
    EXPECT_FALSE(data::party_items()[coat].is_locked());
    EXPECT_EQ(driver->mode, 2);
}

TEST_F(IoTest, UnderfootListsItemsAndTrapsInSight)
{
    add_player({2, 2});
    lay(row_id::bun, {2, 2});
    const std::shared_ptr<ltrap_t> trap = add_trap({2, 2}, row_id::shelter);
    io_t io(*system);

    camp::underfoot_t found = io.battle_query_2();
    ASSERT_EQ(found.items.size(), 1u);
    EXPECT_EQ(found.items[0].id, row_id::bun);
    EXPECT_EQ(found.objects, std::vector<const info::unitinf_t*>{&trap->row()});
    EXPECT_TRUE(io.battle_query_75(&trap->row()));

    trap->hidden = true;
    EXPECT_TRUE(io.battle_query_2().objects.empty()) << "a hidden trap is not shown";
    EXPECT_FALSE(io.battle_query_75(info::find_unitinf(row_id::portal)));
    EXPECT_EQ(io.trigger_trap_underfoot(info::find_unitinf(row_id::portal)), result_id::refused)
        << "no such trap underfoot";
}

TEST_F(IoTest, AnItemTakenFromTheFloorGoesToTheBag)
{
    add_player({2, 2});
    make_driver();
    run(1);
    const std::shared_ptr<litem_t> bun = lay(row_id::bun, {2, 2}, 2);
    io_t io(*system);

    data::party_items_for_change().limit = 0;
    bool listed = true;
    EXPECT_FALSE(io.battle_query_72(bun->item));
    EXPECT_EQ(io.take_floor_item(bun->item, &listed), result_id::refused) << "the bag is full";
    EXPECT_TRUE(listed);

    data::party_items_for_change().limit = data::item_list_t::no_limit;
    EXPECT_TRUE(io.battle_query_72(bun->item));
    EXPECT_EQ(io.take_floor_item(bun->item, &listed), result_id::close);
    EXPECT_FALSE(listed);
    ASSERT_EQ(data::party_items().size(), 1u);
    EXPECT_EQ(data::party_items()[0].count, 2);
    EXPECT_FALSE(system->lowers.find(bun->serial()));
}

TEST_F(IoTest, AnExchangeLaysTheBagsItemWhereTheOtherLayAndWornByNobody)
{
    add_player({2, 2});
    make_driver();
    run(1);
    const std::int32_t sword = give(row_id::sword);
    data::party_items_for_change()[sword].wearer = row_id::hero;
    const std::shared_ptr<litem_t> coat = lay(row_id::coat, {2, 2});
    io_t io(*system);
    EXPECT_TRUE(io.battle_query_74(coat->item));

    bool listed = true;
    EXPECT_EQ(io.swap_item(coat->item, &listed, sword), result_id::close_to_commands);
    EXPECT_FALSE(listed);
    ASSERT_EQ(data::party_items().size(), 1u);
    EXPECT_EQ(data::party_items()[0].id, row_id::coat);
    const lower_list_t below = system->lowers.at(stratum::grid_index(horizontal_t{2, 2}));
    ASSERT_EQ(below.size(), 1u);
    const auto* laid = below[0]->as<litem_t>();
    ASSERT_TRUE(laid);
    EXPECT_EQ(laid->item.id, row_id::sword);
    EXPECT_EQ(laid->item.wearer, 0) << "so that it can be picked up again";

    // An exchange that cannot take the floor's item leaves the bag as it was, wearer and all.
    data::party_items_for_change()[0].wearer = row_id::hero;
    const std::vector<data::item_t> before = data::party_items().items;
    data::item_t missing = laid->item;
    missing.id = row_id::potion;
    EXPECT_EQ(io.swap_item(missing, &listed, 0), result_id::refused);
    ASSERT_EQ(data::party_items().size(), before.size());
    EXPECT_EQ(data::party_items()[0].wearer, row_id::hero);
}

} // namespace
} // namespace pellmar::battle
