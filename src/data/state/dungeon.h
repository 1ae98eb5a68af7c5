#pragma once

#include "corex/random.h"
#include "data/horizontal.h"
#include "data/state/level_state.h"

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace pellmar::data {

/// The saved random streams of the rules. Each kind of roll has its own, so that one more roll of
/// one kind leaves all the others as they were. New streams go at the end.
enum class stream : std::size_t {
    confusion,
    confused_direction,
    counterattack,
    rule_party, ///< This and the next: conditions and curses, by the target's side.
    rule_others,
    duration,
    reflection,
    evasion,
    strong_hit,
    critical,
    drain,
    spawn,
    cure_party,
    cure_others,
    support_draw,
    warp,
    capture,
    steal,
    appraise_party,
    appraise_others,
    item,
    reinforcement,
    summon,
    scatter,
    sweets,
    flick,
    breakage,
    drop,
    equipment_party,
    equipment_others,
    burn,
    combine,
    special_floor,
    rescue,
    kotodama,
    youkon,
    youriki,
    defeat_drop,
    appraise_all,
    special_item,
    reaction_skill, ///< Which reaction skill answers a hit.
    count,
};

/// Where someone stood. A cell index is x + z * the floor's width.
struct stand_t {
    std::int32_t cell = -1;
    std::int32_t direction = -1;
};

/// Who gave the player a condition, for the record of a defeat.
struct condition_giver_t {
    std::int32_t unit_id = 0;
    std::uint32_t unit_flags = 0;
};

/// A guest who has fallen and whose place another is about to take.
struct pending_guest_t {
    horizontal_t cell = horizontal_t::none();
    std::int32_t direction = -1;
    level_state_t level;
    std::int32_t excluded_id = 0;
    std::int32_t skill_id = 0; ///< Whose deliverable list the successor comes from.
};

/// What lasts for a whole expedition.
struct dungeon_state_t {
    std::array<xorshift32_t, static_cast<std::size_t>(stream::count)> streams;

    std::set<std::int32_t> known_items; ///< The item kinds that have been appraised.
    double vital_bonus = 0;             ///< Added to the player's maximum HP.
    std::int32_t hunger_limit_bonus = 0;
    condition_giver_t poison_giver;
    condition_giver_t hold_giver;
    std::int32_t next_trap_turn = 0;

    /// By companion id: where they stood before they were first rearranged this turn.
    std::map<std::int32_t, stand_t> companion_stands;
    bool repositioned = false;
    std::optional<pending_guest_t> pending_guest;
    bool group_summoned = false;
    std::int32_t y_summon_count = 0;

    std::uint8_t start_flags = 0;
    std::uint8_t reveal_mask = 0; ///< `info::reveal` bits.
    /// Bit 0: the floor lies in full light, and its whole map shows as the player settles.
    std::uint8_t lighting = 0;
    std::int32_t floor_number = 0;
    std::int32_t announced_floor = 0; ///< The boss floor whose bosses have spoken.
    std::int32_t branch_floor_id = 0; ///< The floor from which the special floor was entered.
    bool pending_cue = false;
    std::int32_t rescue_count = 0;
    std::int32_t music_no = 0;
    /// Cleared when a battle begins that may give the party a point of MP back.
    std::int32_t start_mark = 0;
};

/// Whether the record exists. Both accessors make it, seeded from the script integers, when not.
bool has_dungeon_state();
const dungeon_state_t& dungeon_state();
dungeon_state_t& dungeon_state_for_change();

/// A stream to draw from.
xorshift32_t& dungeon_stream(stream which);

/// Notes an item kind as appraised; false when it already was.
bool dungeon_mark_once(std::int32_t id);

/// The game's one coin for the special items of a floor: Bernoulli trials on the expedition's
/// special-item stream, counted in a run that whoever tosses it may start afresh.
class shared_coin_t {
public:
    /// True with probability `chance`: always from 1, never from 0 or less (then the stream does
    /// not move).
    bool toss(double chance);
    void reset_run() { run_ = 0; }
    /// The tosses since the run was last started.
    std::int32_t run() const { return run_; }

private:
    std::int32_t run_ = 0;
};
shared_coin_t& shared_coin();

enum class reserve_kind : std::int32_t { skill = 1, removal = 2, comeback = 3 };

/// Something that a skill has put off for some turns.
struct reserve_t {
    reserve_kind kind = reserve_kind::skill;
    std::int32_t owner_serial = 0;
    std::int32_t key = 0;
    std::int32_t turns = 0;
    std::int32_t object_id = 0; ///< `removal`: the kind of floor object to take away.
    horizontal_t cell;          ///< `comeback`: where the owner left the floor.
};

/// Something gained at a cell, of which the script has not been told yet.
struct floor_gain_t {
    std::int32_t id = 0;
    std::int32_t cell = 0;
};

/// What the turns of a floor leave for one another.
struct dung2_t {
    std::int32_t last_hunger = 0;
    bool player_warped = false;
    std::int32_t use_count_a = 0;
    std::int32_t use_count_b = 0;
    std::map<std::int32_t, stand_t> action_stands; ///< By unit id, as the action began.
    stand_t player_stand;
    std::int32_t companion_stand_id = 0;
    stand_t companion_stand;
    std::int32_t player_value = 0;

    std::vector<floor_gain_t> capture_list;
    std::deque<std::int32_t> youkon_list; ///< A cell for each one.
    std::vector<floor_gain_t> kotodama_list;
    std::multimap<reserve_kind, reserve_t> reservations;

    /// Counts a new use of a skill and forgets the moves of the one before.
    void begin_use();
};

const dung2_t& dung2();
dung2_t& dung2_for_change();

enum class dungeon_kind : std::int32_t { ordinary = 0, maze = 1, solitude = 3 };

/// Which of the special dungeons the party is in.
struct special_dungeon_t {
    dungeon_kind kind = dungeon_kind::ordinary;
    std::int32_t grade = 0; ///< 1 to 3; 0 in an ordinary dungeon.
    std::int32_t effective_grade = 0;
    std::int32_t level = 0;
    bool no_valets = false;

    /// Decides which stoppers its floors have.
    std::int32_t placement_level() const { return grade > 0 ? level : 0; }
};

const special_dungeon_t& special_dungeon();
void set_special_dungeon(dungeon_kind kind, std::int32_t grade, std::int32_t level, bool no_valets);
void clear_special_dungeon();

inline std::int32_t maze_rank()
{
    return special_dungeon().grade;
}
inline bool no_valet_mode()
{
    return special_dungeon().no_valets;
}

/// Starts an expedition afresh: new seeds, and neither dungeon record.
void btl_reset_game_data();

} // namespace pellmar::data
