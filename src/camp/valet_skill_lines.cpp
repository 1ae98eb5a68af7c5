#include "camp/valet_skill_lines.h"

#include "data/info/learning.h"
#include "data/info/tables.h"
#include "data/state/level_state.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"
#include "data/valet/youriki.h"

#include <algorithm>

namespace pellmar::camp {
namespace {

using info::passive;
using info::passiveinf_t;

constexpr std::int32_t not_learned_text = 0x69;
constexpr std::int32_t separator_text = 0x10;
/// The variant of a requirement's name that tells what it adds to a passive skill.
constexpr std::size_t detail_form = 3;
/// A detail that starts with this goes after the others.
constexpr char16_t note_mark = u'@';
constexpr std::int16_t highest_fixed_slot = 9;

/// The camp lists a skill whose row has this mark as a passive skill.
bool is_passive_skill(const info::skillinf_t& row)
{
    return row.basic_attack;
}

bool is_fixed_slot(const info::skill_entry_t& entry)
{
    return entry.comes_with_rank() && entry.until <= highest_fixed_slot;
}

const info::learned_skill_t* find_in(const info::skill_list_t& list, std::int32_t skill_id)
{
    const auto found = std::ranges::find(list, skill_id, &info::learned_skill_t::id);
    return found != list.end() ? &*found : nullptr;
}

/// Sorted by UTF-16 units, each text once.
void sort_unique(std::vector<wstring_t>& texts)
{
    std::ranges::sort(texts, {}, &wstring_t::view);
    texts.erase(std::ranges::unique(texts).begin(), texts.end());
}

/// What the valet's passives add to a passive skill's name.
class details_t {
public:
    details_t(const data::valet_t& valet, const info::skill_list_t& full,
              std::set<std::int32_t>& seen)
        : valet_(valet), full_(full), seen_(seen)
    {
    }

    wstring_t name_with_details(const wstring_t& name)
    {
        for (const passiveinf_t& row : info::passiveinf_equal_range(valet_.id)) {
            if (!passive_hidden_for_valet(full_, row) && take(row))
                seen_.insert(row.anonymous ? 0 : row.source_id);
        }
        return written(name);
    }

private:
    /// Whether the row gave a detail.
    bool take(const passiveinf_t& row)
    {
        switch (row.kind) {
        case passive::inflict:
            if (row.subject != 0)
                conditions_.push_back(row.subject);
            return true;
        case passive::life_drain:
            words_.push_back(bt_menu_text(0x151));
            return true;
        case passive::strong_hit:
            words_.push_back(bt_menu_text(0x152));
            return true;
        default:
            return take_requirement(row.source_id);
        }
    }

    bool take_requirement(std::int32_t requirement)
    {
        if (requirement == 0 || seen_.contains(requirement))
            return false;
        if (bt_text_variant_count(text_table::name, requirement) <= detail_form)
            return false;
        const wstring_t detail = bt_name(requirement, detail_form);
        if (!detail.empty() && detail.view().front() == note_mark)
            notes_.emplace_back(detail.view().substr(1));
        else
            words_.push_back(detail);
        return true;
    }

    wstring_t written(const wstring_t& name)
    {
        std::ranges::sort(conditions_);
        conditions_.erase(std::ranges::unique(conditions_).begin(), conditions_.end());
        sort_unique(words_);
        sort_unique(notes_);

        std::vector<wstring_t> items;
        for (const std::int32_t condition : conditions_)
            items.push_back(bt_name(condition));
        items.insert(items.end(), words_.begin(), words_.end());
        items.insert(items.end(), notes_.begin(), notes_.end());
        if (items.empty())
            return name;

        std::u16string out(name.view());
        const wstring_t separator = bt_menu_text(separator_text, 1);
        for (std::size_t i = 0; i < items.size(); ++i) {
            out += i == 0 ? std::u16string_view(u"(") : separator.view();
            out += items[i].view();
        }
        out += u")";
        return wstring_t(out);
    }

    const data::valet_t& valet_;
    const info::skill_list_t& full_;
    std::set<std::int32_t>& seen_;
    std::vector<std::int32_t> conditions_;
    std::vector<wstring_t> words_;
    std::vector<wstring_t> notes_;
};

} // namespace

std::set<std::int32_t> learned_skill_ids(const data::valet_t& valet, std::int32_t level,
                                         std::int32_t rank)
{
    std::set<std::int32_t> ids;
    for (const info::learned_skill_t& skill : info::expand_record_list(valet.id, level, rank))
        ids.insert(skill.id());
    return ids;
}

bool passive_hidden_for_valet(const info::skill_list_t& full, const passiveinf_t& row)
{
    if (row.source_id == 0)
        return false;
    const info::learned_skill_t* entry = find_in(full, row.source_id);
    if (row.anonymous)
        return entry != nullptr;
    const bool innate = entry && !entry->entry.comes_with_rank() && entry->entry.from_level <= 1;
    return !innate;
}

std::vector<valet_skill_line_t> valet_skill_lines(const data::valet_t& valet, std::int32_t level,
                                                  std::int32_t rank, const wstring_t& gain_prefix)
{
    const std::int32_t limit = data::youriki_rank_limit(valet.id);
    const std::int32_t rank_now = data::valet_youriki_rank(valet.id);
    const std::set<std::int32_t> learned_now = learned_skill_ids(valet, valet.state.level, rank_now);
    const std::set<std::int32_t> learned_then = learned_skill_ids(valet, level, rank);
    const info::skill_list_t full = info::expand_record_list(valet.id, data::valet_max_level(), limit);

    std::set<std::int32_t> seen;   // requirements whose details were shown
    std::set<std::int32_t> listed; // skills already on the list
    std::vector<valet_skill_line_t> lines;
    for (const info::learned_skill_t& skill : full) {
        const std::int32_t id = skill.id();
        // A skill is skipped for being on the list already, not for having had its details shown
        // in an earlier skill's brackets: that would drop a learned skill from the sheet only
        // because another one needs it, and would list a repeated skill twice.
        if (listed.contains(id) && !is_fixed_slot(skill.entry))
            continue;
        listed.insert(id);
        if (!learned_then.contains(id)) {
            lines.push_back({false, skill.entry, bt_menu_text(not_learned_text)});
            continue;
        }
        wstring_t text = bt_name(id);
        if (const info::skillinf_t* row = info::find_skillinf(id); row && is_passive_skill(*row))
            text = details_t(valet, full, seen).name_with_details(text);
        if (!learned_now.contains(id))
            text = gain_prefix + text;
        lines.push_back({true, skill.entry, text});
    }
    return lines;
}

} // namespace pellmar::camp
