#pragma once

#include "battle/fwd.h"
#include "battle/stratum/direction.h"

namespace pellmar::battle::logic {

/// One end of a warp.
struct edge_t {
    horizontal_t position = horizontal_t::none();
    stratum::dir_t dir = stratum::dir::none;

    bool operator==(const edge_t&) const = default;
};

struct both_edge_t {
    edge_t from;
    edge_t to;
};

void move_unit(unit_t& unit, const edge_t& to);

/// A companion's leap to another cell for the length of one skill. It stands there while this
/// lives, and comes back when the last owner lets go: to where it was, unless it has entered a
/// hold meanwhile. Presentation copies the edges, and never owns a warp.
class warping_t : public both_edge_t {
public:
    /// Use `begin_warp`.
    warping_t(const both_edge_t& edges, std::weak_ptr<unit_t> anchor, std::weak_ptr<unit_t> mover);
    warping_t(const warping_t&) = delete;
    warping_t& operator=(const warping_t&) = delete;
    ~warping_t();

    const std::weak_ptr<unit_t> anchor; ///< Whose place the destination is.
    const std::weak_ptr<unit_t> mover;
};

/// Puts the mover at the destination, and notes the warp among its pending ones.
std::shared_ptr<warping_t> begin_warp(const both_edge_t& edges, std::weak_ptr<unit_t> anchor,
                                      std::weak_ptr<unit_t> mover);

/// Puts a unit back where, and as, it stood when the guard was made.
class position_guard_t {
public:
    explicit position_guard_t(unit_t& unit);
    position_guard_t(const position_guard_t&) = delete;
    position_guard_t& operator=(const position_guard_t&) = delete;
    ~position_guard_t();

private:
    unit_ptr unit_;
    edge_t edge_;
};

} // namespace pellmar::battle::logic
