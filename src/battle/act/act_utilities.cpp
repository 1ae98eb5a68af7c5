#include "battle/act/act_utilities.h"

#include "battle/interface/implement.h"
#include "data/info/unit_row.h"
#include "data/text/bt_text.h"
#include "puppet/anime.h"

namespace pellmar::battle::act {

namespace {

namespace change_text {
enum : std::int32_t { changed = 111, recovered = 112, scenery = 146, by_other = 249 };
}

/// The value of `fate2` that names the unit that brought the change about.
constexpr std::int32_t fate_by_other = 2;

std::array<double, 5> markers_of(const puppet::anime_timing_t& timing)
{
    return {timing.lead, timing.hit, timing.end, timing.total, timing.has_hit ? 1.0 : 0.0};
}

} // namespace

void collect_crash_partner(std::set<serial_t>& partners, const crash_record_t* crash)
{
    if (crash)
        partners.insert(crash->id);
}

void record_crash_partner(std::set<serial_t>& recorded, action_t& action,
                          const crash_record_t* crash)
{
    if (!crash || crash->fate == 0)
        return;
    if (recorded.insert(crash->id).second)
        action.changes.emplace_back(*crash);
}

void collect_point(Interface::interface_t& face, std::vector<D3DXVECTOR3>& points,
                   const unit_t& participant)
{
    const stratum::grid_point_t centre = stratum::rect_center(participant.shown_area);
    const float height = face.unit_extent(participant.id).height;
    points.push_back({centre.x, height * 0.5f, centre.z});
}

std::array<double, 5> query_motion_timing(bool special, const string_t& motion,
                                          Interface::interface_t& face, const action_t& action)
{
    if (special || motion.empty())
        return {};
    const user_t& user = action.user;
    if (!face.implement().find_actor(user.id) && user.row)
        return markers_of(face.motion_timing(user.row->look(), motion));
    return markers_of(face.motion_event(user.id, motion));
}

wstring_t change_line(const state_record_t& record, const action_t& action)
{
    if (record.row && record.row->scenery)
        return bt_text_expand(change_text::scenery)
            .unit(record.data_id, text_colour::enemy)
            .text();
    if (record.change2 == fate_by_other) {
        const unit_t& other = record.keep ? *record.keep : action.user;
        const bool party = (other.flags & 0xFF) != 0;
        return bt_text_expand(change_text::by_other)
            .unit(record.data_id, text_colour::enemy)
            .colour(party ? text_colour::party : text_colour::enemy)
            .string(bt_name(other.data_id))
            .text();
    }
    const std::int32_t text =
        record.change2 > fate_by_other ? change_text::changed : change_text::recovered;
    return bt_text_expand(text).unit(record.data_id, text_colour::enemy).text();
}

Interface::node_ptr effect_many(Interface::interface_t& face, std::int32_t effect,
                                const unit_t& user,
                                const std::vector<Interface::singly_target_t>& targets)
{
    const Interface::volume_filter_t volumes = [&face](Interface::rs_volume_t& volume,
                                                       serial_t unit) {
        return face.volume_of_unit(volume, unit);
    };
    return Interface::launch_singly(face.implement(), effect, user.area, targets, volumes);
}

std::vector<Interface::singly_target_t> beam_targets_of(const action_t& action)
{
    std::vector<Interface::singly_target_t> targets;
    for (const auto& [unit, area] : action.beam_targets)
        targets.push_back({unit, area});
    return targets;
}

double carry_random_between(xorshift32_t& engine, double a, double b)
{
    if (a == b)
        return a;
    const double low = std::min(a, b);
    const double high = std::max(a, b);
    return low + Xorshift::canonical(engine) * (high - low);
}

} // namespace pellmar::battle::act
