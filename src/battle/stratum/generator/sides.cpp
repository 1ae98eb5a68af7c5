// The second step: which sides between the cells of the layout are open.

#include "battle/stratum/generator/draws.h"
#include "battle/stratum/generator/rogue_map.h"

#include <limits>
#include <optional>

namespace ROGUE {

using pellmar::horizontal_t;
using enum CRogueMap::Type;
using enum CRogueMap::Side;

namespace {

using Cell = CRogueMap::Cell;
using Side = CRogueMap::Side;
using Path = std::vector<horizontal_t>;

constexpr std::int32_t undecided = CRogueMap::kUndecided;
constexpr std::int32_t wall = CRogueMap::kWall;

int closed_sides(const Cell& cell)
{
    return std::ranges::count(cell.sides, wall) +
           std::ranges::count(cell.sides, CRogueMap::kIntoDeadEnd);
}

class SideChooser {
public:
    explicit SideChooser(CRogueMap& map) : map_(map) {}

    bool Run()
    {
        do
            SetSide();
        while (OpenDeadEnd());

        // From here on the searches keep every mark at -1 between them.
        for (Cell& cell : map_.cells)
            cell.mark = -1;
        while (const auto at = NextUndecided())
            Decide(*at);
        OpenShortcuts();
        return map_.CountLink() == 1 && std::ranges::none_of(map_.cells, [](const Cell& cell) {
                   return std::ranges::count(cell.sides, undecided) > 0;
               });
    }

private:
    bool Has(horizontal_t at) const { return map_.layout().contains(at); }
    bool IsVoid(horizontal_t at) const { return Has(at) && map_.cell(at).type == kVoid; }
    bool IsGround(horizontal_t at) const { return Has(at) && map_.cell(at).type != kVoid; }

    /// Walls off the void and the edge, joins the cells of each area and leaves the rest undecided.
    void SetSide()
    {
        for (const horizontal_t at : map_.layout()) {
            Cell& cell = map_.cell(at);
            for (const Side side : CRogueMap::kSides) {
                const horizontal_t next = map_.Beside(at, side);
                if (cell.type == kArea && Has(next) && map_.cell(next).owner == cell.owner)
                    cell.sides[side] = kArea;
                else
                    cell.sides[side] = IsGround(at) && IsGround(next) ? undecided : wall;
            }
        }
    }

    bool IsDeadEndRoom(int owner) const
    {
        if (owner < 1)
            return false;
        const CRogueMap::Rect& area = map_.areas[owner - 1];
        int closed = 0;
        for (const horizontal_t at : area.cells())
            closed += closed_sides(map_.cell(at));
        return closed == 2 * (area.w + area.h) - 1;
    }

    /// Whether the cell, or its whole area, has just one way out.
    bool IsDeadEnd(horizontal_t at) const
    {
        if (!IsGround(at))
            return false;
        const Cell& cell = map_.cell(at);
        return cell.type == kArea ? IsDeadEndRoom(cell.owner) : closed_sides(cell) == 3;
    }

    bool TouchesDeadEnd(horizontal_t at, Side entered_by) const
    {
        return std::ranges::any_of(CRogueMap::kSides, [&](Side side) {
            return side != entered_by && IsDeadEnd(map_.Beside(at, side));
        });
    }

    /// Collects the runs of `steps` void cells from `at`; if `strict`, those that meet a dead end.
    void FindPath(horizontal_t at, int steps, bool strict, Path& path, std::vector<Path>& found)
    {
        if (std::exchange(map_.cell(at).mark, 1) != 0)
            return;
        for (const Side side : {kWest, kEast, kNorth, kSouth}) {
            const horizontal_t next = map_.Beside(at, side);
            if (!IsVoid(next))
                continue;
            path.push_back(next);
            if (steps > 1)
                FindPath(next, steps - 1, strict, path, found);
            else if (!strict || TouchesDeadEnd(next, map_.Opposite(side)))
                found.push_back(path);
            path.pop_back();
        }
    }

    std::vector<Path> SearchPath(horizontal_t at, int steps, bool strict)
    {
        for (Cell& cell : map_.cells)
            cell.mark = 0;
        Path path;
        std::vector<Path> found;
        FindPath(at, steps, strict, path, found);
        return found;
    }

