#include "camp/passive_lines.h"

#include "corex/format.h"
#include "corex/numbers.h"
#include "corex/text_pattern.h"
#include "data/item/item.h"
#include "data/passive/passive_table.h"
#include "data/text/text_tables.h"

namespace pellmar::camp {

const std::array<condition_text_t, 11> condition_text_table = {{
    {0x24000014, 0x10c},
    {0x24000001, 0x10d},
    {0x24000002, 0x10e},
    {0x24000003, 0x10f},
    {0x24000004, 0x110},
    {0x24000006, 0x111},
    {0x24000005, 0x112},
    {0x24000008, 0x113},
    {0x2400000b, 0x114},
    {0x2400000d, 0x115},
    {0x2400000f, 0x116},
}};

namespace {

using info::passive;
using info::passiveinf_t;

/// The text variants of the condition lines: what a hit gives and what is resisted.
constexpr std::size_t inflict_form = 7;
constexpr std::size_t resist_form = 12;

/// The name that a row leaves blank.
constexpr std::int32_t blank_subject = static_cast<std::int32_t>(0x80000000);

wstring_t text(text_id id)
{
    return bt_menu_text(id);
}

/// A battle text as the template of one argument.
template <class Arg>
wstring_t fill(text_id id, const Arg& argument)
{
    return FormatString(text(id).view(), argument);
}

/// Every opening colour tag of a backlash text turns red; the closing "[]" stays.
wstring_t recoloured(const wstring_t& line)
{
    static const text_pattern_t colour_tag(u"\\[[^\\]]+\\]");
    const auto replaced = colour_tag.replace_all(line.view(), u"[ff0000]");
    return replaced ? wstring_t(*replaced) : line;
}

/// A condition's line, for rows about that condition.
struct condition_line_filter {
    passive_line_list_t& lines;
    std::int32_t condition_id;
    text_id line_id;
    std::size_t form;
    bool recolour;

    bool operator()(const passiveinf_t& row) const
    {
        if (row.subject != condition_id)
            return false;
        const wstring_t line = bt_menu_text(line_id, form);
        lines.add(recolour ? recoloured(line) : line);
        return false;
    }
};

/// Damage dealt, as a rate, a flat amount or both.
struct rate_line_filter {
    passive_line_list_t& lines;

    static std::int32_t rounded(float value) { return real_to_int(round_half_away_added(value)); }

    bool operator()(const passiveinf_t& row) const
    {
        if (row.subject != 1)
            return false;
        const std::int32_t percent = rounded(row.rate * 100.0f);
        const std::int32_t flat = rounded(row.amount);
        std::u16string figure;
        bool raised = true;
        if (percent > 0)
            figure = flat != 0 ? format_wstring_256(u"%d%%%-d", percent, flat)
                               : format_wstring_256(u"%d%%", percent);
        else if (percent < 0) {
            raised = false;
            figure = flat != 0 ? format_wstring_256(u"%d%%%-d", -percent, -flat)
                               : format_wstring_256(u"%d%%", -percent);
        } else if (flat != 0) {
            raised = flat > 0;
            figure = format_wstring_256(u"%d%%", raised ? flat : -flat);
        } else
            return false;
        lines.add(fill(raised ? 0xf1 : 0xf2, figure));
        return false;
    }
};

/// Physical or magical power, raised or lowered.
struct named_change_filter {
    passive_line_list_t& lines;

    bool operator()(const passiveinf_t& row) const
    {
        if (row.rate == 0 && row.amount == 0)
            return false;
        const wstring_t name = text(row.subject == 1 ? 0xdf : 0xde);
        if (row.amount > 0 || row.rate > 0)
            lines.add(fill(0xf1, name));
        if (row.amount < 0 || row.rate < 0)
            lines.add(fill(0xf2, name));
        return false;
    }
};

/// The power of healing skills, raised or lowered.
struct skill_change_filter {
    passive_line_list_t& lines;

    bool operator()(const passiveinf_t& row) const
    {
        if (row.rate == 0 && row.amount == 0)
            return false;
        const wstring_t name = row.arg_b == 1 ? bt_name(0x21000062) : wstring_t();
        if (row.amount > 0 || row.rate > 0)
            lines.add(fill(0xfd, name));
        if (row.amount < 0 || row.rate < 0)
            lines.add(fill(0xfe, name));
        return false;
    }
};

/// Evasion: the amount and the rate each make a line of their own.
struct pair_change_filter {
    passive_line_list_t& lines;

