#include "camp/valet_growth.h"

#include "battle/interface/hud/message_box.h"
#include "camp/facility.h"
#include "camp/system.h"
#include "corex/format.h"
#include "data/state/game_state.h"
#include "data/text/text_tables.h"
#include "data/valet/build_up.h"
#include "data/valet/youriki.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace pellmar::camp {
namespace {

constexpr text_id rank_rose = 173;
constexpr text_id youkon_rose = 155;
constexpr text_id youkon_emptied = 156;
constexpr text_id level_rose = 172;
constexpr text_id new_level_line = 174;
constexpr text_id youkon_step_line = 175;
constexpr text_id new_skill_line = 176;

/// The id of the name table's entry for step `value` of youkon part `part`.
std::int32_t youkon_step_id(std::int32_t value, std::int32_t part)
{
    const auto bytes = static_cast<std::uint32_t>(value & 0xFF) |
                       static_cast<std::uint32_t>(part & 0xFF) << 8 | 0x01u << 16 | 0x2Cu << 24;
    return static_cast<std::int32_t>(bytes);
}

std::int32_t sum_ints(const data::youkon_t& youkon)
{
    return std::accumulate(youkon.begin(), youkon.end(), 0);
}

bool has_skill(const info::skill_list_t& skills, std::int32_t id)
{
    return std::any_of(skills.begin(), skills.end(),
                       [&](const info::learned_skill_t& s) { return s.enabled && s.id() == id; });
}

std::vector<text_id> message_ids(const valet_state_t& before, const valet_state_t& now)
{
    std::vector<text_id> ids;
    if (before.rank < now.rank)
        ids.push_back(rank_rose);
    const std::int32_t had = sum_ints(before.youkon);
    const std::int32_t has = sum_ints(now.youkon);
    if (had < has)
        ids.push_back(youkon_rose);
    else if (had > 0 && has == 0)
        ids.push_back(youkon_emptied);
    if (before.level < now.level)
        ids.push_back(level_rose);
    return ids;
}

std::vector<wstring_t> gain_lines(const valet_state_t& before, const valet_state_t& now)
{
    std::vector<wstring_t> lines;
    if (before.level < now.level)
        lines.push_back(FormatString(bt_menu_text(new_level_line).view(), now.level));
    for (std::int32_t part = 1; part <= 3; ++part)
        for (std::int32_t v = before.youkon[part] + 1; v <= now.youkon[part]; ++v) {
            const std::int32_t id = youkon_step_id(v, part);
            if (bt_text_variant_count(text_table::name, id) < 2)
                continue;
            const wstring_t step = bt_text_get(text_table::name, id, 1);
            lines.push_back(FormatString(bt_menu_text(youkon_step_line).view(), step));
        }
    for (const info::learned_skill_t& skill : now.skills)
        if (skill.enabled && !has_skill(before.skills, skill.id()))
            lines.push_back(FormatString(bt_menu_text(new_skill_line).view(), bt_name(skill.id())));
    return lines;
}

} // namespace

valet_state_t::valet_state_t(std::int32_t valet_id, bool best_experience)
{
    const data::valet_t* valet = valet_id != 0 ? data::find_valet(valet_id) : nullptr;
    if (!valet)
        return;
    std::optional<data::valet_experience_scope_t> scope;
    if (best_experience)
        scope.emplace(valet_id);
    level = valet->state.level;
    rank = data::valet_youriki_rank(valet_id);
    youkon = valet->youkon;
    skills = info::expand_record_list(valet_id, level, rank);
}

wstring_t valet_growth_t::report_text() const
{
    const valet_state_t now(valet_id, best_experience);
    const std::vector<text_id> ids = message_ids(before, now);
    const std::vector<wstring_t> lines = gain_lines(before, now);
    if (ids.empty() && lines.empty())
        return {};
    const wstring_t name = bt_name(valet_id);
    std::u16string text;
    for (const text_id id : ids)
        text += FormatString(bt_menu_text(id).view(), name).view(), text += u'\n';
    if (!ids.empty() && !lines.empty())
        text += u'\n';
    for (const wstring_t& line : lines)
        text += line.view(), text += u'\n';
    return wstring_t(text);
}

std::weak_ptr<Interface::notice_msgbox_t>
valet_growth_t::report(system_t& owner, std::function<void()> on_close, float offset)
{
    const wstring_t text = report_text();
    if (text.empty()) {
        holders.clear();
        if (on_close)
            on_close();
        return {};
    }
    std::function<void()> close = on_close;
    if (!holders.empty())
        close = release_then(std::exchange(holders, {}), std::move(on_close));
    return Interface::make_notice_msgbox(owner, text, std::move(close), offset);
}

std::function<void()> valet_growth_t::release_then(std::vector<std::shared_ptr<void>> holders,
                                                   std::function<void()> on_close)
{
    auto kept = std::make_shared<std::vector<std::shared_ptr<void>>>(std::move(holders));
    return [kept, on_close = std::move(on_close)] {
        kept->clear();
        if (on_close)
            on_close();
    };
}

} // namespace pellmar::camp