    /// Digs onward from the first dead end that has void beside it; false when none has.
    bool OpenDeadEnd()
    {
        constexpr std::pair<int, bool> searches[] = {{1, true}, {2, true}, {1, false}};
        for (const horizontal_t at : map_.layout()) {
            if (!IsDeadEnd(at))
                continue;
            for (const auto& [steps, strict] : searches) {
                const std::vector<Path> paths = SearchPath(at, steps, strict);
                if (paths.empty())
                    continue;
                for (const horizontal_t dug : paths[Toss(paths.size())])
                    map_.cell(dug).type = kPassage;
                return true;
            }
        }
        return false;
    }

    std::optional<Side> FirstUndecided(horizontal_t at) const
    {
        for (const Side side : CRogueMap::kSides)
            if (map_.cell(at).sides[side] == undecided)
                return side;
        return std::nullopt;
    }

    /// The first cell with an undecided side of what starts at `at`: a whole area, or one passage.
    std::optional<horizontal_t> WorkingCell(horizontal_t at) const
    {
        const Cell& cell = map_.cell(at);
        if (cell.type != kArea)
            return FirstUndecided(at) ? std::optional(at) : std::nullopt;
        if (cell.owner < 1 || map_.areas[cell.owner - 1].cells().first() != at)
            return std::nullopt;
        for (const horizontal_t inside : map_.areas[cell.owner - 1].cells())
            if (FirstUndecided(inside))
                return inside;
        return std::nullopt;
    }

    /// Dead ends come first, since their last side has to stay open.
    std::optional<horizontal_t> NextUndecided() const
    {
        std::optional<horizontal_t> first;
        for (const horizontal_t at : map_.layout()) {
            const auto working = WorkingCell(at);
            if (working && IsDeadEnd(at))
                return working;
            if (!first)
                first = working;
        }
        return first;
    }

    void SetBoth(horizontal_t at, Side side, int near_state, int far_state)
    {
        map_.cell(at).sides[side] = near_state;
        map_.cell(map_.Beside(at, side)).sides[map_.Opposite(side)] = far_state;
    }

    void Open(horizontal_t at, Side side)
    {
        SetBoth(at, side, map_.cell(map_.Beside(at, side)).type, map_.cell(at).type);
    }

    /// A wall never cuts the floor in two, and only rarely makes a dead end. The floor is whole
    /// before the wall goes up, so it stays whole when the two sides still reach each other.
    bool WallMayStand(horizontal_t at, horizontal_t next)
    {
        if (!IsWithin(std::numeric_limits<int>::max(), at, next))
            return false;
        if ((IsDeadEnd(at) || IsDeadEnd(next)) && Toss(2 * map_.cols * map_.rows) != 0)
            return false;
        return Toss(2) == 0;
    }

    void Decide(horizontal_t at)
    {
        const Side side = *FirstUndecided(at);
        const horizontal_t next = map_.Beside(at, side);
        if (IsDeadEnd(at)) {
            SetBoth(at, side, map_.cell(next).type, CRogueMap::kIntoDeadEnd);
            return;
        }
        SetBoth(at, side, wall, wall);
        if (!WallMayStand(at, next))
            Open(at, side);
    }

    /// Whether `to` lies at most `steps` open sides from `from`. Only the cells it reaches have
    /// their marks set, and they are -1 again when it returns.
    bool IsWithin(int steps, horizontal_t from, horizontal_t to)
    {
        map_.cell(from).mark = 0;
        reached_.assign(1, from);
        for (std::size_t i = 0; i < reached_.size() && map_.cell(to).mark < 0; ++i) {
            const Cell& cell = map_.cell(reached_[i]);
            for (const Side side : CRogueMap::kSides) {
                const horizontal_t next = map_.Beside(reached_[i], side);
                if (cell.mark < steps && cell.sides[side] != wall && IsGround(next) &&
                    map_.cell(next).mark < 0) {
                    map_.cell(next).mark = cell.mark + 1;
                    reached_.push_back(next);
                }
            }
        }
        const bool found = map_.cell(to).mark >= 0;
        for (const horizontal_t at : reached_)
            map_.cell(at).mark = -1;
        return found;
    }

    /// Opens the walls between neighbours that lie a long walk apart.
    void OpenShortcuts()
    {
        const int longest_walk = std::max(map_.cols, map_.rows);
        for (const horizontal_t at : map_.layout())
            for (const Side side : {kEast, kSouth}) {
                const horizontal_t next = map_.Beside(at, side);
                if (IsGround(at) && IsGround(next) && !IsWithin(longest_walk, at, next))
                    Open(at, side);
            }
    }

    CRogueMap& map_;
    Path reached_; ///< The cells that a search has marked.
};

} // namespace

bool CRogueMap::SetPass()
{
    return SideChooser(*this).Run();
}

} // namespace ROGUE