    bool operator()(const passiveinf_t& row) const
    {
        const auto add = [this](float value, text_id name) {
            if (value > 0)
                lines.add(fill(0xfb, text(name)));
            else if (value < 0)
                lines.add(fill(0xfc, text(name)));
        };
        add(row.amount, 0xdb);
        add(row.rate, 0xdc);
        return false;
    }
};

/// A rate when afflicted: the name of the condition, or text 0xda for any. Without a name
/// there is no line.
data::passive_visitor_t named_rate_filter(passive_line_list_t& lines, text_id raised,
                                          text_id lowered)
{
    return [&lines, raised, lowered](const passiveinf_t& row) {
        if (row.rate == 0)
            return false;
        const wstring_t name = row.subject == blank_subject ? text(0xda) : bt_name(row.subject);
        if (!name.empty())
            lines.add(fill(row.rate > 0 ? raised : lowered, name));
        return false;
    };
}

/// A row that adds `when_positive` or `when_negative` by the sign of one of its values.
template <class Field>
data::passive_visitor_t sign_filter(passive_line_list_t& lines, Field field,
                                    text_id when_positive, text_id when_negative)
{
    return [&lines, field, when_positive, when_negative](const passiveinf_t& row) {
        const auto value = row.*field;
        if (value > 0 && when_positive != 0)
            lines.add(text(when_positive));
        else if (value < 0 && when_negative != 0)
            lines.add(text(when_negative));
        return false;
    };
}

class collector_t {
public:
    collector_t(const data::passive_table_t& passives) : passives_(passives) {}

    void walk(passive kind, const data::passive_visitor_t& filter)
    {
        passives_.for_each(kind, filter);
    }

    void once(passive kind, text_id id)
    {
        if (passives_.contains(kind))
            lines.add(text(id));
    }

    void add_condition_lines(passive kind, const condition_text_t& row, std::size_t form,
                             bool recolour)
    {
        if (info::passive_kind_takes_condition(kind) &&
            passives_.has_subject(kind, row.condition_id))
            walk(kind, condition_line_filter{lines, row.condition_id, row.text, form, recolour});
    }

    void conditions(passive kind, std::size_t form, bool recolour)
    {
        for (const condition_text_t& row : condition_text_table)
            add_condition_lines(kind, row, form, recolour);
    }

    /// The family bonuses, each distinct row once.
    void families()
    {
        for (const auto& [row, count] : passives_.sum(passive::family_power)) {
            if (row->amount <= 0 && row->rate <= 0)
                continue;
            const wstring_t name = bt_name(row->subject);
            if (!name.empty())
                lines.add(fill(0xe5, name));
        }
    }

    /// The basic attacks that the item changes, each distinct row once.
    void basic_attacks()
    {
        for (const auto& [row, count] : passives_.sum(passive::basic_attack)) {
            for (const std::int32_t id : {row->arg_a, row->arg_b, row->arg_c}) {
                if (id != 0 && id != blank_subject)
                    lines.add(text(id));
            }
        }
    }

    passive_line_list_t lines;

private:
    const data::passive_table_t& passives_;
};

} // namespace

void passive_line_list_t::add(const wstring_t& text)
{
    if (text.empty())
        return;
    const auto same = std::ranges::find(entries_, text, &entry_t::text);
    if (same != entries_.end())
        ++same->count;
    else
        entries_.push_back({text, 1});
}

wstring_t passive_line_list_t::join() const
{
    std::u16string joined;
    bool first = true;
    for (const entry_t& entry : entries_) {
        for (unsigned i = 0; i < entry.count; ++i) {
            joined += text(first ? 0xe0 : 0xe1).view();
            joined += entry.text.view();
            first = false;
        }
    }
    return wstring_t(joined);
}

passive_line_list_t collect_passive_lines(const data::item_t& item,
                                          const data::passive_table_t& passives)
{
    using enum passive;
    collector_t in(passives);
    passive_line_list_t& lines = in.lines;

    in.walk(strong_hit, [&lines](const passiveinf_t&) { return lines.add(text(0xe7)), false; });
    in.conditions(inflict, inflict_form, false);
    in.conditions(backlash, inflict_form, true);
    in.conditions(condition_resist, resist_form, false);
    in.once(life_drain, 0xe4);
    in.families();
    in.basic_attacks();
    in.once(critical, 0xe6);
    in.once(no_recovery, 0x101);
    in.walk(damage_dealt, rate_line_filter{lines});
    in.walk(magical_power, named_change_filter{lines});
    in.walk(damage_taken, sign_filter(lines, &passiveinf_t::rate, 0xf3, 0xf4));
    in.walk(power_when_afflicted, named_rate_filter(lines, 0xf5, 0xf6));
    in.walk(damage_when_afflicted, named_rate_filter(lines, 0xf7, 0xf8));
    in.walk(repair_power, skill_change_filter{lines});
    in.walk(hunger_rate, sign_filter(lines, &passiveinf_t::arg_a, 0xef, 0xf0));
    in.walk(experience_bonus, sign_filter(lines, &passiveinf_t::amount, 0xee, 0));
    in.walk(evasion, pair_change_filter{lines});
    in.walk(trap_chance, sign_filter(lines, &passiveinf_t::amount, 0xfa, 0xf9));
    in.walk(proximity_aura, [&lines](const passiveinf_t& row) {
        if (row.amount >= 0 && row.rate <= 0 && !(row.amount == 0 && row.rate == 0))
            lines.add(text(0xff));
        return false;
    });
    in.once(theft_guard, 0xed);
    in.once(detection, 0xeb);
    in.once(sight, 0xea);
    in.once(lays_traps, 0xec);
    in.once(curse_proof, 0xe9);

    if (item.info && item.info->cursed)
        lines.add(text(0xe3));
    if (item.is_equipment() && (item.flags & data::item_flag::locked) != 0)
        lines.add(text(0xe8));
    return std::move(lines);
}

} // namespace pellmar::camp
