#include "logic_rig.h"

#include "data/numbered_document.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"

#include <gmock/gmock.h>

namespace pellmar::battle::logic::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr std::int32_t turning = 0x22000100;
constexpr std::int32_t mirror_test = 0x22000101;
constexpr std::int32_t scatter = 0x22000110;
constexpr std::int32_t grow = 0x22000200;

range_table_t table_of(bytes_t document)
{
    range_table_t table;
    table.load(tagged_value_t::parse(document));
    return table;
}

offset_list_t offsets(const rangeinf_t* entry, std::uint32_t facing,
                      range_variant_t variant = range_variant_t::full)
{
    offset_list_t out;
    rangeinf_t::make_offsets(entry, out, variant, facing);
    return out;
}

TEST(RangeTable, TurnsFacingZeroAndOneThroughAllEight)
{
    const range_table_t table = table_of(range_writer_t()
                                             .range(turning)
                                             .shape(1, 0, {0, -1}, {{1, -1}})
                                             .shape(2, 0, {0, -1}, {{1, -1}})
                                             .finish());
    const rangeinf_t* one = table.find(1, turning);
    ASSERT_TRUE(one && one->turns());
    const std::vector<horizontal_t> expected[8] = {{{0, -1}}, {{1, -1}}, {{1, 0}},  {{1, 1}},
                                                   {{0, 1}},  {{-1, 1}}, {{-1, 0}}, {{-1, -1}}};
    for (std::uint32_t facing = 0; facing < 8; ++facing)
        EXPECT_EQ(offsets(one, facing), expected[facing]) << "facing " << facing;
    // Asked again, the derived facing comes from the shape's own store.
    EXPECT_EQ(offsets(one, 4), expected[4]);

    // A square of two turns about its centre.
    const rangeinf_t* two = table.find(2, turning);
    EXPECT_THAT(offsets(two, 2), ElementsAre(horizontal_t{2, 0}));
    EXPECT_THAT(offsets(two, 4), ElementsAre(horizontal_t{1, 2}));
    EXPECT_THAT(offsets(two, 6), ElementsAre(horizontal_t{-1, 1}));
}

TEST(RangeTable, MirrorsOddFacingsWhenFlagged)
{
    const range_table_t table =
        table_of(range_writer_t()
                     .range(turning)
                     .shape(1, 0, {0, -1}, {{1, -1, 2, -1}})
                     .range(mirror_test)
                     .shape(1, range_flag::mirrored, {0, -1}, {{1, -1, 2, -1}})
                     .finish());
    EXPECT_THAT(offsets(table.find(1, turning), 3),
                ElementsAre(horizontal_t{1, 1}, horizontal_t{1, 2}));
    EXPECT_THAT(offsets(table.find(1, mirror_test), 3),
                ElementsAre(horizontal_t{1, 1}, horizontal_t{2, 1}));
    EXPECT_THAT(offsets(table.find(1, mirror_test), 7),
                ElementsAre(horizontal_t{-1, -1}, horizontal_t{-2, -1}));
}

TEST(RangeTable, FacingFreeShapesIgnoreTheFacingButNotItsBounds)
{
    const range_table_t table =
        table_of(range_writer_t().range(scatter).shape(1, 0, {2, 1, 0, -1, 2, 1}).finish());
    const rangeinf_t* entry = table.find(1, scatter);
    EXPECT_THAT(offsets(entry, 5),
                ElementsAre(horizontal_t{2, 1}, horizontal_t{0, -1}, horizontal_t{2, 1}));
    EXPECT_EQ(offsets(entry, 8).size(), 3u);
    EXPECT_THAT(offsets(entry, static_cast<std::uint32_t>(-1)), IsEmpty());
    // Sorted and each once; the union over facings keeps the data as it is.
    EXPECT_THAT(sorted_offsets(entry, range_variant_t::full, 0),
                ElementsAre(horizontal_t{0, -1}, horizontal_t{2, 1}));
    EXPECT_EQ(all_directions(entry, range_variant_t::lines).size(), 3u);
    // The straight-line variant keeps what lies on the eight lines.
    EXPECT_THAT(offsets(entry, 0, range_variant_t::lines), ElementsAre(horizontal_t{0, -1}));
}

