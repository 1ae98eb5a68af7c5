#include "battle/stratum/door_graph.h"

#include <algorithm>
#include <cstdlib>

namespace pellmar::stratum {
namespace {

horizontal_t separation(grid_no a, grid_no b)
{
    const horizontal_t offset = index_to_grid(a) - index_to_grid(b);
    return {std::abs(offset.x), std::abs(offset.z)};
}

} // namespace

door_graph_t::door_graph_t(std::span<const passage_t> passages,
                           const std::vector<grid_list_t>& doors_by_room)
    : passages_(passages)
{
    for (const passage_t& passage : passages) {
        if (passage.room_b == no_room)
            continue;
        const edge_t edge{static_cast<std::int32_t>(passage.cells.size()), &passage};
        add_edge(passage.cell_a, passage.cell_b, edge);
        add_edge(passage.cell_b, passage.cell_a, edge);
    }
    for (const grid_list_t& doors : doors_by_room)
        for (const grid_no from : doors)
            for (const grid_no to : doors)
                if (const horizontal_t apart = separation(from, to); from != to)
                    add_edge(from, to, {apart.x + apart.z, nullptr});
}

/// A way across a room is preferred to a corridor, which a single unit can block.
void door_graph_t::add_edge(grid_no from, grid_no to, edge_t edge)
{
    edge_t& stored = edges_[from].try_emplace(to, edge).first->second;
    if (stored.distance > edge.distance || (stored.via && !edge.via))
        stored = edge;
}

void door_graph_t::remove_passages_over(std::span<const grid_no> excluded)
{
    for (auto& [door, edges] : edges_)
        std::erase_if(edges, [&](const auto& entry) {
            const passage_t* const via = entry.second.via;
            return via &&
                   std::ranges::any_of(excluded, [&](grid_no cell) { return via->has(cell); });
        });
    std::erase_if(edges_, [](const auto& entry) { return entry.second.empty(); });
}

/// Joins a cell that is no door to the doors around it.
void door_graph_t::attach(end_t end)
{
    if (edges_.contains(end.cell))
        return;
    const auto join = [&](grid_no door) {
        const horizontal_t apart = separation(end.cell, door);
        const edge_t edge{std::max(apart.x, apart.z), nullptr};
        add_edge(end.cell, door, edge);
        add_edge(door, end.cell, edge);
    };
    for (const passage_t& passage : passages_) {
        if (end.room == no_room) {
            if (passage.has(end.cell)) {
                join(passage.cell_a);
                join(passage.cell_b);
            }
        } else if (passage.room_a != passage.room_b) {
            if (passage.room_a == end.room)
                join(passage.cell_a);
            if (passage.room_b == end.room)
                join(passage.cell_b);
        }
    }
}

/// Depth first and in the order of the cells: this decides among routes of equal length, and with
/// that how a saved battle plays on.
void door_graph_t::relax(grid_no from, labels_t& labels) const
{
    const auto node = edges_.find(from);
    if (node == edges_.end())
        return;
    const std::int32_t so_far = labels[from].distance;
    for (const auto& [to, edge] : node->second) {
        if (label_t& label = labels[to]; label.distance > so_far + edge.distance) {
            label = {so_far + edge.distance, from};
            relax(to, labels);
        }
    }
}

grid_list_t door_graph_t::route(end_t from, end_t to, std::span<const grid_no> excluded) const
{
    if (from.room != no_room && from.room == to.room)
        return {from.cell, to.cell};

    door_graph_t working = *this;
    working.remove_passages_over(excluded);
    working.attach(from);
    working.attach(to);
    labels_t labels{{to.cell, {.distance = 0}}};
    working.relax(to.cell, labels);

    grid_list_t cells;
    for (grid_no at = from.cell; at != no_grid; at = labels[at].toward_goal)
        cells.push_back(at);
    return !cells.empty() && cells.back() == to.cell ? cells : grid_list_t{};
}

} // namespace pellmar::stratum
