#include "data/info/tables.h"

#include "corex/damaged_data.h"
#include "corex/formats/binary_writer.h"
#include "data/config/bt_config.h"
#include "data/info/drop_tables.h"
#include "data/info/learning.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"
#include "data/text/bt_text.h"
#include "support/corex/log_capture.h"
#include "support/data/small_world.h"

#include <gmock/gmock.h>

namespace {

using namespace pellmar;
using namespace pellmar::info;
using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class Tables : public testing::Test {
protected:
    void add_document(std::u16string_view name, const std::function<void(binary_writer_t&)>& write)
    {
        binary_writer_t writer;
        writer.begin_object();
        write(writer);
        world.files.add(u"data\\" + std::u16string(name) + u".dat", writer.finish());
        reset_tables();
    }

    small_world_t world;
};

std::vector<std::int32_t> ids(const skill_list_t& skills)
{
    std::vector<std::int32_t> result;
    for (const learned_skill_t& skill : skills)
        result.push_back(skill.id());
    return result;
}

std::map<std::int32_t, double> weights(const weighted_rows_t& table)
{
    std::map<std::int32_t, double> result;
    for (const weighted_row_t& entry : table.entries)
        result[entry.row->id] = entry.weight;
    return result;
}

TEST_F(Tables, AMissingOrMalformedFileIsLoggedOnceAndReadsAsEmpty)
{
    world.files.add_table<std::int32_t>(u"btUnit", {1, 2});
    world.files.add(u"data\\btConfig.dat", std::string_view("\xFF\xFF"));
    world.files.add(u"data\\btText.dat", std::string_view());
    reset_tables();

    const std::pair<std::string, std::function<bool()>> reads[] = {
        {"btUnit", [] { return find_unitinf(1) == nullptr; }},
        {"btSkill", [] { return skill_rows().empty(); }},
        {"btConfig", [] { return btconfig_int(config::entry::hunger_limit, 7) == 7; }},
        {"btText", [] { return bt_name(world::hero).empty(); }},
        {"btParam", [] { return skill_area_ratio(world::bite) == 0.25; }},
    };
    for (const auto& [name, reads_as_empty] : reads) {
        const log_capture_t log;
        EXPECT_TRUE(reads_as_empty()) << name;
        const std::size_t once = log.lines().size();
        EXPECT_TRUE(reads_as_empty()) << name;
        EXPECT_EQ(log.lines().size(), once) << name << " is logged once";
        EXPECT_THAT(log.lines(), testing::Each(testing::HasSubstr(name)));
        // The game cannot go on without its units: that is reported, for it to end.
        EXPECT_EQ(once, name == "btUnit" ? 2u : 1u) << name;
    }
    ForgetDamagedData();
}

TEST_F(Tables, AConfigurationEntryIsConvertedOrFallsBack)
{
    add_document(u"btConfig", [](binary_writer_t& writer) {
        writer.put("1", -2.75);
        writer.put("2", true);
        writer.put("3", 0xFFFFFFFFu);
        writer.put("5", "text");
        writer.put("2000000000", 1);
    });
    EXPECT_EQ(btconfig_int(1, 9), -2);
    EXPECT_EQ(btconfig_float(2, 9), 1.0f);
    EXPECT_EQ(btconfig_int(3, 9), -1);
    for (const int entry : {-1, 0, 5, 6, 2000000000})
        EXPECT_EQ(btconfig_int(entry, 9), 9) << entry;
    EXPECT_THROW(config::bt_config().prepare()[0].as_int(), config::detail::monostate_exception);

    // Read as the battle's screens do: only an entry that is there but holds no number is an error.
    EXPECT_EQ(btconfig_listed_int(1, 9), -2);
    EXPECT_EQ(btconfig_listed_double(2, 9), 1.0);
    for (const int entry : {-1, 0, 4, 6, 2000000000})
        EXPECT_EQ(btconfig_listed_float(entry, 9), 9.0f) << entry;
    EXPECT_THROW(btconfig_listed_int(5, 9), config::detail::monostate_exception);
    EXPECT_THROW(btconfig_listed_float(5, 9), config::detail::monostate_exception);
    EXPECT_THROW(btconfig_listed_double(5, 9), config::detail::monostate_exception);
}

TEST_F(Tables, ALogTextIsExpandedAndFilled)
{
    add_document(u"btText", [](binary_writer_t& writer) {
        {
            const auto names = writer.object("1");
            writer.put("10", "Hero");
            writer.put("110", "Slime");
        }
        const auto log = writer.object("2");
        writer.put("1", "<s1><unit> took <num> <w2>, 1 < 2<d>");
        writer.put("2", "coins");
        writer.put_array("3", std::array{"<col><item> to <item2>", "<str> <str>"});
    });

    EXPECT_EQ(bt_text_expand(1).unit(10).number(-3).str(), u"[80ffff]Hero[] took -3 coins, 1 < 2");
    EXPECT_EQ(bt_text_expand(1).unit(110).skill(10).str(),
              u"[ff8000]Slime[] took <num> coins, 1 < 2");
    EXPECT_EQ(bt_text_expand(3).colour(u"[112233]").item(10).item(110).str(),
              u"[112233][ffff40]Hero[] to [ffff40]Slime[]");
    EXPECT_EQ(bt_text_expand(3, 1).string(u"<str>").str(), u"<str> <str>");
    EXPECT_EQ(bt_text_variant_count(text_table::log, 3), 2u);
    EXPECT_TRUE(bt_text_expand(3, 2).empty());
    EXPECT_TRUE(bt_menu_text(1).empty());
}

TEST_F(Tables, SkillsComeWithLevelsAndRanks)
{
    EXPECT_THAT(ids(expand_record_list(world::slime, 1)), IsEmpty());
    EXPECT_THAT(ids(expand_record_list(world::slime, 2)), ElementsAre(world::bite));
    EXPECT_THAT(ids(expand_record_list(world::slime, 4, 1)), ElementsAre(world::tough));
    EXPECT_THAT(ids(expand_record_list(world::slime, 1, open_bound)),
                ElementsAre(world::bite, world::tough));
}

TEST_F(Tables, PartnersTeachOnlyInAPartyOfTwo)
{
    constexpr std::int32_t support = 0x13000001;
    const auto row = [](std::int32_t skill, int from, int until, std::int32_t member) {
        return passiveinf_t{passive_owner::partner, 0, 0,     passive::partner_passive, skill,
                            from | until << 16,     0, member};
    };
    world.files.add_table<passiveinf_t>(
        u"btPassive", {row(support, 2, 4, 10), row(support + 1, 1, 9, open_bound)});

    data::exist_map_for_change() = {10};
    EXPECT_THAT(data::build_level_passive_map(2), IsEmpty());
    data::exist_map_for_change() = {10, 20};
    EXPECT_THAT(data::build_level_passive_map(4), IsEmpty());

    const auto map = data::build_level_passive_map(2);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_TRUE(data::passive_source_has(map, support, 10));
    EXPECT_FALSE(data::growth_allows(map, support, 10));
    EXPECT_TRUE(data::growth_allows(map, support, 20));
}

TEST_F(Tables, DeviltryOpensWithTheSpeciesPresent)
{
    world.files.add_table<skillinf_t>(u"btSkill",
                                      {{.id = 1, .dp_cost = 300}, {.id = 2, .dp_cost = 100}});
    world.files.add_table<deviltryinf_t>(u"btDeviltry",
                                         {{.id = 1, .order = 2, .count = 3, .gain_rate = 0.5f},
                                          {.id = 2, .order = 1, .gain_rate = 2}});
    EXPECT_EQ(build_deviltry_skill_list(2).max, 100);
    EXPECT_THAT(ids(full_deviltry().skills), ElementsAre(2, 1));
    EXPECT_THAT(full_deviltry().curve, ElementsAre(Pair(100, 2.0f), Pair(300, 0.5f)));
}

TEST_F(Tables, StatisticsGrowWithLevelAndMutation)
{
    const unitinf_t& hero = *find_unitinf(world::hero);
    EXPECT_EQ(compute_base_stats(hero, 1), (stats_t{20, 5, 2, 3}));
    EXPECT_EQ(compute_base_stats(hero, 3, {.mutant = true, .great_mutant = true}),
              (stats_t{80, 14, 8, 10}));
}

TEST_F(Tables, AShapeChangerIsCapturedInItsOwnForm)
{
    world.files.add_table<captureinf_t>(
        u"btCapture", {{world::mimic, world::mimic}, {world::mimic_form, world::mimic}});
    EXPECT_EQ(find_capture_record(world::mimic)->result_id, world::mimic);
    EXPECT_EQ(find_capture_record(world::mimic_form)->result_id, world::mimic_form);
}

TEST_F(Tables, TheDifficultyOverridesWhatADungeonDrops)
{
    const std::vector<droppedinf_t> dungeon = {
        {.id = world::bun, .bands = {{1, 5, 100, 500}, {6, 9, 50, 50}}},
        {.id = world::sword, .bands = {{1, 9, 100, 100}}},
        {.id = world::ore, .bands = {{1, 2, 100, 100}}, .always = true},
        {.id = world::slime,
         .bands = {{1, 9, 100, 100}},
         .list = drop_list::stoppers,
         .not_at_zero = true},
    };
    world.files.add_table(u"droppedinf_nml_dungeon_t", dungeon);
    world.files.add_table(u"droppedinf_kaeraz2_t", dungeon);
    world.files.add_table<droppedinf_t>(u"droppedinf_easy_t",
                                        {{.id = world::sword, .in_dungeons = true}});

    EXPECT_THAT(weights(select_entries(drop_list::items, 2, -1)),
                ElementsAre(Pair(world::bun, 2.0)));
    EXPECT_EQ(fixed_entries(drop_list::items, 2, -1).size(), 1u);
    EXPECT_THAT(fixed_entries(drop_list::items, 3, -1), IsEmpty());
    EXPECT_EQ(select_entries(drop_list::stoppers, 2, -1).total, 0);

    data::set_special_dungeon(data::dungeon_kind::maze, 9, 1, false);
    EXPECT_EQ(select_entries(drop_list::items, 7, 1).total, 1.5);
    EXPECT_EQ(select_entries(drop_list::stoppers, 2, 1).total, 1);
}

TEST_F(Tables, ASkillDeliversWhatItsParametersList)
{
    add_document(u"btParam", [](binary_writer_t& writer) {
        const auto skill = writer.object(std::to_string(world::bite));
        const auto lists = writer.array("deliverable");
        writer.put_null();
        const auto list = writer.object();
        writer.put_array("6", std::array<int, 3>{world::slime, world::mimic, 999});
        writer.put("0.5", world::bun);
        writer.put("0", world::ore);
    });

    EXPECT_THAT(
        weights(deliverable_table(world::bite | extra_rows_bit, 0, true)),
        ElementsAre(Pair(world::slime, 2.0), Pair(world::mimic, 2.0), Pair(world::bun, 0.5)));
    EXPECT_EQ(deliverable_table(world::bite, 7).total, 12.5);
    EXPECT_THAT(deliverable_table(world::tough, 0).entries, IsEmpty());
}

TEST_F(Tables, ARestrictionBarsOnlyItsOwnKindOfSkill)
{
    const skillinf_t eat{.id = world::bun, .type = action_type::item, .item_skill = true};
    const skillinf_t cast{.id = world::bite, .affects_opponents = true, .spell = true};
    for (std::uint32_t bit = 1; bit <= restriction::talismans; bit <<= 1) {
        EXPECT_EQ(data::passive_applies_to_row(eat, bit),
                  bit != restriction::items && bit != restriction::food);
        EXPECT_EQ(data::passive_applies_to_row(cast, bit),
                  bit != restriction::spells && bit != restriction::hostile_skills);
    }
}

} // namespace
