#pragma once

#include <cstdint>

/// Youriki: points that a valet gathers, and the ranks bought with them, each of which teaches a
/// skill. A setter clamps to 0 and the limit and returns the change; id 0 has nothing.
namespace pellmar::data {

/// Guests have none, and neither has an id without a unit row.
bool is_youriki_active(std::int32_t id);

std::int32_t valet_youriki(std::int32_t id);
/// The most that any rank requires.
std::int32_t btl_get_valet_youriki_limit();
std::int32_t btl_set_valet_youriki(std::int32_t id, std::int32_t value);
std::int32_t add_valet_youriki(std::int32_t id, std::int32_t amount);

std::int32_t valet_youriki_rank(std::int32_t id);
std::int32_t youriki_rank_limit(std::int32_t id);
std::int32_t set_valet_youriki_rank(std::int32_t id, std::int32_t rank);
std::int32_t btl_add_valet_youriki_rank(std::int32_t id, std::int32_t amount);

/// The points that a rank requires; 0 for no such rank.
std::int32_t youriki_for_rank(std::int32_t rank);
/// The skill that a rank teaches the valet; 0 for none.
std::int32_t youriki_rank_skill(std::int32_t id, std::int32_t rank);

/// Scripts see these numbers.
enum class youriki_status : std::int32_t { stops_at_limit = -1, refused = 0, reached = 1 };

/// What a change of rank would come to. Without a change, the money or the points, it is refused.
struct youriki_trial_t {
    youriki_status status = youriki_status::refused;
    std::int32_t cost = 0;
    std::int32_t requirement = 0;
    std::int32_t rank = 0;
};

youriki_trial_t plan_youriki_rank(std::int32_t id, std::int32_t current, std::int32_t target);
youriki_trial_t try_set_valet_youriki_rank(std::int32_t id, std::int32_t rank);
youriki_trial_t try_add_valet_youriki_rank(std::int32_t id, std::int32_t amount);

/// Buys ranks; false, with nothing changed, when the trial does not raise the rank.
bool raise_youriki_rank(std::int32_t id, std::int32_t amount);

/// Gives the valet's points and rank to its `linked_valets`.
void sync_shared_youriki(std::int32_t id);

} // namespace pellmar::data
