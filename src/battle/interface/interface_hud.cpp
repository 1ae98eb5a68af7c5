// The facade's commands that change the HUD, the time and the music: each calls one operation of
// the cockpit, or of the presentation, when its lane starts it.

#include "adv/adv_sound.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/decoration/auras.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/stratum/floor_model.h"
#include "core/core.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/state/dungeon.h"
#include "device/sound/music.h"
#include "effect/effect_system.h"
#include "script/variables.h"

#include <cmath>

namespace pellmar::Interface {

namespace {

constexpr std::int32_t youkon_picture = 1014;
/// The first kotodama picture; bits 20 to 23 of the value pick among those that follow.
constexpr std::int32_t kotodama_picture = 1015;

/// Skipping the effects ahead: a second in thirtieths, for every class but the second.
constexpr int fast_forward_passes = 30;
constexpr double fast_forward_step = 1.0 / 30.0;
constexpr std::uint32_t fast_forward_mask = effect_class::all & ~effect_class::second;

constexpr double music_fade_seconds = 0.3;
/// The noted music plays from its opening, and then loops.
constexpr auto resumed_music_mode = static_cast<std::uint32_t>(MusicMode::intro_and_loop);

} // namespace

// The log

node_ptr interface_t::log(std::uint64_t sort_key, wstring_t text) const
{
    return callback(
        [&cockpit = cockpit(), sort_key, text = std::move(text)] { cockpit.log(sort_key, text); });
}

node_ptr interface_t::log_unless(std::uint64_t sort_key, wstring_t text, watch_t watched,
                                 std::shared_ptr<const bool> skip) const
{
    return callback([&cockpit = cockpit(), sort_key, text = std::move(text),
                     watched = std::move(watched), skip = std::move(skip)] {
        if (!skip || !*skip)
            cockpit.log(sort_key, text, watched);
    });
}

// Valet panels and captions

node_ptr interface_t::add_valet_cockpit(UNIT_ID unit, std::int32_t actor_id, std::int32_t level,
                                        double hp, double max_hp, std::int32_t order,
                                        bool trailing) const
{
    return callback([&cockpit = cockpit(), unit, actor_id, level, hp, max_hp, order, trailing] {
        cockpit.add_valet_panel(actor_id, level, false, hp, max_hp);
        cockpit.bind_valet(unit, order, trailing, actor_id, false);
    });
}

node_ptr interface_t::relocate_valets() const
{
    return callback([&cockpit = cockpit()] { cockpit.relocate_now(true, true); });
}

node_ptr interface_t::caption(wstring_t title, token_t link, bool wide) const
{
    return callback([&cockpit = cockpit(), title = std::move(title), link = std::move(link), wide] {
        cockpit.push_caption(title, {}, link, wide);
    });
}

node_ptr interface_t::caption2(wstring_t title, wstring_t subtitle, token_t link) const
{
    return callback(
        [&cockpit = cockpit(), title = std::move(title), subtitle = std::move(subtitle),
         link = std::move(link)] { cockpit.push_caption(title, subtitle, link, true); });
}

// States of the whole screen

node_ptr interface_t::scope(std::int32_t size, watch_t keeper, bool visible) const
{
    return callback([&cockpit = cockpit(), size, keeper = std::move(keeper), visible] {
        cockpit.scope(size, keeper, visible);
    });
}

node_ptr interface_t::loss(bool on, bool immediate) const
{
    return callback([&cockpit = cockpit(), on, immediate] { cockpit.loss(on, immediate); });
}

node_ptr interface_t::dark(std::int32_t source, float level) const
{
    return callback([&cockpit = cockpit(), source, level] { cockpit.dark(source, level); });
}

node_ptr interface_t::alert(bool on) const
{
    return callback([&cockpit = cockpit(), on] { cockpit.alert(on); });
}

node_ptr interface_t::anacoustic(bool on) const
{
    return callback([&cockpit = cockpit(), on] { cockpit.anacoustic(on); });
}

node_ptr interface_t::miasma(std::int32_t level, bool immediate) const
{
    return callback([&cockpit = cockpit(), level, immediate] { cockpit.miasma(level, immediate); });
}

// Pop-ups and figures

node_ptr interface_t::pop_exclamation(horizontal_t cell) const
{
    return callback([&cockpit = cockpit(), cell] { cockpit.pop_exclamation(cell); });
}

node_ptr interface_t::pop_item(std::int32_t object_id, horizontal_t cell,
                               std::int32_t profile) const
{
    return callback([&cockpit = cockpit(), object_id, cell, profile] {
        cockpit.pop_item(object_id, cell, profile, 0);
    });
}

node_ptr interface_t::popup_youkon(horizontal_t cell) const
{
    return callback([&cockpit = cockpit(), cell] { cockpit.pop_picture(youkon_picture, cell); });
}

node_ptr interface_t::popup_kotodama(std::int32_t kotodama, horizontal_t cell) const
{
    const std::int32_t picture = kotodama_picture + ((kotodama >> 20) & 15);
    return callback([&cockpit = cockpit(), picture, cell] { cockpit.pop_picture(picture, cell); });
}

node_ptr interface_t::popup_capture(gameid::RACE_ID race, horizontal_t cell) const
{
    return callback([&cockpit = cockpit(), race, cell] { cockpit.pop_figure(race, cell); });
}

// Time

node_ptr interface_t::the_world(std::function<void(token_t)> receiver) const
{
    return callback([&implement = *implement_, receiver = std::move(receiver)] {
        const token_t holder = implement.holder_3d().freeze();
        implement.freeze_holder = holder;
        for (const auto& [unit, actor] : implement.actors())
            implement.apply_the_world(*actor);
        if (receiver)
            receiver(holder);
    });
}

node_ptr interface_t::hold_actor(UNIT_ID unit, token_t holder) const
{
    return callback([&implement = *implement_, unit, holder = std::move(holder)] {
        if (!holder)
            return;
        const auto& actors = implement.actors();
        if (const auto found = actors.find(unit); found != actors.end() && found->second->visible)
            found->second->take_along(holder, true);
    });
}

namespace {

/// Runs the auras of actors in stopped time and every effect a second ahead at once.
void run_effects_ahead()
{
    const std::uint32_t mask = std::exchange(EffectSystem.updateMask, fast_forward_mask);
    for (int pass = 0; pass < fast_forward_passes; ++pass) {
        for (const std::shared_ptr<aura_i>& aura : resident_auras().live())
            aura->update(fast_forward_step);
        PrepareEffects();
        EffectUpdateAll(fast_forward_step);
    }
    EffectSystem.updateMask = mask;
}

} // namespace

node_ptr interface_t::fast_forward_effects() const
{
    return callback(run_effects_ahead);
}

std::int32_t interface_t::live_effect_count(int group) const
{
    return ::live_effect_count(group);
}

node_ptr interface_t::music(music_request request) const
{
    return callback([request] {
        switch (request) {
        case music_request::stash:
            if (const std::int32_t playing = GetScriptVar("MusicNo"); playing != 0)
                data::dungeon_state_for_change().music_no = playing;
            AdvCmd_volume(0, music_fade_seconds);
            break;
        case music_request::stop: StopMusicNo(); break;
        case music_request::resume:
            StopMusicNo();
            if (data::has_dungeon_state() && data::dungeon_state().music_no != 0)
                PlayMusicNo(data::dungeon_state().music_no, resumed_music_mode, 100);
            break;
        }
    });
}

// Gauges

node_ptr interface_t::set_pc_hp(double hp, double max_hp, bool immediate) const
{
    return callback([&cockpit = cockpit(), hp, max_hp, immediate] {
        cockpit.set_player_hp(hp, max_hp, immediate);
    });
}

node_ptr interface_t::set_pc_level(std::int32_t level) const
{
    return callback([&cockpit = cockpit(), level] { cockpit.set_player_level(level); });
}

node_ptr interface_t::set_pc_portrait(std::int32_t actor_id) const
{
    return callback([&cockpit = cockpit(), actor_id] { cockpit.set_player_portrait(actor_id); });
}

node_ptr interface_t::set_mp(std::int32_t mp, std::int32_t max_mp) const
{
    return callback([&cockpit = cockpit(), mp, max_mp] { cockpit.set_mp(mp, max_mp); });
}

node_ptr interface_t::mp_flash(std::int32_t pip) const
{
    return callback([&cockpit = cockpit(), pip] { cockpit.mp_flash(pip); });
}

node_ptr interface_t::set_valet_hp(UNIT_ID unit, double hp, double max_hp) const
{
    return callback([&cockpit = cockpit(), unit, hp, max_hp] {
        if (const auto panel = cockpit.find_valet_by_unit(unit))
            cockpit.set_valet_hp(*panel, hp, max_hp);
    });
}

node_ptr interface_t::set_valet_hp_of_actor(std::int32_t actor_id, double hp, double max_hp) const
{
    return callback([&cockpit = cockpit(), actor_id, hp, max_hp] {
        if (const auto panel = cockpit.find_valet_by_actor(actor_id))
            cockpit.set_valet_hp(*panel, hp, max_hp);
    });
}

node_ptr interface_t::set_valet_level(UNIT_ID unit, std::int32_t level) const
{
    return callback([&cockpit = cockpit(), unit, level] {
        if (const auto panel = cockpit.find_valet_by_unit(unit))
            cockpit.set_valet_level(*panel, level);
    });
}

node_ptr interface_t::set_valet_level_of_actor(std::int32_t actor_id, std::int32_t level) const
{
    return callback([&cockpit = cockpit(), actor_id, level] {
        if (const auto panel = cockpit.find_valet_by_actor(actor_id))
            cockpit.set_valet_level(*panel, level);
    });
}

// The radar

node_ptr interface_t::touch_radar(std::vector<stratum::grid_no> cells) const
{
    return callback([&implement = *implement_, cells = std::move(cells)] {
        if (auto* floor = implement.floor(); floor && !cells.empty())
            floor->mark_seen_cells(cells);
    });
}

node_ptr interface_t::radar(radar_mode mode) const
{
    return callback([&cockpit = cockpit(), mode] { cockpit.radar(mode); });
}

node_ptr interface_t::clear_radar_flag(marker_kind_t kind) const
{
    return callback([&cockpit = cockpit(), kind] { cockpit.clear_radar_flag(kind); });
}

node_ptr interface_t::update_markers(std::int32_t reveal_flags) const
{
    return callback([&implement = *implement_, reveal_flags] {
        implement.markers.reveal_flags = reveal_flags;
    });
}

node_ptr interface_t::set_tp(UNIT_ID unit, std::int32_t tp, std::int32_t max_tp, bool restart) const
{
    return callback([&implement = *implement_, unit, tp, max_tp, restart] {
        implement.cockpit().set_tp_gauge(max_tp < tp ? max_tp : std::max(tp, 0));
        const float threshold = btconfig_listed_float(config::entry::low_hunger_ratio, 0.0f);
        const bool hungry = std::trunc(tp / 100.0 * 100.0) <= std::trunc(threshold * 100.0f);
        if (const auto actor = implement.find_actor(unit))
            actor->hold_motion(motion_no::hungry, hungry, restart);
    });
}

node_ptr interface_t::clear_indicator13() const
{
    return callback([&cockpit = cockpit()] { cockpit.indicators.reset(13); });
}

node_ptr interface_t::set_dp(std::int32_t dp, bool immediate) const
{
    return callback([&cockpit = cockpit(), dp, immediate] {
        cockpit.dp_value = dp;
        cockpit.set_dp_gauge(dp, immediate);
    });
}

} // namespace pellmar::Interface
