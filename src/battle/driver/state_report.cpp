// The battle's state report, written to the log by the console's "log".

#include "battle/driver/state_report.h"

#include "battle/driver/main.h"
#include "battle/interface/interface.h"
#include "battle/logic/log_record.h"
#include "battle/logic/party_gauges.h"
#include "battle/system.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "corex/log.h"
#include "corex/log_stream.h"
#include "data/info/drop_tables.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace pellmar::battle {

namespace {

/// What an item or trap id is called in the report: its name, or the id when it has none.
std::u16string id_name(std::int32_t id)
{
    const wstring_t name = bt_name(id);
    return name.empty() ? format_text(u"0x%08x", id) : std::u16string(name.view());
}

void write_trap_kind(debug_line_t& line, std::int32_t kind)
{
    switch (kind) {
    case 0: break;
    case exit_target::next: line << u" next"; break;
    case exit_target::skip: line << u" skip"; break;
    case exit_target::exit: line << u" exit"; break;
    case exit_target::second_exit: line << u" exit2"; break;
    case exit_target::retreat: line << u" retreat"; break;
    case exit_target::rescue: line << u" rescue"; break;
    default: line << u" no:" << LOG::hex(static_cast<std::uint32_t>(kind)); break;
    }
}

template <class Range, class Name>
void write_joined(debug_line_t& line, std::u16string_view head, const Range& range, Name name)
{
    bool first = true;
    for (const auto& entry : range) {
        line << (first ? head : std::u16string_view(u",")) << name(entry);
        first = false;
    }
}

std::u16string cell_text(stratum::grid_no cell)
{
    const horizontal_t at = stratum::index_to_grid(cell);
    return grid_pair_text(at.x, at.z);
}

void write_player(debug_line_t& line)
{
    const std::int32_t max_mp = data::get_ivalue(data::ivalue::mp_max);
    const float max_dp = logic::party_dp_max();
    line << u" MP:" << std::clamp(logic::party_mp(), 0, std::max(max_mp, 0)) << u'/' << max_mp;
    line << u" TP:" << std::clamp(logic::party_hunger(), 0, std::max(logic::party_hunger_max(), 0));
    line << u" DP:" << std::clamp(logic::party_dp(), 0.0f, std::max(max_dp, 0.0f)) << u'/'
         << max_dp;
}

/// Where a companion stands with the party.
std::u16string_view companion_standing(const valet_unit_t& companion)
{
    const std::int32_t id = companion.valet_id();
    if (id == 0)
        return u" ungained";
    if (data::active_valet_set().contains(id) && data::valet_life_state(id) >= 1.0)
        return u" active";
    return data::valet_exists(id) ? u" inactive" : u" ungained";
}

void write_unit(console_report_t& report, const unit_t& unit)
{
    debug_line_t& line = report.text;
    const auto* player = dynamic_cast<const player_unit_t*>(&unit);
    const auto* companion = dynamic_cast<const valet_unit_t*>(&unit);
    const auto* enemy = dynamic_cast<const enemy_unit_t*>(&unit);

    line << unit.display_name().view() << u" Pos:"
         << grid_pair_text(unit.position().x, unit.position().z) << u',' << direction_name(unit.dir)
         << u" Lv:" << unit.level() << u" HP:" << unit.capped_value() << u'/' << unit.max_hp();
    const info::stats_t equipment = unit.equipment_bonus();
    const info::stats_t passives = unit.passive_stat_bonus(unit.compute_stat_block());
    constexpr std::pair<char16_t, std::size_t> stats[] = {
        {u'L', info::stat::max_hp},
        {u'A', info::stat::attack},
        {u'D', info::stat::defence},
        {u'M', info::stat::magic},
    };
    for (const auto& [letter, index] : stats)
        report_stat_pair(report, letter, equipment[index], passives[index]);

    if (player) {
        write_player(line);
    } else if (companion) {
        line << u" order:" << companion->follow_key.order;
        if (companion->follow_key.late)
            line << u".devil";
    } else if (enemy && !enemy->params().carried.empty()) {
        write_joined(line, u" item:", enemy->params().carried,
                     [](const data::item_t& item) { return data::item_display_name(item).view(); });
    }
    if (const std::vector<std::int32_t> conditions = unit.collect_conditions(); !conditions.empty())
        write_joined(line, u" condition:", conditions,
                     [](std::int32_t id) { return std::u16string(bt_name(id).view()); });
    if (const logic::cell_memory_t& trail = unit.get_logic_log().trail; !trail.empty()) {
        line << u" history:";
        bool first = true;
        for (const stratum::grid_no cell : trail) {
            if (!first)
                line << u',';
            line << cell_text(cell);
            first = false;
        }
    }
    if (player)
        line << u" Money:" << data::party_money();
    else if (enemy && enemy->params().money && *enemy->params().money > 0)
        line << u" Money:" << *enemy->params().money;
    if (unit.flags.has(unit_flag::mutant | unit_flag::party_mutant)) {
        line << u" mutant";
        if (unit.flags.has(unit_flag::party_mutant))
            line << u"(f)";
        if (unit.flags.has(unit_flag::great_mutant))
            line << u"(i)";
    }
    if (unit.is_boss())
        line << u" boss";
    if (companion)
        line << companion_standing(*companion);
    report_end_line(report);
}

void write_object(console_report_t& report, const lower_t& object)
{
    debug_line_t& line = report.text;
    line << object.display_name().view() << u" Pos:"
         << grid_pair_text(object.position().x, object.position().z);
    if (const auto* trap = dynamic_cast<const ltrap_t*>(&object)) {
        write_trap_kind(line, trap->target);
        if (trap->remain < ltrap_t::unlimited)
            line << u" remain:" << trap->remain;
        if (trap->hidden)
            line << u" hide";
    }
    report_end_line(report);
}

/// A list of the floor's candidates: its fixed entries after `head`, then the weighted ones.
void write_candidates(console_report_t& report, std::u16string_view head, info::drop_list list,
                      std::int32_t level, std::int32_t difficulty)
{
    report.text << head;
    for (const info::unitinf_t* row : info::fixed_entries(list, level, difficulty))
        report.text << u' ' << id_name(row->id);
    report_end_line(report);
    for (const info::weighted_row_t& entry : info::select_entries(list, level, difficulty).entries)
        if (entry.weight > 0)
            report_word_wrapped(report, id_name(entry.row->id));
    report_end_line(report);
}

} // namespace

