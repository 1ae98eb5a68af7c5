#pragma once

#include "battle/stratum/passages.h"

#include <map>
#include <span>

namespace pellmar::stratum {

/// How far each door lies from the doors that can be reached from it without passing another room.
class door_graph_t {
public:
    struct end_t {
        grid_no cell;
        std::int32_t room; ///< `no_room` in a corridor.
    };

    door_graph_t() = default;
    /// `passages` must outlive the graph.
    door_graph_t(std::span<const passage_t> passages,
                 const std::vector<grid_list_t>& doors_by_room);

    /// Both ends and the doors between them on a shortest way that uses no passage with an
    /// `excluded` cell; empty when there is none. Ties are always settled alike.
    grid_list_t route(end_t from, end_t to, std::span<const grid_no> excluded) const;

private:
    struct edge_t {
        std::int32_t distance;
        const passage_t* via; ///< Null across a room.
    };

    struct label_t {
        std::int32_t distance = 0xffffff;
        grid_no toward_goal = no_grid;
    };
    using labels_t = std::map<grid_no, label_t>;

    void add_edge(grid_no from, grid_no to, edge_t edge);
    void remove_passages_over(std::span<const grid_no> excluded);
    void attach(end_t end);
    void relax(grid_no from, labels_t& labels) const;

    std::span<const passage_t> passages_;
    std::map<grid_no, std::map<grid_no, edge_t>> edges_;
};

} // namespace pellmar::stratum
