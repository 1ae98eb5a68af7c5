// The belongings: the commands that each item offers, and equipping through them.

#include "camp/belongings_menu.h"
#include "camp/itemlike_menu.h"
#include "camp/itemlike_submenu.h"
#include "corex/app_settings.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/script_values.h"
#include "device/sound/direct_sound.h"
#include "support/camp/camp_rig.h"
#include "support/device/sound_rig.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

namespace pellmar::camp {
namespace {

namespace world = support::world;
using commands_t = std::vector<std::pair<std::int32_t, std::int32_t>>;

class CampBelongings : public testing::Test {
protected:
    explicit CampBelongings(std::shared_ptr<io_t> io = nullptr)
    {
        AppSettings.BtlSortMode = 2;
        rig.open(nullptr, std::move(io));
        data::set_ivalue(data::ivalue::active_player, world::hero);
        auto& bag = data::party_items_for_change();
        bag.items = {data::item_t(*info::find_unitinf(world::sword), data::appraisal::appraised),
                     data::item_t(*info::find_unitinf(world::bun), data::appraisal::appraised)};
        bag.limit = 10;
        list = make_itemlike_menu(
            *rig.system, rig.facility->first.lock()->chain,
            make_belongings_plugin(*rig.system, 34),
            [](itemlike_menu_t& menu, menu2::CMenu2Item& item, const itemlike_data_t& row,
               const inputter::state_t& state, bool flag) {
                return row.decide(menu, item, state, flag);
            });
    }

    /// Chooses the bag's item `index`, and answers the command menu that it opened.
    std::shared_ptr<menu_node_t> choose(int index)
    {
        int row = 0, found = -1;
        list->widget->for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item&,
                                         menu2::CMenu2Item*) {
            if (const auto* item = payload.get<row_payload_t>())
                if (dynamic_cast<const item_data_t&>(*item->first).bag_index() == index)
                    found = row;
            ++row;
            return found < 0;
        });
        inputter::state_t state;
        state.pending = true;
        menu2::CMenu2Item* item = list->widget->grid().GetItemAt(0, found);
        list->decide(item, *list->widget->user_data_of(item), state, false);
        for (const auto& node : rig.system->nodes)
            if (auto menu = std::dynamic_pointer_cast<itemlike_submenu_ex2>(node.lock()))
                if (menu->is_attached())
                    return menu;
        return nullptr;
    }

    /// Decides the command `id` of `menu`.
    static void command(menu_node_t& menu, std::int32_t id)
    {
        menu2::CMenu2Item* item = nullptr;
        menu.widget->for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item& name,
                                        menu2::CMenu2Item*) {
            if (const auto* command = payload.get<race_with<text_id>>())
                if (std::abs(command->value) == id)
                    item = &name;
            return item == nullptr;
        });
        ASSERT_TRUE(item);
        inputter::state_t state;
        state.pending = true;
        menu.decide(item, *menu.widget->user_data_of(item), state, false);
    }

    /// (race, id) of each command, the id negated while refused.
    static commands_t commands(menu_node_t& menu)
    {
        commands_t result;
        menu.widget->for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item&,
                                        menu2::CMenu2Item*) {
            if (const auto* command = payload.get<race_with<text_id>>())
                result.emplace_back(command->race, command->value);
            return true;
        });
        return result;
    }

    support::camp_rig_t rig;
    std::shared_ptr<itemlike_menu_t> list;
};

TEST_F(CampBelongings, AFoodOffersUseAndBackAndASwordOffersEquipForBothMembers)
{
    auto bun = choose(1);
    ASSERT_TRUE(bun);
    ASSERT_EQ(commands(*bun).size(), 2u);
    EXPECT_EQ(std::abs(commands(*bun)[0].second), 83);
    EXPECT_EQ(commands(*bun)[1], (std::pair<std::int32_t, std::int32_t>{0, 43}));
    bun->suicide();

    data::party_items_for_change()[0].wearer = world::hero;
    list->refresh();
    auto sword = choose(0);
    ASSERT_TRUE(sword);
    const commands_t shown = commands(*sword);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, world::hero);
    EXPECT_EQ(std::abs(shown[0].second), 85);
    EXPECT_EQ(shown[1].first, world::friend_);
    EXPECT_EQ(std::abs(shown[1].second), 95);
    EXPECT_EQ(shown[2].second, 43);
}

TEST_F(CampBelongings, EquippingPutsTheSwordOnTheMemberAndClosesTheCommands)
{
    auto sword = choose(0);
    ASSERT_TRUE(sword);
    const commands_t shown = commands(*sword);
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown[0], (std::pair<std::int32_t, std::int32_t>{world::hero, 84}));

    menu2::CMenu2Item* item = sword->widget->grid().GetItemAt(0, 0);
    for (int row = 0; row < 4 && !sword->widget->user_data_of(item); ++row)
        item = sword->widget->grid().GetItemAt(0, row);
    inputter::state_t state;
    state.pending = true;
    sword->decide(item, *sword->widget->user_data_of(item), state, false);
    EXPECT_EQ(data::party_items()[0].wearer, world::hero);
    EXPECT_EQ(data::party_items().size(), 2u);
    EXPECT_FALSE(sword->is_attached());
}

