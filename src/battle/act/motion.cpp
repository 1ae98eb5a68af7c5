// The motion table: reading "btMotion", and the two passes of the act builder over a motion.

#include "battle/act/motion.h"

#include "battle/act/action.h"
#include "battle/act/timeline.h"
#include "core/nodes/driver.h"
#include "corex/formats/tagged_value.h"
#include "data/numbered_document.h"
#include "data/state/game_data.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace pellmar::battle::act {

namespace {

constexpr std::uint32_t kind_mask = 0xFF;
constexpr std::uint32_t header_kind = 0x80;
constexpr std::uint32_t option_mask = 0x0FFF0000;
constexpr std::int32_t first_mode = motion_anchor::stage_start;

/// A key as C's decimal conversion reads it: blanks and a sign first, digits up to the first
/// other character, saturated at the ends of the range.
std::int32_t key_number(std::string_view key)
{
    const std::string text(key);
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::uint64_t motion_key(std::int32_t motion_id, std::int32_t data_id)
{
    return (std::uint64_t{static_cast<std::uint32_t>(data_id)} << 32) |
           static_cast<std::uint32_t>(motion_id);
}

string_t upper_name(const tagged_value_t& value)
{
    std::string text = value.as_string().value_or(std::string());
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text.empty() ? string_t() : string_t(text);
}

void place_part(motion_t& motion, part_track_t& track, std::int32_t mode, double time,
                part_ptr part)
{
    if (!part)
        return;
    motion.has_measured_part |= part->needs_measure();
    motion.has_valets_flash |= part->is_valets_flash();
    track[mode][time].push_back(std::move(part));
}

/// Builds one part for every track that the word names: one each for the group, supported and
/// unsupported tracks, else one for the moved or stayed track, else one in common.
void read_part(motion_t& motion, std::uint32_t word, std::int32_t mode, double time,
               const tagged_value_t& record)
{
    const auto kind = static_cast<std::int32_t>(word & kind_mask);
    const std::uint32_t options = word & option_mask;
    const auto make = [&] { return make_part(kind, options, record); };
    const std::pair<std::uint32_t, part_track_t*> selective[] = {
        {motion_track::group, &motion.group},
        {motion_track::supported, &motion.supported},
        {motion_track::unsupported, &motion.unsupported}};
    bool placed = false;
    for (const auto& [bit, track] : selective)
        if (word & bit) {
            place_part(motion, *track, mode, time, make());
            placed = true;
        }
    if (placed)
        return;
    if (word & motion_track::moved)
        place_part(motion, motion.moved, mode, time, make());
    else if (word & motion_track::stayed)
        place_part(motion, motion.stayed, mode, time, make());
    else
        place_part(motion, motion.common, mode, time, make());
}

void read_body(motion_t& motion, const tagged_value_t& body)
{
    const auto elements = body.elements();
    std::size_t at = 0;
    if (at < elements.size() && elements[at].is_number())
        motion.options = elements[at++].get_int().value_or(0);
    if (at < elements.size() && !elements[at].is_null())
        motion.name = upper_name(elements[at++]);
    std::int32_t mode = first_mode;
    double time = 0.0;
    for (; at < elements.size(); ++at) {
        const tagged_value_t& record = elements[at];
        if (!record.is_array() || record.size() == 0)
            continue;
        const auto word = static_cast<std::uint32_t>(record[0].get_int().value_or(0));
        if (word & motion_anchor::mask) {
            mode = static_cast<std::int32_t>(word & motion_anchor::mask);
            time = record.size() > 1 ? record[1].value_or(0.0) : 0.0;
        } else if ((word & kind_mask) == header_kind) {
            motion.mode = mode;
            motion.time = time;
            motion.flags = word & option_mask;
        } else {
            read_part(motion, word, mode, time, record);
        }
    }
}

std::optional<motion_table_t>& loaded_table()
{
    static std::optional<motion_table_t> table;
    // A reset of the game data, the script's included, lets the next lookup read the file anew.
    static const bool listening = [] {
        data::add_reset_listener([](data::reset_scope) { table.reset(); });
        return true;
    }();
    (void)listening;
    return table;
}

/// The anchors of the mode bits, in the order in which they are looked at.
std::optional<double> anchor_of(const timing_t& timing, std::int32_t bit)
{
    switch (bit) {
    case motion_anchor::stage_start:
        return 0.0;
    case motion_anchor::motion_start:
        return timing.t0;
    case motion_anchor::impact:
        return timing.t1;
    case motion_anchor::state_change:
        return timing.t6;
    case motion_anchor::impact_end:
        return timing.t2;
    default:
        return std::nullopt;
    }
}

/// The tracks that serve the action, in the order in which they are passed.
std::vector<const part_track_t*> chosen_tracks(const motion_t& motion, const action_t& action)
{
    std::vector<const part_track_t*> tracks{&motion.common};
    if (action.user_count >= 2)
        tracks.push_back(&motion.group);
    else if (!action.supported.empty())
        tracks.push_back(&motion.supported);
    else
        tracks.push_back(&motion.unsupported);
    const user_t& user = action.user;
    const bool moved = user.has_crash() || user.shown_area.x0 != user.area.x0 ||
                       user.shown_area.z0 != user.area.z0;
    tracks.push_back(moved ? &motion.moved : &motion.stayed);
    return tracks;
}

/// Whether the motion's own moment may also hold back the impact's end and the motion's end.
bool header_raises_end(const motion_t& motion, const action_t& action)
{
    constexpr std::uint32_t selective =
        motion_track::group | motion_track::unsupported | motion_track::supported;
    if ((motion.flags & selective) == 0)
        return true;
    if (action.user_count < 2)
        return false;
    return (motion.flags & motion_track::group) != 0 ||
           (!action.supported.empty() &&
            (motion.flags & (motion_track::supported | motion_track::unsupported)) != 0);
}

} // namespace

void load_motions(motion_table_t& table, const tagged_value_t& root)
{
    if (!root.is_object())
        return;
    for (const tagged_member_t& by_motion : root.members()) {
        if (!by_motion.value.is_object())
            continue;
        const std::int32_t motion_id = key_number(by_motion.key);
        for (const tagged_member_t& by_unit : by_motion.value.members()) {
            if (!by_unit.value.is_array() || by_unit.value.size() == 0)
                continue;
            read_body(table[motion_key(motion_id, key_number(by_unit.key))], by_unit.value);
        }
    }
}

const motion_t* find_motion(std::uint32_t motion_id, std::uint32_t data_id)
{
    std::optional<motion_table_t>& table = loaded_table();
    if (!table) {
        table.emplace();
        load_motions(*table, data::load_numbered_document(u"btMotion"));
    }
    const auto id = static_cast<std::int32_t>(motion_id);
    if (data_id != 0)
        if (const auto found = table->find(motion_key(id, static_cast<std::int32_t>(data_id)));
            found != table->end())
            return &found->second;
    const auto found = table->find(motion_key(id, 0));
    return found != table->end() ? &found->second : nullptr;
}

void reset_motions()
{
    loaded_table().reset();
}

double motion_time(const timing_t& timing, std::int32_t mode, double time)
{
    std::optional<double> first;
    std::optional<double> second;
    for (std::int32_t bit = motion_anchor::stage_start; bit <= motion_anchor::impact_end;
         bit <<= 1) {
        if ((mode & bit) == 0)
            continue;
        if (!first)
            first = anchor_of(timing, bit);
        else if (!second)
            second = anchor_of(timing, bit);
    }
    const double a = first.value_or(timing.t3);
    if (!second)
        return a + time;
    // The first anchor scales the offset from the second: this is not a blend of the two.
    const double b = *second;
    return time == b ? b : b + (time - b) * a;
}

void measure_motion(const motion_t& motion, sequence_t& seq, action_t& action, timing_t& timing)
{
    if (motion.has_measured_part)
        for (const part_track_t* track : chosen_tracks(motion, action))
            for (const auto& [mode, times] : *track)
                for (const auto& [time, parts] : times) {
                    const double start = motion_time(timing, mode, time);
                    for (const part_ptr& part : parts)
                        part->measure(seq, action, start, timing);
                }
    const double own = motion_time(timing, motion.mode, motion.time);
    if (own > timing.t3) {
        timing.t3 = own;
        if (header_raises_end(motion, action)) {
            timing.t2 = std::max(timing.t2, own);
            timing.t8 = std::max(timing.t8, timing.t3);
        }
    }
}

void issue_motion(const motion_t& motion, stage_t& stage, sequence_t& seq, action_t& action,
                  timing_t& timing, bool has_leap)
{
    for (const part_track_t* track : chosen_tracks(motion, action)) {
        anchors_t anchors{stage.main.base, stage.side.base};
        double current = 0.0;
        for (const auto& [mode, times] : *track)
            for (const auto& [time, parts] : times) {
                const double start = motion_time(timing, mode, time);
                if (!(start == current)) {
                    current = start;
                    anchors = start > 0.0 ? anchors_t{stage.main.at(start), stage.side.at(start)}
                                          : anchors_t{stage.main.base, stage.side.base};
                }
                for (const part_ptr& part : parts)
                    part->issue(anchors, seq, action, start, timing, motion, has_leap);
            }
    }
}

} // namespace pellmar::battle::act
