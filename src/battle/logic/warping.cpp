#include "battle/logic/warping.h"

#include "battle/unit/hug.h"
#include "battle/unit/unit.h"

namespace pellmar::battle::logic {
namespace {

/// The way from `from` to the middle of `area`; `fallback` when there is none.
stratum::dir_t facing_towards(horizontal_t from, const stratum::grid_rect_t& area,
                              stratum::dir_t fallback)
{
    const stratum::grid_point_t start = stratum::grid_to_float(from);
    const stratum::grid_point_t centre = stratum::rect_center(area);
    const stratum::dir_t dir =
        stratum::vector_to_dir(stratum::grid_point_t{centre.x - start.x, centre.z - start.z});
    return stratum::is_dir(dir) ? dir : fallback;
}

} // namespace

void move_unit(unit_t& unit, const edge_t& to)
{
    unit.move_to(to.position);
    unit.dir = to.dir;
}

warping_t::warping_t(const both_edge_t& edges, std::weak_ptr<unit_t> anchor,
                     std::weak_ptr<unit_t> mover)
    : both_edge_t(edges), anchor(std::move(anchor)), mover(std::move(mover))
{
}

warping_t::~warping_t()
{
    const unit_ptr unit = mover.lock();
    if (!unit)
        return;
    // A unit that something has grabbed meanwhile goes where its holder is.
    if (const std::shared_ptr<unit::hug_t> held_by = unit->held_by.lock()) {
        if (const unit_ptr holder = held_by->holder.lock()) {
            move_unit(*unit, {holder->position(),
                              facing_towards(from.position, holder->area(), from.dir)});
            return;
        }
    }
    if (unit->hug) {
        move_unit(*unit, {unit->hug->position, from.dir});
        return;
    }
    move_unit(*unit, from);
}

std::shared_ptr<warping_t> begin_warp(const both_edge_t& edges, std::weak_ptr<unit_t> anchor,
                                      std::weak_ptr<unit_t> mover)
{
    auto warp = std::make_shared<warping_t>(edges, std::move(anchor), mover);
    if (const unit_ptr unit = mover.lock()) {
        move_unit(*unit, edges.to);
        auto& pending = unit->pending_warps;
        while (!pending.empty() && pending.back().expired())
            pending.pop_back();
        pending.push_back(warp);
    }
    return warp;
}

position_guard_t::position_guard_t(unit_t& unit)
    : unit_(unit.shared_self()), edge_{unit.position(), unit.dir}
{
}

position_guard_t::~position_guard_t()
{
    move_unit(*unit_, edge_);
}

} // namespace pellmar::battle::logic
