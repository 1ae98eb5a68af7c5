// What a trap does to the player who meets it. First it is decided: the partner may step in, the
// player may avoid it, or a charm in the bag may be spent instead; then the whole presentation is
// queued at once, with the trap's skill and, for stairs and warps, the question to leave.

#include "battle/act/action.h"
#include "battle/act/battle_utilities.h"
#include "battle/act/participants.h"
#include "battle/act/sequence.h"
#include "battle/driver/settle.h"
#include "battle/interface/hud/message_box.h"
#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "battle/logic/activation_roll.h"
#include "battle/logic/log_names.h"
#include "battle/logic/skill_use.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/voice.h"
#include "core/nodes/driver.h"
#include "puppet/anime.h"
#include "corex/format.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/passive_row.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/state/game_data.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/text/bt_text.h"
#include "device/sound/sound_effects.h"

#include <cmath>
#include <numbers>

namespace pellmar::battle {

namespace {

// Log texts
constexpr std::int32_t item_spent_text = 119;
constexpr std::int32_t avoided_text = 120;
constexpr std::int32_t found_text = 128;
constexpr std::int32_t sealed_text = 247;
constexpr std::int32_t support_text = 265;
constexpr std::int32_t exit_line_text = 139;
constexpr std::int32_t retreat_line_text = 140;
constexpr std::int32_t rescue_line_text = 171;

// Menu texts of the questions to leave the floor: question, then answers
constexpr std::int32_t stairs_question = 29;
constexpr std::int32_t stairs_choices = 30;
constexpr std::int32_t exit_question = 21;
constexpr std::int32_t exit_choices = 22;
constexpr std::int32_t retreat_question = 23;
constexpr std::int32_t retreat_choices = 24;
constexpr std::int32_t rescue_question = 25;
constexpr std::int32_t rescue_choices = 26;

// Voices
constexpr std::int32_t avoided_voice = 13;
constexpr std::int32_t item_voice = 14;
constexpr std::int32_t support_voice = 37;

constexpr double support_voice_delay = 0.3;
constexpr double support_hold_off = 0.625;
/// How the player stands aside while the partner steps in.
constexpr double support_step_out = 0.1;
constexpr double support_step_back = 0.2;
constexpr float support_step_distance = 0.3f;
/// The partner appears this many world units from the player's centre, on its facing side.
constexpr float support_partner_distance = 1.5f;
constexpr std::int32_t support_partner_line = 40;
constexpr std::int32_t support_pose_mode = 3;
constexpr double long_effect_pause = 0.8;
constexpr double neutral_wait = 0.333333;
constexpr double recoil_time = 0.5;

/// The participants' voices of a trap's skill go to its impact and to its end.
constexpr std::uint8_t trap_skill_voices = 0x03;

/// What the player plays on its way up the stairs.
constexpr std::int32_t climb_motion = 11;

/// What the kinds of trap do besides their effect.
namespace kind {
enum : std::int32_t { plain = 0, skill = 1, exit = 2, warp = 3, special_warp = 4 };
}

/// What meeting the trap comes to, before anything is shown.
struct decision_t {
    bool takes_effect = true;
    std::int32_t kind = 0;
    std::int32_t skill = 0;
    std::int32_t effect = 0;
    std::int32_t voice = 0;
    double voice_delay = 0.0;
    double effect_pause = 0.0;
    std::int32_t partner = 0;
    std::vector<wstring_t> support_lines;
};

std::int32_t value_of(const info::passiveinf_t& row)
{
    return static_cast<std::int32_t>(std::lround(row.rate));
}

/// Whether the trap goes off: the base chance to avoid it, turned by the modifiers.
bool triggers(system_t& system, const player_unit_t& player)
{
    xorshift64_t& stream = system.streams.trap;
    const bool failed = !stream.bernoulli(btconfig_double(config::entry::trap_avoid_chance, 0.0));
    double s = trap_chance(player);
    system.trap_modifiers.add_trap_modifiers(s);
    if (s > 0)
        return failed ? true : stream.bernoulli(s);
    if (s < 0)
        return failed ? !stream.bernoulli(-s) : false;
    return failed;
}

/// Takes one piece of a charm that the player's passives name; its name, or nothing. A worn charm
/// is given up too, unless it is stuck to its wearer.
std::optional<wstring_t> spend_charm(player_unit_t& player)
{
    data::item_list_t& bag = data::party_items_for_change();
    for (const auto& [row, count] : player.collect_passives(info::passive::trap_support)) {
        if (value_of(*row) != 0)
            continue;
        for (std::size_t i = 0; i < bag.size(); ++i) {
            const data::item_t& entry = bag[i];
            if (entry.id != row->subject || entry.is_stuck())
                continue;
            const wstring_t name = data::item_display_name(entry);
            if (!bag.erase(i)) {
                player.drop_caches();
                data::bump_revision();
            }
            return name;
        }
    }
    return std::nullopt;
}

/// The partner who steps in for the player, or 0.
std::int32_t stepping_partner(const player_unit_t& player, const info::passiveinf_t*& row)
{
    for (const auto& [passive, count] : player.collect_passives(info::passive::trap_support)) {
        if (value_of(*passive) != 1 || !logic::passive_triggers(player, *passive))
            continue;
        const std::int32_t id = player.base_id();
        if (id != 10 && id != 20)
            continue;
        row = passive;
        return id == 10 ? 20 : 10;
    }
    return 0;
}

void drop_lines_of_last_call(log_batch_t& messages)
{
    std::vector<log_batch_t::line_t>& lines = messages.lines;
    while (!lines.empty()) {
        const bool first = lines.back().first;
        lines.pop_back();
        if (first)
            break;
    }
}

} // namespace

lower_event_result_t main_t::trap_event(ltrap_t& trap, player_unit_t& player, log_batch_t& messages,
                                        bool not_stepped)
{
    const info::unitinf_t& row = trap.row();
    const std::int32_t row_kind = static_cast<std::int32_t>(row.trap);
    if (row_kind == 5 || row_kind == 7)
        return {};
    const auto name_trap = [&trap](bt_text_t& text) { logic::log_append_object_name(text, trap); };
    // While time stands still, only stairs and exits still answer the player.
    if (system.is_time_stopped() && row.kind != info::unit_kind::portal) {
        anchor_t chain = facade.driver_b()->push(facade.se(u"se001"));
        messages.add_text(sealed_text, [&trap](bt_text_t& text) {
            bt_text_format(text, text_tag::unit, trap.name(), u"");
        });
        return {true, false, -1, nullptr, std::move(chain)};
    }

    decision_t d;
    d.kind = row_kind;
    d.skill = row.trap_skill_id;
    d.effect = row.trap_effect_id;
    if (row.kind == info::unit_kind::trap) {
        if (not_stepped) {
            drop_lines_of_last_call(messages);
            d = {};
            d.takes_effect = false;
            messages.add_text(found_text, name_trap);
        } else if (const info::passiveinf_t* passive = nullptr;
                   (d.partner = stepping_partner(player, passive)) != 0) {
            d.takes_effect = false;
            d.kind = d.skill = d.effect = 0;
            d.voice = support_voice;
            d.voice_delay = support_voice_delay;
            bt_text_t text = bt_text_expand(support_text).unit(d.partner);
            if (!passive->anonymous)
                text.skill(passive->source());
            d.support_lines.push_back(text.text());
        } else if (!triggers(system, player)) {
            d.takes_effect = false;
            d.kind = d.skill = d.effect = 0;
            d.voice = avoided_voice;
            messages.add_text(avoided_text);
        } else if (const std::optional<wstring_t> charm = spend_charm(player)) {
            d.takes_effect = false;
            d.kind = 0;
            d.voice = item_voice;
            messages.add_text(item_spent_text, [&](bt_text_t& text) { text.string(*charm); });
        }
    }

    // The presentation, behind what the second driver has queued.
    anchor_t chain = facade.driver_b()->visit_all();
    if (d.skill != 0)
        if (anchor_t shown = show_trap_skill(player, d.skill))
            chain = std::move(shown);
    if ((d.kind == kind::exit || d.kind == kind::warp || d.kind == kind::special_warp) &&
        row.basic_trap) {
        d.effect_pause = long_effect_pause;
        d.voice = avoided_voice;
    }
    if (d.voice != 0)
        chain->push(facade.wait_time(d.voice_delay))
            ->push(facade.speak_voice(player.voices(d.voice)));
    for (wstring_t& line : d.support_lines)
        chain = chain->push(facade.log(logic::use_serial, std::move(line)));
    if (d.partner != 0) {
        extend_hold_off(support_hold_off);
        chain = chain->push(facade.callback([weak = weak_this] {
            if (const std::shared_ptr<main_t> self = weak.lock())
                self->extend_hold_off(support_hold_off);
        }));
        chain = show_partner_support(chain, player, d.partner);
    }
    if (d.effect != 0) {
        auto token = std::make_shared<int>(0);
        facade.driver_a()->push(facade.wait_watch(token));
        chain = chain->push(facade.effect(d.effect, player.area(), player.serial(), player.area()))
                    ->push(facade.wait_time(d.effect_pause))
                    ->push(facade.callback([token]() mutable { token.reset(); }));
    }
    if (row.spent_when_sprung) {
        chain = chain->push(facade.erase_actor(trap.serial()));
        system.lowers.erase_id(trap.serial());
    } else if (row.laid_hidden) {
        trap.hidden = false;
        chain = chain->push(facade.fade_actor(trap.serial(), true, false));
    }

    bool restart = false;
    std::shared_ptr<const void> box;
    switch (d.kind) {
    case kind::skill: restart = use_trap_skill(trap, player, messages, d.takes_effect) < 0; break;
    case kind::special_warp:
        use_trap_skill(trap, player, messages, d.takes_effect);
        [[fallthrough]];
    case kind::exit:
    case kind::warp:
        if (d.takes_effect) {
            if (row_kind == kind::warp || row_kind == kind::special_warp) {
                chain = chain->push(facade.reset_regard())->push(facade.se(u"sc183"));
                chain = chain->push(facade.toss(player.serial(), 0.0f, recoil_time));
            }
            box = trap_exit_query(chain, trap, player, messages).lock();
        } else {
            auto token = std::make_shared<int>(0);
            facade.driver_a()->push(facade.wait_watch(token));
            chain = chain->push(facade.wait_time(neutral_wait))
                        ->push(facade.callback([token]() mutable { token.reset(); }));
        }
        break;
    default: break;
    }
    return {false, restart, -1, std::move(box), std::move(chain)};
}

/// The partner steps in between the player and the trap: the player stands aside, and the
/// partner appears beside it for its one motion, calling out first when the player can hear it.
anchor_t main_t::show_partner_support(anchor_t chain, player_unit_t& player,
                                      std::int32_t partner)
{
    const stratum::dir_t d = player.dir;
    Interface::step_plan_t aside{.height_out = 0.0f, .time_out = support_step_out,
                                 .return_time = support_hold_off, .time_back = support_step_back,
                                 .distance = support_step_distance};
    chain = chain->push(facade.step(player.serial(), player.position(), stratum::opposite_dir(d),
                                    aside));
    chain = chain->push(facade.pop_exclamation(player.position()));
    const float yaw =
        stratum::is_dir(d) ? static_cast<float>(d) * 2.0f * std::numbers::pi_v<float> / 8.0f : 0.0f;
    D3DXVECTOR3 at = stratum::float_grid_to_world(player.centre());
    const D3DXMATRIX orbit = act::orbit_matrix(yaw, 0.0f, support_partner_distance);
    at += D3DXVec3TransformCoord({0.0f, 0.0f, 0.0f}, orbit);
    at.z -= 0.25f;
    if (player.hp() >= 1.0 && !player.has_condition(condition_id::silence))
        chain = chain->push(facade.speak(partner, support_partner_line));
    const info::unitinf_t* row = info::find_unitinf(partner);
    return chain->push(facade.satellite(row ? row->look() : partner, at, 1.0f,
                                        yaw + std::numbers::pi_v<float>, "SUPPORT",
                                        puppet::face_ex{support_pose_mode, true}, 1.0, 0.2,
                                        0.3));
}

anchor_t main_t::show_trap_skill(player_unit_t& player, std::int32_t skill_id)
{
    const info::skillinf_t* skill = info::find_skillinf(skill_id);
    if (!skill)
        return nullptr;
    act::action_t action(act::make_user(player, false, false, *skill), 0, false, nullptr,
                         trap_skill_voices, *skill, 0);
    action.motion_id = act::motion_of(*skill);
    action.subjects.emplace_back(player);
    act::sequence_t seq(&facade);
    return act::build_sequence(action, seq);
}

std::int32_t main_t::use_trap_skill(ltrap_t& trap, player_unit_t& player, log_batch_t& /*messages*/,
                                    bool takes_effect)
{
    const info::skillinf_t* skill = info::find_skillinf(trap.info_id());
    if (!skill)
        return 0;
    order_list_t orders;
    const std::int32_t result =
        logic::use_skill_cleanup(orders, player, trap.serial(), trap.row(), *skill, takes_effect);
    act::run_orders(&facade, orders);
    return result;
}

std::weak_ptr<const void> main_t::trap_exit_query(const anchor_t& chain, ltrap_t& trap,
                                                  player_unit_t& player, log_batch_t& messages)
{
    const std::int32_t row_kind = static_cast<std::int32_t>(trap.row().trap);
    data::set_ivalue(data::ivalue::special_floor, row_kind == kind::special_warp ? 1 : 0);
    const std::int32_t target = trap.target;
    const serial_t unit = player.serial();
    auto leave_floor = [weak = weak_this, target] {
        const std::shared_ptr<main_t> self = weak.lock();
        data::latest_result_t& result = data::latest_result_for_change();
        if (!result.is_decided()) {
            result.kind = data::battle_result::next;
            result.value = target;
        }
        if (self)
            self->suicide();
    };
    std::weak_ptr<const void> box;
    if (row_kind == kind::warp || row_kind == kind::special_warp) {
        const wstring_t question =
            format_text(bt_menu_text(stairs_question).view(), trap.log_name());
        // Either answer leaves the floor, the player climbing.
        box = open_query(question, bt_menu_text(stairs_choices), [this, unit, leave_floor] {
            facade.driver_b()
                ->push(facade.play_motion(unit, climb_motion))
                ->push(facade.callback(leave_floor));
        });
    } else {
        std::int32_t question = exit_question;
        std::int32_t choices = exit_choices;
        std::int32_t line = exit_line_text;
        if (target == exit_target::exit || target == exit_target::retreat) {
            question = retreat_question;
            choices = retreat_choices;
            line = retreat_line_text;
        } else if (target == exit_target::rescue) {
            question = rescue_question;
            choices = rescue_choices;
            line = rescue_line_text;
        }
        box = Interface::make_query_msgbox(
            system, bt_menu_text(question), bt_menu_text(choices),
            [this, leave_floor](bool yes) {
                if (yes)
                    facade.driver_a()->visit_all()->push(facade.callback(leave_floor));
            },
            false);
        if (!box.expired())
            messages.add_text(line);
    }
    if (box.expired()) {
        chain->push(facade.callback(leave_floor));
        return {};
    }
    adopt_token(box, true);
    // The game is recorded with the party standing where the question found it: a save taken
    // while the question waits gives back the stairs underfoot, not the cell stepped from.
    auto_save(true, true, false);
    return box;
}

} // namespace pellmar::battle