// The text

console_report_t::~console_report_t()
{
    report_flush(*this);
}

void report_end_line(console_report_t& report)
{
    report.text << u"\r\n";
    report.line_start = report.text.size();
    if (report.text.size() > report_flush_size)
        report_flush(report);
}

void report_flush(console_report_t& report)
{
    if (!report.text.text().empty())
        LogPrint(report.text.text(), false);
    report.text = {};
    report.line_start = 0;
}

void report_word_wrapped(console_report_t& report, std::u16string_view word)
{
    if (word.empty())
        return;
    report.text << u' ' << word;
    if (report.text.size() - report.line_start > report_wrap_width)
        report_end_line(report);
}

void report_stat_pair(console_report_t& report, char16_t letter, double a, double b)
{
    const std::int64_t first = report_integer(a);
    const std::int64_t second = report_integer(b);
    if (first == 0 && second == 0)
        return;
    report.text << u' ' << letter << u':';
    for (const std::int64_t value : {first, second}) {
        if (value >= 0)
            report.text << u'+';
        report.text << value;
    }
}

void report_rule(console_report_t& report)
{
    report.text << u"-------------------------";
    report_end_line(report);
}

std::int64_t report_integer(double value)
{
    if (std::isnan(value) || value == 0.0)
        return 0;
    const double away = std::nextafter(value, std::copysign(HUGE_VAL, value));
    constexpr double limit = 9.2e18;
    return static_cast<std::int64_t>(std::trunc(std::clamp(away, -limit, limit)));
}

