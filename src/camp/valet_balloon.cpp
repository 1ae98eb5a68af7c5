#include "camp/valet_balloon.h"

#include "camp/colour_tags.h"
#include "camp/race_figure.h"
#include "camp/resistance_row.h"
#include "camp/skill_grid.h"
#include "camp/system.h"
#include "camp/valet_skill_lines.h"
#include "corex/format.h"
#include "corex/numbers.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/learning.h"
#include "data/info/table_caches.h"
#include "data/info/tables.h"
#include "data/query/io.h"
#include "data/text/text_tables.h"
#include "data/valet/build_up.h"
#include "data/valet/youriki.h"
#include "script/variables.h"

#include <algorithm>
#include <utility>

namespace pellmar::camp {

std::vector<std::weak_ptr<bool>> valet_experience_flags;

namespace {

using figures_t = std::array<std::int32_t, 4>;

constexpr std::int32_t no_level_mode = -2;
constexpr std::int32_t youkon_parts = 3;
constexpr std::int32_t default_youkon_limit = 50;
constexpr float under_line_width = 2.5f;
constexpr std::int32_t trait_kind = 0x8a;

namespace text {
enum : std::int32_t {
    arrow = 4,
    hidden_value = 0x11,
    youkon_total = 0x96,
    youkon = 0x97,
    youriki = 0xa4,
    level = 0xca,
    battle_level = 0xcb,
    next_level = 0xcc,
    first_figure = 0xcd,
};
}

wstring_t number(std::int32_t value)
{
    return FormatString(u"%I32i%s", value, u"");
}

std::int32_t added_sum(const std::int32_t* added)
{
    return added ? added[1] + added[2] + added[3] : 0;
}

/// The valet's four figures at a level and rank, with its youkon as its record holds them now.
figures_t figures_at(const data::valet_t& valet, const info::unitinf_t& unit, std::int32_t level,
                     std::int32_t rank)
{
    const info::stats_t base = info::compute_base_stats(unit, level);
    const info::stats_t with_passives = data::apply_valet_passives(
        base, unit, info::expand_record_list(valet.id, level, rank));
    figures_t figures{};
    for (std::size_t i = 0; i < figures.size(); ++i)
        figures[i] = real_to_int(with_passives[i]);
    figures[0] = std::max(figures[0], 1);
    return figures;
}

/// The record of the current difficulty, looked up again only when the "Difficulty" variable
/// has changed since the last sheet.
const info::difficultyinf_t* sheet_difficulty()
{
    info::detail::table_caches_t& caches = info::detail::table_caches();
    const std::int32_t value = GetScriptVar("Difficulty");
    if (value != caches.sheet_difficulty_value) {
        caches.sheet_difficulty_value = value;
        caches.sheet_difficulty = info::find_difficultyinf(value);
    }
    return caches.sheet_difficulty;
}

wstring_t change_colour(std::int32_t before, std::int32_t after)
{
    if (before < after)
        return colour_prefix(text_colour::gain);
    if (before > after)
        return colour_prefix(text_colour::loss);
    return {};
}

/// Lays out one sheet; the valet's record may change only inside `figures` and `skills`.
class sheet_t {
public:
    sheet_t(balloon_viewer_t& viewer, data::valet_t& valet, std::int32_t level_mode,
            std::int32_t level_gain, bool level_gain_given, const youkon_preview_t& youkon,
            const youriki_preview_t& youriki)
        : viewer_(viewer), content_(viewer.open_content()), valet_(valet),
          unit_(info::find_unitinf(valet.id)),
          values_visible_(!viewer.system.io || viewer.system.io->shows_unit_values()),
          level_mode_(level_mode), level_gain_(level_gain_given ? level_gain : 0),
          gain_given_(level_gain_given), youkon_(youkon), youriki_(youriki),
          green_(colour_prefix(text_colour::green)), blue_(colour_prefix(text_colour::gain)),
          red_(colour_prefix(text_colour::loss)),
          battle_level_(data::valet_battle_level(valet.id)),
          rank_now_(data::valet_youriki_rank(valet.id)),
          rank_then_(rank_now_ + (youriki.given ? youriki.rank_gain : 0)),
          record_level_(valet.state.level),
          new_level_((gain_given_ ? battle_level_ : record_level_) + level_gain_)
    {
    }

