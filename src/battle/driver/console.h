#pragma once

#include "battle/fwd.h"
#include "data/state/party.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The developer's console of the battle: words typed into the window act on the running battle.
// Almost every word waits for the Applications key to be held, so that ordinary typing never
// fires one. The words that end the battle, change floors and toggle the views are in
// console.cpp; those that change the party are in console_words.cpp.

namespace pellmar::inputter {
struct state_t;
}

namespace pellmar::battle {

class main_t;

namespace console {

/// The sounds of the console: a word took, a switch went off, a word was refused.
inline constexpr std::u16string_view done_se = u"se001";
inline constexpr std::u16string_view off_se = u"se002";
inline constexpr std::u16string_view refused_se = u"se003";

/// Plays one of the console's sounds, as every console sound is played: at full volume, centred.
void play(std::u16string_view se);

/// The highest floor number that a jump may name: three digits.
inline constexpr std::int32_t max_jump_floor = 999;

/// The floor number that a typed text ending in a number and "f" asks for; 0 when it asks for
/// none, and nothing when the number has more than three digits.
std::optional<std::int32_t> floor_jump_number(std::string_view typed);

/// The row of the floor table that follows `id`; null when none does.
const info::floorinf_t* floor_row_upper_bound(std::int32_t id);

/// One call of the console over one frame's input.
class console_t {
public:
    console_t(main_t& node, const inputter::state_t& state);

    /// True when the frame was handled and the battle is ending.
    bool run();

private:
    // console.cpp

    bool try_floor_jump();
    bool end_battle_on_word(const char* word, data::battle_result kind, std::int32_t value);
    bool end_on_words();
    /// The result that leaving now would give, or the death of every enemy. Nothing when the
    /// word was not typed or nothing could be done.
    std::optional<bool> try_win();
    void toggle_saving();
    void toggle_reveal();
    bool try_escape_shortcut();

    // console_words.cpp

    void refresh_effects();
    void raise_to_full();
    void party_gauge_words();
    void drop_words();
    void log_route();
    /// The level words: with the Applications key held "lvu" and "lvd", else "uu" and "nn" once
    /// the first were used.
    void read_level_words(bool applications_held);
    void apply_level_step();
    void heal_party();

    /// The floor state line with `label` in the log.
    void echo(std::string_view label) const;
    void consume() const;
    /// Ends the driver, so that the battle reads the latest result.
    void end_node();

    main_t& node_;
    const inputter::state_t& state_;
    system_t& system_;
    bool heal_pending_ = false;
    std::int32_t level_step_ = 0;
    std::string level_label_;
};

} // namespace console

} // namespace pellmar::battle
