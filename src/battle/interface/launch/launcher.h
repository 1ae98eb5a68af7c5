#pragma once

#include "battle/interface/types.h"
#include "platform/math/vector.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The two data-driven launchers of catalogue effects on units: "btSingly" plays one effect on each
// of a set of targets, and "btEffect" from a user to its targets.

struct EffectRequest;

namespace pellmar::core {
class core_t;
}

namespace pellmar::Interface {

class implement_t;

/// The numbers at and above this are not in the catalogue; the launchers play them themselves.
namespace pseudo_effect {
inline constexpr std::int32_t white_flash = 0x10000;
inline constexpr std::int32_t thrown_item = 0x10001;
inline constexpr std::int32_t temari = 0x10002;
inline constexpr std::int32_t thrown_ball = 0x10003;
} // namespace pseudo_effect

#pragma pack(push, 1)

/// A row of "btSingly": one effect placed on a unit, by its size or by fixed measures.
struct singlyinf_t {
    enum flag : std::uint32_t { silent = 0x01, half_volume = 0x02 };

    std::int32_t id = 0;
    std::int32_t effect = 0;
    float offset_y = 0;      ///< Added to the height when `height_factor` is NaN.
    float scale = 1;         ///< Used when `scale_factor` is NaN.
    float height_factor = 0; ///< Of the unit's height; with `offset_y` NaN too, a scattered hit.
    float scale_factor = 0;  ///< Of the unit's size; with `scale` NaN too, the effect's own size.
    float approach = 0;      ///< For auras: how far the point is pulled towards the eye.
    std::uint32_t flags = 0;

    bool has(flag bit) const { return (flags & bit) != 0; }
};
static_assert(sizeof(singlyinf_t) == 32);

/// A row of "btEffect": an effect from a user to its targets.
struct effectinf_t {
    enum flag_a : std::uint8_t {
        times_by_distance = 0x01,
        swapped = 0x02, ///< Start and end change places; the adjuster works on end points.
        by_user_width = 0x04,
        param1_from_caller = 0x08,
        on_self = 0x10,
        param1_integer = 0x40,
        param2_integer = 0x80,
    };
    enum flag_b : std::uint8_t {
        turned = 0x01,
        param1_player_tens = 0x02,
        param1_zero = 0x04,
        end_along_line = 0x08,
        on_cells = 0x10,
        on_second_units = 0x20,
        reversed = 0x40,
        param1_signed = 0x80,
    };
    enum flag_c : std::uint8_t {
        param2_signed = 0x01,
        param1_player = 0x02,
        param2_player_pair = 0x04,
        player_tens = 0x08,
        start_by_user_height = 0x10,
        each_silent = 0x20,
    };

    std::int32_t id = 0;
    std::int32_t effect = 0;
    std::uint8_t flags_a = 0;
    std::uint8_t flags_b = 0;
    std::uint8_t flags_c = 0;
    std::uint8_t spare = 0;
    float scale = 1;
    float depth_offset = 0;
    float start_angle = 0;
    float start_radius = 0;
    float start_height = 0; ///< In cells.
    float unused_a = 0;
    float end_angle = 0;
    float end_radius = 0;
    float end_height = 0;
    float unused_b = 0;
    float param1 = 0;
    float param2 = 0;
    double times[4] = {}; ///< Unaligned, as stored.

    bool has(flag_a bit) const { return (flags_a & bit) != 0; }
    bool has(flag_b bit) const { return (flags_b & bit) != 0; }
    bool has(flag_c bit) const { return (flags_c & bit) != 0; }
};
static_assert(sizeof(effectinf_t) == 92);

#pragma pack(pop)

const singlyinf_t* find_singlyinf(std::int32_t id);
const effectinf_t* find_effectinf(std::int32_t id);

/// A volume given by a filter, with what is missing taken from the usual one.
using volume_filter_t = std::function<bool(rs_volume_t&, UNIT_ID)>;

/// One target of the singly launcher.
struct singly_target_t {
    UNIT_ID unit = 0;
    grid_rect_t area;
};

/// Where the row's hits land, and how large they are.
struct singly_point_t {
    D3DXVECTOR3 at;
    float scale = 1.0f;
};

/// By the targets' volumes from `filter`, or the usual one. A row with neither height scatters its
/// hits on the user's side of each target.
std::vector<singly_point_t> singly_points(const singlyinf_t& row, const grid_rect_t& user_area,
                                          const std::vector<singly_target_t>& targets,
                                          const volume_filter_t& filter);

/// Plays the row's effect once on each target when a driver reaches it; an empty command for a
/// missing row or no targets.
node_ptr launch_singly(implement_t& owner, std::int32_t singly_id, const grid_rect_t& user_area,
                       const std::vector<singly_target_t>& targets,
                       const volume_filter_t& filter = {});

/// One effect of a row at a point, fixed when the command is made, or found when it runs.
node_ptr launch_singly_point(implement_t& owner, std::int32_t singly_id,
                             std::function<D3DXVECTOR3()> point);

using effect_times_t = std::array<double, 4>;

/// What the "btEffect" launcher is given: a user, and its targets in cells.
struct effect_launch_t {
    std::int32_t record_id = 0;
    UNIT_ID user = 0;
    std::int32_t user_row = 0; ///< The user's data row, for its height when it has no actor.
    grid_rect_t user_area;
    dir_t direction = stratum::dir::none;
    std::vector<grid_point_t> first_units;
    std::vector<grid_point_t> second_units;
    std::vector<horizontal_t> cells;
    double caller_value = 0;
    /// Moves each start point, or each end point of a swapped row, as the effect starts.
    std::function<void(D3DXVECTOR3&)> adjust;
    /// The user's two flag bytes, which size a thrown toy ball.
    std::uint8_t thrower_flags[2] = {};
};

/// A start and an end in the world.
struct effect_entry_t {
    D3DXVECTOR3 start;
    D3DXVECTOR3 end;
};

/// The row's times; with `times_by_distance` they grow by the first for every cell between the two.
effect_times_t effect_timing(std::int32_t record_id, horizontal_t user, horizontal_t target);

/// The entries of a launch, before the adjuster. The owner, if given, knows the user's height.
std::vector<effect_entry_t> effect_entries(const effectinf_t& row, const effect_launch_t& launch,
                                           const implement_t* owner);

node_ptr launch_effect(implement_t& owner, effect_launch_t launch);
/// Times the launch by the target nearest to the user, writes that timing to `timing` and hands
/// its first time to the row as the caller's value.
node_ptr launch_effect_timed(implement_t& owner, effect_launch_t launch, effect_times_t& timing);

/// Both effect-sound levels scaled for a while: 0 silences them, 1 or more leaves them.
class SoundVolumeScope {
public:
    explicit SoundVolumeScope(double factor);
    SoundVolumeScope(const SoundVolumeScope&) = delete;
    SoundVolumeScope& operator=(const SoundVolumeScope&) = delete;
    ~SoundVolumeScope();

private:
    int saved_;
};

/// Pulls a point `distance` towards the eye, and its size with it, but never closer than 5 to the
/// eye than it was unless it was closer already.
void pull_toward_eye(D3DXVECTOR3& point, float& size, float distance);

/// Lets the effects just made take their first step, so that they show in this frame.
void settle_new_effects();

/// Makes a catalogue effect in the battle's group of effects and lets it run.
void launch_in_battle_group(const EffectRequest& request);

} // namespace pellmar::Interface