    std::shared_ptr<void> owner() const { return content_.owner; }

    void name(const std::int32_t* shortcut_entry)
    {
        left(1, bt_name(valet_.id), 0);
        if (shortcut_entry)
            viewer_.add_text_left(content_, 1, shortcut_slot_note(shortcut_entry), true, false,
                                  30.0);
    }

    void resistances_and_traits()
    {
        const auto now = add_resistance_row(viewer_, content_, valet_, unit_, battle_level_,
                                            battle_level_ + level_gain_, rank_now_, rank_then_);
        std::u16string traits;
        for (const info::passiveinf_t* row : now) {
            if (static_cast<std::int32_t>(row->kind) != trait_kind)
                continue;
            traits += u" ";
            traits += bt_menu_text(row->subject).view();
        }
        if (!traits.empty())
            right(17, wstring_t(traits), 89.0);
    }

    void youkon_counter(valet_under_line under_line)
    {
        const youkon_preview_t& preview = youkon_;
        std::int32_t total = 0;
        if (!preview.without_youkon)
            total = valet_.youkon[1] + valet_.youkon[2] + valet_.youkon[3];
        wstring_t colour;
        if (const std::int32_t add = added_sum(preview.added); add != 0) {
            total += add;
            if (!preview.without_youkon)
                colour = (preview.step != 0 ? preview.step > 0 : add > 0) ? blue_ : red_;
        } else if (!preview.without_youkon && preview.step != 0) {
            colour = preview.step > 0 ? blue_ : red_;
        }
        const std::int32_t limit =
            btconfig_int(config::entry::valet_youkon_limit, default_youkon_limit);
        left(1, bt_menu_text(text::youkon), 74.8);
        left(1, green_ + bt_menu_text(text::youkon_total), 76.8);
        right(1, FormatString(u"%s%d[] / %2d", colour, total, limit), 89.0);
        if (under_line == valet_under_line::youkon)
            viewer_.add_under_line(content_, 1, under_line_width, 74.8, 89.0);
    }

    void youriki_counter(valet_under_line under_line)
    {
        const std::int32_t highest = btconfig_int(config::entry::youriki_rank_count, 0);
        const std::int32_t next_rank = std::max(std::min(rank_now_ + 1, highest), 0);
        std::int32_t points = data::valet_youriki(valet_.id);
        wstring_t colour;
        if (youriki_.given) {
            points -= youriki_.points_spent;
            if (youriki_.points_spent != 0)
                colour = youriki_.points_spent < 0 ? blue_ : red_;
        }
        left(1, green_ + bt_menu_text(text::youriki), 57.0);
        right(1, FormatString(u"%s%d[] /", colour, points), 66.9);
        right(1, number(data::youriki_for_rank(next_rank)), 71.0);
        if (under_line == valet_under_line::youriki)
            viewer_.add_under_line(content_, 1, under_line_width, 57.0, 71.0);
    }

    void level_block(valet_under_line under_line)
    {
        constexpr std::int32_t last_row = 9;
        const std::int32_t base_level = gain_given_ ? battle_level_ : record_level_;
        left(5, green_ + bt_menu_text(text::level), 2.0);
        right(5, number(level_mode_ > 0 ? level_mode_ : record_level_), 15.0);
        left(last_row, green_ + bt_menu_text(text::battle_level), 4.0);
        right(last_row, number(battle_level_), 15.0);
        if (gain_given_) {
            if (new_level_ != base_level) {
                const wstring_t colour = new_level_ >= base_level ? blue_ : red_;
                left(last_row + 4, colour + bt_menu_text(text::arrow), 3.0);
                right(last_row + 4, colour + number(new_level_), 15.0);
            }
        } else {
            const info::difficultyinf_t* difficulty = sheet_difficulty();
            const bool fixed = difficulty && difficulty->fixed_levels;
            left(last_row + 4, green_ + bt_menu_text(text::next_level), 2.0);
            right(last_row + 8, number(fixed ? 0 : data::btl_get_remain_exp(valet_.id)), 15.0);
        }
        if (under_line == valet_under_line::level)
            viewer_.add_under_line(content_, last_row, under_line_width, 2.0, 15.0);
    }

