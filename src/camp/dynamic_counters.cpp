// The counters that follow the changes the menus preview: the money table, and the youkon beside
// it in the barn.

#include "camp/money_viewer.h"

#include "camp/system.h"
#include "corex/format.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"

#include <cstdlib>

namespace pellmar::camp {

namespace {

/// What is held, the change, and the amount after it: the same three for every kind.
constexpr std::int32_t row_labels[] = {109, 110, 111};
constexpr std::int32_t youkon_label = 152;
constexpr std::uint32_t label_width = 50;
constexpr std::uint32_t value_width = 100;
constexpr std::uint32_t spacer_width = 40;
constexpr std::uint32_t youkon_label_width = 55;
constexpr std::uint32_t youkon_value_width = 40;

constexpr std::uint32_t gain_colour = 0xFF6AB5FF;
constexpr std::uint32_t loss_colour = 0xFFFF796A;
constexpr std::uint32_t even_colour = 0xFFFFFFFF;
constexpr std::uint32_t result_colour = 0xFFFFC060;

/// Grows with every preview of every counter.
std::int32_t preview_serial = 0;

/// The size of a change, whichever its direction.
std::int32_t magnitude(std::int64_t value)
{
    return static_cast<std::int32_t>(std::abs(value));
}

/// The change and the amount after it, in colour tags of eight digits. The amount after a change
/// is the plain sum, below nothing too: a trade the party cannot pay is refused by its menu.
std::pair<wstring_t, wstring_t> change_texts(std::int32_t amount, std::int32_t delta)
{
    const std::uint32_t colour = delta > 0 ? gain_colour : delta < 0 ? loss_colour : even_colour;
    const std::int64_t after = std::int64_t{amount} + delta;
    return {FormatString(u"[%06x]%d", colour, magnitude(delta)),
            FormatString(u"[%06x]%d", result_colour, static_cast<std::int32_t>(after))};
}

template <class T>
void drop_dead_ends(std::deque<std::weak_ptr<T>>& queue)
{
    while (!queue.empty() && queue.front().expired())
        queue.pop_front();
    while (!queue.empty() && queue.back().expired())
        queue.pop_back();
}

} // namespace

dynamic_money_viewer_t::dynamic_money_viewer_t(const std::shared_ptr<dynamic_money_viewer_t>& self,
                                               system_t& system, std::int32_t kind,
                                               bool refresh_now)
    : money_viewer_t(self, system, kind)
{
    for (std::int32_t row = 0; row < 3; ++row)
        rows[row] = {{bt_menu_text(row_labels[row]), label_width, -1}, {}};
    system.advancers.push(self);
    if (refresh_now)
        refresh();
}

void dynamic_money_viewer_t::set_amount(std::int32_t value)
{
    set_counter_amount(kind, value);
}

std::shared_ptr<void> dynamic_money_viewer_t::preview(std::int32_t delta)
{
    drop_dead_ends(pending);
    auto change = std::make_shared<money_t>(money_t{++preview_serial, delta});
    pending.push_back(change);
    refresh();
    return change;
}

void dynamic_money_viewer_t::rebuild()
{
    while (!pending.empty() && pending.back().expired())
        pending.pop_back();
    const auto change = pending.empty() ? nullptr : pending.back().lock();
    if (change)
        shown_serial = change->serial;
    // The old caption goes before the new one is shown.
    const auto old_tokens = std::move(caption_tokens);
    caption_tokens.clear();
    const std::int32_t now = amount();
    wstring_t values[3] = {FormatString(u"%d", now), {}, {}};
    if (change)
        std::tie(values[1], values[2]) = change_texts(now, change->delta);
    for (std::int32_t row = 0; row < 3; ++row)
        rows[row][1] = {values[row], value_width, 1};
}

void dynamic_money_viewer_t::refresh()
{
    rebuild();
    if (const auto captions = current_captions()) {
        auto token = std::make_shared<int>(0);
        captions->set_captions(rows, token, false);
        caption_tokens.push_back(std::move(token));
    }
}

void dynamic_money_viewer_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    bool needed = false;
    while (!pending.empty()) {
        if (const auto change = pending.back().lock()) {
            needed = change->serial != shown_serial;
            break;
        }
        pending.pop_back();
        needed = pending.empty();
    }
    if (needed)
        refresh();
}

