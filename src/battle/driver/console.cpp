// The console's gate, and its words that end the battle, change floors and toggle what is shown.

#include "battle/driver/console.h"

#include "battle/act/sequence.h"
#include "battle/driver/main.h"
#include "battle/driver/state_texts.h"
#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "battle/logic/floor_cleanup.h"
#include "battle/occupancy.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/unit.h"
#include "core/app_state.h"
#include "core/core.h"
#include "core/nodes/driver.h"
#include "corex/log.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <regex>

namespace pellmar::battle {

namespace console {

namespace {

/// A decimal number and the letter f at the end of the typed text.
const std::regex& floor_jump_pattern()
{
    static const std::regex pattern(R"((\d+)[fF]$)", std::regex::ECMAScript);
    return pattern;
}

/// The type word of a floor from which a jump is refused, whatever its kind.
constexpr std::uint32_t no_jump_flag = 0x8000;

/// A word of the map reveal and the bits of `map_reveal_mask` that it flips; 0 flips them all.
struct reveal_word_t {
    const char* word;
    std::uint32_t bits;
};

constexpr reveal_word_t reveal_words[] = {
    {"opm", 0},         {"rmap", 1u << 0},   {"runit", 1u << 1}, {"rportal", 1u << 2},
    {"rtrap", 1u << 3}, {"rfount", 1u << 4}, {"ritem", 1u << 5},
};

/// Whether Escape, the right button or the pad's second button may abandon the battle: in a
/// battle that its script began with the optional flag of its initialisation.
bool escape_allowed(const system_t& system)
{
    return system.progress.start.resume;
}

} // namespace

void play(std::u16string_view se)
{
    sound::play_se(se, 1.0f, 0.0f);
}

std::optional<std::int32_t> floor_jump_number(std::string_view typed)
{
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(typed.begin(), typed.end(), match, floor_jump_pattern()))
        return 0;
    std::string_view digits(&*match[1].first, static_cast<std::size_t>(match[1].length()));
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    // The number is read whole: a long one is refused, never wrapped into another floor.
    if (digits.size() > 3)
        return std::nullopt;
    std::int32_t number = 0;
    for (const char digit : digits)
        number = number * 10 + (digit - '0');
    return number;
}

const info::floorinf_t* floor_row_upper_bound(std::int32_t id)
{
    const std::span<const info::floorinf_t> rows = info::floor_rows();
    const auto found = std::upper_bound(
        rows.begin(), rows.end(), id,
        [](std::int32_t key, const info::floorinf_t& row) { return key < row.id; });
    return found == rows.end() ? nullptr : &*found;
}

console_t::console_t(main_t& node, const inputter::state_t& state)
    : node_(node), state_(state), system_(node.system)
{
}

void console_t::echo(std::string_view label) const
{
    log_floor_state(system_, label);
}

void console_t::consume() const
{
    state_.consume();
}

void console_t::end_node()
{
    node_.suicide();
}

bool console_t::run()
{
    if (!node_.in_control || !state_.pending || data::latest_result().is_decided())
        return false;
    const bool applications_held = input_snapshot().keyDown(VK_APPS);
    if (applications_held) {
        if (try_floor_jump())
            return true;
        if (typed_text_ends_with("log")) {
            echo("@LOG");
            main_t::write_state_report(system_);
            play(done_se);
            return false;
        }
        if (end_on_words())
            return true;
        if (const std::optional<bool> won = try_win())
            return *won;
        toggle_saving();
        toggle_reveal();
        refresh_effects();
        raise_to_full();
        party_gauge_words();
        drop_words();
        log_route();
    }
    read_level_words(applications_held);
    apply_level_step();
    if (heal_pending_)
        heal_party();
    return try_escape_shortcut();
}

bool console_t::try_floor_jump()
{
    const std::string_view typed = typed_text.view();
    if (typed.empty() || std::tolower(static_cast<unsigned char>(typed.back())) != 'f')
        return false;
    const std::optional<std::int32_t> number = floor_jump_number(typed);
    if (number == 0)
        return false;
    typed_text_ends_with(nullptr);

    const floor_state_t& floor = system_.floor_info;
    const auto type = static_cast<std::uint32_t>(floor.descriptor.word()) >> 16;
    const std::int32_t stratum = floor.id / 1000;
    // The floor before the one asked for; past the last id there is no floor to go to.
    const std::int64_t before = std::int64_t{stratum} * 1000 + number.value_or(0) - 1;
    const info::floorinf_t* target = number && floor.kind() == info::floor_kind::normal &&
                                             (type & no_jump_flag) == 0 && stratum >= 0 &&
                                             before < std::numeric_limits<std::int32_t>::max()
                                         ? floor_row_upper_bound(static_cast<std::int32_t>(before))
                                         : nullptr;
    if (!target || target->id / 1000 != stratum ||
        data::latest_result().value == exit_target::skip) {
        play(refused_se);
        return false;
    }

    LogPrint(format_text(u"@%dF", *number));
    echo("before");
    debug_line_t after;
    write_floor_header(after, "after ", target->id, target->level, target->descriptor);
    LogPrint(after.text());
    LogPrint(u"");
    data::latest_result_t& result = data::latest_result_for_change();
    result.kind = data::battle_result::next;
    result.value = exit_target::next;
    data::set_ivalue(data::ivalue::next_floor, target->id);
    consume();
    play(done_se);
    end_node();
    return true;
}

bool console_t::end_battle_on_word(const char* word, data::battle_result kind, std::int32_t value)
{
    if (!typed_text_ends_with(word))
        return false;
    consume();
    play(done_se);
    data::latest_result_t& result = data::latest_result_for_change();
    result.kind = kind;
    if (kind == data::battle_result::lose) {
        const auto& units = system_.units.all();
        result.boss_alive = std::any_of(units.begin(), units.end(), [](const unit_ptr& unit) {
            return unit->is_boss() && unit->is_alive();
        });
    }
    if (kind == data::battle_result::next)
        result.value = value;
    return true;
}

bool console_t::end_on_words()
{
    using data::battle_result;
    if (end_battle_on_word("lose", battle_result::lose, 0)) {
        echo("@LOSE");
        data::latest_result_for_change().value = exit_target::next;
    } else if (end_battle_on_word("esc", battle_result::escape, 0)) {
        echo("@ESC");
    } else if (end_battle_on_word("out", battle_result::out, 0)) {
        echo("@OUT");
    } else if (end_battle_on_word("next", battle_result::next, exit_target::next)) {
        echo("@NEXT");
    } else {
        return false;
    }
    end_node();
    return true;
}

std::optional<bool> console_t::try_win()
{
    if (!typed_text_ends_with("win"))
        return std::nullopt;
    const data::latest_result_t& latest = data::latest_result();
    const exit_search_t exit =
        find_exit_trap(system_, {nullptr, static_cast<std::int32_t>(latest.kind), latest.value,
                                 static_cast<std::int32_t>(latest.flags), latest.boss_alive});
    if (exit.kind != static_cast<std::int32_t>(data::battle_result::undecided)) {
        data::latest_result_t& result = data::latest_result_for_change();
        result.kind = static_cast<data::battle_result>(exit.kind);
        result.value = exit.target;
        result.boss_alive = exit.flag;
    }
    if (data::latest_result().is_decided()) {
        echo("@WIN");
        consume();
        play(done_se);
        end_node();
        return true;
    }
    // No way out lies on the floor: every enemy falls instead, and the battle goes on.
    const order_list_t orders = logic::wipe_out_enemies({}, system_);
    if (orders.empty()) {
        play(refused_se);
        return std::nullopt;
    }
    echo("@WIN massacre");
    act::run_orders(&node_.facade, orders);
    play(done_se);
    return false;
}

void console_t::toggle_saving()
{
    if (!typed_text_ends_with("save"))
        return;
    if (const bool no_save_here = system_.progress.save_disabled; no_save_here) {
        play(refused_se);
        return;
    }
    saving_enabled = saving_enabled == 0 ? 1 : 0;
    play(saving_enabled == 1 ? done_se : off_se);
    echo(saving_enabled == 1 ? "@SAVE on " : "@SAVE off");
}

void console_t::toggle_reveal()
{
    const auto found =
        std::find_if(std::begin(reveal_words), std::end(reveal_words),
                     [](const reveal_word_t& entry) { return typed_text_ends_with(entry.word); });
    if (found == std::end(reveal_words))
        return;
    // What the options have the radar show, beyond what the party has found.
    std::uint32_t& map_reveal_mask = system_.general.markers.by_options;
    bool on = false;
    if (found->bits == 0) {
        map_reveal_mask = map_reveal_mask == 0 ? ~0u : 0u;
        on = map_reveal_mask != 0;
    } else {
        map_reveal_mask ^= found->bits;
        on = (map_reveal_mask & found->bits) != 0;
    }
    std::string label = "@";
    for (const char* letter = found->word; *letter != '\0'; ++letter)
        label += static_cast<char>(std::toupper(static_cast<unsigned char>(*letter)));
    label += on ? " on " : " off";
    echo(label);
    consume();
    play(on ? done_se : off_se);

    marker_state_t& markers = system_.general.markers;
    markers.refresh_mask();
    const Interface::interface_t& facade = node_.facade;
    const bool open_map = (data::dungeon_state().reveal_mask & info::reveal::map) != 0;
    facade.driver_a()
        ->push(facade.update_markers(static_cast<std::int32_t>(markers.combined)))
        ->push(facade.update_marker(open_map));
    on_initialized_floor_units(system_);
}

bool console_t::try_escape_shortcut()
{
    if (!escape_allowed(system_))
        return false;
    const InputSnapshot& in = input_snapshot();
    if (!in.keyPressed(VK_ESCAPE) && !in.mousePressed(mouse_button::right) &&
        !(in.padPressed(pad_button::b) && QueryPointerState() == 0))
        return false;
    consume();
    play(off_se);
    data::latest_result_for_change().kind = data::battle_result::escape;
    end_node();
    return true;
}

} // namespace console

bool main_t::debug_console(const inputter::state_t& state)
{
    return console::console_t(*this, state).run();
}

} // namespace pellmar::battle