    void figures()
    {
        if (!unit_)
            return;
        const youkon_restore_t restore(valet_);
        if (youkon_.without_youkon)
            valet_.youkon = {};
        const figures_t now = figures_at(valet_, *unit_, record_level_, rank_now_);
        for (std::int32_t i = 0; i < 4; ++i) {
            left(1 + 4 * i, green_ + bt_menu_text(text::first_figure + i), 18.0);
            right(1 + 4 * i, values_visible_ ? number(now[i]) : bt_menu_text(text::hidden_value),
                  27.0);
        }
        const bool changes = record_level_ != new_level_ || youkon_.added || rank_then_ != rank_now_;
        if (values_visible_ && changes)
            preview_column(now);
    }

    void skills()
    {
        const data::valet_experience_scope_t scope(valet_.id);
        const std::int32_t level = gain_given_ ? new_level_ : valet_.state.level;
        std::vector<const valet_skill_line_t*> others;
        std::uint32_t slots_taken = 0;
        const std::vector<valet_skill_line_t> lines =
            valet_skill_lines(valet_, level, rank_then_, blue_);
        for (const valet_skill_line_t& line : lines) {
            const std::int32_t slot = line.entry.until;
            if (line.entry.comes_with_rank() && slot > 0 && slot < 10) {
                const skill_place_t at = rank_skill_place(slot);
                left(at.y, line.text, at.x);
                slots_taken |= 1u << slot;
            } else {
                others.push_back(&line);
            }
        }
        const std::vector<skill_place_t> places =
            level_skill_places(static_cast<std::int32_t>(others.size()), slots_taken);
        for (std::size_t i = 0; i < others.size(); ++i)
            left(places[i].y, others[i]->text, places[i].x);
    }

private:
    void preview_column(const figures_t& now)
    {
        const std::int32_t* added = youkon_.added;
        const bool adds = added_sum(added) != 0;
        if (adds) {
            for (std::size_t i = 0; i < valet_.youkon.size(); ++i)
                valet_.youkon[i] += added[i];
        }
        const figures_t then = figures_at(valet_, *unit_, new_level_, rank_then_);
        figures_t reference = now;
        if (adds && youkon_.part >= 1 && youkon_.part <= youkon_parts) {
            valet_.youkon[static_cast<std::size_t>(youkon_.part)] -= youkon_.step;
            reference = figures_at(valet_, *unit_, new_level_, rank_then_);
        }
        for (std::int32_t i = 0; i < 4; ++i) {
            const wstring_t colour = change_colour(reference[i], then[i]);
            left(1 + 4 * i, colour + bt_menu_text(text::arrow), 27.5);
            right(1 + 4 * i, colour + number(then[i]), 34.0);
        }
    }

    void left(std::int32_t y, const wstring_t& line, double x)
    {
        viewer_.add_text_left(content_, y, line, false, false, x);
    }

    void right(std::int32_t y, const wstring_t& line, double x)
    {
        viewer_.add_text_right(content_, y, line, false, x);
    }

