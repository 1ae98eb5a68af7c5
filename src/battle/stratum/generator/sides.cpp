// The second step: which sides between the cells of the layout are open.

#include "battle/stratum/generator/draws.h"
#include "battle/stratum/generator/faces.h"
#include "battle/stratum/generator/rogue_map.h"

#include <functional>
#include <optional>
#include <queue>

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

/// The cells that a test picks out, first in the layout's order first. A cell is put in whenever it
/// may have come to pass the test, and those that no longer do are dropped when they come first.
class FirstPassing {
public:
    explicit FirstPassing(std::function<bool(int)> passes) : passes_(std::move(passes)) {}

    void Offer(int index)
    {
        if (passes_(index))
            queue_.push(index);
    }

    std::optional<int> First()
    {
        while (!queue_.empty() && !passes_(queue_.top()))
            queue_.pop();
        return queue_.empty() ? std::nullopt : std::optional(queue_.top());
    }

private:
    std::function<bool(int)> passes_;
    std::priority_queue<int, std::vector<int>, std::greater<>> queue_;
};

class SideChooser {
public:
    explicit SideChooser(CRogueMap& map) : map_(map) {}

    bool Run()
    {
        for (const horizontal_t at : map_.layout())
            SetSide(at);
        OpenDeadEnds();

        // From here on the searches keep every mark at -1 between them.
        for (Cell& cell : map_.cells)
            cell.mark = -1;
        DecideAll();
        OpenShortcuts();
        return map_.CountLink() == 1 && std::ranges::none_of(map_.cells, [](const Cell& cell) {
                   return std::ranges::count(cell.sides, undecided) > 0;
               });
    }

private:
    bool Has(horizontal_t at) const { return map_.layout().contains(at); }
    bool IsVoid(horizontal_t at) const { return Has(at) && map_.cell(at).type == kVoid; }
    bool IsGround(horizontal_t at) const { return Has(at) && map_.cell(at).type != kVoid; }
    int IndexOf(horizontal_t at) const { return at.x + at.z * map_.cols; }
    horizontal_t CellAt(int index) const { return {index % map_.cols, index / map_.cols}; }

