// What the rules leave for the scenario script: creatures captured, youkon released and
// kotodama dropped. Each becomes a script event once the player could act again, one kind at a
// time, and the player waits until the script has taken them all.

#include "battle/act/order.h"
#include "battle/driver/main.h"
#include "battle/interface/interface.h"
#include "battle/logic/skill_use.h"
#include "battle/system.h"
#include "core/nodes/driver.h"
#include "data/state/dungeon.h"
#include "data/text/bt_text.h"
#include "script/variables.h"

#include <algorithm>

namespace pellmar::battle {

namespace {

/// The log lines of a kotodama and of youkon, one or several.
constexpr std::int32_t kotodama_text = 211;
constexpr std::int32_t youkon_text = 212;
constexpr std::int32_t youkons_text = 213;

/// The pause before the line of an event shows.
constexpr double line_delay = 0.25;

horizontal_t decode_cell(std::int32_t cell)
{
    if (cell < 0 || cell >= stratum::floor_cell_count() || stratum::floor_width() <= 0)
        return horizontal_t::none();
    return {cell % stratum::floor_width(), cell / stratum::floor_width()};
}

/// A line of the log after the pause, and a pop-up at once.
void show_line_and_popup(Interface::interface_t& facade, wstring_t line,
                         const Interface::node_ptr& popup)
{
    facade.driver_b()
        ->push(facade.wait_time(line_delay))
        ->push(facade.log(logic::use_serial, line));
    facade.driver_b()->push(popup);
}

bool same_entry(std::int32_t a, std::int32_t b)
{
    return a == b;
}

bool same_entry(const data::floor_gain_t& a, const data::floor_gain_t& b)
{
    return a.id == b.id && a.cell == b.cell;
}

/// Takes the front entry and every entry equal to it off the list; how many there were.
template <class List>
std::size_t take_front(List& list, typename List::value_type& front)
{
    front = list.front();
    list.erase(list.begin());
    const auto equal = [&](const typename List::value_type& other) {
        return same_entry(other, front);
    };
    const std::size_t erased = std::erase_if(list, equal);
    return 1 + erased;
}

/// Queues a script event for each entry of `list`, as `make_begin` makes its start; the player
/// waits for them all.
template <class List, class MakeBegin>
bool play_events(system_t& system, List& list, const std::string& label, bool lead_wait,
                 MakeBegin make_begin)
{
    if (list.empty())
        return false;
    const auto event_token = std::make_shared<int>(0);
    Interface::interface_t& facade = system.facade();
    act::anchor_t chain = facade.driver_b()->push(facade.wait_time(0.0));
    while (!list.empty()) {
        typename List::value_type entry{};
        const std::size_t count = take_front(list, entry);
        ++logic::use_serial;
        std::function<void()> begin = make_begin(entry, count, event_token);
        if (lead_wait)
            chain = chain->push(facade.wait_time(0.0));
        chain = chain->push(facade.request_adv(label, std::move(begin)));
    }
    if (const std::shared_ptr<main_t> driver = system.progress.driver.lock())
        driver->event_tokens.push_back(event_token);
    return true;
}

} // namespace

bool system_t::play_capture_events()
{
    return play_events(
        *this, data::dung2_for_change().capture_list, "capture", true,
        [this](const data::floor_gain_t& entry, std::size_t, const std::shared_ptr<int>& token) {
            return [&facade = facade(), entry, token] {
                facade.driver_b()->push(facade.popup_capture(entry.id, decode_cell(entry.cell)));
                SetScriptVar("BtlArg0", entry.id);
            };
        });
}

bool system_t::play_youkon_events()
{
    return play_events(
        *this, data::dung2_for_change().youkon_list, "youkon", false,
        [this](std::int32_t cell, std::size_t count, const std::shared_ptr<int>& token) {
            return [&facade = facade(), cell, count, token] {
                wstring_t line;
                if (count == 1) {
                    line = bt_text_expand(youkon_text).text();
                } else {
                    bt_text_t text = bt_text_expand(youkons_text);
                    line = text.number(static_cast<std::int32_t>(count)).text();
                }
                show_line_and_popup(facade, std::move(line),
                                    facade.popup_youkon(decode_cell(cell)));
                SetScriptVar("BtlArg1", static_cast<std::int32_t>(count));
            };
        });
}

bool system_t::play_kotodama_events()
{
    return play_events(
        *this, data::dung2_for_change().kotodama_list, "kotodama", false,
        [this](const data::floor_gain_t& entry, std::size_t, const std::shared_ptr<int>& token) {
            return [&facade = facade(), entry, token] {
                bt_text_t text = bt_text_expand(kotodama_text);
                text.string(bt_name(entry.id));
                show_line_and_popup(facade, text.text(),
                                    facade.popup_kotodama(entry.id, decode_cell(entry.cell)));
                SetScriptVar("BtlArg0", entry.id & 0xFFFF);
                SetScriptVar("BtlArg1", (entry.id >> 20) & 0xF);
            };
        });
}

} // namespace pellmar::battle
