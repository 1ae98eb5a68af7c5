#include "battle/interface/actor/look_table.h"

#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "support/corex/game_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace pellmar::Interface {
namespace {

actorinf_t look(std::int32_t id, std::int32_t chara, look_kind kind = look_kind::sprite)
{
    actorinf_t row;
    row.id = id;
    row.chara = chara;
    row.look = kind;
    return row;
}

template <std::size_t N>
void fill(std::array<char, N>& field, std::string_view text)
{
    field.fill('\0');
    std::memcpy(field.data(), text.data(), std::min(text.size(), N));
}

TEST(ActorLookTable, FindsTheFirstRowOfAnIdInFileOrder)
{
    support::test_files_t files;
    files.add_table<actorinf_t>(u"btActor", {look(7, 1), look(-3, 2), look(7, 3), look(0, 4)});

    ASSERT_NE(find_actorinf(7), nullptr);
    EXPECT_EQ(find_actorinf(7)->chara, 1);
    ASSERT_NE(find_actorinf(-3), nullptr);
    EXPECT_EQ(find_actorinf(-3)->chara, 2);
    EXPECT_EQ(find_actorinf(0)->chara, 4);
    EXPECT_EQ(find_actorinf(5), nullptr);
}

TEST(ActorLookTable, AnEmptyTableHasNoLooks)
{
    support::test_files_t files;
    files.add_table<actorinf_t>(u"btActor", {});
    EXPECT_EQ(find_actorinf(0), nullptr);
    EXPECT_EQ(find_actorinf(1), nullptr);
}

TEST(ActorLookTable, NamesEndAtTheirFieldWhenTheyFillIt)
{
    actorinf_t row = look(1, 0, look_kind::model);
    fill(row.model, std::string(40, 'm'));
    fill(row.accessory, "lantern");
    EXPECT_EQ(row.model_name(), std::string(32, 'm'));
    EXPECT_EQ(row.accessory_name(), "lantern");

    fill(row.accessory, "twelve_chars");
    EXPECT_EQ(row.accessory_name(), "twelve_chars");
}

TEST(ActorLookTable, AModelWithANegativeFirstParameterIsAnObject)
{
    actorinf_t row = look(1, 0, look_kind::model);
    fill(row.model, "stump");
    EXPECT_EQ(row.model_path(), u"enemy\\stump");
    row.param_a = -1;
    EXPECT_EQ(row.model_path(), u"obj\\stump");
}

TEST(ActorLookTable, AModelNamedFromAnotherFolderGoesByItsOwnPath)
{
    actorinf_t row = look(1, 0, look_kind::model);
    const std::pair<const char*, const char16_t*> cases[] = {
        {"..\\obj\\stump", u"obj\\stump"},
        {"..\\common\\.\\cart", u"common\\cart"},
        {"..\\..\\stump", u"stump"}, // never above the mesh folder
        {"a\\..\\stump", u"enemy\\a\\..\\stump"},
    };
    for (const auto& [model, path] : cases) {
        fill(row.model, model);
        EXPECT_EQ(row.model_path(), path) << model;
    }
}

TEST(ActorLookTable, TheSampleReadsFromItsOwnTable)
{
    support::sample_files_t sample;
    constexpr std::int32_t wisp = 180;
    constexpr std::int32_t pot = 1011;

    const actorinf_t* floating = find_actorinf(wisp);
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->look, look_kind::sprite);
    EXPECT_EQ(floating->chara, 10);
    EXPECT_TRUE(floating->has(actorinf_t::floats));
    EXPECT_TRUE(std::isnan(floating->radius));

    const actorinf_t* fixture = find_actorinf(pot);
    ASSERT_NE(fixture, nullptr);
    EXPECT_TRUE(fixture->has(actorinf_t::fixture));
    EXPECT_TRUE(fixture->has(actorinf_t::fixed_orientation));
    EXPECT_FALSE(fixture->has(actorinf_t::floats));
}

} // namespace
} // namespace pellmar::Interface

namespace pellmar::Interface {
namespace {

TEST(ActorLookTable, EverythingTheSampleCanPutOnAFloorHasALook)
{
    support::sample_files_t sample;
    info::reset_tables();
    for (const info::unitinf_t& row : info::unit_rows()) {
        // An item that is never thrown lies on no floor: the shelf is a shop's good.
        if (row.kind == info::unit_kind::none || (row.is_item() && !row.throwable))
            continue;
        // Items look like their category; the rest like themselves.
        const actorinf_t* found = find_actorinf(row.look());
        ASSERT_NE(found, nullptr) << std::hex << row.id << " has no look " << row.look();
        EXPECT_TRUE(found->look != look_kind::sprite || found->chara > 0) << std::hex << row.id;
    }
    info::reset_tables();
}

// A figure is drawn nearer the camera by its pose height; without one, the rock in front of a
// corridor hides it from the waist down.
TEST(ActorLookTable, EveryFigureOfTheSampleStandsWholeBeforeTheRock)
{
    support::sample_files_t sample;
    info::reset_tables();
    for (const info::unitinf_t& row : info::unit_rows()) {
        if (row.kind != info::unit_kind::creature && row.kind != info::unit_kind::member)
            continue;
        const actorinf_t* found = find_actorinf(row.look());
        ASSERT_NE(found, nullptr) << std::hex << row.id;
        if (found->look != look_kind::effect) {
            EXPECT_GT(found->pose_value, 0.0f) << std::hex << row.id << " has no pose_value";
        }
    }
    info::reset_tables();
}

// The numbers and words that pop up over a figure start at its height, the top of its head and a
// little more; it stands a little taller than that before the rock. A height far beyond its pose
// puts them high over its head.
TEST(ActorLookTable, EveryFigureOfTheSampleHasItsHeightJustUnderItsPose)
{
    support::sample_files_t sample;
    info::reset_tables();
    constexpr float head_room = 2.0f;
    for (const info::unitinf_t& row : info::unit_rows()) {
        if (row.kind != info::unit_kind::creature && row.kind != info::unit_kind::member)
            continue;
        const actorinf_t* found = find_actorinf(row.look());
        ASSERT_NE(found, nullptr) << std::hex << row.id;
        // A fixture such as the boulder shows its numbers low on its stone.
        if (found->look == look_kind::effect || found->has(actorinf_t::fixture) ||
            std::isnan(found->height))
            continue;
        EXPECT_LT(found->height, found->pose_value) << std::hex << row.id;
        EXPECT_GE(found->height, found->pose_value - head_room) << std::hex << row.id;
    }
    info::reset_tables();
}

} // namespace
} // namespace pellmar::Interface
