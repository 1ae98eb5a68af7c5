// What lies underfoot: the commands for an item or a floor object, refused wherever the battle
// does not allow them, which outside a battle is everywhere.

#include "camp/lower_menu.h"
#include "camp/balloon_viewer.h"
#include "camp/itemlike_submenu.h"
#include "corex/app_settings.h"
#include "data/info/tables.h"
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

/// A battle that lets the party take what lies there, and nothing else.
class taking_io_t final : public data::io_t {
public:
    bool in_battle() const override { return true; }
    bool dispatch_event(const wstring_t&, const hold_t&, bool) override { return false; }
    bool battle_query_72(const item_t&) const override { return true; }
    /// As the battle's: what it takes tells itself, so the menu's sound is not wanted.
    result_id take_floor_item(const item_t& item, bool* listed) override
    {
        if (!room)
            return result_id::refused;
        taken.push_back(item.id);
        if (listed)
            *listed = false;
        return result_id::close;
    }

    bool room = true;
    std::vector<std::int32_t> taken;
};

class CampLowerMenu : public testing::Test {
protected:
    std::shared_ptr<menu_node_t> open(const underfoot_t& underfoot,
                                      std::shared_ptr<io_t> io = nullptr, bool fresh = true)
    {
        if (fresh)
            rig.open(nullptr, std::move(io));
        data::set_ivalue(data::ivalue::active_player, world::hero);
        const auto command = rig.facility->first.lock();
        const std::size_t before = rig.system->nodes.size();
        inputter::state_t state;
        if (!open_lower_menu(*command, underfoot, state) || rig.system->nodes.size() == before)
            return nullptr;
        return std::dynamic_pointer_cast<menu_node_t>(rig.system->nodes.back().lock());
    }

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

    /// Decides the command `id` (negated while refused).
    static void decide(menu_node_t& menu, std::int32_t id)
    {
        menu2::CMenu2Item* found = nullptr;
        menu.widget->for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item& item,
                                        menu2::CMenu2Item*) {
            if (const auto* command = payload.get<race_with<text_id>>())
                if (command->value == id)
                    found = &item;
            return !found;
        });
        ASSERT_TRUE(found);
        inputter::state_t state;
        state.pending = true;
        menu.decide(found, *menu.widget->user_data_of(found), state, false);
    }

    support::camp_rig_t rig;
};

underfoot_t bun_underfoot()
{
    return {{data::item_t(*info::find_unitinf(world::bun), data::appraisal::appraised)}, {}};
}

TEST_F(CampLowerMenu, OutsideABattleEveryCommandIsRefusedAndSaysSo)
{
    const auto menu = open(bun_underfoot());
    ASSERT_TRUE(menu);
    EXPECT_EQ(commands(*menu),
              (commands_t{{0, -83}, {0, -86}, {0, -88}, {0, -87}, {0, -90}, {0, -91}}));
    const std::size_t nodes = rig.system->suiciders.size();
    decide(*menu, -90);
    EXPECT_TRUE(menu->is_attached());
    EXPECT_EQ(rig.system->suiciders.size(), nodes + 1); // The notice.
}

TEST_F(CampLowerMenu, AFloorObjectOffersOnlyItsTrapAndEquipmentOffersBothMembers)
{
    info::unitinf_t trap{};
    trap.id = 0x05000001;
    trap.kind = info::unit_kind::trap;
    const auto object = open({{}, {&trap}});
    ASSERT_TRUE(object);
    EXPECT_EQ(commands(*object), (commands_t{{0, -97}}));
    object->suicide();

    const auto sword = open(
        {{data::item_t(*info::find_unitinf(world::sword), data::appraisal::appraised)}, {}});
    ASSERT_TRUE(sword);
    const commands_t shown = commands(*sword);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], (std::pair<std::int32_t, std::int32_t>{world::hero, -84}));
    EXPECT_EQ(shown[1], (std::pair<std::int32_t, std::int32_t>{world::friend_, -95}));
}

TEST_F(CampLowerMenu, InABattleThatAllowsItTakingTheItemCloses)
{
    const auto io = std::make_shared<taking_io_t>();
    const auto menu = open(bun_underfoot(), io);
    ASSERT_TRUE(menu);
    decide(*menu, 90);
    EXPECT_EQ(io->taken, (std::vector<std::int32_t>{world::bun}));
    EXPECT_FALSE(menu->is_attached());
}

TEST_F(CampLowerMenu, TakingTheItemLeavesTheSoundToTheBattleAndARefusalIsHeard)
{
    const auto io = std::make_shared<taking_io_t>();
    rig.open(nullptr, io);
    const int level = AppSettings.sound_level;
    AppSettings.sound_level = 10000;
    // How many sounds taking the bun plays, with only the cue `cue` to be heard.
    const auto take_bun = [&](std::u16string_view cue) {
        rig.world.files.add(u"sound\\" + std::u16string(cue) + u".wav",
                            support::steady_wav(1000, 1.0));
        support::sound_rig_t sound{rig.machine};
        const auto menu = open(bun_underfoot(), nullptr, false);
        if (!menu)
            return std::size_t{99};
        const std::size_t before = DirectSound::sounds().size();
        decide(*menu, 90);
        const std::size_t heard = DirectSound::sounds().size() - before;
        menu->suicide();
        return heard;
    };
    io->room = false;
    EXPECT_EQ(take_bun(u"se003"), 1u) << "refused";
    io->room = true;
    EXPECT_EQ(take_bun(u"se001"), 0u) << "the battle tells what the party took";
    EXPECT_EQ(io->taken, (std::vector<std::int32_t>{world::bun}));
    AppSettings.sound_level = level;
}

TEST_F(CampLowerMenu, ASwitchOfTheActivePlayerRenamesWhoTheEquipCommandsAreFor)
{
    const auto sword = open(
        {{data::item_t(*info::find_unitinf(world::sword), data::appraisal::appraised)}, {}});
    ASSERT_TRUE(sword);
    data::set_ivalue(data::ivalue::active_player, world::friend_);
    sword->on_switch_player();
    const commands_t shown = commands(*sword);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], (std::pair<std::int32_t, std::int32_t>{world::friend_, -84}));
    EXPECT_EQ(shown[1], (std::pair<std::int32_t, std::int32_t>{world::hero, -95}));
}

/// The camp itself puts no command help in the balloon.
class quiet_facility_t final : public support::test_facility_t {
public:
    bool shows_balloon() const override { return false; }
};

TEST_F(CampLowerMenu, TheHelpOfARefusedCommandComesFirstWhereTheFacilityDescribesCommands)
{
    std::vector<std::size_t> pieces;
    for (const bool quiet : {false, true}) {
        rig.open(quiet ? std::make_shared<quiet_facility_t>()
                       : std::make_shared<support::test_facility_t>());
        rig.system->balloon_viewer = make_balloon_viewer(*rig.system);
        const auto menu = open(bun_underfoot(), nullptr, false);
        ASSERT_TRUE(menu);
        menu->notify_selection();
        pieces.push_back(menu->focus_pieces.size());
        menu->suicide();
        rig.close();
    }
    EXPECT_EQ(pieces[0], pieces[1] + 1);
}

} // namespace
} // namespace pellmar::camp
