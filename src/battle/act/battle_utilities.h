#pragma once

#include "battle/fwd.h"
#include "battle/stratum/direction.h"
#include "corex/basic_string.h"
#include "platform/math/matrix.h"

#include <deque>
#include <memory>
#include <set>
#include <vector>

// Small operations that the rules, the AI, the driver and the presentation share.

namespace pellmar::battle::act {

/// The direction of a vector on the grid; none for the zero vector. Halfway between two
/// directions the even one wins.
stratum::dir_t vector_to_dir(float x, float z);
stratum::dir_t vector_to_dir(std::int32_t x, std::int32_t z);

float planar_length(float a, float b);

struct polar_t {
    float angle = 0.0f;
    float length = 0.0f;
};
polar_t to_polar(float x, float z);

/// Out along z by `distance`, then pitched about x, then turned about y.
D3DXMATRIX orbit_matrix(float yaw, float pitch, float distance);

/// What a cost takes of a value: the cost itself when it is not negative; a negative one takes
/// all of `current`, but at least its own size.
std::int32_t consumed_amount(std::int8_t cost, std::int32_t current);

/// The same skill under the id that the AI and the driver know it by.
std::int32_t canonical_skill_id(std::int32_t skill_id);

/// What a unit's turn keeps while it is worked through.
struct turn_work_t {
    explicit turn_work_t(std::int32_t value) : value(value) {}

    std::vector<std::shared_ptr<void>> kept;
    std::set<std::int32_t> seen;
    std::int32_t state = 0;
    std::int32_t value;
    std::int32_t words[4]{};
};

} // namespace pellmar::battle::act
