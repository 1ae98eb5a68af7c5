// The motion table: how "btMotion" is read, where each part's moment lies, and the two passes of
// the act builder over a motion.

#include "act_rig.h"
#include "battle/act/action.h"
#include "battle/act/motion.h"
#include "battle/act/parts.h"
#include "battle/act/timeline.h"
#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "support/corex/game_files.h"

#include <cmath>
#include <functional>
#include <string>

namespace pellmar::battle::act {
namespace {

using testing::ActTest;

constexpr std::int32_t blow = 0x23000010;

void record(binary_writer_t& writer, std::uint32_t word, std::initializer_list<double> values = {})
{
    writer.begin_array();
    writer.put_unsigned(word);
    for (const double value : values)
        writer.put_real(value);
    writer.end();
}

/// The bytes of a document of one motion number, whose bodies `fill` writes under their unit keys.
bytes_t motion_file(const std::string& motion, const std::function<void(binary_writer_t&)>& fill)
{
    binary_writer_t writer;
    writer.begin_object();
    writer.write_key(motion);
    writer.begin_object();
    fill(writer);
    writer.end();
    writer.end();
    return writer.finish();
}

tagged_value_t motions(const std::string& motion, const std::function<void(binary_writer_t&)>& fill)
{
    const bytes_t bytes = motion_file(motion, fill);
    return tagged_value_t::parse(bytes);
}

const motion_t& only(const motion_table_t& table)
{
    EXPECT_EQ(table.size(), 1u);
    return table.begin()->second;
}

std::size_t count(const part_track_t& track)
{
    std::size_t parts = 0;
    for (const auto& [mode, times] : track)
        for (const auto& [time, list] : times)
            parts += list.size();
    return parts;
}

TEST(MotionTable, ABodyGivesItsOptionsNameHeaderAndParts)
{
    motion_table_t table;
    load_motions(table, motions(std::to_string(blow), [](binary_writer_t& w) {
        w.write_key("0");
        w.begin_array();
        w.put_signed(7);
        w.write_string("attack1");
        record(w, 0x80);
        record(w, 0x400, {0.2});
        w.begin_array();
        w.put_unsigned(3);
        w.write_string("sb005");
        w.end();
        w.end();
    }));
    const motion_t& motion = only(table);
    EXPECT_EQ(table.begin()->first, std::uint64_t{blow});
    EXPECT_EQ(motion.options, 7);
    EXPECT_EQ(motion.name.view(), "ATTACK1");
    EXPECT_EQ(motion.mode, 0x100);
    EXPECT_EQ(motion.time, 0.0);
    ASSERT_EQ(count(motion.common), 1u);
    const auto& [mode, times] = *motion.common.begin();
    EXPECT_EQ(mode, 0x400);
    EXPECT_EQ(times.begin()->first, 0.2);
    const auto* sound = dynamic_cast<const se_t*>(times.begin()->second.front().get());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->name.view(), u"sb005");
    EXPECT_EQ(sound->volume, 1.0f) << "a value left out keeps its default";
}

TEST(MotionTable, TheNamePlaceTakesWhatComesUnlessItIsNull)
{
    // A record in the name's place is lost as the name; a null is passed over.
    motion_table_t table;
    load_motions(table, motions("1", [](binary_writer_t& w) {
        w.write_key("0");
        w.begin_array();
        record(w, 2);
        record(w, 2);
        w.end();
        w.write_key("5");
        w.begin_array();
        w.put_null();
        record(w, 2);
        record(w, 2);
        w.end();
    }));
    ASSERT_EQ(table.size(), 2u);
    const motion_t& lost = table.at(1);
    const motion_t& kept = table.at((std::uint64_t{5} << 32) | 1);
    EXPECT_TRUE(lost.name.empty());
    EXPECT_EQ(count(lost.common), 1u);
    EXPECT_EQ(count(kept.common), 2u);
}

TEST(MotionTable, TrackBitsPlaceOnePartForEachTrackNamed)
{
    motion_table_t table;
    load_motions(table, motions("1", [](binary_writer_t& w) {
        w.write_key("0");
        w.begin_array();
        w.write_string("x");
        record(w, 0x30002);  // group and unsupported: built twice
        record(w, 0x180002); // moved and stayed: moved only
        record(w, 0x4100002); // supported and stayed: supported only
        record(w, 6);         // a kind that makes nothing
        record(w, 0x2B);      // nor does this one
        w.end();
    }));
    const motion_t& motion = only(table);
    EXPECT_EQ(count(motion.group), 1u);
    EXPECT_EQ(count(motion.unsupported), 1u);
    EXPECT_EQ(count(motion.moved), 1u);
    EXPECT_EQ(count(motion.supported), 1u);
    EXPECT_EQ(count(motion.stayed), 0u);
    EXPECT_EQ(count(motion.common), 0u);
    EXPECT_NE(motion.group.at(0x100).at(0.0).front(), motion.unsupported.at(0x100).at(0.0).front());
}

TEST(MotionTable, KeysReadAsDecimalTextAndARepeatedOneContinuesTheRecord)
{
    motion_table_t table;
    load_motions(table, motions(" +10x", [](binary_writer_t& w) {
        w.write_key("0");
        w.begin_array();
        w.write_string("first");
        record(w, 0x400, {0.5});
        record(w, 2);
        w.end();
        w.write_key("00");
        w.begin_array();
        w.put_signed(3);
        record(w, 2); // the anchor starts again at the stage's start
        w.end();
        w.write_key("9");
        w.put_signed(4); // not a body
        w.write_key("8");
        w.begin_array();
        w.end(); // an empty body
    }));
    const motion_t& motion = only(table);
    EXPECT_EQ(table.begin()->first, 10u);
    EXPECT_EQ(motion.options, 3);
    EXPECT_TRUE(motion.name.empty()) << "the second body's record took the name's place";
    EXPECT_EQ(count(motion.common), 1u);

    motion_table_t joined;
    load_motions(joined, motions("10", [](binary_writer_t& w) {
        w.write_key("0");
        w.begin_array();
        w.write_string("first");
        record(w, 0x400, {0.5});
        record(w, 2);
        w.end();
        w.write_key("0");
        w.begin_array();
        w.put_null();
        record(w, 2);
        w.end();
    }));
    const motion_t& both = only(joined);
    EXPECT_EQ(both.name.view(), "FIRST");
    EXPECT_EQ(count(both.common), 2u);
    EXPECT_EQ(both.common.at(0x100).at(0.0).size(), 1u);
    EXPECT_EQ(both.common.at(0x400).at(0.5).size(), 1u);
}

TEST(MotionTable, PartsReadTheirValuesAndOptions)
{
    motion_table_t table;
    load_motions(table, motions("1", [](binary_writer_t& w) {
        w.write_key("0");
        w.begin_array();
        w.write_string("x");
        record(w, 0x400001, {0.5, 0.25, 0.2, 0.1, 0.3, 3, -0.5});
        record(w, 1);
        record(w, 0x4400012, {0.25});
        w.end();
    }));
    const motion_t& motion = only(table);
    const auto& parts = motion.common.at(0x100).at(0.0);
    ASSERT_EQ(parts.size(), 2u);
    const auto& back = dynamic_cast<const step_t&>(*parts[0]);
    EXPECT_EQ(back.end_kind, 3);
    EXPECT_EQ(back.stride, -0.5f);
    EXPECT_TRUE(back.who.targets);
    EXPECT_FALSE(back.who.user) << "the targets step, not the user";
    const auto& lunge = dynamic_cast<const step_t&>(*parts[1]);
    EXPECT_TRUE(lunge.who.user) << "a step that names nobody is the user's";
    EXPECT_TRUE(std::isnan(lunge.height_back));
    EXPECT_EQ(lunge.time_out, 0.1);
    EXPECT_TRUE(motion.has_measured_part);

    const auto& fade = dynamic_cast<const alpha_t&>(*motion.supported.at(0x100).at(0.0).front());
    EXPECT_TRUE(fade.who.targets);
    EXPECT_TRUE(fade.who.supported_targets);
    EXPECT_FALSE(fade.who.user);
    EXPECT_EQ(fade.target_alpha, 0.25);
}

TEST(MotionTable, AMomentIsItsAnchorPlusTimeOrTheSecondAnchorScaledByTheFirst)
{
    timing_t timing;
    timing.t0 = 0.5;
    timing.t1 = 0.8;
    timing.t2 = 1.1;
    timing.t3 = 1.5;
    timing.t6 = 1.2;
    struct case_t {
        std::int32_t mode;
        double time;
        double moment;
    };
    const case_t cases[] = {
        {0x100, 0.25, 0.25}, {0x200, 0.25, 0.75}, {0x400, 0.1, 0.9},
        {0x800, 0.0, 1.2},   {0x1000, 0.1, 1.2},  {0x0, 0.2, 1.7},
        {0x300, 0.5, 0.5},   // the time equals the second anchor
        {0x300, 0.7, 0.5},   // 0.5 + (0.7 - 0.5) * 0: the first anchor, 0, is the factor
        {0x600, 1.3, 0.8 + 0.5 * 0.5}, // a third bit is not read
        {0x1E00, 1.3, 0.8 + 0.5 * 0.5},
    };
    for (const case_t& c : cases)
        EXPECT_DOUBLE_EQ(motion_time(timing, c.mode, c.time), c.moment) << std::hex << c.mode;
}

/// An action of no battle, filled in by the test.
struct test_action_t : action_t {
    test_action_t() = default;
};

TEST(MotionTable, TheMotionsOwnMomentRaisesTheEndOnlyForTheActionsItServes)
{
    struct case_t {
        std::uint32_t flags;
        std::int32_t users;
        bool supported;
        bool raises_end;
    };
    const case_t cases[] = {
        {0, 1, false, true},           {0x20000, 1, true, false},  {0x20000, 2, true, true},
        {0x20000, 2, false, false},    {0x10000, 2, false, true},  {0x10000, 1, false, false},
        {0x4000000, 2, true, true},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.flags);
        motion_t motion;
        motion.mode = 0;
        motion.time = 0.4;
        motion.flags = c.flags;
        test_action_t action;
        action.user_count = c.users;
        subject_t helped;
        if (c.supported)
            action.supported.push_back(&helped);
        timing_t timing;
        timing.t2 = 0.5;
        timing.t3 = 1.0;
        timing.t8 = 1.0;
        sequence_t seq(nullptr);
        measure_motion(motion, seq, action, timing);
        EXPECT_DOUBLE_EQ(timing.t3, 1.4);
        EXPECT_DOUBLE_EQ(timing.t2, c.raises_end ? 1.4 : 0.5);
        EXPECT_DOUBLE_EQ(timing.t8, c.raises_end ? 1.4 : 1.0);
    }
}

