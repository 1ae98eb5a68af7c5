// The refinery: the party's list, and beside a chosen weapon the steps it can pay for, each with
// its total price. Refining flashes the screen.

#include "camp/refine_menu.h"

#include "camp/facilities.h"
#include "camp/itemlike_menu.h"
#include "camp/money_viewer.h"
#include "camp/plain_balloons.h"
#include "camp/solid_flash.h"
#include "camp/status_viewer.h"
#include "camp/system.h"
#include "camp/trade_quantity.h"
#include "core/pre_shared.h"
#include "corex/format.h"
#include "data/item/item_value.h"
#include "data/query/io.h"
#include "data/text/text_tables.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/menu/menu.h"

namespace pellmar::camp {
namespace {

using steps_t = std::map<std::int32_t, std::int32_t>;

constexpr text_id title_text = 44, step_format = 121;
constexpr text_id no_record = 117, at_last_level = 118, no_money = 114, not_a_weapon = 168;

std::int32_t money_of(const system_t& system)
{
    return system.money_viewer ? system.money_viewer->amount() : 0;
}

bool refinable(const belongings_item_data_t& row)
{
    return row.item.info && row.item.info->kind == info::unit_kind::weapon &&
           row.system->io->can_adjust_count(row.store, row.index, 1);
}

/// A row of the list: white while its item can be refined.
class refine_row_t : public belongings_item_data_t {
public:
    refine_row_t(system_t* system, const data::item_t& item, data::item_store store,
                 std::int32_t index, item_marker_t* marker)
        : belongings_item_data_t(system, item, store, index), marker(marker)
    {
    }

    std::uint32_t text_colour(bool) const override
    {
        return refinable(*this) ? 0xFFFFFFFFu : 0xFF808080u;
    }
    void on_focus(pieces_t& pieces) const override { describe(pieces, automatic); }
    void describe(pieces_t& pieces, std::int32_t mode) const override
    {
        if (!refinable(*this)) {
            item_data_t::describe(pieces, mode);
            return;
        }
        item_data_t::describe(pieces, -1);
        const auto steps = refine_steps(data::refine_cost_table(), item, money_of(*system), true);
        if (system->money_viewer && steps && steps->contains(1))
            pieces.push_back(system->money_viewer->preview(steps->at(1)));
    }
    result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                     const inputter::state_t& state, bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override
    {
        return std::make_unique<refine_row_t>(*this);
    }

    /// The list's memory of the equipment to keep the cursor on.
    item_marker_t* marker;
};

class refine_plugin_t : public marked_plugin_t {
public:
    refine_plugin_t(system_t& system, std::int32_t status_mode) : marked_plugin_t(system)
    {
        // The status panel underlines the value that refining raises while the list is open.
        if (system.status_viewer && status_mode >= 0)
            status_panel = system.status_viewer->remark(status_mode);
    }

    void on_attach(position_t& position) override
    {
        position = centred_list_position(menu_width());
    }
    wstring_t title() const override { return count_caption(title_text); }
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item,
                                              std::int32_t index) override
    {
        return std::make_unique<refine_row_t>(system, item, store, index, &marker);
    }

    std::shared_ptr<void> status_panel;
};

result_id refine_row_t::decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                               const inputter::state_t& state, bool) const
{
    const position_restorer_t::store_t anchor = menu.capture_position();
    const auto opened = pre_shared::make<refine_menu_t>(*menu.system, menu.chain, *this);
    if (!opened || !opened->is_attached()) {
        sound::play_se(sound::cue::refuse);
        return result_id::refused;
    }
    menu.cursor_memory = anchor;
    state.consume();
    if (marker)
        marker->remember(this->item);
    item.SetMarkedColour();
    sound::play_se(quantity_list_shown ? sound::cue::decide : sound::cue::refuse);
    return result_id::stay;
}

} // namespace

refine_menu_t::refine_menu_t(const std::shared_ptr<refine_menu_t>& self, system_t& system,
                             const chain_t& ancestors, const itemlike_data_t& row)
    : trade_menu_t(self, system, ancestors, row),
      own_row(dynamic_cast<belongings_item_data_t*>(this->row.get()))
{
    build();
}