TEST(RangeTable, StraightLinesOfALargeUserTurnWithItWhateverWasAskedFirst)
{
    // For a square of two, the diagonal from the origin facing 0 turns into the line east of the
    // square's lower right cell facing 2, which is a straight line of the square but not of its
    // origin. Asking for the full shape first must not change what the lines are.
    const auto document =
        range_writer_t().range(turning).shape(2, 0, {1, -1, 1, -2}, {{1, -1}}).finish();
    const range_table_t fresh = table_of(document);
    const range_table_t used = table_of(document);
    EXPECT_THAT(offsets(used.find(2, turning), 2),
                ElementsAre(horizontal_t{2, 1}, horizontal_t{3, 1}));
    for (const range_table_t* table : {&fresh, &used}) {
        const rangeinf_t* two = table->find(2, turning);
        EXPECT_THAT(offsets(two, 0, range_variant_t::lines), ElementsAre(horizontal_t{1, -1}));
        EXPECT_THAT(offsets(two, 2, range_variant_t::lines), ElementsAre(horizontal_t{2, 1}));
        EXPECT_THAT(offsets(two, 4, range_variant_t::lines), ElementsAre(horizontal_t{0, 2}));
    }
}

TEST(RangeTable, StraightLinesOfAShapeWithoutAnyAreNowhere)
{
    const range_table_t table = table_of(range_writer_t()
                                             .range(turning)
                                             .shape(1, 0, {1, -2}, {{2, -1}})
                                             .range(scatter)
                                             .shape(1, 0, {})
                                             .finish());
    EXPECT_THAT(offsets(table.find(1, turning), 2, range_variant_t::lines), IsEmpty());
    EXPECT_THAT(offsets(table.find(1, scatter), 0, range_variant_t::lines),
                ElementsAre(nowhere_cell));
    EXPECT_THAT(all_directions(table.find(1, scatter), range_variant_t::full), IsEmpty());
    EXPECT_THAT(all_directions(table.find(1, scatter), range_variant_t::full), IsEmpty());
}

TEST(RangeTable, UnionOverFacingsIsSortedAndEachOnce)
{
    const range_table_t table =
        table_of(range_writer_t().range(turning).shape(1, 0, {0, -1, 0, -2}, {{1, -1}}).finish());
    EXPECT_THAT(all_directions(table.find(1, turning), range_variant_t::full),
                ElementsAreArray(std::vector<horizontal_t>{{0, -2},
                                                           {-1, -1},
                                                           {0, -1},
                                                           {1, -1},
                                                           {-2, 0},
                                                           {-1, 0},
                                                           {1, 0},
                                                           {2, 0},
                                                           {-1, 1},
                                                           {0, 1},
                                                           {1, 1},
                                                           {0, 2}}));
}

TEST(RangeTable, FallsBackToSmallerVolumes)
{
    const range_table_t table =
        table_of(range_writer_t().range(scatter).shape(1, 0, {1, 0}).finish());
    EXPECT_EQ(table.lookup({.id = scatter}, 3, 1), table.find(1, scatter));
    EXPECT_EQ(table.lookup({.id = scatter}, 0, 1), nullptr);
    EXPECT_EQ(table.lookup({.id = turning}, 1, 1), nullptr);
}

TEST(RangeTable, AliasesCopyOrShareTheirTarget)
{
    const range_table_t table = table_of(range_writer_t()
                                             .range(scatter)
                                             .shape(1, range_flag::same_room | 0x1, {0, 0, 1, 0})
                                             .shape(2, 0, {0, 0, 1, 0, 0, 1, 1, 1, 2, 0})
                                             .range(turning)
                                             .alias(1, scatter, 1, 1)
                                             .alias(2, scatter, 2, 1)
                                             .alias(3, scatter, 1)
                                             .alias(4, mirror_test, 1, 2)
                                             .range(mirror_test)
                                             .alias(1, turning, 5)
                                             .alias(5, mirror_test, 1)
                                             .finish());
    EXPECT_THAT(offsets(table.find(1, turning), 0), ElementsAre(horizontal_t{1, 0}));
    EXPECT_THAT(offsets(table.find(2, turning), 0), ElementsAre(horizontal_t{2, 0}));
    // Without an option the alias shares the very offsets; an alias keeps only the high flags.
    EXPECT_EQ(table.find(3, turning)->offsets, table.find(1, scatter)->offsets);
    EXPECT_EQ(table.find(3, turning)->flags, range_flag::same_room);
    EXPECT_NE(table.find(1, turning)->offsets, table.find(1, scatter)->offsets);
    // Aliases that point at each other, and what points at them, are dropped.
    EXPECT_EQ(table.find(1, mirror_test), nullptr);
    EXPECT_EQ(table.find(5, mirror_test), nullptr);
    EXPECT_EQ(table.find(4, turning), nullptr);
}

TEST(RangeTable, AnAliasOfAnAliasResolvesAndTakesTheForcedBit)
{
    const range_table_t table = table_of(range_writer_t()
                                             .range(turning)
                                             .alias(1, mirror_test, 1, 2)
                                             .range(mirror_test)
                                             .alias(1, scatter, 1)
                                             .range(scatter)
                                             .shape(1, 0, {3, 3})
                                             .finish());
    const rangeinf_t* entry = table.find(1, turning);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->flags, range_flag::forced);
    EXPECT_THAT(offsets(entry, 0), ElementsAre(horizontal_t{3, 3}));
}