// The orders

std::pair<bool, std::int32_t> report_unit_key(const unit_t& unit)
{
    if (unit.flags.has(unit_flag::player))
        return {false, -1};
    const auto* companion = dynamic_cast<const valet_unit_t*>(&unit);
    if (companion && unit.flags.has(unit_flag::companion))
        return {companion->follow_key.late, companion->follow_key.order};
    return {false, std::numeric_limits<std::int32_t>::max()};
}

bool report_unit_less(const unit_t& a, const unit_t& b)
{
    return std::tuple(report_unit_key(a), a.info_id()) <
           std::tuple(report_unit_key(b), b.info_id());
}

bool report_object_less(const lower_t& a, const lower_t& b)
{
    if (a.info_id() != b.info_id())
        return a.info_id() < b.info_id();
    const auto* first = dynamic_cast<const litem_t*>(&a);
    const auto* second = dynamic_cast<const litem_t*>(&b);
    if (first && second) {
        const data::item_t& x = first->item;
        const data::item_t& y = second->item;
        if (x.id != y.id)
            return x.id < y.id;
        if (x.flags != y.flags)
            return x.flags < y.flags;
        if (x.is_equipment()) {
            if (x.refine != y.refine)
                return x.refine < y.refine;
        } else {
            if (x.count != y.count)
                return x.count < y.count;
            if (x.rot < y.rot || y.rot < x.rot)
                return x.rot < y.rot;
        }
        const wstring_t x_name = data::item_display_name(x);
        const wstring_t y_name = data::item_display_name(y);
        if (x_name.view() != y_name.view())
            return x_name.view() < y_name.view();
    }
    return a.serial() < b.serial();
}

// The report

void main_t::write_state_report(system_t& system)
{
    console_report_t console_report;
    const player_ptr player = system.active_player();
    const std::int32_t owner = player ? player->info_id() : 0;

    report_rule(console_report);
    for (const data::item_t& item : data::party_items()) {
        const bool marked = item.info && item.info->report_marked;
        const bool owned = owner != 0 && item.is_equipment() && item.wearer == owner;
        if (!marked && !owned)
            continue;
        console_report.text << data::item_display_name(item).view();
        report_end_line(console_report);
    }
    report_rule(console_report);

    std::vector<unit_ptr> units(system.units.all().begin(), system.units.all().end());
    std::erase(units, nullptr);
    std::stable_sort(units.begin(), units.end(),
                     [](const unit_ptr& a, const unit_ptr& b) { return report_unit_less(*a, *b); });
    lower_list_t objects = system.lowers.objects();
    std::erase(objects, nullptr);
    std::stable_sort(objects.begin(), objects.end(), [](const lower_ptr& a, const lower_ptr& b) {
        return report_object_less(*a, *b);
    });
    for (const unit_ptr& unit : units)
        write_unit(console_report, *unit);
    for (const lower_ptr& object : objects)
        write_object(console_report, *object);

    report_rule(console_report);
    report_flush(console_report);
    if (system.floor)
        system.floor->dump_grid_text();
    report_rule(console_report);

    const std::int32_t level = system.floor_info.level;
    const std::int32_t difficulty = system.difficulty.id;
    write_candidates(console_report, u"item", info::drop_list::items, level, difficulty);
    write_candidates(console_report, u"extra", info::drop_list::extras, level, difficulty);
    write_candidates(console_report, u"trap", info::drop_list::traps, level, difficulty);
    write_candidates(console_report, u"stopper", info::drop_list::stoppers, level, difficulty);

    const std::u16string history = system.facade().write_log();
    for (std::size_t start = 0; start < history.size();) {
        const std::size_t end = std::min(history.find(u"\r\n", start), history.size());
        console_report.text << std::u16string_view(history).substr(start, end - start);
        report_end_line(console_report);
        start = end + 2;
    }
    report_rule(console_report);
    report_flush(console_report);
}

} // namespace pellmar::battle