dynamic_youkon_viewer_t::dynamic_youkon_viewer_t(
    const std::shared_ptr<dynamic_youkon_viewer_t>& self, system_t& system)
    : dynamic_money_viewer_t(self, system, counter_kind::money, false)
{
    for (auto& [row, cells] : rows) {
        cells.resize(5);
        cells[2] = {{}, 0, 1};
        cells[3] = {{}, 0, -1};
    }
    refresh();
}

std::shared_ptr<dynamic_youkon_viewer_t::modify_t>
dynamic_youkon_viewer_t::preview_youkon(std::int32_t delta)
{
    return preview_modify(std::make_shared<modify_t>(
        modify_t{delta, std::make_shared<gameid::RACE_ID>(party_youkon_target)}));
}

std::shared_ptr<dynamic_youkon_viewer_t::modify_t>
dynamic_youkon_viewer_t::preview_modify(std::shared_ptr<modify_t> change)
{
    drop_dead_ends(pending_youkon);
    if (change) {
        select_target(change->race, false);
        pending_youkon.push_front(change);
        refresh();
    }
    return change;
}

std::shared_ptr<gameid::RACE_ID>
dynamic_youkon_viewer_t::select_target(std::shared_ptr<gameid::RACE_ID> target, bool refresh_now)
{
    drop_dead_ends(targets);
    if (target)
        targets.push_front(target);
    if (refresh_now)
        refresh();
    return target;
}

void dynamic_youkon_viewer_t::rebuild()
{
    std::shared_ptr<gameid::RACE_ID> target;
    for (const auto& entry : targets)
        if ((target = entry.lock()))
            break;
    if (!target || *target == 0) {
        target_shown = change_shown = false;
        dynamic_money_viewer_t::rebuild();
        for (auto& [row, cells] : rows)
            for (std::size_t column = 2; column < cells.size(); ++column)
                cells[column].width = 0;
        return;
    }
    target_shown = true;
    shown_target = target;
    dynamic_money_viewer_t::rebuild();

    const bool own = *target == party_youkon_target;
    const wstring_t label = own ? bt_menu_text(youkon_label) : wstring_t();
    const std::int32_t youkon = own ? data::get_ivalue(data::ivalue::youkon) : 0;
    const std::uint32_t width = own ? youkon_label_width : 0;

    std::shared_ptr<modify_t> change;
    for (const auto& entry : pending_youkon)
        if (const auto live = entry.lock(); live && live->race && *live->race == *target) {
            change = live;
            break;
        }
    wstring_t values[3] = {FormatString(u"%d", youkon), {}, {}};
    change_shown = change != nullptr;
    if (change) {
        shown_change = change;
        std::tie(values[1], values[2]) = change_texts(youkon, change->delta);
    }
    rows[0][3].text = label;
    for (std::int32_t row = 0; row < 3; ++row) {
        rows[row][4] = {values[row], youkon_value_width, 1};
        rows[row][2].width = spacer_width;
        rows[row][3].width = width;
    }
}

void dynamic_youkon_viewer_t::advance(const advancer::state_t& state)
{
    dynamic_money_viewer_t::advance(state);
    if (!state.running)
        return;
    if ((target_shown && shown_target.expired()) || (change_shown && shown_change.expired()))
        refresh();
}

std::shared_ptr<money_viewer_t> make_dynamic_money_viewer(system_t& system, std::int32_t kind)
{
    return pre_shared::make<dynamic_money_viewer_t>(system, kind);
}

std::shared_ptr<money_viewer_t> make_dynamic_youkon_viewer(system_t& system)
{
    return pre_shared::make<dynamic_youkon_viewer_t>(system);
}

} // namespace pellmar::camp
