#pragma once

#include "data/state/level_state.h"

#include <vector>

/// Training a valet for money. It raises the best experience, which the valet takes on when the
/// next expedition is prepared.
namespace pellmar::data {

/// For a while, gives a valet its best experience and the level of that in place of its own.
class valet_experience_scope_t {
public:
    /// With `keep`, what the valet has when the scope ends counts towards its best experience.
    explicit valet_experience_scope_t(std::int32_t id, bool keep = false);
    valet_experience_scope_t(const valet_experience_scope_t&) = delete;
    valet_experience_scope_t& operator=(const valet_experience_scope_t&) = delete;
    ~valet_experience_scope_t();

private:
    std::int32_t id_;
    bool keep_;
    std::int32_t saved_exp_ = 0;
};

/// The total cost of 0, 1, 2... levels from one level up to another; empty when there is no step.
/// With `affordable_only` it ends before the first that the party cannot pay.
std::vector<std::int32_t> buildup_costs_between(std::int32_t from, std::int32_t to,
                                                bool affordable_only);

/// The same from a valet's `valet_battle_level` to the highest; empty for no valet.
std::vector<std::int32_t> build_up_costs(std::int32_t id, bool affordable_only);

struct build_up_result_t {
    bool done = false;
    info::level_result_t change;
};

/// Does nothing when the levels are out of reach or the money does not suffice.
build_up_result_t btl_build_up_valet(std::int32_t id, std::int32_t levels);

} // namespace pellmar::data