void refine_menu_t::build()
{
    quantity_list_shown = false;
    steps.clear();
    const data::item_t* item = current();
    std::optional<text_id> message;
    if (!item || !item->info) {
        message = no_record;
    } else if (item->info->kind != info::unit_kind::weapon) {
        message = not_a_weapon;
    } else if (const auto found = refine_steps(data::refine_cost_table(), *item,
                                               money_of(*system), false)) {
        steps = *found;
        if (steps.empty()) {
            message = no_money;
            // Every step's price can still be looked at.
            steps = *refine_steps(data::refine_cost_table(), *item, 0, true);
        }
    } else {
        message = at_last_level;
    }
    build_widget(20, message ? position_t{} : position, 1, -1, 0,
                 [&](widget::menu::menu_t& widget, position_restorer_t::store_t&) {
                     if (message) {
                         add_message_row(widget, *message);
                         return;
                     }
                     const wstring_t format = bt_menu_text(step_format);
                     for (const auto& [count, change] : steps)
                         widget.insert_item(-1, FormatString(format, count), count);
                     widget.insert_item(-1, bt_menu_text(list_command::back), true);
                     widget.set_rows_shown(10);
                     widget.grid().SetCursorAt(0, static_cast<int>(steps.size()) - 1);
                     quantity_list_shown = true;
                 });
}

void refine_menu_t::on_focus(menu2::CMenu2Item* item, pieces_t& pieces)
{
    const any::CAny* payload = widget && item ? widget->user_data_of(item) : nullptr;
    if (!own_row)
        return;
    if (payload && payload->is_boolean()) {
        if (system->money_viewer)
            pieces.push_back(system->money_viewer->preview(0));
        if (payload->boolean() && system->balloon_viewer)
            pieces.push_back(make_text_balloon(*system->balloon_viewer, list_command::back));
        add_plain_status_preview(*system, pieces, own_row->item);
        return;
    }
    const std::int32_t n = payload ? payload->integer() : 0;
    if (!system->money_viewer || n < 0) {
        add_plain_status_preview(*system, pieces, own_row->item);
        return;
    }
    const auto entry = steps.find(std::max(n, 1));
    if (entry == steps.end()) {
        own_row->on_focus(pieces);
        return;
    }
    pieces.push_back(system->money_viewer->preview(entry->second));
    const bool previews = n != 0 && refinable(*own_row);
    own_row->item_data_t::describe(pieces, previews ? -n : item_data_t::put_on);
}

void refine_menu_t::decide(menu2::CMenu2Item*, const any::CAny& value,
                           const inputter::state_t& state, bool)
{
    if (leave_on(value, state))
        return;
    const auto hold = self.lock();
    if (!system->money_viewer || !own_row) {
        sound::play_se(sound::cue::refuse);
        return;
    }
    const counted_result_t done =
        io->adjust_count(own_row->store, own_row->index, value.integer());
    if (const auto entry = steps.find(done.amount); entry != steps.end()) {
        system->money_viewer->set_amount(money_of(*system) + entry->second);
        system->money_viewer->refresh();
        if (auto* refinery = dynamic_cast<refinery_t*>(system->facility))
            refinery->refined = true;
    }
    if (done.result != result_id::refused) {
        make_solid_flash(*system);
        sound::play_se(u"ef014");
        sound::play_se(u"ef228");
    } else {
        sound::play_se(sound::cue::refuse);
    }
    finish(done.result, state);
}

const data::item_t* refine_menu_t::current() const
{
    return own_row ? own_row->list().at(own_row->index) : nullptr;
}

std::optional<steps_t> refine_steps(const std::vector<std::int32_t>& costs,
                                    const data::item_t& item, std::int32_t money, bool allow_all)
{
    const auto n = static_cast<std::int32_t>(costs.size());
    const std::int32_t current = item.refine;
    if (costs.empty() || current + 1 >= n)
        return std::nullopt;
    steps_t steps;
    std::int64_t total = 0;
    std::int32_t k = 1;
    const auto add = [&](std::int32_t cost) {
        total += cost;
        if (!allow_all && total > money)
            return false;
        steps[k++] = static_cast<std::int32_t>(-total);
        return true;
    };
    if (item.is_equipment() && current < 0) {
        // Below zero every step costs the first price, or the second when the first is free.
        const std::int32_t step = costs[0] == 0 && n > 1 ? costs[1] : costs[0];
        for (std::int32_t level = current; level <= -1; ++level)
            if (!add(step))
                return steps;
    }
    for (std::int32_t level = std::max(current + 1, 1); level < n; ++level)
        if (!add(costs[level]))
            break;
    return steps;
}

std::unique_ptr<itemlike_plugin_t> make_refine_plugin(system_t& system, std::int32_t status_mode)
{
    return std::make_unique<refine_plugin_t>(system, status_mode);
}

} // namespace pellmar::camp