TEST(RangeTable, PicksVariantsByCompanionsAndGrowth)
{
    const range_table_t table = table_of(range_writer_t()
                                             .range(scatter)
                                             .shape(1, range_flag::by_companions, {1, 0})
                                             .range(scatter + 1)
                                             .shape(1, 0, {2, 0})
                                             .range(scatter + 2)
                                             .shape(1, 0, {3, 0})
                                             .range(grow)
                                             .shape(1, range_flag::grows, {1, 0})
                                             .range(grow + 2)
                                             .shape(1, 0, {3, 0})
                                             .finish());
    const range_key_t by_companions{.id = scatter};
    EXPECT_EQ(table.lookup(by_companions, 1, 1), table.find(1, scatter));
    EXPECT_EQ(table.lookup(by_companions, 1, 0), table.find(1, scatter + 1));
    EXPECT_EQ(table.lookup(by_companions, 1, 2), table.find(1, scatter + 1));
    EXPECT_EQ(table.lookup(by_companions, 1, 3), table.find(1, scatter + 2));
    EXPECT_EQ(table.lookup(by_companions, 1, 4), table.find(1, scatter));

    const info::passiveinf_t growth{.kind = info::passive::range_growth, .subject = 1};
    EXPECT_EQ(table.lookup({.id = grow}, 1, 1), table.find(1, grow));
    // Growth 3 finds no id + 3, and takes id + 2; growth 1 finds nothing and keeps the shape.
    EXPECT_EQ(table.lookup({.id = grow, .growth = {{&growth, 3}}}, 1, 1), table.find(1, grow + 2));
    EXPECT_EQ(table.lookup({.id = grow, .growth = {{&growth, 1}}}, 1, 1), table.find(1, grow));
}

/// A document written member by member, so that members can be of any kind.
bytes_t malformed_document()
{
    binary_writer_t writer;
    writer.begin_object();
    writer.put("7", 12); // Not an object: passed over.
    writer.write_key(std::to_string(scatter));
    writer.begin_object();
    writer.put("1", "text"); // Neither a definition nor an alias.
    writer.write_key("2");
    writer.begin_array();
    writer.put_unsigned(0);
    writer.begin_array();
    writer.put_signed(4);
    writer.put("x");
    writer.put_signed(5); // The odd one out is dropped.
    writer.end();
    writer.end();
    writer.write_key("3");
    writer.begin_array();
    writer.put_unsigned(0x400);
    writer.end();
    writer.write_key("4");
    writer.begin_array();
    writer.put_unsigned(0);
    writer.put("not cells");
    writer.end();
    writer.end();
    return writer.finish();
}

TEST(RangeTable, PassesOverWhatIsMalformed)
{
    const range_table_t table = table_of(malformed_document());
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.find(1, scatter), nullptr);
    EXPECT_THAT(offsets(table.find(2, scatter), 0), ElementsAre(horizontal_t{4, no_int_value}));
    const rangeinf_t* flags_only = table.find(3, scatter);
    ASSERT_NE(flags_only, nullptr);
    EXPECT_FALSE(flags_only->turns());
    EXPECT_THAT(offsets(flags_only, 0), IsEmpty());
    EXPECT_THAT(offsets(table.find(4, scatter), 0), IsEmpty());

    // A root that is no object, and bytes that are no document, give no shapes at all.
    binary_writer_t array;
    array.begin_array();
    array.put_signed(1);
    EXPECT_EQ(table_of(array.finish()).size(), 0u);
    const support::log_capture_t log;
    EXPECT_EQ(table_of(bytes_t{0x7B, 0x20, 0x6E, 0x6F}).size(), 0u);
}

} // namespace
} // namespace pellmar::battle::logic::testing

namespace pellmar::battle::logic::testing {
namespace {

TEST(SampleRanges, TheSampleHasTheBlowAheadAndTheUserItself)
{
    const support::sample_files_t sample;
    range_table_t table;
    table.load(data::load_numbered_document(u"btRange"));
    EXPECT_THAT(sorted_offsets(table.lookup({.id = shape::front}, 1, 1), range_variant_t::full, 6),
                ::testing::ElementsAre(horizontal_t{-1, 0}));
    EXPECT_THAT(sorted_offsets(table.lookup({.id = shape::front}, 2, 1), range_variant_t::full, 4),
                ::testing::ElementsAre(horizontal_t{0, 2}, horizontal_t{1, 2}));
    EXPECT_THAT(all_directions(table.lookup({.id = range_id::self}, 3, 1), range_variant_t::full),
                ::testing::ElementsAre(horizontal_t{0, 0}));
}

} // namespace
} // namespace pellmar::battle::logic::testing