    balloon_viewer_t& viewer_;
    balloon_viewer_t::content_t content_;
    data::valet_t& valet_;
    const info::unitinf_t* unit_;
    bool values_visible_;
    std::int32_t level_mode_;
    std::int32_t level_gain_;
    bool gain_given_;
    youkon_preview_t youkon_;
    youriki_preview_t youriki_;
    wstring_t green_, blue_, red_;
    std::int32_t battle_level_;
    std::int32_t rank_now_;
    std::int32_t rank_then_;
    std::int32_t record_level_;
    std::int32_t new_level_;
};

std::shared_ptr<void> figure_for(balloon_viewer_t& viewer, std::int32_t valet_id,
                                 bool with_figure)
{
    return with_figure ? shared_figure(viewer.system, valet_id) : nullptr;
}

/// Whether the newest live flag asks for the best expedition's experience.
bool shows_best_experience()
{
    while (!valet_experience_flags.empty() && valet_experience_flags.back().expired())
        valet_experience_flags.pop_back();
    if (valet_experience_flags.empty())
        return false;
    const auto flag = valet_experience_flags.back().lock();
    return flag && *flag;
}

} // namespace

std::shared_ptr<void> build_valet_balloon(balloon_viewer_t& viewer, std::int32_t level_mode,
                                          std::int32_t valet_id, std::int32_t level_gain,
                                          bool level_gain_given,
                                          const std::int32_t* shortcut_entry, bool with_figure,
                                          const youkon_preview_t& youkon,
                                          const youriki_preview_t& youriki,
                                          valet_under_line under_line)
{
    data::valet_t* valet = valet_id != 0 ? data::find_valet_for_change(valet_id) : nullptr;
    if (!valet)
        return figure_for(viewer, valet_id, with_figure);

    sheet_t sheet(viewer, *valet, level_mode, level_gain, level_gain_given, youkon, youriki);
    sheet.name(shortcut_entry);
    sheet.resistances_and_traits();
    sheet.youkon_counter(under_line);
    sheet.youriki_counter(under_line);
    sheet.level_block(under_line);
    sheet.figures();
    sheet.skills();
    return std::make_shared<std::pair<std::shared_ptr<void>, std::shared_ptr<void>>>(
        sheet.owner(), figure_for(viewer, valet_id, with_figure));
}

std::shared_ptr<void> make_valet_balloon(balloon_viewer_t& viewer, std::int32_t valet_id,
                                         std::int32_t level_gain, bool level_gain_given,
                                         const std::int32_t* shortcut_entry, bool with_figure,
                                         const youkon_preview_t& youkon,
                                         const youriki_preview_t& youriki,
                                         valet_under_line under_line)
{
    const bool in_battle = viewer.system.io && viewer.system.io->in_battle();
    if (!in_battle && shows_best_experience()) {
        const std::int32_t level_mode = data::valet_level(valet_id);
        const data::valet_experience_scope_t scope(valet_id);
        return build_valet_balloon(viewer, level_mode, valet_id, level_gain, level_gain_given,
                                   shortcut_entry, with_figure, youkon, youriki, under_line);
    }
    return build_valet_balloon(viewer, no_level_mode, valet_id, level_gain, level_gain_given,
                               shortcut_entry, with_figure, youkon, youriki, under_line);
}

std::shared_ptr<void> valet_balloon_plain(balloon_viewer_t& viewer, std::int32_t valet_id,
                                          valet_under_line under_line)
{
    return make_valet_balloon(viewer, valet_id, 0, false, nullptr, true, {}, {}, under_line);
}

std::shared_ptr<void> valet_balloon_no_figure(balloon_viewer_t& viewer, std::int32_t valet_id)
{
    return make_valet_balloon(viewer, valet_id, 0, false, nullptr, false, {}, {},
                              valet_under_line::none);
}

std::shared_ptr<void> valet_balloon_with_note(balloon_viewer_t& viewer, std::int32_t valet_id,
                                              const std::int32_t* shortcut_entry)
{
    return make_valet_balloon(viewer, valet_id, 0, false, shortcut_entry, true, {}, {},
                              valet_under_line::none);
}

std::shared_ptr<void> valet_balloon_level_preview(balloon_viewer_t& viewer, std::int32_t valet_id,
                                                  std::int32_t level_gain,
                                                  valet_under_line under_line)
{
    return make_valet_balloon(viewer, valet_id, level_gain, true, nullptr, true, {}, {},
                              under_line);
}

std::shared_ptr<void> valet_balloon_youriki_preview(balloon_viewer_t& viewer,
                                                    std::int32_t valet_id,
                                                    const std::int32_t* rank_gain,
                                                    valet_under_line under_line)
{
    const youriki_preview_t youriki{rank_gain ? *rank_gain : 0, 0, true};
    return make_valet_balloon(viewer, valet_id, 0, false, nullptr, true, {}, youriki, under_line);
}

std::shared_ptr<void> valet_balloon_youkon_preview(balloon_viewer_t& viewer, std::int32_t valet_id,
                                                   const std::int32_t* added, std::int32_t part,
                                                   std::int32_t step)
{
    const youkon_preview_t youkon{added, part, step, false};
    return make_valet_balloon(viewer, valet_id, 0, false, nullptr, true, youkon, {},
                              valet_under_line::youkon);
}

std::shared_ptr<void> valet_balloon_without_youkon(balloon_viewer_t& viewer,
                                                   std::int32_t valet_id,
                                                   const std::int32_t* added,
                                                   valet_under_line under_line)
{
    const youkon_preview_t youkon{added, 4, 0, true};
    return make_valet_balloon(viewer, valet_id, 0, false, nullptr, true, youkon, {}, under_line);
}

} // namespace pellmar::camp