TEST_F(CampBelongings, PutOnIsGreyExactlyWhenItPutsNothingOn)
{
    // The friend cannot wield a sword: the command is refused, and choosing it changes nothing.
    auto sword = choose(0);
    ASSERT_TRUE(sword);
    const commands_t shown = commands(*sword);
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_EQ(shown[1], (std::pair<std::int32_t, std::int32_t>{world::friend_, -95}));
    menu2::CMenu2Item* item = nullptr;
    int row = 0;
    sword->widget->for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item& name,
                                      menu2::CMenu2Item*) {
        const auto* command = payload.get<race_with<text_id>>();
        if (command && command->value == -95)
            item = &name;
        ++row;
        return item == nullptr;
    });
    ASSERT_TRUE(item);
    EXPECT_EQ(item->colours[menu2::CMenu2Item::focused], 0xFF808080u);
    inputter::state_t state;
    state.pending = true;
    sword->decide(item, *sword->widget->user_data_of(item), state, false);
    EXPECT_EQ(data::party_items()[0].wearer, 0);
    EXPECT_TRUE(sword->is_attached());
}

/// A battle that lets every item be put down, as the battle does it: with its own sound.
class put_down_io_t final : public data::io_t {
public:
    bool in_battle() const override { return true; }
    bool dispatch_event(const wstring_t&, const hold_t&, bool) override { return false; }
    bool battle_query_59(std::int32_t) const override { return true; }
    result_id drop_item(std::int32_t index, bool* listed) override
    {
        dropped.push_back(index);
        if (!room)
            return result_id::refused;
        if (listed)
            *listed = false;
        return result_id::close;
    }

    bool room = true;
    std::vector<std::int32_t> dropped;
};

struct put_down_io_holder_t {
    std::shared_ptr<put_down_io_t> io = std::make_shared<put_down_io_t>();
};

class CampBelongingsInBattle : protected put_down_io_holder_t, public CampBelongings {
protected:
    CampBelongingsInBattle() : CampBelongings(io) {}

    /// How many sounds putting the bun down plays, with only the cue `cue` to be heard.
    std::size_t put_down_bun(std::u16string_view cue)
    {
        const int level = AppSettings.sound_level;
        AppSettings.sound_level = 10000;
        rig.world.files.add(u"sound\\" + std::u16string(cue) + u".wav",
                            support::steady_wav(1000, 1.0));
        support::sound_rig_t sound{rig.machine};
        std::size_t heard = 0;
        if (const auto bun = choose(1)) {
            const std::size_t before = DirectSound::sounds().size();
            command(*bun, 89);
            heard = DirectSound::sounds().size() - before;
        }
        AppSettings.sound_level = level;
        return heard;
    }
};

TEST_F(CampBelongingsInBattle, PuttingAnItemDownLeavesTheSoundToTheBattleAndARefusalIsHeard)
{
    io->room = false;
    EXPECT_EQ(put_down_bun(u"se003"), 1u) << "refused";

    io->room = true;
    EXPECT_EQ(put_down_bun(u"se001"), 0u) << "the battle plays its own sound for what lands";
    EXPECT_EQ(io->dropped, (std::vector<std::int32_t>{1, 1}));
}

TEST(CampBelongingsOrganized, TheCursorStaysOnTheEquipmentOfTheSlotItHandledAfterTheListIsSorted)
{
    support::camp_rig_t rig;
    rig.open();
    // Organized: the hero's sword, then the friend's coat, then the bun.
    AppSettings.BtlSortMode = 3;
    data::set_ivalue(data::ivalue::active_player, world::hero);
    const auto worn = [](std::int32_t id, std::int32_t member) {
        data::item_t item(*info::find_unitinf(id), data::appraisal::appraised);
        item.wearer = member;
        return item;
    };
    auto& bag = data::party_items_for_change();
    bag.items = {data::item_t(*info::find_unitinf(world::bun), data::appraisal::appraised),
                 worn(world::coat, world::friend_), worn(world::sword, world::hero)};
    bag.limit = 10;
    const auto list = make_itemlike_menu(
        *rig.system, rig.facility->first.lock()->chain, make_belongings_plugin(*rig.system, 34),
        [](itemlike_menu_t& menu, menu2::CMenu2Item& item, const itemlike_data_t& row,
           const inputter::state_t& state, bool flag) {
            return row.decide(menu, item, state, flag);
        });
    ASSERT_EQ(data::party_items()[1].id, world::coat);
    const auto row_of = [&](std::int32_t id) {
        menu2::CMenu2& grid = list->widget->grid();
        const menu2::CMenu2::BuildColumnScope names(grid, 0);
        for (int row = 0; row < grid.GetBuildColumnSize(); ++row)
            if (const any::CAny* payload = list->widget->user_data_of(grid.GetItemAt(0, row)))
                if (const auto* entry = payload->get<row_payload_t>())
                    if (dynamic_cast<const item_data_t&>(*entry->first).item.id == id)
                        return row;
        return -1;
    };
    const int coat_row = row_of(world::coat);
    list->widget->grid().SetCursorAt(0, coat_row, false);
    menu2::CMenu2Item* item = list->widget->grid().GetItemAt(0, coat_row);
    inputter::state_t state;
    state.pending = true;
    list->decide(item, *list->widget->user_data_of(item), state, false);

    // Meanwhile the hero puts a ring on, which the organizing puts before the coat.
    bag.items.push_back(worn(world::ring, world::hero));
    list->refresh();
    ASSERT_EQ(data::party_items()[2].id, world::coat);
    EXPECT_EQ(list->widget->grid().GetCursorCell().y, row_of(world::coat));
    AppSettings.BtlSortMode = 2;
}

} // namespace
} // namespace pellmar::camp
