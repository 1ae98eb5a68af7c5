// The act builder's end: the changes of state that the action brought, and the joins after which
// the next step of the battle may start.

#include "battle/act/act_builder.h"

#include "battle/act/act_utilities.h"
#include "battle/act/sequence.h"
#include "battle/act/state_change.h"
#include "battle/interface/interface.h"
#include "battle/interface/launch/singly_rows.h"
#include "battle/unit/flags.h"
#include "core/nodes/driver.h"
#include "corex/app_settings.h"
#include "data/config/bt_config.h"
#include "data/info/unit_row.h"
#include "data/text/bt_text.h"
#include "device/sound/voices.h"

#include <algorithm>

namespace pellmar::battle::act {

namespace {

constexpr std::int32_t defeat_text = 110;
constexpr std::int32_t alarm_sound_text = 322;
constexpr std::int32_t alarm_volume_entry = 161;
constexpr std::int32_t alarm_unit = 1011;
constexpr std::int32_t alarm_effect = Interface::singly_row::alarm;
constexpr std::int32_t knock_out_voice = 2;
constexpr std::uint32_t knock_out_flags = 0xFF00;
constexpr double busy_margin = 0.2;

std::shared_ptr<int> new_token()
{
    return std::make_shared<int>(0);
}

bool is_party(std::uint32_t flags)
{
    return (flags & 0xFF) != 0;
}

wstring_t defeat_line(const state_record_t& record)
{
    return bt_text_expand(defeat_text).unit(record.data_id, text_colour::party).text();
}

struct change_slots_t {
    anchor_t late;
    anchor_t now;
    anchor_t down;

    /// Lines of one slot follow one another.
    void log(Interface::interface_t& face, std::uint64_t serial, bool late_line, wstring_t text)
    {
        anchor_t& slot = late_line ? late : now;
        slot = slot->push(face.log(serial, std::move(text)));
    }
};

void present_changes(act_build_t& build)
{
    action_t& action = build.action;
    if (action.changes.empty())
        return;
    Interface::interface_t& face = build.face;
    stage_t& stage = build.stage;
    const timing_t& t = build.timing;
    // Late lines wait for the end of the user's motion, but never come before the state-change
    // display: a missile that lands after the motion ended would otherwise tell a defeat before
    // the harm that brought it.
    change_slots_t slots{stage.side.at(line_moment_of(t, timing_kind::motion_end)),
                         stage.side.at(t.t6), stage.main.at(std::max({t.t3, t.t6, t.t8}))};

    for (const state_record_t& record : action.changes) {
        if ((record.flags & unit_flag::player) == 0)
            continue;
        auto token = new_token();
        slots.log(face, action.serial, record.late, defeat_line(record));
        slots.down = slots.down->push(face.motion(record.id, Interface::motion_no::dead, token))
                         ->push(face.add_handle(record.id, token));
    }

    bool knock_out = false;
    for (const state_record_t& record : action.changes) {
        if (record.flags & unit_flag::player)
            continue;
        if (record.change == 1 && (record.flags & knock_out_flags) != 0)
            knock_out = true;
        auto token = new_token();
        const anchor_t began = slots.now;
        anchor_t anchor = slots.now;
        bool no_change = false;
        if (record.change3 != 0) {
            anchor = stage.main.at(t.t6);
        } else if (record.change == no_int_value) {
            no_change = true;
        } else if (!(record.row && record.row->explosive)) {
            slots.log(face, action.serial, record.late,
                      is_party(record.flags) ? defeat_line(record) : change_line(record, action));
        }
        if (record.change3 == 0 && record.data_id == alarm_unit) {
            const float volume = btconfig_listed_float(alarm_volume_entry, 1.0f);
            began->push(face.se(bt_text_expand(alarm_sound_text).text(), volume));
            if (record.unit)
                began->push(face.wait_time(0.1))
                    ->push(face.effect(alarm_effect, record.area, record.id, record.area));
        }
        const bool waits = record.row && record.row->waits_for_death && record.change3 == 0;
        const bool quick = record.row && record.row->quick_death;
        present_change(face, anchor, record.id, record.data_id, record.area,
                       is_party(record.flags), (record.flags & unit_flag::mutant) != 0, no_change,
                       std::move(token), record.change3, waits, quick);
    }

    const user_t& user = action.user;
    if (knock_out && (user.flags & unit_flag::player) && user.row && user.row->voiced &&
        !user.silent)
        stage.side.at(t.t8)->push(
            face.speak_voice({sound::voice_t{user.data_id, 0, knock_out_voice}}, {}));
}

} // namespace

anchor_t build_ending(act_build_t& build)
{
    present_changes(build);

    action_t& action = build.action;
    sequence_t& seq = build.seq;
    Interface::interface_t& face = build.face;
    stage_t& stage = build.stage;
    const timing_t& t = build.timing;

    if (seq.counter)
        seq.flush_pending(stage.side.at(t.t8));

    if (AppSettings.BtlSkipEnable == 0 && !action.skill.no_busy_hold) {
        auto busy = new_token();
        stage.side.base->push(face.no_skip(busy));
        stage.side.at(std::max(t.t2, t.t8) + busy_margin)->push(face.release(std::move(busy)));
    } else {
        stage.side.base->push(face.release(build.token));
    }

    std::vector<std::shared_ptr<driver::node_t>> joined;
    joined.push_back(stage.main.base->push(face.unit_wait(action.user.id, build.token)));
    for (const subject_t& subject : action.subjects)
        joined.push_back(stage.main.base->push(face.unit_wait(subject.id, build.token)));
    const auto released = stage.main.at(t.t8)->push(face.release(std::exchange(build.token, {})));
    joined.push_back(released);

    if (is_party(action.user.flags) && !build.motion_name.empty()) {
        const double at = action.warp ? t.t7 + 0.005 : std::max(t.t8, t.t7 + 0.4);
        std::shared_ptr<driver::stopper_t> join2;
        driver::container_join(join2, {stage.main.at(at)->push(face.callback([] {}))});
        seq.join2 = join2;
    }

    // The party's character let out of the hits puts out the cockpit's indicator with them.
    if (action.skill.clears_indicator &&
        std::ranges::any_of(action.multi_hits, [](const subject_t* subject) {
            return (subject->flags & unit_flag::player) != 0;
        }))
        released->push(face.clear_indicator13());

    if (!action.multi_hits.empty() && t.t2 > t.t8) {
        auto held = new_token();
        for (const subject_t* subject : action.multi_hits)
            joined.push_back(stage.main.base->push(face.unit_wait(subject->id, held)));
        joined.push_back(stage.main.at(t.t2)->push(face.release(std::move(held))));
    }
    std::shared_ptr<driver::stopper_t> join;
    driver::container_join(join, joined);
    seq.join = join;

    if (action.extra_wait > 0.0) {
        auto held = new_token();
        stage.main.base->push(face.odd(held));
        stage.side.at(t.t8 + action.extra_wait)->push(face.release(std::move(held)));
    }
    if (action.warp) {
        auto held = new_token();
        face.driver_a()->push(face.wait_watch(held));
        stage.side.at(std::max(t.t2 + 0.1, t.t8 - 0.5))->push(face.release(std::move(held)));
    }
    return stage.main.base;
}

} // namespace pellmar::battle::act