/// Notes its name, its moment and its anchors when it is measured or issued.
class noted_part_t : public part_t {
public:
    noted_part_t(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log)
    {
    }

    bool needs_measure() const override { return true; }
    void measure(sequence_t&, action_t&, double start, timing_t&) const override
    {
        log_.push_back("measure " + name_ + " " + std::to_string(start));
    }
    void issue(const anchors_t& anchors, sequence_t&, action_t&, double start, timing_t&,
               const motion_t&, bool) const override
    {
        log_.push_back("issue " + name_ + " " + std::to_string(start));
        seen.push_back(anchors.side);
    }

    mutable std::vector<anchor_t> seen;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class MotionPasses : public ActTest {
protected:
    std::shared_ptr<noted_part_t> part(part_track_t& track, std::int32_t mode, double time,
                                       std::string name)
    {
        auto made = std::make_shared<noted_part_t>(std::move(name), log);
        track[mode][time].push_back(made);
        return made;
    }

    std::vector<std::string> log;
    stage_t stage{timeline_t(facade.get(), facade->driver_a()),
                  timeline_t(facade.get(), facade->driver_b())};
};

TEST_F(MotionPasses, TracksArePassedInOrderAndTheirPartsByModeTimeAndFileOrder)
{
    motion_t motion;
    motion.has_measured_part = true;
    part(motion.stayed, 0x100, 0.0, "stayed");
    part(motion.unsupported, 0x100, 0.1, "unsupported");
    part(motion.group, 0x100, 0.1, "group");
    part(motion.common, 0x400, 0.0, "impact");
    part(motion.common, 0x100, 0.3, "late");
    part(motion.common, 0x100, 0.3, "late too");
    const auto first = part(motion.common, 0x100, 0.0, "first");
    part(motion.moved, 0x100, 0.0, "moved");

    test_action_t action;
    timing_t timing;
    timing.t1 = 0.2;
    sequence_t seq(facade.get());
    measure_motion(motion, seq, action, timing);
    issue_motion(motion, stage, seq, action, timing, false);
    const std::vector<std::string> expected = {
        "measure first 0.000000", "measure late 0.300000", "measure late too 0.300000",
        "measure impact 0.200000", "measure unsupported 0.100000", "measure stayed 0.000000",
        "issue first 0.000000", "issue late 0.300000", "issue late too 0.300000",
        "issue impact 0.200000", "issue unsupported 0.100000", "issue stayed 0.000000",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(first->seen.front(), stage.side.base) << "a moment of 0 starts at the base";
    EXPECT_EQ(stage.side.waits.count(0.3), 1u);
    EXPECT_EQ(stage.side.waits.count(0.2), 1u);
}

TEST(MotionTable, IsReadAgainAfterEitherResetOfTheGameDataButNotBefore)
{
    const std::function<void()> resets[] = {[] { data::reset_game_data(); },
                                            [] { data::btl_reset_game_data(); }};
    for (const auto& reset : resets) {
        reset_motions();
        support::test_files_t files;
        EXPECT_EQ(find_motion(blow, 0), nullptr) << "no file yet";
        files.add(u"data\\btMotion.dat", motion_file(std::to_string(blow), [](binary_writer_t& w) {
                      w.write_key("0");
                      w.begin_array();
                      w.write_string("attack");
                      w.end();
                  }));
        EXPECT_EQ(find_motion(blow, 0), nullptr) << "a failed load is not tried again";
        reset();
        const motion_t* motion = find_motion(blow, 0);
        ASSERT_NE(motion, nullptr);
        EXPECT_EQ(motion->name.view(), "ATTACK");
    }
    reset_motions();
}

TEST_F(MotionPasses, TheSampleHasMotionsForAnyUnit)
{
    const support::sample_files_t sample;
    reset_motions();
    const motion_t* any = find_motion(blow, 0);
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(find_motion(blow, 10), any) << "no record of its own: the one for any unit";
    EXPECT_EQ(any->name.view(), "ATTACK");
    EXPECT_TRUE(any->has_measured_part);
    EXPECT_EQ(find_motion(0x23FFFFF0, 0), nullptr);
    reset_motions();
}

} // namespace
} // namespace pellmar::battle::act