    /// Walls off the void and the edge, joins the cells of an area and leaves the rest undecided.
    void SetSide(horizontal_t at)
    {
        Cell& cell = map_.cell(at);
        for (const Side side : CRogueMap::kSides) {
            const horizontal_t next = map_.Beside(at, side);
            if (cell.type == kArea && Has(next) && map_.cell(next).owner == cell.owner)
                cell.sides[side] = kArea;
            else
                cell.sides[side] = IsGround(at) && IsGround(next) ? undecided : wall;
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
        searched_.push_back(at);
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

    /// Marks only what it searches, and clears those marks again.
    std::vector<Path> SearchPath(horizontal_t at, int steps, bool strict)
    {
        Path path;
        std::vector<Path> found;
        FindPath(at, steps, strict, path, found);
        for (const horizontal_t searched : searched_)
            map_.cell(searched).mark = 0;
        searched_.clear();
        return found;
    }

    /// A dead end with void beside it, from which a way can be dug.
    bool MayDigFrom(horizontal_t at) const
    {
        return IsDeadEnd(at) && std::ranges::any_of(CRogueMap::kSides, [&](Side side) {
                   return IsVoid(map_.Beside(at, side));
               });
    }

    /// Digs a way of one or two void cells from `at` into passages.
    void DigFrom(horizontal_t at, Path& dug)
    {
        constexpr std::pair<int, bool> searches[] = {{1, true}, {2, true}, {1, false}};
        for (const auto& [steps, strict] : searches) {
            const std::vector<Path> paths = SearchPath(at, steps, strict);
            if (paths.empty())
                continue;
            dug = paths[Toss(paths.size())];
            for (const horizontal_t each : dug)
                map_.cell(each).type = kPassage;
            return;
        }
    }

    /// Digs onward from the first dead end that has void beside it until none has. A dig changes
    /// the sides of the cells dug and of their neighbours, and so whether those neighbours, or
    /// the areas they lie in, are dead ends.
    void OpenDeadEnds()
    {
        for (Cell& cell : map_.cells)
            cell.mark = 0;
        FirstPassing dead_ends([this](int index) { return MayDigFrom(CellAt(index)); });
        for (int index = 0; index < std::ssize(map_.cells); ++index)
            dead_ends.Offer(index);

        Path dug;
        while (const auto from = dead_ends.First()) {
            DigFrom(CellAt(*from), dug);
            Path changed = dug;
            for (const horizontal_t each : dug)
                for (const Side side : CRogueMap::kSides)
                    if (Has(map_.Beside(each, side)))
                        changed.push_back(map_.Beside(each, side));
            for (const horizontal_t each : changed)
                SetSide(each);
            for (const horizontal_t each : changed) {
                if (const int owner = map_.cell(each).owner; owner >= 1)
                    for (const horizontal_t inside : map_.areas[owner - 1].cells())
                        dead_ends.Offer(IndexOf(inside));
                dead_ends.Offer(IndexOf(each));
            }
        }
    }

    std::optional<Side> FirstUndecided(horizontal_t at) const
    {
        for (const Side side : CRogueMap::kSides)
            if (map_.cell(at).sides[side] == undecided)
                return side;
        return std::nullopt;
    }

    /// Whether sides are decided a whole area at a time from here: its first cell.
    bool StartsArea(horizontal_t at) const
    {
        const Cell& cell = map_.cell(at);
        return cell.owner >= 1 && map_.areas[cell.owner - 1].cells().first() == at;
    }

    /// The first cell with an undecided side of what starts at `at`: a whole area, or one passage.
    std::optional<horizontal_t> WorkingCell(horizontal_t at) const
    {
        const Cell& cell = map_.cell(at);
        if (cell.type != kArea)
            return FirstUndecided(at) ? std::optional(at) : std::nullopt;
        if (!StartsArea(at))
            return std::nullopt;
        for (const horizontal_t inside : map_.areas[cell.owner - 1].cells())
            if (FirstUndecided(inside))
                return inside;
        return std::nullopt;
    }

    /// Where the decisions about `at` are made from. An area that found no space has no cell
    /// to make them from: its sides are decided from the other side.
    horizontal_t Starter(horizontal_t at) const
    {
        const Cell& cell = map_.cell(at);
        return cell.type == kArea && cell.owner >= 1 ? map_.areas[cell.owner - 1].cells().first()
                                                     : at;
    }

    /// Decides every side in turn. Dead ends come first, since their last side has to stay
    /// open; else the first, in the layout's order, of what still has a side to decide. A side
    /// once decided stays so, so that first only ever moves on.
    void DecideAll()
    {
        LayoutFaces faces(map_);
        FirstPassing dead_ends([this](int index) {
            const horizontal_t at = CellAt(index);
            return WorkingCell(at) && IsDeadEnd(at);
        });
        for (int index = 0; index < std::ssize(map_.cells); ++index)
            dead_ends.Offer(index);

        int first = 0;
        for (;;) {
            while (first < std::ssize(map_.cells) && !WorkingCell(CellAt(first)))
                ++first;
            const auto from = dead_ends.First().value_or(first);
            if (from == std::ssize(map_.cells))
                return;
            const horizontal_t at = *WorkingCell(CellAt(from));
            const horizontal_t next = Decide(at, faces);
            dead_ends.Offer(IndexOf(Starter(at)));
            dead_ends.Offer(IndexOf(Starter(next)));
        }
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
    /// before the wall goes up, so it stays whole unless that side was its only way between them.
    bool WallMayStand(horizontal_t at, Side side, LayoutFaces& faces)
    {
        if (faces.IsBridge(at, side))
            return false;
        const horizontal_t next = map_.Beside(at, side);
        if ((IsDeadEnd(at) || IsDeadEnd(next)) && Toss(2 * map_.cols * map_.rows) != 0)
            return false;
        return Toss(2) == 0;
    }

    /// Decides the first undecided side of `at`, and answers the cell behind it.
    horizontal_t Decide(horizontal_t at, LayoutFaces& faces)
    {
        const Side side = *FirstUndecided(at);
        const horizontal_t next = map_.Beside(at, side);
        if (IsDeadEnd(at)) {
            SetBoth(at, side, map_.cell(next).type, CRogueMap::kIntoDeadEnd);
            return next;
        }
        SetBoth(at, side, wall, wall);
        if (WallMayStand(at, side, faces))
            faces.Join(at, side);
        else
            Open(at, side);
        return next;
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
    Path searched_; ///< The cells that a search for a way to dig has marked.
    Path reached_;  ///< The cells that a search for a walk has marked.
};

} // namespace

bool CRogueMap::SetPass()
{
    return SideChooser(*this).Run();
}

} // namespace ROGUE
